#pragma once

// The date box of the program's windows, in the Italian form whatever the machine's locale: the
// mask "dd-mm-yyyy", reading "  -  -    " when empty, and the date keys (Ctrl+D today, Ctrl+F2
// the calendar, keypad plus and minus a day, with Ctrl a month, with Alt a week, Alt+Home and
// Alt+End the first and the last day of the month). Enter with no modifier moves on as Tab does
// unless bInvioSegue is off. The whole text is selected when the box takes the focus, unless
// impostaSelezionaAlFuoco(false): then an empty box is typed from its first position.
//
// The check on leaving, for the windows whose fields have it (impostaControlloUscita): when the
// focus goes to a control of the same window that validates (any but those marked with
// NonConvalida), an empty box passes; any other text becomes NormalizzaData of itself, and a
// text that is no date empties the box and keeps the focus there, without a message; then the
// window's own rule (regola) may keep the focus too. The answer of the last check is kept for
// the text it checked, so a command pressed after a refused check does nothing. The windows
// that check their dates themselves, with their own messages, leave it off.

#include <QDate>
#include <QIcon>
#include <QLineEdit>
#include <functional>
#include <optional>

class QKeyEvent;
class QToolButton;

namespace campi {

class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);

    // The text as the box shows it: "dd-mm-yyyy", what was typed, or "  -  -    " when empty.
    QString testo() const { return displayText(); }
    // Writes the text; the empty mask empties the box.
    void impostaTesto(const QString &testo);
    bool vuoto() const;
    // The date the box holds (a short year completed); nothing when empty or no date.
    std::optional<QDate> data() const;
    // Writes the date "dd-mm-yyyy"; a null date empties the box.
    void impostaData(const QDate &d);

    void impostaSelezionaAlFuoco(bool seleziona) { m_selezionaAlFuoco = seleziona; }
    bool bInvioSegue = true;

    void impostaControlloUscita(bool controlla) { m_controlloUscita = controlla; }
    // Further check of a date (the question of an editor); true lets it pass.
    std::function<bool(const QDate &)> regola;
    // Runs the check when the text has not been checked yet (or when forza); true when the box
    // may be left. Always true without the check on leaving.
    bool convalida(bool forza = false);
    // A control the focus may go to without the check ("C&hiudi").
    static void NonConvalida(QWidget *w);

    // The calendar on the box, modally: the chosen date is written in; the focus comes back to
    // the box, or with bFuocoAlCampo off to whatever held it before.
    void ApriCalendario(bool bFuocoAlCampo = true);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool m_selezionaAlFuoco = true;
    bool m_controlloUscita = false;
    QString m_testoControllato;
    bool m_esito = true;
    bool m_inControllo = false;
};

// The calendar on any date box, modally: the chosen date is written in.
void ApriCalendario(QLineEdit *campo);

// After a mouse press in a masked date box: an empty box is typed from its first position,
// wherever the click fell (past the mask no digit would be taken).
void CursoreAllInizioSeVuota(QLineEdit *campo);

// The date keys (GestisciTastiData) of a key pressed in any date box: the new date written into
// the box, or the calendar opened through apriCalendario. True when the key was taken.
bool GestisciTastoData(QLineEdit *campo, const QKeyEvent *e, const std::function<void()> &apriCalendario);

// The picture of the calendar buttons beside the date boxes.
QIcon IconaCalendario();

// The calendar button beside a date box: the box's check first (when it has one), then the
// calendar on it. `fuoco` is how the button takes the focus: none (Ctrl+F2 opens the calendar
// from the keyboard, and Tab goes from box to box; the focus goes to the box after), Tab only, or
// a click (so that the window's own check of the field being left runs first); a button that
// takes the focus gets it back after. The parent is the box's unless given.
QToolButton *PulsanteCalendario(CampoData *campo, const QString &strNome, Qt::FocusPolicy fuoco = Qt::NoFocus,
                                QWidget *parent = nullptr);

} // namespace campi
