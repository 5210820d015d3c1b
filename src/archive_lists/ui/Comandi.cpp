/*
 * Connects the main window's commands to the case lists and runs the dialogue that opens a case by
 * number. Registration first installs the functions that open the case header and the duplication
 * options, then the commands that use the shared global state and open case. Opening by number
 * loops over prompt, look-up and, when the case is missing, a choice of what to do next. Lists are
 * shown through a function passed in by the command, so the loop itself does not need the window
 * area.
 */
#include "archive_lists/ui/Comandi.h"

#include "archive_lists/SelezioneNumero.h"
#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/ui/EliminaPratiche.h"
#include "archive_lists/ui/FinestrePratica.h"
#include "archive_lists/ui/RisultatoRicerca.h"
#include "case_entry/ui/AperturaPratica.h"
#include "foundation/ui/Messaggi.h"
#include "ledger/PraticaCorrente.h"
#include "main_window/ui/MDIMain.h"

namespace archive_lists {

// The order is a contract with ApriPraticaPerNumero, whose switch reads the answer as an index: 0
// shows the list, 1 asks again, 2 creates the case. Moving a label without its branch would run
// the wrong action. The list is static, so the returned reference stays valid.
const QStringList &SceltePraticaInesistente()
{
    static const QStringList s = {QStringLiteral("&Seleziona"), QStringLiteral("&Correggi numero"),
                                  QStringLiteral("&Nuova pratica"), QStringLiteral("&Annulla")};
    return s;
}

void ApriPraticaPerNumero(StatoGlobale &g, case_entry::CasoAperto &caso, RispostaNumero &risposta, bool bUsura,
                          QWidget *parent, const std::function<void()> &mostraElenco)
{
    // Only "&Correggi numero" goes round again; the other paths return. risposta is not cleared
    // between turns, so the next prompt receives the number that was not found.
    for (;;) {
        // Set before the reset, which takes this flag as an argument and would otherwise work with
        // the kind of the previous command.
        g.bCalcoloTassoUsura = bUsura;
        ledger::AzzeraVariabiliPratica(caso, false, g.bCalcoloTassoUsura);
        ChiediNumeroPratica(g, risposta, false, parent);
        if (risposta.strNumero.isEmpty())
            return;
        // Must come before the look-up: "-" is not a number, so ChiaveDaAprire would report it as
        // a missing case.
        if (risposta.strNumero == kTuttePratiche) {
            mostraElenco();
            return;
        }
        std::optional<QString> chiave;
        try {
            chiave = ChiaveDaAprire(g.dbArchivio, risposta.strNumero, risposta.strAnno);
        } catch (const db::Error &e) {
            MsgErrore(e.message());
            return;
        }
        const FinestrePratica f = FinestreCorrenti();
        if (chiave) {
            RichiestaTestata r;
            r.strStato = QStringLiteral("Modifica");
            r.strChiavePratica = *chiave;
            const RispostaTestata t = f.Testata(r, parent);
            // The header's own key goes first, since it may name a different case from the one
            // looked up; the key found above serves when the header returns none.
            if (t.ok())
                f.DatiPratica(QStringLiteral("Modifica"), t.strChiavePratica.isEmpty() ? *chiave : t.strChiavePratica,
                              false, parent);
            return;
        }
        const int scelta =
            MsgPersonalizzato(TestoPraticaInesistente(risposta.strNumero, risposta.strAnno), g.strTitoloVersione,
                              kIconaAttenzione, true, 0, false, SceltePraticaInesistente());
        switch (scelta) {
        case 0:
            mostraElenco();
            return;
        case 1:
            continue;
        case 2: {
            // Clears the open case again so that the header starts on an empty one. The flag is
            // unchanged, so the new case keeps the kind chosen by the command.
            ledger::AzzeraVariabiliPratica(caso, false, g.bCalcoloTassoUsura);
            RichiestaTestata r;
            r.strStato = QStringLiteral("Nuovo");
            r.txtNumero = risposta.strNumero;
            r.txtAnno = risposta.strAnno;
            r.txtProgressivo = QStringLiteral("1");
            const RispostaTestata t = f.Testata(r, parent);
            if (!t.ok())
                return;
            // The case the header has just added, whatever number the user settled on there, opened
            // as the new case it is: read back as a saved one, its empty row would answer the
            // questions for the user (the first day not bearing interest, other rates).
            f.DatiPratica(QStringLiteral("Nuovo"),
                          t.strChiavePratica.isEmpty() ? ledger::ChiavePratica(caso.PraticaCorrente) : t.strChiavePratica,
                          false, parent);
            return;
        }
        // Takes "&Annulla" (3) and whatever other value the message returns, and opens nothing.
        default:
            return;
        }
    }
}

} // namespace archive_lists

