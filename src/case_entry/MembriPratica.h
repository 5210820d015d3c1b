#pragma once

// The members and fields of the case window that the legal-data wizard sets and that the rate
// builders, the engine and the case save read: one plain record, owned by the case window's
// model. The names are those other parts of the program use for them.
//
// The rate members exist once per side: MembriLato for the creditor, the same record for the
// debtor side (the "_Deb" twins). A new record has every member at zero, False or empty except
// the special-rate choices (255, none); the new-case values are set when a case is loaded.

#include "schedules/ParametriGenerazione.h"

#include "foundation/numeric/Numeric.h"

#include <QString>
#include <cstdint>

namespace case_entry {

using schedules::Lato;

// The rate choice of one side of the case.
struct MembriLato
{
    bool bInteresseLegale = false; // the side's rate is the legal rate

    // Rate kinds, in the order the rate tables are searched. After a special-rate choice exactly
    // one of these thirteen or bTassoLibero is set; a fixed rate, brackets or the legal rate
    // leave all of them False.
    bool bTas_Prim = false;
    bool bTas_Uffi = false;
    bool bTas_Rendistato = false;
    bool bTas_Rendimento_BOT = false;
    bool bTas_INPS = false;
    bool bTas_OOPP = false;
    bool bTas_Mora = false;
    bool bTas_Euribor = false;
    bool bTas_Fondiario = false;
    bool bTas_Rimborsi = false;
    bool bTas_Ritardo = false;
    bool bTas_Dilazioni = false;
    bool bTas_MoraPagamento = false;
    bool bTassoLibero = false; // the free conventional rate typed by the user

    std::uint8_t bytTassoFisso = 0; // 0 variable by rate tables, 1 fixed, 2 the user's brackets
    int intTassoSpeciale = 255;     // special-rate list index 0..16 (CodiceTasso order); 255 none
    int intSegnoTasso = 0;          // how the points apply: 0 standard, 1 raised, 2 lowered
    float sngPunti = 0;             // points, signed (lowered: negative)
    float sngTassoMinimo = 0;       // minimum rate, percent; 0 none
    // The side's conventional rate, percent: the rate at the start date (or the fixed or free
    // rate) with the points added and raised to the minimum.
    num::Currency curTassoConvenzionale;

    // Clears the thirteen kinds and bTassoLibero.
    void AzzeraTipiTasso();
    // True when one of the thirteen kinds is set (bTassoLibero not counted).
    bool TipoSpeciale() const;

    bool operator==(const MembriLato &) const = default;
};

struct MembriPratica
{
    MembriLato creditore;
    MembriLato debitore;
    MembriLato &lato(Lato l) { return l == Lato::Creditore ? creditore : debitore; }
    const MembriLato &lato(Lato l) const { return l == Lato::Creditore ? creditore : debitore; }

    // ---- members other windows read and write --------------------------------------------------
    int intValuta = 0;                       // currency of the first capital: 0 Lire, 1 Euro
    int intMesiDaAggiungere = 0;             // month step of the assisted periodic entry
    QString strStato;                        // how the window was opened: "Nuovo", "Modifica", "Duplica"
    QString strChiavePratica;                // Chiave of the case opened in "Modifica" / "Duplica"
    bool bSaltaEventoActivate = false;       // the window's next activation does nothing
    bool bLavoro1 = false;                   // labour credit with interest and revaluation (types 2, 7)
    bool bPrevid1 = false;                   // welfare credit matured by 30-12-1991 (type 4)
    bool bInteressi = false;                 // interest is computed
    bool bTassoDebitore = false;             // a debtor rate applies while the capital is negative
    bool bTassoUsura = false;                // the usury-threshold check is on
    bool bPrimoGiornoProduttivo = false;     // the first day of the period bears interest
    bool bDecorrenzaGiornoSuccessivoCambio = false; // a rate change counts from the day after
    QString strAzione;                       // "OK" / "Annulla" of a dialog opened by the window
    bool bStampaDirettamente = false;        // direct print: replay and calculate on opening

    // ---- the window's own fields ---------------------------------------------------------------
    int intTipoCredito = 0;                  // credit type 0..7
    bool bCreditoDiValuta = false;           // money debt: interest, revaluation only as greater damage
    bool bCreditoDiValore = false;           // value debt: revaluation
    bool bLavoro2 = false;                   // public labour credit from 01-01-1995 (type 3)
    bool bPrevid2 = false;                   // welfare credit from 31-12-1991 (type 5)
    bool bSenzaVincoli = false;              // type 6: every later choice is open
    int intIndiciDaUtilizzare = 0;           // index series 0..6
    bool bMaggiorDanno = false;              // greater damage (art. 1224 c.c.)
    bool bRendistato = false;                // ... measured on the Rendistato yields
    bool bRendimento_BOT = false;            // ... measured on the BOT yields
    bool bRivalutazioneSuCapitale = false;
    bool bRivalutazioneSoloSuCapitale = false;
    bool bRivalutazioneEInteressi = false;
    bool bCalcoloSuCapitaleRivalutato = false;
    bool bRivalutazioneViaVia = false;
    int intMetodo = 0;                       // 0 absolute, 1 fractional
    int intPeriodoRivalutazione = 0;         // 0 yearly, 1 monthly, 2 after 365 days
    int intGiorniInAnno = 0;                 // 365 or 360
    bool bMesiDi30Giorni = false;
    int intAnatocismo = 0;                   // capitalisation 0 none, 1 quarterly, 2 half-yearly, 3 yearly
    bool bCapitalizzazione = false;          // intAnatocismo is not 0

    bool operator==(const MembriPratica &) const = default;
};

// AzzeraOpzioniPratica: the option members the end of the legal data resets before it records
// every panel again. All thirteen rate kinds and bTassoLibero of both sides are cleared: a kind
// left from an earlier list choice must not reach the rate builders when the list is no longer
// on the path (a fixed rate, brackets, the legal rate).
void AzzeraOpzioniPratica(MembriPratica &m);

} // namespace case_entry
