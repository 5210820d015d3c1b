#include "foundation/ui/TastiFunzione.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

AzioniTastiFunzione g_azioni;

// Fixed names only: nothing from settings or input ever reaches the command.
const QStringList kCalcolatrici = {
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("mate-calc"),
    QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc"),
};
const QStringList kEditorTesto = {
    QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),    QStringLiteral("kate"),
    QStringLiteral("kwrite"),            QStringLiteral("mousepad"), QStringLiteral("pluma"),
    QStringLiteral("xed"),               QStringLiteral("featherpad"), QStringLiteral("leafpad"),
};

void avvia(const QStringList &nomi, const QString &descrizione)
{
    desktop::Desktop &d = desktop::current();
    const QString programma = d.findProgram(nomi);
    if (programma.isEmpty())
        MsgAttenzione(QStringLiteral("Non è stato possibile avviare %1: nessuno dei programmi cercati è installato\n(%2).")
                          .arg(descrizione, nomi.join(QStringLiteral(", "))));
    else if (!d.startProgram(programma))
        MsgAttenzione(QStringLiteral("Non è stato possibile avviare %1 (%2).").arg(descrizione, programma));
}

// One filter for the whole program sees a key-up before the control that has the focus, so that
// the function keys act wherever the focus is: a line edit or a grid would otherwise keep it.
const char kProprietaInoltro[] = "velsorInoltraTastiFunzione";

class Inoltro : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            m_ultimo = nullptr; // a new key: whatever follows is a release of its own
            auto *p = static_cast<QKeyEvent *>(event);
            if (!p->isAutoRepeat()) {
                m_tastoPremuto = p->key();
                m_modificatoriPremuto = p->modifiers();
            }
            return false;
        }
        if (event->type() != QEvent::KeyRelease || !watched->isWidgetType())
            return false;
        auto *e = static_cast<QKeyEvent *>(event);
        if (e->isAutoRepeat())
            return false;
        // A release the control leaves alone travels up to its parents, and an application
        // filter sees it at every step: it acts at the first one only. F10 on a button would
        // otherwise open the usury view twice, F4 start two calculators.
        auto *widget = static_cast<QWidget *>(watched);
        if (e == m_ultimo && m_ricevente && m_ricevente != widget && widget->isAncestorOf(m_ricevente))
            return false;
        // A message box or a modal dialog is a child of the window that opened it, so the walk
        // up its parents would reach that window: while one is open, only the modal window and
        // what lies in it hear the keys, as the menus' shortcuts do.
        const QWidget *modale = QApplication::activeModalWidget();
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (w->property(kProprietaInoltro).toBool()) {
                if (modale && w->window() != modale)
                    return false;
                int key = e->key();
                // The window a key opens runs its own event loop, in which the control may go:
                // a grid's cell editor closes when a message takes the focus.
                const QPointer<QWidget> ricevente = widget;
                // Ctrl+F2 with Ctrl let go first arrives plain at the release: the press decides.
                Qt::KeyboardModifiers modificatori = e->modifiers();
                if (key == m_tastoPremuto)
                    modificatori |= m_modificatoriPremuto;
                GestisciTastiFunzione(key, modificatori, w);
                if (!ricevente) {
                    m_ultimo = nullptr;
                    m_ricevente = nullptr;
                    return true; // nobody is left to receive it
                }
                // Set after the call: the window it opened had keys of its own.
                m_ultimo = e;
                m_ricevente = widget;
                return key == 0;
            }
        }
        return false;
    }

private:
    const QKeyEvent *m_ultimo = nullptr;
    int m_tastoPremuto = 0;
    Qt::KeyboardModifiers m_modificatoriPremuto;
    QPointer<QWidget> m_ricevente;
};

class SelezioneAlFuoco : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the mouse press that gave the focus, which would place the cursor instead.
            QPointer<QLineEdit> campo = static_cast<QLineEdit *>(watched);
            QTimer::singleShot(0, campo, [campo] {
                if (campo)
                    SelezionaTesto(campo.data());
            });
        }
        return false;
    }
};

} // namespace

void ImpostaAzioniTastiFunzione(const AzioniTastiFunzione &azioni)
{
    // Each part of the program registers its own windows: a member left empty keeps what another
    // part registered.
    if (azioni.MostraConvertitore)
        g_azioni.MostraConvertitore = azioni.MostraConvertitore;
    if (azioni.SceltaTassiDaVisualizzare)
        g_azioni.SceltaTassiDaVisualizzare = azioni.SceltaTassiDaVisualizzare;
    if (azioni.VisTassoUsura)
        g_azioni.VisTassoUsura = azioni.VisTassoUsura;
}

