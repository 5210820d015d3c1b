#pragma once

#include <QList>
#include <QString>

// Fixed texts about the open case, for the case reports, their Word exports and the
// case-summary window. The case window fills the records below from its panels and from the
// open case; these functions only compose.
namespace num {

// One wizard panel as the case window shows it.
struct PannelloRiepilogo
{
    QString didascalia;     // caption of the panel's summary label, ending with ":"
    QString valore;         // the answer as shown, cut with "..." when too long
    QString valoreCompleto; // the whole answer (the label's tool tip) when valore is cut
    bool risposto = false;  // caption painted black: the user has answered the panel
};

// The latest published index used for the case (what `UltimoIndiceDisponibile` gives for the
// final date and the case's index table).
struct IndiceRiepilogo
{
    QString strMese; // "GEN" ... "DIC"
    int intAnnoIndice = 0;
    double dblValore = 0.0;  // 0: the series holds no index at all
    QString strSeguito;      // what follows the index inside the brackets ("; periodi successivi ...")
};

struct RiepilogoPratica
{
    qint32 Numero = 0;
    qint16 Anno = 0;
    qint16 ProgressivoPratica = 1;
    QString Creditore;
    QString Debitore;
    QString Causale;
    QList<PannelloRiepilogo> pannelli; // in panel order, index 0 first
    IndiceRiepilogo ultimoIndice;      // read only for panel index 9
};

// Index of the panel "10. Indici per la rivalutazione:", which gets the latest-index tail.
inline constexpr int kPannelloIndici = 9;

// `TestoRiepilogoPratica`: "Numero: 12/2009[-2]", "Pratica: ...", "Causale: ..." and one line
// per answered panel ("<caption> <answer>"), joined with CR LF, no CR LF after the last line.
QString TestoRiepilogoPratica(const RiepilogoPratica &pratica);

// `DidascaliaValutaPratica`: from the case window's currency choice.
QString DidascaliaValutaPratica(bool valutaLireSelezionata);

// `DidascaliaValutaMovimento`: "" for a result row without movement (dblImporto exactly 0),
// otherwise "Valuta orig. in Lire" for code "L" and "Valuta orig. in Euro" for any other code.
// The caller passes the row's strValutaOriginaria and dblImporto.
QString DidascaliaValutaMovimento(const QString &codiceValuta, double dblImporto);

} // namespace num
