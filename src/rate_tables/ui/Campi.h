#pragma once

// The edit fields of the reference-table editors: a masked date box and a number box that takes
// only its range and decimals, both in the Italian forms whatever the machine's locale.

#include <QDate>
#include <QIcon>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

namespace rate_tables {

// A date box with the mask "  -  -    ". Enter moves on as Tab does; the whole text is selected
// when it takes the focus; Ctrl+D writes today, Ctrl+F2 opens the calendar.
//
// Check on leaving: when the focus goes to a control that validates (any but those marked with
// NonConvalida), an empty mask passes; any other text becomes NormalizzaData of itself, and a
// text that is no date clears the box and keeps the focus there, without a message; then the
// window's own rule (regola) may keep the focus too. The answer of the last check is kept for the
// text it checked, so a command pressed after a refused check does nothing.
class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);

    bool vuoto() const;
    std::optional<QDate> data() const;
    void impostaData(const QDate &d);

    // Further check of a date (the question of an editor); true lets it pass.
    std::function<bool(const QDate &)> regola;

    // Runs the check when the text has not been checked yet (or when forza); true when the
    // field may be left.
    bool convalida(bool forza = false);

    // A control the focus may go to without the check ("C&hiudi").
    static void NonConvalida(QWidget *w);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_testoControllato;
    bool m_esito = true;
    bool m_inControllo = false;
};

// Digits, an optional decimal comma with at most `decimali` decimals, "." between thousands;
// nothing above `massimo` nor below 0.
class ValidatoreNumero : public QValidator
{
public:
    ValidatoreNumero(double massimo, int decimali, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    double m_massimo;
    int m_decimali;
};

// A number box: range 0 to `massimo`, `decimali` decimals, shown with the pattern when the focus
// leaves ("##0.000", "###,###,###,##0.00"). Enter moves on as Tab does, unless bInvioSegue is
// off; the keypad's decimal key types the comma.
class CampoNumero : public QLineEdit
{
    Q_OBJECT
public:
    CampoNumero(double massimo, int decimali, const QString &formato, QWidget *parent = nullptr);

    std::optional<double> valore() const;
    void impostaValore(std::optional<double> v);
    // An empty box left by the user becomes 0 (the index fields).
    bool bVuotoZero = false;
    bool bInvioSegue = true;
    // Keys typed are dropped (a read-only year); Enter still moves on.
    void impostaBloccato(bool bloccato);

Q_SIGNALS:
    void valoreModificato();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_formato;
    bool m_bloccato = false;
};

// The picture of the calendar buttons beside the date boxes.
QIcon IconaCalendario();
// The calendar button beside a date box: the box's check first, then the picker on it. It takes
// no focus (Ctrl+F2 opens the picker from the keyboard), so Tab and Enter go from the box to the
// next field.
class QToolButton *PulsanteCalendario(CampoData *campo, const QString &strNome);
// The picker on a date box, which takes the chosen date.
void ApriCalendario(CampoData *campo);

} // namespace rate_tables
