#pragma once

// The one rule of every box that takes a number: the whole typed text is read against the box's
// limit (its decimals and the largest value its field may hold), and what does not fit is refused
// with the reason, never cut to fit nor turned into 0. A rate a year above 100 % is taken only
// once the user confirms it.

#include <QString>

namespace num {

struct LimiteNumero
{
    enum class Genere { Importo, Tasso, Indice, Numero, Anno };
    Genere genere = Genere::Importo;
    // The decimals the box takes at most.
    int decimali = 2;
    // The largest value the box's field may hold.
    double massimo = 0;
    // A rate a year: above 100 it waits for the user's confirmation.
    bool annuo = false;
};

// Amounts: "." between thousands anywhere in the whole part, "," before the decimals.
LimiteNumero LimiteImporto(int decimali, double massimo);
// Rates in percent: a "." is taken as the decimal comma.
LimiteNumero LimiteTasso(int decimali, double massimo, bool annuo = true);
LimiteNumero LimiteIndice(int decimali, double massimo);
// Whole numbers (a count, a case number; a case's year).
LimiteNumero LimiteIntero(double massimo, LimiteNumero::Genere genere = LimiteNumero::Genere::Numero);

// The amounts a case, a bracket or a quick tool holds: 999.999.999.999 Lire, 999.999.999.999,99 Euro.
double MassimoImporto(int decimali);
// The rates of a case: below 1000 %.
inline constexpr double kMassimoTassoPratica = 999.9999;

struct EsitoNumero
{
    enum class Stato { Vuoto, Valido, DaConfermare, Rifiutato };
    Stato stato = Stato::Vuoto;
    // The value read (Valido, DaConfermare); 0 for the empty box.
    double valore = 0;
    // Rifiutato: the reason; DaConfermare: the question to ask.
    QString messaggio;

    bool accettabile() const { return stato == Stato::Vuoto || stato == Stato::Valido; }
};

// The typed text read against the limit. Blanks around it are ignored; a sign is refused.
EsitoNumero VerificaNumero(const QString &testo, const LimiteNumero &limite);

// The texts of the rule ("L'importo indicato supera il massimo consentito (999.999.999.999,99)").
QString TestoNumeroNonValido(const LimiteNumero &limite);
QString TestoOltreMassimo(const LimiteNumero &limite);
QString TestoTroppiDecimali(const LimiteNumero &limite);
QString TestoConfermaTasso(double valore, int decimali);

// The characters a box of the kind lets through while typing: digits, "." and, with decimals,
// ","; digits only for a whole number; no sign and no length limit, so that nothing typed is lost
// before the check.
QString CaratteriNumero(const LimiteNumero &limite);

} // namespace num
