#include "foundation/ui/Guida.h"

#include "foundation/ComponiManuale.h"
#include "foundation/Globali.h"
#include "foundation/ui/Messaggi.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The usury edition's manual has contents of its own beside the shared ones.
constexpr char kSommarioUsura[] = "index_vadez.html";

// The contents page of the manual as the running edition has it: every way to the contents (the
// contents asked for, a topic without a page, a page's "Sommario" link) leads there.
QString sommarioEdizione(const QString &pagina)
{
    const QFileInfo f(pagina);
    if (!Globali().bEdizioneUsura || f.fileName() != QStringLiteral("index.html") ||
        f.dir().dirName() != QString::fromLatin1(kManuale))
        return pagina;
    const QString usura = f.dir().filePath(QString::fromLatin1(kSommarioUsura));
    return QFileInfo(usura).isFile() ? usura : pagina;
}

QString edizioneInCorso()
{
    return Globali().bEdizioneUsura ? QStringLiteral("Vadez") : QStringLiteral("Interessi");
}

QString leggiPagina(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Whether the running edition has the page of the help folder: the contents always, a topic when
// its file is there and is of the edition.
bool paginaInEdizione(const QDir &cartella, const QString &pagina)
{
    if (pagina == QStringLiteral("index.html") || pagina == QString::fromLatin1(kSommarioUsura))
        return true;
    const QString percorso = cartella.filePath(pagina);
    return QFileInfo(percorso).isFile() && PaginaDellEdizione(leggiPagina(percorso), edizioneInCorso());
}

class Browser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // The manual's pages read as the running edition has them: its passages only, and links only
    // to its own topics.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            const QFileInfo f(name.toLocalFile());
            if (f.dir().dirName() == QString::fromLatin1(kManuale) && f.suffix() == QStringLiteral("html") && f.isFile()) {
                const QDir cartella = f.dir();
                return TestoPerEdizione(leggiPagina(f.filePath()), edizioneInCorso(),
                                        [&cartella](const QString &p) { return paginaInEdizione(cartella, p); });
            }
        }
        return QTextBrowser::loadResource(type, name);
    }

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        if (name.isLocalFile()) {
            QUrl u = QUrl::fromLocalFile(sommarioEdizione(name.toLocalFile()));
            u.setFragment(name.fragment());
            QTextBrowser::doSetSource(u, type);
            return;
        }
        QTextBrowser::doSetSource(name, type);
    }
};

class Viewer : public QWidget
{
    // One of a modal window's windows (a preview, a message) stays above the others as well: a
    // window manager may stack a transient of a modal dialog below the dialog's own parent when
    // the dialog is clicked, and the help would vanish behind the window it explains.
    static Qt::WindowFlags tipo(const QWidget *padre)
    {
        Qt::WindowFlags f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint;
        if (padre)
            f |= Qt::WindowStaysOnTopHint;
        return f;
    }

public:
    // A dialog to the desktop, not a plain window: the window manager keeps a dialog in front of
    // the window it belongs to (its transient parent), where a plain window goes behind it at the
    // first click there.
    Viewer() : QWidget(nullptr, tipo(nullptr))
    {
        setObjectName(QStringLiteral("Guida"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_browser = new Browser(this);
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

    // A modal window blocks every window but its own: the help window becomes one of the modal
    // window's windows, so that it can be read and closed with Esc while that window stays open.
    void adottaDa(QWidget *padre)
    {
        if (padre == this || parentWidget() == padre)
            return;
        if (QWidget *vecchio = parentWidget())
            vecchio->removeEventFilter(this);
        const bool visibile = isVisible();
        const bool senzaAttivare = testAttribute(Qt::WA_ShowWithoutActivating);
        setParent(padre, tipo(padre));
        if (padre)
            padre->installEventFilter(this);
        if (visibile) {
            // Moved under another window, it keeps its place and does not take the focus away.
            setAttribute(Qt::WA_ShowWithoutActivating);
            show();
            setAttribute(Qt::WA_ShowWithoutActivating, senzaAttivare);
        }
    }

protected:
    bool event(QEvent *e) override
    {
        // A modal window opened over it (a message box, a preview): it follows that window once
        // the opening is over.
        if (e->type() == QEvent::WindowBlocked)
            QTimer::singleShot(0, this, [this] {
                if (QWidget *modale = QApplication::activeModalWidget())
                    adottaDa(modale);
            });
        return QWidget::event(e);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The window it belongs to goes away (a message box answered): it stays open, with the
        // modal window still open below, or on its own, instead of going with it.
        if (o == parentWidget() && e->type() == QEvent::Hide) {
            QWidget *modale = QApplication::activeModalWidget();
            adottaDa(modale == o ? nullptr : modale);
        }
        return QWidget::eventFilter(o, e);
    }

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

void mostra(const QString &pagina)
{
    if (!g_viewer)
        g_viewer = new Viewer;
    // Asked while a modal window is open, whoever asks (a preview passes no owner), the help
    // window is one of that modal window's windows.
    g_viewer->adottaDa(QApplication::activeModalWidget());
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
        mostra(PercorsoFileGuida(strNomeFile));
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
    if (PercorsoManuale(strTipoFinestra).isEmpty())
        return;
    // A topic the running edition has not opens its contents.
    const QString pagina = PaginaArgomento(QString::fromLatin1(kManuale), lngArgomento);
    const QFileInfo f(pagina);
    mostra(paginaInEdizione(f.dir(), f.fileName()) ? pagina : PercorsoFileGuida(QString::fromLatin1(kManuale)));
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
