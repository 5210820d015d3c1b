#pragma once

// The entry boxes of amounts and rates, in the Italian forms whatever the machine's
// locale ("1.234,56", "2,75", "dd-mm-yyyy"). They hold a value; the text is its display.

// The Currency metatype is declared with the database layer; the signals below carry it.
#include "foundation/db/Database.h"
#include "foundation/numeric/LimitiNumero.h"
#include "foundation/numeric/Numeric.h"

#include <QLineEdit>

namespace case_form {

// A number box: it holds a value of the box's decimals between 0 and a maximum, shown by
// testo(). Leaving the box reads the whole typed text by the rule of every number box
// (foundation/ui/CasellaNumero.h): a text that is no number, has more decimals than the box or
// goes beyond the maximum is refused with the reason once the focus has moved, and stays in the
// box for correction with the focus back; the value is unchanged meanwhile. No sign can be typed.
class CampoNumero : public QLineEdit
{
    Q_OBJECT
public:
    num::Currency valore() const { return m_valore; }
    void ImpostaValore(num::Currency valore);
    int decimali() const { return m_decimali; }
    void ImpostaDecimali(int decimali);
    void ImpostaMassimo(num::Currency massimo) { m_massimo = massimo; }
    // The typed text checked now, as the window's commands do before they read the values: true
    // when taken (valoreDigitato told when it changed), false when refused.
    bool Verifica();
    // True while the text is what the box takes without a word (its value or a new one).
    bool Accettabile() const;
    // True while the box holds a text other than its value's.
    bool Digitato() const { return text() != testo(m_valore); }

Q_SIGNALS:
    // The user left the box with a new, accepted value.
    void valoreDigitato(num::Currency valore);

protected:
    CampoNumero(int decimali, num::Currency massimo, QWidget *parent);
    virtual QString testo(num::Currency valore) const = 0;
    virtual num::LimiteNumero limite() const = 0;
    num::Currency massimo() const { return m_massimo; }
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void lasciata();
    bool m_daVerificare = false;
    num::Currency m_valore;
    num::Currency m_massimo;
    int m_decimali;
};

// An amount: digits with "." between thousands and "," before the decimals, "#,##0" or
// "#,##0.00".
class CampoImporto : public CampoNumero
{
    Q_OBJECT
public:
    explicit CampoImporto(QWidget *parent = nullptr);
    static QString Testo(num::Currency valore, int decimali);

protected:
    QString testo(num::Currency valore) const override { return Testo(valore, decimali()); }
    num::LimiteNumero limite() const override;
};

// A rate, percent: digits and one decimal comma (a point is taken as the comma), "##0.00" for
// two decimals.
class CampoTasso : public CampoNumero
{
    Q_OBJECT
public:
    explicit CampoTasso(int decimali, QWidget *parent = nullptr);

protected:
    QString testo(num::Currency valore) const override;
    num::LimiteNumero limite() const override;
    void keyPressEvent(QKeyEvent *e) override;
};

// Enter (and the keypad's Enter) pressed in the widget moves the focus on, as Tab does.
void InvioComeTab(QWidget *campo);

} // namespace case_form
