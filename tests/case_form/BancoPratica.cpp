/*
 * Provides a whole program in a temporary folder for the case form tests, and the steps to take a
 * sample case through it. The constructor prepares globals and archive, nuovaPratica writes a case
 * header, and apri builds the model and commands over it and loads it; only then can the wizard be
 * walked, its inputs filled or movements entered. The case object caso is shared by all these
 * steps, and its key is what conta and dato use to read the archive back.
 */
#include "BancoPratica.h"

#include "Fixture.h"

#include "case_entry/TestataPratica.h"

#include "schema/data/ImportaDatiRiferimento.h"

#include "ledger/Calendario.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace casetest {

// The panels the legal-rate scenario does not stop at. They complement the panels answered in
// PercorriLegaleLire (0 to 6, 15, 18, 22 and 29 to 32), so a change to one list has to be matched
// in the other.
std::set<int> PannelliSaltatiLegale()
{
    std::set<int> s;
    for (int i = 7; i <= 14; ++i)
        s.insert(i);
    for (int i : {16, 17, 19, 20, 21})
        s.insert(i);
    for (int i = 23; i <= 28; ++i)
        s.insert(i);
    s.insert(33);
    s.insert(34);
    return s;
}

BancoPratica::BancoPratica(bool usura, bool rete, bool calcoloTassoUsura, bool datiRiferimento)
{
    ImpostaEdizione(g, usura, QStringLiteral("1.0.0"));
    g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
    g.strCartellaDati = tmp.file(QStringLiteral("dati"));
    g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
    g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
    InizializzaVariabiliGlobali(g);
    // Set after the initialisation so that these values hold whatever it assigns. The limit date
    // must also be in place before the archive is created, since it is passed to the creation.
    g.strSimboloEuro = QStringLiteral("€");
    g.datDataLimite = QDate(2026, 3, 31);
    g.bCalcoloTassoUsura = calcoloTassoUsura;
    g.dbArchivio = datiRiferimento ? refdata::CreaArchivioConDatiRiferimento(g.PercorsoArchivio(), g.PasswordArchivio(),
                                                                             usura, g.datDataLimite,
                                                                             refdata::CartellaDatiRiferimento())
                                   : schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), usura, g.datDataLimite);
    // The work database has to exist before it can be linked to the program.
    if (rete) {
        g.bRete = true;
        schema::CreaDatabaseLavoro(g.PercorsoDatabaseLavoro(), g.PasswordArchivio());
        CollegaDatabaseLavoro(g);
    }
    // The rates below go only into the bare archive, not into one already filled with reference
    // data.
    if (datiRiferimento)
        return;
    // The legal rate of the years the scenarios cross.
    const struct { const char *data; double tasso; } legali[] = {
        {"01-01-1997", 5.0}, {"01-01-1999", 2.5}, {"01-01-2001", 3.5}, {"01-01-2002", 3.0}, {"01-01-2004", 2.5},
        {"01-01-2008", 3.0}, {"01-01-2010", 1.0},
    };
    for (const auto &l : legali)
        g.dbArchivio.exec(QStringLiteral("INSERT INTO Tas_Lega (Data, Tasso, Chiave, Causale, TassoAuto) VALUES (?, ?, ?, ?, ?)"),
                          {d(l.data), l.tasso, QStringLiteral("VELSOR"), QStringLiteral("Saggio legale"), false});
}

// The commands were built on the model, so they are released first, and both go while the globals
// and the case still exist.
BancoPratica::~BancoPratica()
{
    comandi.reset();
    modello.reset();
}

// Resets the shared case, fills in its header and inserts the same header into Dati. It does not
// build a model: apri has to follow before m() or c() is used.
QString BancoPratica::nuovaPratica(qint32 numero, int anno, int progressivo)
{
    ledger::AzzeraVariabiliPratica(caso, false, g.bCalcoloTassoUsura);
    ledger::SchedaPratica &p = caso.PraticaCorrente;
    p.Numero = numero;
    p.Anno = anno;
    p.ProgressivoPratica = progressivo;
    // The key is derived from number, year and progressive, so it is computed after those three
    // are set.
    p.Chiave = ledger::ChiavePratica(p);
    p.Creditore = QStringLiteral("Rossi Mario");
    p.Debitore = QStringLiteral("Bianchi S.r.l.");
    p.Causale = QStringLiteral("Fornitura");
    p.CalcoloTassoUsura = g.bCalcoloTassoUsura;
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                     "Causale, CalcoloTassoUsura) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {anno, numero, progressivo, p.Chiave, p.Creditore, p.Debitore, p.Causale, p.CalcoloTassoUsura});
    return p.Chiave;
}

