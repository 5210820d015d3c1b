#pragma once

// The legal-data wizard with its real panel bodies over a new case, for walking the panels as a
// user does: set an answer through the controls' handlers, press "&Avanti", see where it lands.

#include "ArchivioPratiche.h"
#include "RisposteWizard.h"

#include "case_entry/CaricaPratica.h"
#include "case_entry/ControlloreDatiGiuridici.h"
#include "case_entry/GestoriRisposte.h"
#include "case_entry/PannelliDatiGiuridici.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace casetest {

// The case window as the wizard sees it: every request recorded, the side dialogs scripted.
struct Richieste : case_entry::RichiestePratica
{
    QStringList attenzioni, informazioni, errori;
    QList<schedules::Lato> editor, euribor;
    int scaglioniCreditore = 0, scaglioniDebitore = 0;
    std::optional<ledger::OpzioniEuribor> opzioni; // what the Euribor dialog confirms

    void Attenzione(const QString &t) override { attenzioni << t; }
    void Informazione(const QString &t, const QString &) override { informazioni << t; }
    QStringList domande;    // the texts of the custom message boxes
    QList<int> scelte;      // their answers, in order (then the first button)
    int Scelta(const QString &t, const QString &, int, const QStringList &) override
    {
        domande << t;
        return scelte.isEmpty() ? 0 : scelte.takeFirst();
    }
    void Errore(const QString &t) override { errori << t; }
    void Manuale(int) override {}
    void EditorScaglioni(const QString &, schedules::Lato l) override { editor << l; }
    int ContaScaglioni(const QString &, schedules::Lato l) override
    {
        return l == schedules::Lato::Creditore ? scaglioniCreditore : scaglioniDebitore;
    }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(schedules::Lato l, const ledger::OpzioniEuribor &) override
    {
        euribor << l;
        return opzioni;
    }
    // Nothing at all was shown.
    bool muta() const { return attenzioni.isEmpty() && informazioni.isEmpty() && errori.isEmpty(); }
};

struct OpzioniBanco
{
    bool usura = false;     // the usury edition
    bool implicito = false; // an implied-rate case
    QDate inizio = QDate(2009, 1, 15);
    QDate fine = QDate(2010, 6, 30);
    double capitale = 1000;
};


struct Banco
{
    ledger::PraticaAperta caso;
    Richieste finestra;
    TassiFissi tassi;
    std::unique_ptr<case_entry::ControlloreDatiGiuridici> w;

    explicit Banco(const OpzioniBanco &o = {});

    // The window's load of a new case with the panels' answers typed: panel 0 shown, focus on.
    void avvia();
    // "&Avanti" from panel to panel, answering as given, until the closing panel (or a panel
    // that refuses twice). The panels shown, in order.
    std::vector<int> cammina(const Risposte &risposte = {});
};

} // namespace casetest
