#pragma once

// The answer controls' own handlers: what a click, a list selection or leaving a box does to the
// window's records at once, before the panel is recorded. The controller's handler commands
// (ControlloreDatiGiuridici::SelezionaOpzione ...) run these inside a command; the panels' presets
// and the load of a case call them directly, within the command or load that runs them, so a
// selection made by the program has the effect of the user's click.
//
// Only four groups act on a click: optValuta (the currency of the amounts), optTipoTasso and its
// debtor twin (legal, other or late-payment rate: the rate kinds and the rate line), optTassoVF
// and its twin (the fixed-rate box and its caption). Every other group only takes the selection.

#include "case_entry/ControlloreDatiGiuridici.h"

#include <QDate>
#include <QString>
#include <optional>

class StatoGlobale;

namespace case_entry {

// Texts the handlers show.
inline const QString kMsgImportoNonValido = QStringLiteral("L'importo inserito non è valido");
inline const QString kMsgDataNonValida = QStringLiteral("La data è in un formato non valido");
QString TestoDataInizialeAnteriore(const QDate &datInizioIndici);
QString TestoDataInizialeSuccessiva();
// The question when a start date typed is after the final date: "... (31-12-2003).", then
// "Si vuole indicare una nuova data finale?".
QString TestoDomandaDataInizialeSuccessiva(const QDate &datDataFine);
QString TestoDataFinaleAntecedente();

// The option group named as its controls are ("optCredito", "optTipoTasso_Deb"); nothing for a
// name the panels do not have.
GruppoOpzioni *GruppoDaNome(IngressiPannelli &in, const QString &nome);

// An amount as typed in an amount box ("1.234,56", no sign): nothing when it is not one. The empty
// box is 0.
std::optional<double> LeggiImporto(const QString &testo);
// A rate, points or minimum as typed ("1,5"; a point is the decimal comma): digits and one decimal
// separator, up to four decimals; the empty box is 0. Nothing for anything else.
std::optional<num::Currency> LeggiTasso(const QString &testo);

namespace gestori {

// The click on option i of a group (nothing for a disabled option or an unknown group).
void SelezionaOpzione(ControlloreDatiGiuridici &w, const QString &gruppo, int i);
// Selects option i and runs the click only when i is not already the selected option: what a
// panel or the load does when it presets an answer (the caller has decided the option may be
// chosen).
void Preseleziona(ControlloreDatiGiuridici &w, const QString &gruppo, int i);
// The rate of the legal (0) or the late-payment (2) option of optTipoTasso at the start date;
// nothing without a start date.
std::optional<num::Currency> TassoOpzione(ControlloreDatiGiuridici &w, Lato lato, int opzione);

// optValuta: the currency of the capital and of the gross amount (0 Lire, 1 Euro).
void ClicValuta(ControlloreDatiGiuridici &w, int i);
// optTipoTasso / optTipoTasso_Deb: the side's rate kinds cleared, then the legal rate (0), other
// rates (1) or the late-payment rate of D.Lgs. 231/2002 (2), and the rate line.
void ClicTipoTasso(ControlloreDatiGiuridici &w, Lato lato, int i);
// optTassoVF / optTassoVF_Deb: the caption of the fixed-rate box, and the focus on the box for
// "Tasso fisso".
void ClicTassoVF(ControlloreDatiGiuridici &w, Lato lato, int i);
// The special-rate list: the entry's kind, the free-rate box, the rate at the start date and the
// rate line. An entry out of range or disabled changes nothing.
void SelezionaVoceTasso(ControlloreDatiGiuridici &w, Lato lato, int voce);

// Leaving txtTasso1 / txtTasso1_Deb: the fixed rate becomes the side's conventional rate and the
// free-rate box's value, so the two rate panels show one rate.
void LasciaTasso1(ControlloreDatiGiuridici &w, Lato lato);
// The final date's box changed: the box, the summary value of panel 4 (not its visibility), the
// remembered answer and PraticaCorrente.DataFine follow it.
void CambiaDataFine(ControlloreDatiGiuridici &w, const std::optional<QDate> &data);

// The rate line of optTipoTasso: "Tasso annuale di interesse [debitore ]al <start>: <rate>", the
// rate "##0.000" or "--".
QString RigaTassoAnnuale(const std::optional<QDate> &inizio, std::optional<num::Currency> tasso,
                         bool debitore = false);

} // namespace gestori

// The print route of the tab "Stampe": setting Preferenze/"Stampa", "Word" for option 0 and
// "VSPrint" for option 1.
void ScegliStampa(const StatoGlobale &g, int i);

} // namespace case_entry