void AzzeraAzioniTastiFunzione() { g_azioni = {}; }

bool FinestraFiglia(const QWidget *finestra)
{
    for (const QWidget *w = finestra; w; w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
    }
    return false;
}

void GestisciTastiFunzione(int &KeyCode, Qt::KeyboardModifiers Shift, QWidget *finestra)
{
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    const bool figlia = FinestraFiglia(finestra);
    QWidget *principale = finestra ? finestra->window() : nullptr;
    switch (KeyCode) {
    case Qt::Key_F2:
        ApriGuidaDottrina(principale);
        break;
    case Qt::Key_F3:
        ApriGuidaGiurisprudenza(principale);
        break;
    case Qt::Key_F4:
        if (!figlia)
            AvviaCalcolatrice();
        break;
    case Qt::Key_F5:
        MostraConvertitore(figlia ? QStringLiteral("Modeless") : QStringLiteral("Modal"));
        KeyCode = 0;
        break;
    case Qt::Key_F6:
        if (!figlia)
            AvviaBloccoNote();
        break;
    case Qt::Key_F8:
        if (g_azioni.SceltaTassiDaVisualizzare)
            g_azioni.SceltaTassiDaVisualizzare(1);
        else
            MsgFunzioneNonDisponibile();
        KeyCode = 0;
        break;
    case Qt::Key_F9:
        if (g_azioni.SceltaTassiDaVisualizzare)
            g_azioni.SceltaTassiDaVisualizzare(0);
        else
            MsgFunzioneNonDisponibile();
        KeyCode = 0;
        break;
    case Qt::Key_F10:
        if (g_azioni.VisTassoUsura)
            g_azioni.VisTassoUsura();
        else
            MsgFunzioneNonDisponibile();
        break;
    default:
        break;
    }
}

void InoltraTastiFunzione(QWidget *finestra)
{
    static QPointer<Inoltro> filtro;
    if (!filtro && QCoreApplication::instance()) {
        filtro = new Inoltro(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filtro);
    }
    finestra->setProperty(kProprietaInoltro, true);
}

void MostraConvertitore(const QString &strModo)
{
    if (g_azioni.MostraConvertitore)
        g_azioni.MostraConvertitore(strModo == QLatin1String("Modeless") ? strModo : QStringLiteral("Modal"));
    else
        MsgFunzioneNonDisponibile();
}

void AvviaCalcolatrice()
{
    avvia(kCalcolatrici, QStringLiteral("la calcolatrice del desktop"));
}

void AvviaBloccoNote()
{
    avvia(kEditorTesto, QStringLiteral("il blocco note (l'editor di testo del desktop)"));
}

void CursoreClessidra()
{
    // One pointer for the whole program, as a setting rather than a stack: a second call changes
    // nothing and one CursoreNormale ends it.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CursoreNormale()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void SelezionaTesto(QLineEdit *campo)
{
    if (campo)
        campo->setSelection(0, static_cast<int>(campo->text().size()));
}

void SelezionaTesto(QAbstractSpinBox *campo)
{
    if (campo)
        campo->selectAll();
}

void SelezionaTestoAlFuoco(QLineEdit *campo)
{
    campo->installEventFilter(new SelezioneAlFuoco(campo));
}

bool TastoConsentito(int KeyAscii, const QString &strCaratteriConsentiti)
{
    if (KeyAscii == 8)
        return true;
    if (KeyAscii <= 0 || KeyAscii > 0xFFFF)
        return false;
    return strCaratteriConsentiti.contains(QChar(KeyAscii), Qt::CaseInsensitive);
}

int TastoMaiuscolo(int KeyAscii)
{
    if (KeyAscii <= 0 || KeyAscii > 0xFFFF)
        return KeyAscii;
    return QChar(KeyAscii).toUpper().unicode();
}

bool FormCaricata(const QString &strNomeFinestra)
{
    if (strNomeFinestra.isEmpty())
        return false;
    const auto finestre = QApplication::allWidgets();
    for (const QWidget *w : finestre) {
        if (w->objectName() == strNomeFinestra && (w->isWindow() || FinestraFiglia(w)))
            return true;
    }
    return false;
}
