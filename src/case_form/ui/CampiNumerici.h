#pragma once

// The entry boxes of amounts, rates and dates, in the Italian forms whatever the machine's
// locale ("1.234,56", "2,75", "dd-mm-yyyy"). They hold a value; the text is its display.

// The Currency metatype is declared with the database layer; the signals below carry it.
#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QLineEdit>

namespace case_form {

// An amount: digits with "." between thousands and "," before the decimals; no sign. Leaving the
// box reads what was typed; a text that is no number, or beyond the maximum, is refused with a
// beep and the previous value comes back.
class CampoImporto : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoImporto(QWidget *parent = nullptr);

    num::Currency valore() const { return m_valore; }
    void ImpostaValore(num::Currency valore);
    int decimali() const { return m_decimali; }
    void ImpostaDecimali(int decimali);
    void ImpostaMassimo(num::Currency massimo) { m_massimo = massimo; }
    // The number as the box shows it: "#,##0" or "#,##0.00".
    static QString Testo(num::Currency valore, int decimali);

Q_SIGNALS:
    // The user left the box with a new, accepted value.
    void valoreDigitato(num::Currency valore);

protected:
    void focusInEvent(QFocusEvent *e) override;

private:
    void conferma();
    num::Currency m_valore;
    num::Currency m_massimo = num::Currency::fromWhole(999999999999LL);
    int m_decimali = 2;
};

// A rate, percent: digits and one decimal comma (a point is taken as the comma), up to the
// decimals given.
class CampoTasso : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoTasso(int decimali, QWidget *parent = nullptr);
    num::Currency valore() const { return m_valore; }
    void ImpostaValore(num::Currency valore);
    void ImpostaMassimo(num::Currency massimo) { m_massimo = massimo; }

Q_SIGNALS:
    void valoreDigitato(num::Currency valore);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void conferma();
    num::Currency m_valore;
    num::Currency m_massimo = num::Currency::fromWhole(100);
    int m_decimali;
};

// A masked date box "##-##-####" ("  -  -    " when empty) with the date-field keys (Ctrl+D
// today, Ctrl+F2 the calendar) and, unless told otherwise, its whole text selected when it takes
// the focus. Any digit may be left out: a partial date is left to the date checks.
class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr, bool bSelezionaAlFuoco = true);
    // The text without the mask's blanks: "" when nothing was typed.
    QString testo() const;
};

// Enter (and the keypad's Enter) pressed in the widget moves the focus on, as Tab does.
void InvioComeTab(QWidget *campo);

} // namespace case_form