// Can be called again on the same bench: the old commands and model are released, in that order,
// before new ones are built. Loading comes last, once both exist.
void BancoPratica::apri(const case_form::AperturaPratica &apertura, case_form::CaricatorePratica caricatore)
{
    comandi.reset();
    modello.reset();
    // Stays empty when pannelliReali is set, so the model receives no table and uses its own
    // panels.
    std::optional<case_entry::TabellaPannelli> corpi;
    if (!pannelliReali) {
        case_entry::TabellaPannelli t;
        for (int i = 0; i < case_entry::kNumeroPannelli; ++i)
            t.Registra(i, {[this, i](case_entry::ControlloreDatiGiuridici &w) {
                               // saltati is looked up on each call, so a test can still change the
                               // set after apri.
                               if (saltati.count(i))
                                   return false;
                               // The legal rate panel shows the rate at the start date and keeps it as
                               // the conventional rate, as the real panel does.
                               if (i == 15 && w.ingressi().creditore.optTipoTasso.scelta == 0 && w.ingressi().txtDataInizio) {
                                   ledger::SceltaTassoLato scelta;
                                   scelta.bInteresseLegale = true;
                                   w.membri().creditore.curTassoConvenzionale = num::Currency::fromDouble(
                                       w.tassi().TassoAllaData(schedules::Lato::Creditore, scelta, *w.ingressi().txtDataInizio));
                               }
                               return true;
                           },
                           [](case_entry::ControlloreDatiGiuridici &) -> std::optional<case_entry::Rifiuto> {
                               // No refusal: with these bodies any answer is accepted when the
                               // panel is left.
                               return std::nullopt;
                           }});
        corpi = std::move(t);
    }
    modello = std::make_unique<case_form::ModelloPratica>(g, caso, finestra, std::move(corpi));
    comandi = std::make_unique<case_form::ComandiPratica>(*modello, std::move(caricatore));
    comandi->Carica(apertura);
}

// Fills all the inputs in one go without walking the wizard. Amount, dates and options are the
// ones PercorriLegaleLire gives panel by panel, and the two should stay equal so that tests using
// either work on the same case.
void BancoPratica::rispostaLegaleLire()
{
    case_entry::IngressiPannelli &in = m().ingressi();
    // These groups all take their first option; the groups that need the second one are set singly
    // at the end.
    for (case_entry::GruppoOpzioni *o :
         {&in.optCredito, &in.optSoloInteressi, &in.optRivSuCapitale, &in.optRivSuCosa, &in.optIndice,
          &in.optRivPiuInteressi, &in.optCapitalePuro, &in.optTipoRivalutazione, &in.optMetodo,
          &in.optMetodoRivalutazione, &in.optDecorrenzaInteressi, &in.optGiorniInAnno, &in.optCapit,
          &in.optSuperamentoSoglia})
        o->scelta = 0;
    for (case_entry::IngressiLato *l : {&in.creditore, &in.debitore})
        l->optTipoTasso.scelta = l->optTassoVF.scelta = l->optSegnoTasso.scelta = 0;
    in.optValuta.scelta = 0;
    in.txtCapitale = 10000000;
    in.txtPrecetto = 10000000;
    in.txtDataInizio = d("01-01-1999");
    in.txtDataFine = d("31-12-2003");
    in.optProduttivo.scelta = 1;     // the first day bears no interest
    in.optTassoDebitore.scelta = 1;  // no debtor rate
    in.optMesi30Giorni.scelta = 1;   // calendar months
    in.optTassoUsura.scelta = 1;     // no usury check
}

