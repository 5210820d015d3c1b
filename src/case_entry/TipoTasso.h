#pragma once

// The nineteen special rates of the rate lists (creditor lstTasso, debtor lstTasso_Deb), in
// CodiceTasso order, and the choice of one: it sets exactly one rate kind of the side (or the
// free conventional rate) and writes the answer of the side's summary line.
//
//  entry  code             kind set               summary text
//   0     MORA7            bTas_Mora              "Mora (aumentato di 7 punti)"   transactions to 31-12-2012
//   1     MORA9            bTas_Mora              "Mora (aumentato di 9 punti)"   the same, perishable food
//   2     UFFI             bTas_Uffi              "Ufficiale di riferimento"
//   3, 4  RENDBOT...       bTas_Rendimento_BOT    gross / net of tax
//   5, 6  REND...          bTas_Rendistato        gross / net of tax
//   7     PRIM             bTas_Prim              "Prime-rate"
//   8     INPS             bTas_INPS              "Mora previdenziale"
//   9     OOPP             bTas_OOPP              "Opere pubbliche"
//  10     EURIBOR          bTas_Euribor           "Euribor " + basis + "/a " + tenor + "/" + fixing rule
//  11     FONDIARIO        bTas_Fondiario         "Fondiario"
//  12     RIMBORSI         bTas_Rimborsi          D.P.R. 602/73 art. 44
//  13     RITARDO          bTas_Ritardo           D.P.R. 602/73 art. 20
//  14     DILAZIONI        bTas_Dilazioni         D.P.R. 602/73 art. 21
//  15     MORAPAGAMENTO    bTas_MoraPagamento     D.P.R. 602/73 art. 30
//  16     LIBERO           bTassoLibero           "Convenzionale libero"
//  17     MORA8            bTas_Mora              "Mora dal 2013 (aumentato di 8 punti)"   from 01-01-2013
//  18     MORA10           bTas_Mora              "Mora dal 2013 (aumentato di 10 punti)"  the same, perishable food
// Pairs of entries set the same kind: what tells them apart (points, gross or net) is the entry
// itself, kept by the caller.

#include "case_entry/MembriPratica.h"
#include "case_entry/StatoWizard.h"

#include "ledger/PraticaCorrente.h"
#include "ledger/Riferimenti.h"

#include <QDate>
#include <QStringList>

namespace case_entry {

inline constexpr int kVoceMora7 = ledger::kVoceMora7;
inline constexpr int kVoceMora9 = ledger::kVoceMora9;
inline constexpr int kVocePrimeRate = 7;
inline constexpr int kVoceEuribor = 10;
inline constexpr int kVoceLibero = 16;
inline constexpr int kVoceMora8 = ledger::kVoceMora8;
inline constexpr int kVoceMora10 = ledger::kVoceMora10;

// The first day of the transactions whose late-payment rate takes 8 points.
inline const QDate kInizioMora2013 = ledger::kInizioMora2013;

// A late-payment entry (its points: ledger::PuntiMora).
inline constexpr bool VoceMora(int voce)
{
    return voce == kVoceMora7 || voce == kVoceMora9 || voce == kVoceMora8 || voce == kVoceMora10;
}

// ImpostaTipoTasso (creditor) and ImpostaTipoTassoDebitore (debtor) in one: `riga` is the side's
// summary line (panel 17 or 25). The line's font goes back to its normal size first; an entry
// outside the list changes nothing else. bInteresseLegale is never touched.
void ImpostaTipoTasso(MembriLato &lato, RigaRiepilogo &riga, int voce, const ledger::OpzioniEuribor &euribor);

// The summary text of an entry; empty outside the list.
QString TestoRiepilogoTasso(int voce, const ledger::OpzioniEuribor &euribor);

// The TabellaTassi index of an entry's kind (the position of its name in arrNomiTassi): entries
// 0, 1, 17 and 18 -> 7, 2 -> 1, 3 and 4 -> 2, 5 and 6 -> 3, 7 -> 4, 8 -> 5, 9 -> 6, 10 -> 8, 11 -> 9,
// 12 -> 10, 13 -> 11, 14 -> 12, 15 -> 13; the legal rate (0) for anything else.
int IndiceTabellaTassi(int voce);

// The line under the list for an entry whose table rate at `data` is `tasso`: "<table name> al
// dd-mm-yyyy: 2,5%", `nomi` being arrNomiTassi; a late-payment entry names the ECB reference rate
// and adds its points and the rate they give ("...: 2,5% + 8 punti = 10,5%"); the prime rate from
// 01-01-2005 says there is none and that the interest accrues at 0.
QString RigaTassoVoce(const QStringList &nomi, int voce, const QDate &data, double tasso);
// The name the line gives an entry's table.
QString NomeTabellaVoce(const QStringList &nomi, int voce);

} // namespace case_entry
