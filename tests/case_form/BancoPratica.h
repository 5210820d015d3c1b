#pragma once

// The case window without a window: a program state over a fresh archive (and, in network mode,
// a work database attached to it), the open case, a RichiesteCaso that records what the window
// would show and answers the questions as the test says, the model and its commands.
//
// The legal-data wizard runs on scripted panels: every panel applies unless the scenario skips
// it, and the answers are those the test writes into ingressi().

#include "case_form/ComandiPratica.h"

#include "support/TestSupport.h"

#include "schema/Schema.h"

#include "foundation/Globali.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <set>

namespace casetest {

struct FinestraFinta : case_form::RichiesteCaso
{
    QStringList attenzioni, informazioni, errori, notizie, domande, fuochi;
    QList<int> manuali, schede, celle;
    QList<case_form::SchedaInformativa> schedeInformative;
    int avvisiCopertura = 0, fini = 0, chiusure = 0, segnali = 0, annotazioni = 0;
    QList<bool> risposte;               // answers to Domanda, in order; then No
    int scaglioniCreditore = 0, scaglioniDebitore = 0;
    std::function<void()> alLeggere;     // LeggiControlli
    std::function<void(case_form::SchedaInformativa)> allaScheda; // MostraSchedaInformativa
    // The Euribor options dialog: what it confirms; unset, the options it opened with.
    std::function<std::optional<ledger::OpzioniEuribor>(case_entry::Lato, const ledger::OpzioniEuribor &)> allEuribor;

    void Attenzione(const QString &t) override { attenzioni << t; }
    void Informazione(const QString &t, const QString &) override { informazioni << t; }
    int Scelta(const QString &, const QString &, int, const QStringList &) override { return 0; }
    void Errore(const QString &t) override { errori << t; }
    void Manuale(int a) override { manuali << a; }
    void EditorScaglioni(const QString &, case_entry::Lato) override {}
    int ContaScaglioni(const QString &, case_entry::Lato l) override
    {
        return l == case_entry::Lato::Creditore ? scaglioniCreditore : scaglioniDebitore;
    }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(case_entry::Lato l, const ledger::OpzioniEuribor &a) override
    {
        if (allEuribor)
            return allEuribor(l, a);
        return a;
    }
    bool Domanda(const QString &t) override
    {
        domande << t;
        return risposte.isEmpty() ? false : risposte.takeFirst();
    }
    void Notizia(const QString &t) override { notizie << t; }
    void Segnale() override { ++segnali; }
    void AvvisoCopertura() override { ++avvisiCopertura; }
    void MostraSchedaInformativa(case_form::SchedaInformativa s) override
    {
        schedeInformative << s;
        if (allaScheda)
            allaScheda(s);
    }
    void Annotazioni() override { ++annotazioni; }
    case_entry::ControlloreDatiGiuridici::EsitoFine FineDatiGiuridici(case_entry::ControlloreDatiGiuridici &w) override
    {
        ++fini;
        return w.FineDatiGiuridici();
    }
    void LeggiControlli() override
    {
        if (alLeggere)
            alLeggere();
    }
    void SelezionaScheda(int s) override { schede << s; }
    void Fuoco(const QString &c) override { fuochi << c; }
    void CellaAttiva(int r, int c) override { celle << r << c; }
    void Chiudi() override { ++chiusure; }
};

// The answers of the whole case's scenario given through the real panels, as the user walks them:
// each panel's answer, then `avanti` ("&Avanti"), until the closing panel. `mostra` puts a view on
// screen (a window's legal-data tab) when there is one. False, after a test failure, when a panel
// refuses its answer.
// `risposta`, when given, answers first the panels it takes (true) instead of the scenario.
bool PercorriLegaleLire(case_entry::ControlloreDatiGiuridici &w, const std::function<void()> &avanti,
                        const std::function<void(const case_entry::VistaWizard &)> &mostra = {},
                        const std::function<bool(int pannello)> &risposta = {});

// The scenarios' panels: a money debt with interest only at the legal rate, no debtor rate, no
// usury check (the panels of revaluation, of the other rate kinds, of the debtor and of the
// usury threshold do not apply).
std::set<int> PannelliSaltatiLegale();

struct BancoPratica
{
    // datiRiferimento: the archive holds the reference data the program ships with (rates,
    // indices, yields, usury averages) instead of the few legal rates the scenarios cross.
    explicit BancoPratica(bool usura = false, bool rete = false, bool calcoloTassoUsura = false,
                          bool datiRiferimento = false);
    ~BancoPratica();

    testsupport::TempFolder tmp;
    StatoGlobale g;
    AmbitoGlobali ambito{g};
    case_entry::CasoAperto caso;
    case_entry::AmbitoCaso ambitoCaso{caso};
    FinestraFinta finestra;
    std::set<int> saltati = PannelliSaltatiLegale();
    // The legal-data panels of the program instead of the scripted ones.
    bool pannelliReali = false;
    std::unique_ptr<case_form::ModelloPratica> modello;
    std::unique_ptr<case_form::ComandiPratica> comandi;

    // The header of a new case as its dialog leaves it: the Dati row inserted, the identity in
    // PraticaCorrente.
    QString nuovaPratica(qint32 numero, int anno, int progressivo = 1);
    // The model and commands over the open case (the reference data read from the archive), and
    // the window's load.
    void apri(const case_form::AperturaPratica &apertura, case_form::CaricatorePratica caricatore = {});
    void apriNuova() { apri({QStringLiteral("Nuovo"), caso.PraticaCorrente.Chiave, false}); }

    // The scenario of the whole case: 10.000.000 Lire from 01-01-1999 to 31-12-2003, a money debt
    // with interest only at the legal rate, 365-day years, calendar months, no capitalisation.
    void rispostaLegaleLire();
    // The same answers given through the real panels, as the user walks them with "&Avanti".
    void percorriLegaleLire();
    // A movement typed in row `riga` of the grid (grown if needed).
    void movimento(int riga, const char *data, const QString &tipo, const char *importo,
                   const QString &imputazione = {});

    case_form::ModelloPratica &m() { return *modello; }
    case_form::ComandiPratica &c() { return *comandi; }
    int conta(const QString &tabella) const;
    QVariant dato(const QString &colonna) const;
};

} // namespace casetest
