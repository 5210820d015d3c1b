#pragma once

// The running state of the case walk, shared by the period computation, the row advance and the
// civil-sanctions cap. Amounts in Euro, rates in percent a year. "At the start" means before the
// current row is applied, "after" after its movement.

#include "ledger/Riferimenti.h"

#include <QDate>
#include <QString>

namespace ledger {

// The two passes of the walk: the threshold pass writes through to the live ledger and produces
// no records; the result pass reads a copy and produces the records.
enum class Passo { Soglia, Risultati };

struct StatoConteggio
{
    int intMovimentoCorrente = 0;     // row number in this pass, 1 for the first processed row
    QDate datInizioPeriodo;           // start of the current period
    int intGiorniPeriodo = 0;
    double dblTotaleDovuto = 0;       // at the start of the period
    double dblCapitaleCorrente = 0;
    double dblAccessoriCorrenti = 0;
    double dblInteressiMaturati = 0;
    double dblRivalutazioneMaturata = 0;
    double dblTassoCorrente = 0;
    double dblTassoSogliaCorrente = 0; // 0: none
    double dblPercRivalutazionePeriodo = 0;
    double dblRivalutazioneDelPeriodo = 0; // or the greater damage, once compared
    double dblInteressiRendimento = 0;
    double dblMisuraDanno = 0;
    IndiceDisponibile udtIndiceIniziale;
    IndiceDisponibile udtIndiceFinale;
    double dblCoefficientePeriodo = 0;
    double dblBaseInteressi = 0;
    double dblInteressiDelPeriodo = 0;
    QString strNotaPeriodo;
    double dblTotaleDopoMovimento = 0;
    double dblCapitaleDopoMovimento = 0;
    double dblAccessoriDopoMovimento = 0;
    double dblInteressiDopoMovimento = 0;
    double dblRivalutazioneDopoMovimento = 0;
    int intPagamentiLire = 0;
    int intPagamentiEuro = 0;
    double dblNuoviCapitaliIncontrati = 0;
    int intNuoviCapitaliIncontrati = 0;
    bool bCapitaleZero = false;
    bool bCapitaleNegativo = false;   // the debtor side is in force
    bool bChiusuraRettificata = false;
    int intIndiciInUso = 0;           // TabellaIndici position used for revaluation
    bool bPassaggioCostoVita = false;
    bool bScalaMobileSuFOI = false; // the period's sliding-scale indices lacked: revalued on FOI
    bool bVerificaTetto = false;      // the civil-sanctions cap is armed

    // What the result record shows of the period as last computed: the rate and interest before
    // any usury replacement, the threshold interest and the verdict.
    double dblTassoPrimaSostituzione = 0;   // R0
    double dblInteressiPrimaSostituzione = 0; // I0
    double dblInteressiSoglia = 0;          // T
    QString strMessaggioUsura;

    // Totals of the pass.
    double dblTotRiv = 0;
    double dblTotInt = 0;
    double dblTotaleVersamenti = 0;
    double dblTotaleVersamentiEuro = 0;
};

} // namespace ledger
