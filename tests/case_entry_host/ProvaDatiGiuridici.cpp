// A window to try the legal-data tab by hand on a real display, until the case window hosts it: a
// new case (or, with --salvata, a saved one opened from the archive) over an archive of the shipped
// reference data in a temporary folder; "--vadez" for the usury edition. The bracket editor and the
// Euribor options are stand-ins that say what they would do.

#include "case_entry/CaricaPratica.h"
#include "case_entry/CasoAperto.h"
#include "case_entry/PannelliDatiGiuridici.h"
#include "case_entry/RiepilogoDati.h"
#include "case_entry/TestataPratica.h"
#include "case_entry/ui/Annotazioni.h"
#include "case_entry/ui/PagineDatiGiuridici.h"
#include "case_entry/ui/RichiesteFinestra.h"
#include "case_entry/ui/RiepilogoDatiPratica.h"

#include "foundation/Errore.h"
#include "foundation/Globali.h"
#include "foundation/ui/Messaggi.h"
#include "ledger/DatiRiferimento.h"
#include "schema/Schema.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace case_entry;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool usura = app.arguments().contains(QStringLiteral("--vadez"));
    const bool salvata = app.arguments().contains(QStringLiteral("--salvata"));
    // Declared before g, so it is destroyed after it; the folder and the archive inside it are
    // deleted when main returns.
    QTemporaryDir cartella;

    StatoGlobale g;
    ImpostaEdizione(g, usura, QStringLiteral("1.2.2"));
    g.strCartellaProgramma = cartella.filePath(QStringLiteral("dati"));
    g.strFileImpostazioni = cartella.filePath(QStringLiteral("impostazioni.ini"));
    InizializzaVariabiliGlobali(g);
    // Set after InizializzaVariabiliGlobali, so the defaults given there cannot replace it. The
    // archive creation and the loading of the reference data below both take this date.
    g.datDataLimite = QDate::currentDate().addYears(1);
    g.bCalcoloTassoUsura = usura;
    AmbitoGlobali ambito(g);
    QApplication::setApplicationDisplayName(g.strTitoloVersione);
    g.dbArchivio = refdata::CreaArchivioConDatiRiferimento(cartella.filePath(schema::NomeArchivio(usura)),
                                                           QStringLiteral("prova"), usura, g.datDataLimite,
                                                           refdata::CartellaDatiRiferimento());
    const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(g.dbArchivio, g.datDataLimite);
    FonteTassiRiferimento tassi(ref);

    CasoAperto &caso = CasoCorrente();
    // The reset comes before the fields of pc are filled in; run later, it could wipe them.
    ledger::AzzeraVariabiliPratica(caso, false, usura);
    ledger::SchedaPratica &pc = caso.PraticaCorrente;
    pc.Numero = 12;
    pc.Anno = 2009;
    pc.ProgressivoPratica = 1;
    // The key is built from the same number, year and progressive as the three fields above.
    // Change them together, and the literals 2009, 12, 1 in the INSERT below as well.
    pc.Chiave = ChiaveDaCaselle(QStringLiteral("12"), QStringLiteral("2009"), QStringLiteral("1"));
    pc.Creditore = QStringLiteral("Rossi Mario");
    pc.Debitore = QStringLiteral("Bianchi S.r.l.");
    pc.Causale = QStringLiteral("Fornitura di materiale edile");
    pc.CalcoloTassoUsura = usura;
    // The saved case is written straight into the archive before CaricaPratica runs, so that it is
    // loaded from there like a stored one. The key is bound as a parameter, which ties both rows
    // to pc.
    if (salvata) {
        g.dbArchivio.exec(
            QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Euro, CapitaleE, PrecettoE, "
                           "DataInizio, DataFine, TipoCredito, TipoTasso, TassoFisso, TassoDaUtilizzare_19_1_9, "
                           "TipoVariazioneTasso, VariazioneTasso, TassoMinimo, TassoConvenzionale, TassoDebitore, "
                           "Anatocismo, VerificaUsura, SuperamentoSoglia, CategoriaOperazione, Annotazioni) "
                           "VALUES (2009, 12, 1, ?, -1, 15000, 15500, '2006-03-15', '2009-06-30', 0, 1, 0, 'PRIM', 1, "
                           "1.5, 4, 0, 1, 1, 0, 0, 'Mutui', 'Decreto ingiuntivo n. 345/2009')"),
            {pc.Chiave});
        // One movement for the same case: a payment on account of 2,000, stored as a negative
        // amount against the capital of 15,000.
        g.dbArchivio.exec(QStringLiteral("INSERT INTO ScalTot (Data, AnticipoE, Chiave, Causale, TassoAuto, ValutaOriginaria) "
                                         "VALUES ('2007-02-01', -2000, ?, 'Acconto', 0, 'E')"),
                          {pc.Chiave});
    }

    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Prova dei dati giuridici - pratica 12/2009"));
    RichiesteFinestra richieste(&finestra, g.dbArchivio);
    // Only reports which party's brackets were asked for; no bracket is created or changed.
    richieste.editorScaglioni = [](const QString &chiave, Lato lato) {
        MsgInformazione(QStringLiteral("Qui si apre l'editor degli scaglioni ") + (lato == Lato::Creditore ? QStringLiteral("creditori") : QStringLiteral("debitori"))
                        + QStringLiteral(" della pratica ") + chiave + u'.');
    };
    // Returns a filled optional holding default options, so the caller receives an answer without
    // any dialog for choosing them.
    richieste.opzioniEuribor = [](Lato, const ledger::OpzioniEuribor &) {
        MsgInformazione(QStringLiteral("Qui si aprono le opzioni del tasso Euribor: si confermano quelle predefinite."));
        return std::optional<ledger::OpzioniEuribor>(ledger::OpzioniEuribor{});
    };
    ControlloreDatiGiuridici w(caso, AmbienteDa(g), tassi, richieste, PannelliDatiGiuridici());
    // State and key are set before CaricaPratica, which receives the case only through w and g.
    w.membri().strStato = salvata ? QStringLiteral("Modifica") : QStringLiteral("Nuovo");
    w.membri().strChiavePratica = pc.Chiave;
    w.PreparaRiepilogoPannelli();
    try {
        // Runs for a new case too. A failure is shown and ends the program with code 1 before any
        // window appears.
        CaricaPratica(w, g);
    } catch (const Errore &e) {
        MsgErrore(e.messaggio());
        return 1;
    }
    w.ingressi().righeCategorie = LeggiCategorie(g.dbArchivio);

    // finestra is the parent and deletes the tab, so there is no delete here.
    auto *scheda = new SchedaDatiGiuridici(w, FabbricaPagineDatiGiuridici(w), &finestra);
    // Assigned this late because the lambda needs scheda, which needs w, which in turn needs
    // richieste.
    richieste.progresso = [scheda](int p) { scheda->MostraProgresso(p); };
    auto *note = new QPushButton(QStringLiteral("Ann&otazioni sulla pratica"), &finestra);
    note->setObjectName(QStringLiteral("cmdMenu3"));
    // Capturing locals by reference works because the clicks arrive inside app.exec(), while
    // main's variables still exist.
    QObject::connect(note, &QPushButton::clicked, &finestra, [&] { ApriAnnotazioni(pc, &finestra); });
    QObject::connect(scheda, &SchedaDatiGiuridici::riepilogoRichiesto, &finestra, [&] {
        // The pages are read first, so the summary is built from the state after that reading and
        // not from an earlier one.
        scheda->LeggiPagine();
        ApriRiepilogoDatiPratica(num::TestoRiepilogoPratica(RiepilogoPraticaAperta(pc, w.stato())), &finestra);
    });
    QObject::connect(scheda, &SchedaDatiGiuridici::fineRichiesta, &finestra, [&] {
        // When the data is not complete, nothing more is shown from here.
        if (scheda->FineDatiGiuridici().completata)
            MsgInformazione(QStringLiteral("Dati giuridici completi: la finestra della pratica costruirebbe ora le righe "
                                           "automatiche."));
    });
    auto *v = new QVBoxLayout(&finestra);
    // The stretch factor gives the tab all the spare height; the stretch in the row below keeps
    // the notes button at the left at its own width.
    v->addWidget(scheda, 1);
    auto *h = new QHBoxLayout;
    h->addWidget(note);
    h->addStretch();
    v->addLayout(h);
    finestra.resize(1180, 760);
    // Avvia runs while the window is still hidden and Attiva after it has been shown, both before
    // the event loop starts.
    scheda->Avvia();
    finestra.show();
    scheda->Attiva();
    return app.exec();
}