using namespace archive_lists;

// Has to run before the main window can carry out these commands. The functions stored here
// capture no local variables and fetch the shared state when called, so they stay valid after this
// one returns.
void RegistraComandiArchiveLists()
{
    // The case header and the duplication options of case entry; the case window plugs itself in
    // with ImpostaFinestrePratica when it is built.
    FinestrePratica finestre;
    // Translates between two request types with the same meaning, field by field; a field added to
    // one of them reaches the other only if it is copied here too.
    finestre.Testata = [](const RichiestaTestata &r, QWidget *parent) {
        case_entry::RichiestaTestata c;
        c.strStato = r.strStato;
        c.strChiavePratica = r.strChiavePratica;
        c.intOpzioniDuplicazione = r.intOpzioniDuplicazione;
        c.bStampaDirettamente = r.bStampaDirettamente;
        c.numero = r.txtNumero;
        c.anno = r.txtAnno;
        c.progressivo = r.txtProgressivo;
        const case_entry::RispostaTestata t = case_entry::ApriTestataPratica(Globali(), case_entry::CasoCorrente(), c, parent);
        return RispostaTestata{t.strAzione, t.strChiavePratica};
    };
    finestre.OpzioniDuplicazione = [](QWidget *parent) { return case_entry::ChiediOpzioniDuplicazione(parent); };
    ImpostaFinestrePratica(finestre);

    MDIMain::RegistraComando(QStringLiteral("ApriArchivioPratiche"), [](MDIMain &m, const QVariant &argomento) {
        // An argument that holds no value reads as false, which selects the list without
        // CalcoloTassoUsura.
        const bool bUsura = argomento.toBool();
        StatoGlobale &g = Globali();
        case_entry::CasoAperto &caso = case_entry::CasoCorrente();
        ledger::AzzeraVariabiliPratica(caso, false, g.bCalcoloTassoUsura);
        MostraRisultatoRicerca(m.mdiArea(), g, caso,
                               bUsura ? CriterioElenco::CalcoloTassoUsura : CriterioElenco::SenzaCalcoloTassoUsura, bUsura);
    });
    MDIMain::RegistraComando(QStringLiteral("ApriPraticaPerNumero"), [](MDIMain &m, const QVariant &argomento) {
        StatoGlobale &g = Globali();
        case_entry::CasoAperto &caso = case_entry::CasoCorrente();
        // The prompt works on a copy of the main window's number and year. The function that shows
        // the list captures by reference, which holds because ApriPraticaPerNumero calls it before
        // returning.
        RispostaNumero risposta{m.strNumero, m.strAnno};
        ApriPraticaPerNumero(g, caso, risposta, argomento.toBool(), &m, [&] {
            MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::Tutte, std::nullopt);
        });
        // Copied back whatever the outcome, so the main window also receives an emptied number or
        // "-". The progressive restarts at "1" even when the case opened has another one.
        m.strNumero = risposta.strNumero;
        m.strAnno = risposta.strAnno;
        m.strProgressivo = QStringLiteral("1");
    });
    MDIMain::RegistraComando(QStringLiteral("EliminaPratiche"), [](MDIMain &m, const QVariant &) {
        MostraEliminaPratiche(m.mdiArea(), Globali());
    });
}