// Walks the wizard to the final panel: it reads the visible panel, answers it, calls avanti and
// checks that the panel has changed. The caller decides what avanti does, a button click or a
// command. If risposta returns true it has answered the panel itself, and the usual answer is left
// out. A false result has already been recorded as a test failure.
bool PercorriLegaleLire(case_entry::ControlloreDatiGiuridici &w, const std::function<void()> &avanti,
                        const std::function<void(const case_entry::VistaWizard &)> &mostra,
                        const std::function<bool(int pannello)> &risposta)
{
    const auto vedi = [&](const case_entry::VistaWizard &v) {
        if (mostra)
            mostra(v);
    };
    // The walk stops at 14 panels, so 60 steps are ample; the limit ends a walk that keeps moving
    // between panels without reaching the last.
    for (int passi = 0; passi < 60; ++passi) {
        const int p = w.Vista().pannelloVisibile;
        if (p == case_entry::kPannelloFinale)
            return true;
        const auto opzione = [&](const char *gruppo, int i) { vedi(w.SelezionaOpzione(QString::fromLatin1(gruppo), i)); };
        // -1 matches no case and falls to the default. With no risposta given, the test is false
        // and the panel index is used.
        switch (risposta && risposta(p) ? -1 : p) {
        case 0:
            vedi(w.ScegliValuta(0));
            w.LasciaImporto(QStringLiteral("txtCapitale"), QStringLiteral("10.000.000"));
            break;
        case 1: w.LasciaImporto(QStringLiteral("txtPrecetto"), QStringLiteral("10.000.000")); break;
        case 2: w.ValidaDataInizio(QStringLiteral("01-01-1999")); break;
        case 3: w.ValidaDataFine(QStringLiteral("31-12-2003")); break;
        case 4: opzione("optCredito", 0); break;
        case 5: opzione("optProduttivo", 1); break;
        case 6: opzione("optSoloInteressi", 0); break;
        case 15: opzione("optTipoTasso", 0); break;
        case 18: opzione("optDecorrenzaInteressi", 0); break;
        case 22: opzione("optTassoDebitore", 1); break;
        case 29: opzione("optGiorniInAnno", 0); break;
        case 30: opzione("optMesi30Giorni", 1); break;
        case 31: opzione("optCapit", 0); break;
        case 32: opzione("optTassoUsura", 1); break;
        default: break;
        }
        vedi(w.Vista());
        avanti();
        // Still on the same panel after avanti means the answer was refused; going on would only
        // repeat it.
        if (w.Vista().pannelloVisibile == p) {
            ADD_FAILURE() << "il pannello " << p << " non accetta la risposta";
            return false;
        }
    }
    ADD_FAILURE() << "la procedura non arriva al pannello finale";
    return false;
}

void BancoPratica::percorriLegaleLire()
{
    // Uses the form's own command, so whatever the form does on "&Avanti" runs too. The result can
    // be ignored because a failed walk has already marked the test as failed.
    PercorriLegaleLire(m().wizard(), [this] { c().Comando(case_form::kCmdAvanti); });
}

// Rows count from 1. The table is enlarged when needed and never shortened: with 2 rows, writing
// row 5 makes it 5 long, while writing row 1 leaves it at 2. The allocation is entered only when
// one is given.
void BancoPratica::movimento(int riga, const char *data, const QString &tipo, const char *importo,
                             const QString &imputazione)
{
    case_form::MovimentiModel &mm = m().movimenti();
    if (mm.NumeroRighe() < riga)
        mm.ImpostaNumeroRighe(riga);
    mm.ScriviData(riga, QString::fromLatin1(data), true);
    digita(mm, case_form::kColTipo, riga, tipo);
    digita(mm, case_form::kColImporto, riga, QString::fromLatin1(importo));
    if (!imputazione.isEmpty())
        digita(mm, case_form::kColImputazione, riga, imputazione);
}

int BancoPratica::conta(const QString &tabella) const
{
    // A table name cannot be bound as an SQL parameter, so it is inserted into the text, while the
    // key is bound. The count covers the case held in caso only.
    return g.dbArchivio.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave = ?").arg(tabella),
                               {caso.PraticaCorrente.Chiave})
        .toInt();
}

QVariant BancoPratica::dato(const QString &colonna) const
{
    // The column is inserted as text for the same reason, so the argument must be a column name of
    // Dati.
    return g.dbArchivio.scalar(QStringLiteral("SELECT %1 FROM Dati WHERE Chiave = ?").arg(colonna),
                               {caso.PraticaCorrente.Chiave});
}

} // namespace casetest
