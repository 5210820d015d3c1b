#pragma once

// The entry boxes of the legal-data panels, Italian whatever the machine's locale: an amount
// ("1.234,56", no sign), a rate ("2,75": digits and one decimal comma, a typed point is the
// comma), a masked date "dd-mm-yyyy" ("  -  -    " when empty) with the date keys. They hold text:
// what it means is read by the wizard (LeggiImporto, LeggiTasso, NormalizzaData) when the box is
// left or the page is read.
//
// Each says when the user leaves it (lasciata, not while the program moves the focus or a message
// box takes it) and when Enter is pressed in it (invio, the key swallowed). Its text is selected
// whenever it takes the focus: at once when the keyboard or the program gives it, so that what is
// typed straight after Enter replaces it; after the press when it is the mouse.

#include "foundation/numeric/LimitiNumero.h"

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace case_entry {

class CasellaPannello : public QLineEdit
{
    Q_OBJECT
public:
    explicit CasellaPannello(QWidget *parent = nullptr);

    // The program is changing the focus or the text: no leave reported meanwhile.
    static void Sospendi(bool sospeso);
    static bool Sospesa();

Q_SIGNALS:
    void lasciata();
    void invio();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class CasellaImporto : public CasellaPannello
{
    Q_OBJECT
public:
    explicit CasellaImporto(QWidget *parent = nullptr);
    // No decimals for Lire, two for Euro.
    void ImpostaDecimali(int decimali);
    // The amount written, unless the box already reads as it (a box being typed in is left alone)
    // and `riscrivi` is not asked.
    void MostraValore(double valore, bool riscrivi = false);
    // The amount the box holds when the rule of the number boxes takes it; the empty box is 0.
    std::optional<double> valore() const;
    num::LimiteNumero limite() const;

private:
    int m_decimali = 2;
};

class CasellaTasso : public CasellaPannello
{
    Q_OBJECT
public:
    explicit CasellaTasso(QWidget *parent = nullptr);
    void MostraValore(double valore);
    std::optional<double> valore() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class CasellaData : public CasellaPannello
{
    Q_OBJECT
public:
    explicit CasellaData(QWidget *parent = nullptr);
    // The date written, unless the box already reads as it; an empty date empties the box.
    void MostraData(const std::optional<QDate> &data);
    // The date the box holds; nothing when it is empty or holds no date.
    std::optional<QDate> data() const;
    bool vuota() const;
    // The calendar on the box (also Ctrl+F2); then the box is left as by the user.
    void ApriCalendario();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
};

} // namespace case_entry
