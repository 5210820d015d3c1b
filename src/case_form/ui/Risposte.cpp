#include "case_form/ui/Risposte.h"
#include "foundation/ui/Messaggi.h"

#include "foundation/numeric/Orologio.h"
#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace case_form {

bool DomandaSiNo(const QString &testo, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, TitoloMessaggi(), testo,
                    QMessageBox::Yes | QMessageBox::No, parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Domanda"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return desktop::current().execDialog(box) == QMessageBox::Yes;
}

void InformazioneAttenzione(const QString &testo, QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Attenzione"), testo, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Attenzione"));
    desktop::current().execDialog(box);
}

// ---- keys typed ahead of a message ------------------------------------------------------------

namespace {

// The user has stopped typing once no input came for this long.
constexpr int kQuieteMs = 150;
// However long the typing goes on, the message comes after this.
constexpr int kAttesaMassimaMs = 1000;
// Keys in the first moments of a dialog on screen are not an answer to it.
constexpr int kPrimaVistaMs = 300;

bool tasto(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride || t == QEvent::Shortcut;
}

bool clic(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}

} // namespace

class TastiAnticipatiScartati::Filtro : public QObject
{
public:
    QElapsedTimer ultimoInput;   // since the last input dropped while draining
    QDateTime dialogoVisto;      // when a dialog came on screen, by the program's clock
    bool svuotando = true;
    std::set<int> premuti;       // keys pressed since the drain ended
    int scartati = 0;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && qobject_cast<QDialog *>(w))
                dialogoVisto = num::Adesso();
            return false;
        }
        if (svuotando) {
            if (!tasto(t) && !clic(t))
                return false;
            ultimoInput.restart();
            return scarta(t);
        }
        if (!tasto(t))
            return false;
        if (dialogoVisto.isValid()) {
            // A clock set back meanwhile reads as a dialog seen long ago, never as one just shown.
            const qint64 trascorsi = dialogoVisto.msecsTo(num::Adesso());
            if (trascorsi >= 0 && trascorsi < kPrimaVistaMs)
                return scarta(t);
        }
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
            const auto *k = static_cast<const QKeyEvent *>(e);
            if (t == QEvent::KeyPress && !k->isAutoRepeat()) {
                premuti.insert(k->key());
                return false;
            }
            // A repeat or a release of a key held down since before: not typed for this box.
            if (!premuti.count(k->key()))
                return scarta(t);
            if (t == QEvent::KeyRelease && !k->isAutoRepeat())
                premuti.erase(k->key());
        }
        return false;
    }

private:
    bool scarta(QEvent::Type t)
    {
        // Counted once per key or click, not for the events Qt derives from it.
        if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress)
            ++scartati;
        return true;
    }
};

TastiAnticipatiScartati::TastiAnticipatiScartati() : m_filtro(new Filtro)
{
    qApp->installEventFilter(m_filtro);
    // What the user typed before now is still on its way: let it come and drop it, until the
    // typing stops.
    QElapsedTimer attesa;
    attesa.start();
    m_filtro->ultimoInput.start();
    QEventLoop ciclo;
    QTimer passo;
    passo.setInterval(10);
    QObject::connect(&passo, &QTimer::timeout, &ciclo, [&] {
        if (m_filtro->ultimoInput.elapsed() >= kQuieteMs || attesa.elapsed() >= kAttesaMassimaMs)
            ciclo.quit();
    });
    passo.start();
    ciclo.exec();
    m_filtro->svuotando = false;
}

TastiAnticipatiScartati::~TastiAnticipatiScartati()
{
    qApp->removeEventFilter(m_filtro);
    delete m_filtro;
}

int TastiAnticipatiScartati::scartati() const { return m_filtro->scartati; }

} // namespace case_form
