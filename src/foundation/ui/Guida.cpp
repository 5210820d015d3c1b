#include "foundation/ui/Guida.h"

#include "foundation/Globali.h"
#include "foundation/ui/Messaggi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class Viewer : public QWidget
{
public:
    Viewer() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("Guida"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_browser = new QTextBrowser(this);
        m_browser->setOpenExternalLinks(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
        resize(720, 560);
        // A link followed (or Alt+Left back) changes the page: the caption goes with it.
        QObject::connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { intitola(); });
    }

    void apri(const QString &pagina)
    {
        m_browser->setSource(QUrl::fromLocalFile(pagina));
        intitola();
    }

    QString pagina() const { return m_browser->source().toLocalFile(); }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    void intitola()
    {
        setWindowTitle(m_browser->documentTitle().isEmpty() ? QStringLiteral("Guida") : m_browser->documentTitle());
    }

    QTextBrowser *m_browser;
};

QPointer<Viewer> g_viewer;

void mostra(const QString &pagina, QWidget *proprietario = nullptr)
{
    if (!g_viewer)
        g_viewer = new Viewer;
    // A modal window blocks every window but its own: asked from one, the help window becomes
    // one of its windows, so that it can be read and closed while the modal window stays open.
    QWidget *modale = QApplication::activeModalWidget();
    QWidget *padre = modale && proprietario ? proprietario->window() : nullptr;
    if (g_viewer->parentWidget() != padre) {
        const bool visibile = g_viewer->isVisible();
        g_viewer->setParent(padre, Qt::Window);
        if (visibile)
            g_viewer->show();
    }
    g_viewer->apri(pagina);
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
}

// The page to show, or empty after telling the user the file is missing.
bool presente(const QString &strNomeFile)
{
    const QString percorso = PercorsoFileGuida(strNomeFile);
    if (QFileInfo(percorso).isFile())
        return true;
    MsgAttenzione(QStringLiteral("Non trovo il file \"%1\"").arg(Globali().LuogoRisorsa(percorso)));
    return false;
}

void apriGuida(const QString &strNomeFile, QWidget *proprietario)
{
    if (presente(strNomeFile))
        mostra(PercorsoFileGuida(strNomeFile), proprietario);
}

} // namespace

QString PercorsoFileGuida(const QString &strNomeFile)
{
    return QDir(Globali().CartellaGuida()).filePath(strNomeFile + QStringLiteral("/index.html"));
}

QString PaginaArgomento(const QString &strNomeFile, int lngArgomento)
{
    // The topic is a number, so the page name cannot leave the help folder.
    const QString pagina =
        QDir(Globali().CartellaGuida()).filePath(strNomeFile + QStringLiteral("/%1.html").arg(lngArgomento));
    return QFileInfo(pagina).isFile() ? pagina : PercorsoFileGuida(strNomeFile);
}

QString PercorsoManuale(const QString &strTipoFinestra)
{
    return presente(QString::fromLatin1(kManuale)) ? PercorsoFileGuida(QString::fromLatin1(kManuale)) : QString();
}

void MostraSommarioManuale(const QString &strTipoFinestra)
{
    const QString pagina = PercorsoManuale(strTipoFinestra);
    if (!pagina.isEmpty())
        mostra(pagina);
}

void MostraArgomentoManuale(QWidget *proprietario, const QString &strTipoFinestra, int lngArgomento)
{
    if (!PercorsoManuale(strTipoFinestra).isEmpty())
        mostra(PaginaArgomento(QString::fromLatin1(kManuale), lngArgomento), proprietario);
}

void ApriGuidaDottrina(QWidget *finestra)
{
    apriGuida(QString::fromLatin1(kDottrina), finestra);
}

void ApriGuidaGiurisprudenza(QWidget *finestra)
{
    apriGuida(QString::fromLatin1(kGiurisprudenza), finestra);
}

namespace help {

QWidget *viewer()
{
    return g_viewer.data();
}

QString currentPage()
{
    return g_viewer ? g_viewer->pagina() : QString();
}

} // namespace help
