#pragma once

// The behaviour every box that takes a number shares, on a plain QLineEdit or one of the
// program's own: while typing it lets through every character of a number, with no length limit,
// so that nothing typed is lost; leaving the box or confirming its window reads the whole text by
// the rule of num::VerificaNumero. What does not fit is told with the reason and stays in the box,
// selected, with the focus, for correction; a rate above 100 % a year is asked ("No" preselected)
// and then taken without asking again while the box holds it.

#include "foundation/numeric/LimitiNumero.h"

#include <optional>

class QLineEdit;
class QWidget;

namespace campi {

// The box's characters: digits, "." and "," (no "," for a box without decimals); no maximum
// length.
void ImpostaCaratteriNumero(QLineEdit *casella, const num::LimiteNumero &limite);
// The characters, and the limit kept with the box: the windows that check their number boxes
// together (VerificaNumeri) find it there.
void ImpostaNumero(QLineEdit *casella, const num::LimiteNumero &limite);
std::optional<num::LimiteNumero> LimiteCasella(const QLineEdit *casella);

// The box's text by the rule, with the messages: true when it is taken (the empty box too), false
// when refused or not confirmed (the box keeps its text and takes the focus back).
bool ControllaNumero(QLineEdit *casella, const num::LimiteNumero &limite);

// Without messages: the value of the box's text when the rule takes it as it stands (a rate above
// 100 % only once confirmed in this box); 0 for the empty box; nothing otherwise.
std::optional<double> NumeroAccettato(const QLineEdit *casella, const num::LimiteNumero &limite);

// The same with the limit kept with the box (ImpostaNumero); a box without one is taken as it is.
bool ControllaNumero(QLineEdit *casella);
std::optional<double> NumeroAccettato(const QLineEdit *casella);
// Every visible, enabled and editable number box of the window, in the focus order: false at the
// first refused one (told, with the focus on it).
bool VerificaNumeri(QWidget *finestra);

} // namespace campi
