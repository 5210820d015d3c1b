// The engine's figures over many cases, against the fingerprints taken before the engine was made
// faster: a speed change must leave every figure, text and flag as it was, to the last bit.
// VELSOR_IMPRONTE=<file> writes the fingerprints of this build instead (ImprontaConteggi.inc):
// take them again only from the code before a change, and only when the cases or the shipped
// tables change.
#include "ledger/ConteggioFixture.h"
#include "ledger/Conteggio.h"
#include "schedules/GeneraRigheAutomatiche.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <random>

using namespace ledger;
using namespace conteggiotest;

namespace {

// One expected line of the table. The fields are filled by position from the include, so their
// order must stay that of the text the test writes out: case name, figures, notices.
struct Impronta
{
    const char *caso;
    const char *cifre;  // every figure, text and flag of the results and of the final ledger
    const char *avvisi; // the notices, see avvisiNormalizzati
};

// Matched by position with what the test computes: 3000 "casuale" lines first, then 400 "reale"
// ones.
const Impronta kAttese[] = {
#include "refdata/ImprontaConteggi.inc"
};

// Collects values into one SHA-1. Nothing marks which field a value came from, so the order of the
// calls is part of the fingerprint.
struct Hash
{
    QCryptographicHash h{QCryptographicHash::Sha1};
    // Takes the eight bytes as they lie in memory, with no rounding: a difference in the last bit
    // shows, and so does -0.0 in place of 0.0.
    void d(double x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    void i(qint64 x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    // The closing bar keeps neighbouring texts apart: "ab" then "c" gives other bytes than "a"
    // then "bc".
    void s(const QString &x) { h.addData(x.toUtf8()); h.addData("|"); }
    // An absent text and an empty one hash differently: "<n>" against a lone "|".
    void os(const std::optional<QString> &x) { if (x) s(*x); else h.addData("<n>"); }
    void od(const std::optional<double> &x) { if (x) d(*x); else h.addData("<n>"); }
    // Widening a float to double is exact, so no bit of the Single is lost.
    void of(const std::optional<float> &x) { if (x) d(double(*x)); else h.addData("<n>"); }
    void dt(const QDate &x) { i(x.toJulianDay()); }
    // Keeps the first 16 hex digits, that is 64 of the digest's 160 bits. Called once, after the
    // last value is added.
    std::string hex() { return h.result().toHex().left(16).toStdString(); }
};

// Hashes a whole result in a fixed sequence: error, records, totals, effects, new capitals, ledger
// rows. Adding, dropping or moving a field here changes the fingerprints even when the engine
// gives the same figures.
std::string cifre(const EsitoConteggio &e)
{
    Hash h;
    h.os(e.errore);
    // upperBound is itself a valid index, hence the inclusive comparison.
    for (int k = 0; k <= e.arrRisultati.upperBound(); ++k) {
        const RisultatoMovimento &r = e.arrRisultati.at(k);
        h.i(r.intNumero); h.dt(r.datAl); h.i(r.intGiorni); h.dt(r.datDal);
        for (double x : {r.dblSommaDovuta, r.dblCapitale, r.dblAccessori, r.dblInteressi, r.dblPercRivalutazione,
                         r.dblRivalutazionePeriodo, r.dblIndiceIniziale, r.dblIndiceFinale, r.dblCoefficiente, r.dblTasso,
                         r.dblCapitaleFruttifero, r.dblInteressiPeriodo, r.dblImporto, r.dblResiduo, r.dblCapitaleResiduo,
                         r.dblAccessoriResidui, r.dblInteressiResidui, r.dblTassoSoglia, r.dblInteressiSoglia,
                         r.dblRivalutazione, r.dblRivalutazioneResidua})
            h.d(x);
        // Pointers, because a braced list of QString values would copy each text for each record.
        for (const QString *x : {&r.strMeseIndiceIniziale, &r.strAnnoIndiceIniziale, &r.strMeseIndiceFinale,
                                 &r.strAnnoIndiceFinale, &r.strNota, &r.strCausale, &r.strValutaOriginaria, &r.strMessaggioUsura})
            h.s(*x);
        for (bool b : {r.bIndiceAggiornato, r.bImputazioneACapitale, r.bCapitaleAzzerato, r.bCapitaleNegativo,
                       r.bIndiciCostoVita, r.bAccessorio})
            h.i(b);
    }
    for (double x : {e.totali.dblTotRiv, e.totali.dblTotInt, e.totali.dblTotaleVersamenti, e.totali.dblTotaleVersamentiEuro,
                     e.totali.dblSommaNuoviCapitali})
        h.d(x);
    // Rates are hashed through their units, not through a conversion to double, so no rounding
    // comes between the engine and the fingerprint.
    if (e.effetti.curTassoConvenzionale) h.i(e.effetti.curTassoConvenzionale->units()); else h.s("none");
    if (e.effetti.tassoRicavato) { h.i(e.effetti.tassoRicavato->tasso.units()); h.i(e.effetti.tassoRicavato->residuo.units()); }
    h.i(e.effetti.Movimenti);
    for (double x : e.arrImportiNuoviCapitali) h.d(x);
    for (const QDate &x : e.arrDateNuoviCapitali) h.dt(x);
    // The rows are taken in the order the engine leaves them, so a different sorting of equal rows
    // counts as a change too.
    for (const RigaScalare &r : e.scal) {
        h.of(r.Tasso); h.od(r.TassoSoglia); h.of(r.Tasso_Deb); h.dt(r.Data); h.od(r.Anticipo); h.od(r.AnticipoE);
        h.os(r.Chiave); h.os(r.Causale); h.os(r.ValutaOriginaria);
        h.i(r.TassoAuto); h.i(r.ImputazioneACapitale); h.i(r.TassoDebitore); h.i(r.Accessorio);
    }
    return h.hex();
}

// The notices in their order, but those of an index missing at a date: once one per date, now
// one per series (worded anew); both forms stand for the first date they name.
std::string avvisiNormalizzati(const QStringList &avvisi)
{
    // Matches up to the semicolon after the date and leaves the rest of the sentence free; the
    // series in brackets is optional. Group 1 is the date.
    static const QRegularExpression mancante(QStringLiteral(
        "^Attenzione: non è disponibile l'indice ISTAT (?:\\([^)]*\\) )?al (\\d\\d-\\d\\d-\\d{4});"));
    // Anchored at both ends, so the whole notice must have this wording. Group 1 is again the
    // date.
    static const QRegularExpression coefficiente(QStringLiteral(
        "^Indice ISTAT \\([^)]*\\) non disponibile al (\\d\\d-\\d\\d-\\d{4}): rivalutazione non calcolata\\.$"));
    Hash h;
    QString primoMancante, primoCoefficiente;
    for (const QString &a : avvisi) {
        if (const auto m = mancante.match(a); m.hasMatch()) {
            // Later dates are dropped: notices for 01-02-2001, 01-03-2001 and 01-04-2001 hash the
            // same as a single one for 01-02-2001.
            if (primoMancante.isEmpty())
                primoMancante = m.captured(1);
        } else if (const auto c = coefficiente.match(a); c.hasMatch()) {
            if (primoCoefficiente.isEmpty())
                primoCoefficiente = c.captured(1);
        } else {
            // Every other notice counts word for word and in its place among the others.
            h.s(a);
        }
    }
    // Added after the loop and even when no date was found, so a missing-index notice that appears
    // or vanishes changes the hash, while its position among the other notices does not.
    h.s(QStringLiteral("indice mancante ") + primoMancante);
    h.s(QStringLiteral("coefficiente mancante ") + primoCoefficiente);
    return h.hex();
}

// The interest column counts what the walk counted: the reports total the column, the walk its
// own periods, and the two must name the same interest. Within a cent: the interest edition
// takes up to a cent off a period whose total closes at 0. The usury edition's early closing
// shows the overpayment in the closing period's record on purpose, so it is left out.
void colonnaComeIlConteggio(const DatiConteggio &c, const EsitoConteggio &e, const std::string &nome)
{
    // A calculation that ended in an error is not compared either.
    if (c.bEdizioneUsura || e.errore)
        return;
    double colonna = 0, pagamenti = 0, nuove = 0;
    for (int k = 0; k < e.arrRisultati.numeroRecord(); ++k) {
        const RisultatoMovimento &r = e.arrRisultati.at(k);
        // The function gets the case's own threshold options, since which interest of a record
        // counts can depend on them.
        colonna += InteressiContati(r, c.parametri.bTassoUsura, c.pratica.SuperamentoSoglia);
        // A Lire record holds its amount in Lire: -193,627 stands for -100 euro at 1936.27. The
        // sign then picks the sum, below 0 for payments and otherwise for new sums. The totals
        // keep Lire and euro payments apart, so the check below converts the former before adding.
        const double euro = r.strValutaOriginaria == QLatin1String("L") ? num::lireToEuro(r.dblImporto) : r.dblImporto;
        (r.dblImporto < 0 ? pagamenti : nuove) += euro;
    }
    // One cent, plus a little room for the rounding of the summed doubles.
    EXPECT_NEAR(colonna, e.totali.dblTotInt, 0.0100001) << nome;
    // And the movement column holds the payments and the new sums the totals count.
    EXPECT_NEAR(pagamenti, e.totali.dblTotaleVersamentiEuro + num::lireToEuro(e.totali.dblTotaleVersamenti), 1e-6) << nome;
    EXPECT_NEAR(nuove, e.totali.dblSommaNuoviCapitali, 1e-6) << nome;
}

// Draws in a fixed order whatever the compiler: one draw a statement.
struct Caso
{
    // The standard fixes the sequence of mt19937 for a given seed, but not what its distributions
    // make of it. That is why the draws below use the raw output with a plain remainder.
    std::mt19937 g;
    explicit Caso(unsigned seme) : g(seme) {}
    // Gives 0 to su - 1; su must not be 0.
    int n(unsigned su) { return int(g() % su); }
    // si(30) is true for the draws 0 to 29. It uses up one draw whatever the answer.
    bool si(int percento) { return n(100) < percento; }
};

// Same three parts as Impronta, but owning its strings, since the names and hashes are built while
// the test runs.
struct Risultato
{
    std::string caso, cifre, avvisi;
};

// Small cases on made-up tables, every option drawn at random; rows of both sides, generated
// rows of every kind the walk tells apart, Lire rows, empty and zero rates, rows outside the case.
void casuali(std::vector<Risultato> &out)
{
    auto ref = riferimenti(riferimentiCompleti());
    // One generator serves all the cases in turn: a draw added, removed or moved in the loop
    // changes that case and those after it, and calls for new fingerprints.
    Caso x(424242);
    for (int prova = 0; prova < 3000; ++prova) {
        // Starts fall between 01-01-1993 and 19-03-2001, and the length is at least one day, so
        // the end is always after the start.
        const int giorniInizio = x.n(3000);
        const int durata = 1 + x.n(4000);
        const QDate inizio = QDate(1993, 1, 1).addDays(giorniInizio);
        const QDate fine = inizio.addDays(durata);
        // About one case in ten has no capital at all; the others run from 1,000.00 to 100,999.99.
        double capitale = 0;
        if (!x.si(10)) {
            capitale = 1000 + double(x.n(100000));
            // A statement of its own: the operands of a sum may be evaluated in either order,
            // which could swap the two draws between compilers.
            capitale += double(x.n(100)) / 100;
        }
        const double tasso = double(x.n(8000)) / 100;
        // The two dates only fill the arguments and are replaced just below.
        DatiConteggio c = caso(ref, capitale, "01-01-2000", "01-01-2000", tasso);
        c.parametri.txtDataInizio = inizio;
        c.parametri.txtDataFine = fine;
        c.parametri.txtPrecetto = c.parametri.txtCapitale + (x.si(30) ? double(x.n(500)) : 0);
        c.parametri.optValutaLire = x.si(15);
        c.parametri.creditore.bTas_INPS = x.si(25);
        // Drawn only when the INPS flag is off, so the two never stand together. The skipped draw
        // is part of the fixed sequence as well.
        c.parametri.creditore.bTas_Rimborsi = !c.parametri.creditore.bTas_INPS && x.si(10);
        c.parametri.creditore.bTas_Prim = x.si(5);
        c.parametri.bCapitalizzazione = x.si(30);
        // The flag is held both in the parameters and in the case, and the two are kept equal.
        c.parametri.bTassoDebitore = c.pratica.TassoDebitore = x.si(40);
        c.parametri.bytTassoFisso = std::uint8_t(x.n(2));
        c.parametri.bytTassoFisso_Deb = std::uint8_t(x.n(2));
        c.pratica.TassoConvenzionale_Deb = num::Currency::fromWhole(x.n(5));
        c.parametri.curTassoConvenzionale_Deb = num::Currency::fromDouble(double(x.n(500)) / 100);
        c.parametri.bTassoUsura = x.si(40);
        c.parametri.bPrimoGiornoProduttivo = x.si(50);
        c.pratica.SuperamentoSoglia = x.n(2);
        c.pratica.CategoriaOperazione = 1;
        c.pratica.RivalutazioneSuCapitale = x.si(40);
        c.pratica.RivalutazioneSoloSuCapitale = x.si(30);
        // Set only with revaluation on capital, and Rendistato in turn only with this one.
        c.pratica.MaggiorDanno = c.pratica.RivalutazioneSuCapitale && x.si(30);
        c.pratica.Rendistato = c.pratica.MaggiorDanno && x.si(50);
        c.pratica.IndiciDaUtilizzare = x.n(3);
        c.pratica.CalcoloSuCapitaleRivalutato = x.si(40);
        c.pratica.RivalutazioneViaVia = x.si(40);
        c.pratica.Metodo = x.n(2);
        c.pratica.MesiDi30GG = x.si(20);
        c.pratica.GiorniInAnno = x.si(20) ? 360 : 365;
        c.pratica.TassoDaUtilizzare = x.si(10) ? x.n(2) : 255;
        c.bEdizioneUsura = x.si(15);
        c.curResiduoTassoRicavato = x.si(10) ? num::Currency::fromDouble(double(x.n(1000)) / 100) : num::Currency{};
        const int giorni = int(inizio.daysTo(fine));
        // Row rates run from 0 to 14.99, or up to 89.94 in an INPS case.
        const float scala = c.parametri.creditore.bTas_INPS ? 6.0f : 1.0f;
        for (int i = 0, righe = x.n(60); i < righe; ++i) {
            // From -2,500.00 to 1,499.99, so about five rows in eight are payments.
            const double importo = double(x.n(400000) - 250000) / 100;
            std::optional<float> t;
            if (x.si(80))
                t = scala * float(x.n(1500)) / 100;
            const bool alCapitale = x.si(30);
            RigaScalare r = movimento("01-01-2000", importo, t, alCapitale);
            // From ten days before the start to nine days after the end, so some rows fall outside
            // the case.
            r.Data = inizio.addDays(x.n(unsigned(giorni + 20)) - 10);
            r.Accessorio = importo > 0 && x.si(20);
            if (x.si(10)) {
                r.ValutaOriginaria = QStringLiteral("L");
                // Only this amount is turned into Lire, at 1936.27 to the euro: 100 becomes
                // 193,627.
                r.Anticipo = importo * 1936.27;
            }
            if (x.si(10))
                r.Tasso_Deb = float(x.n(800)) / 100;
            // A rate of zero, which is not the same as the empty rate left above in one row out of
            // five.
            if (x.si(5))
                r.Tasso = 0.0f;
            // Rows are handed over as drawn, not sorted by date.
            c.movimenti.push_back(r);
        }
        for (int i = 0, righe = x.n(60); i < righe; ++i) {
            static const char *causali[] = {"decorre nuovo tasso", "cambio tasso usura", "capitalizzazione al",
                                            "rivalutazione al", "Prossimo: primo semestre intero senza interessi (art. 44)",
                                            "decorre nuovo tasso debitore", "Ultimo giorno di rilevazione del tasso Prime-Rate"};
            // The 7 is the number of texts above and must follow it: a larger number would read
            // past the array.
            const char *causale = causali[x.n(7)];
            std::optional<float> t, tDeb;
            if (x.si(70))
                t = scala * float(x.n(1500)) / 100;
            // Each value is drawn before the call to generata, because the order in which a call's
            // arguments are evaluated is not fixed.
            const bool debitore = x.si(30);
            if (x.si(50))
                tDeb = float(x.n(800)) / 100;
            RigaScalare r = generata("01-01-2000", causale, t, debitore, tDeb);
            r.Data = inizio.addDays(x.n(unsigned(giorni + 20)) - 10);
            if (x.si(50))
                r.Chiave = QStringLiteral("VELSOR");
            if (x.si(5))
                r.Tasso = 0.0f;
            c.righeGenerate.push_back(r);
        }
        const EsitoConteggio e = CalcolaPratica(c);
        // These checks do not stop the run, so the case's fingerprint is recorded even when one
        // fails.
        colonnaComeIlConteggio(c, e, "casuale " + std::to_string(prova));
        out.push_back({"casuale " + std::to_string(prova), cifre(e), avvisiNormalizzati(e.avvisi)});
    }
}

// Whole cases on the shipped tables: the rows the rate schedules generate for drawn legal data,
// and up to 400 payments and new capitals.
void reali(std::vector<Risultato> &out)
{
    // Declared before the database so that it is destroyed after it: its destructor removes the
    // folder the archive lies in.
    QTemporaryDir tmp;
    const QDate limite(2027, 12, 31);
    const db::Database a = refdata::CreaArchivioConDatiRiferimento(tmp.filePath("VelsorRiv.mdb"), "k", false, limite,
                                                                   refdata::CartellaDatiRiferimento());
    const DatiRiferimento ref = CaricaDatiRiferimento(a, limite);
    // A generator separate from that of the made-up cases, so a change to their draws does not
    // move these.
    Caso x(777);
    for (int prova = 0; prova < 400; ++prova) {
        const std::string nome = "reale " + std::to_string(prova);
        schedules::ParametriGenerazione p;
        p.strStato = QStringLiteral("Nuovo");
        // References into p: what is set through s and w is what the rows' build receives.
        SchedaPratica &s = p.pratica;
        ParametriCaso &w = p.finestra;
        s.Numero = 1;
        s.Anno = 2024;
        s.ProgressivoPratica = 1;
        s.Euro = true;
        const QDate inizio = QDate(1975, 1, 1).addDays(x.n(15000));
        // Ends at least 30 days after the start and is held to 30-06-2027, inside the limit date
        // the tables are loaded with.
        const QDate fine = std::min(inizio.addDays(30 + x.n(12000)), QDate(2027, 6, 30));
        s.CapitaleE = s.PrecettoE = 1000 + double(x.n(20000000)) / 100;
        s.DataInizio = inizio;
        s.DataFine = fine;
        s.TipoCredito = x.n(8);
        s.GiorniInAnno = x.si(20) ? 360 : 365;
        // Months of 30 days are drawn only with the 360-day year.
        s.MesiDi30GG = s.GiorniInAnno == 360 && x.si(50);
        s.RivalutazioneSuCapitale = x.si(50);
        s.IndiciDaUtilizzare = x.si(80) ? 0 : x.n(7);
        s.RivalutazioneEInteressi = x.si(70);
        s.CalcoloSuCapitaleRivalutato = x.si(50);
        s.RivalutazioneViaVia = x.si(50);
        s.PeriodoRivalutazione = x.n(3);
        s.Metodo = x.n(2);
        s.MaggiorDanno = s.RivalutazioneSuCapitale && x.si(20);
        s.Rendistato = s.MaggiorDanno && x.si(30);
        // Excludes Rendistato; both need MaggiorDanno.
        s.Rendimento_BOT = s.MaggiorDanno && !s.Rendistato && x.si(30);
        s.TipoTasso = x.n(3);
        s.TassoDaUtilizzare = 255;
        s.TassoDaUtilizzare_Deb = 255;
        // Picks one source for the creditor's rate. Exactly one of the six branches below applies,
        // and only the Euribor one makes further draws.
        const int tipo = x.n(6);
        w.bytTassoFisso = 0;
        if (tipo == 0) {
            w.creditore.bInteresseLegale = true;
            s.InteresseLegale = true;
        }
        // Shares its flag with type 5, but also sets the two selectors to 0, where type 5 leaves
        // TassoDaUtilizzare at 255.
        if (tipo == 1) {
            w.creditore.bTas_Mora = true;
            w.intTassoSpeciale = 0;
            s.TassoDaUtilizzare = 0;
        }
        if (tipo == 2) {
            w.creditore.bTas_Euribor = true;
            s.bTas_Euribor = true;
            w.sngPunti = float(x.n(400)) / 100;
            w.creditore.euribor.strColonna = x.si(50) ? "3 mesi" : "6 mesi";
            static const char *frequenze[] = {"1° giorno di ogni mese", "Ultimo giorno di ogni mese",
                                              "Media mensile mese per mese", "Trim. 1° gen/1° apr/1° lug/1° ott"};
            // From UTF-8 because of the degree sign in the texts.
            w.creditore.euribor.strFrequenza = QString::fromUtf8(frequenze[x.n(4)]);
        }
        if (tipo == 3) {
            // Overrides the 0 given to the fixed-rate flag before the branches.
            w.bytTassoFisso = 1;
            s.TassoFisso = 1;
        }
        if (tipo == 4) {
            w.creditore.bTas_INPS = true;
            s.bTas_INPS = true;
        }
        if (tipo == 5)
            w.creditore.bTas_Mora = true;
        // Drawn for every type, not just the fixed rate; the movements below carry it as their own
        // rate.
        w.curTassoConvenzionale = num::Currency::fromDouble(double(x.n(1500)) / 100);
        s.TassoConvenzionale = w.curTassoConvenzionale;
        w.bTassoDebitore = s.TassoDebitore = x.si(40);
        w.debitore.bInteresseLegale = x.si(50);
        // The debtor side always has exactly one of the two rates.
        w.debitore.bTas_Mora = !w.debitore.bInteresseLegale;
        w.curTassoConvenzionale_Deb = num::Currency::fromDouble(double(x.n(800)) / 100);
        w.bTassoUsura = x.si(50);
        s.SuperamentoSoglia = x.n(2);
        s.CategoriaOperazione = 1 + x.n(11);
        s.Anatocismo = x.n(4);
        w.bCapitalizzazione = s.Anatocismo > 0 && x.si(60);
        w.bPrimoGiornoProduttivo = s.PrimoGiornoProduttivo = x.si(50);
        w.txtCapitale = s.CapitaleE;
        w.txtPrecetto = s.PrecettoE + (x.si(30) ? double(x.n(100000)) / 100 : 0);
        w.txtDataInizio = inizio;
        w.txtDataFine = fine;
        schedules::AlzaFlagTipoCredito(w, s.TipoCredito);
        Scal scal;
        DatiConteggio c;
        // A case whose rows' build stops still draws its movements: one case more or less that
        // stops leaves the cases after it as they were.
        std::string errGen;
        try {
            schedules::GeneraRigheAutomatiche(scal, ref, p);
        } catch (const std::exception &e) {
            // The text of the exception stands in for the figures, so a build that stops with
            // another message, or no longer stops, shows as a difference.
            Hash h;
            h.s(QString::fromUtf8(e.what()));
            errGen = "generazione " + h.hex();
        }
        // Points at the tables loaded once above, which outlive every case of the loop.
        c.ref = &ref;
        // Copied after the rows' build, so the calculation works on p as the build left it.
        c.pratica = p.pratica;
        c.parametri = p.finestra;
        c.righeGenerate = schedules::RigheGenerate(scal);
        c.bEdizioneUsura = x.si(10);
        const int righe = x.n(400);
        const qint64 giorni = inizio.daysTo(fine);
        for (int i = 0; i < righe; ++i) {
            RigaScalare r;
            // From the first to the last day of the case, both included; unlike the made-up cases,
            // no row falls outside.
            r.Data = inizio.addDays(x.n(unsigned(giorni + 1)));
            const bool capitale = x.si(25);
            // New capitals go up to 19,999.99 and payments down to -29,999.99. A payment drawn as
            // 0 is not below 0, so it takes the text of a new capital.
            const double imp = capitale ? double(x.n(2000000)) / 100 : -double(x.n(3000000)) / 100;
            r.Anticipo = r.AnticipoE = imp;
            r.Tasso = float(w.curTassoConvenzionale.toDouble());
            r.Causale = imp < 0 ? QStringLiteral("pagamento %1").arg(i) : QStringLiteral("nuovo capitale");
            r.ValutaOriginaria = QStringLiteral("E");
            r.ImputazioneACapitale = x.si(10);
            r.Accessorio = imp > 0 && x.si(10);
            c.movimenti.push_back(r);
        }
        // Still adds one result, so the list keeps its 400 entries and its order.
        if (!errGen.empty()) { out.push_back({nome, errGen, ""}); continue; }
        const EsitoConteggio e = CalcolaPratica(c);
        colonnaComeIlConteggio(c, e, nome);
        out.push_back({nome, cifre(e), avvisiNormalizzati(e.avvisi)});
    }
}

} // namespace

TEST(ImprontaConteggi, RisultatiComePrimaDelleOttimizzazioni)
{
    std::vector<Risultato> ottenuti;
    casuali(ottenuti);
    reali(ottenuti);

    // Writing mode. The cases have been run and their column checks made by now; only the
    // comparison with the table is replaced.
    if (const QByteArray file = qgetenv("VELSOR_IMPRONTE"); !file.isEmpty()) {
        QFile f(QString::fromLocal8Bit(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Declared after the file, so it is destroyed first and flushes its text while the file is
        // still open.
        QTextStream out(&f);
        // Names and hashes hold only letters, digits and spaces, so they need no escaping as C++
        // strings.
        for (const Risultato &r : ottenuti)
            out << "{\"" << r.caso.c_str() << "\", \"" << r.cifre.c_str() << "\", \"" << r.avvisi.c_str() << "\"},\n";
        // Leaves the test here as skipped, so a run that writes fingerprints does not read as a
        // successful comparison.
        GTEST_SKIP() << "fingerprints written to " << file.constData();
    }

    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(ottenuti.size(), std::size(kAttese));
    int diverse = 0;
    for (size_t k = 0; k < ottenuti.size(); ++k) {
        const Risultato &r = ottenuti[k];
        const Impronta &a = kAttese[k];
        // Different names mean the two lists are out of step, and comparing further would say
        // nothing.
        ASSERT_EQ(r.caso, a.caso);
        EXPECT_EQ(r.cifre, a.cifre) << r.caso << ": figures";
        EXPECT_EQ(r.avvisi, a.avvisi) << r.caso << ": notices";
        // Adds one per case, even when both its figures and its notices differ.
        diverse += r.cifre != a.cifre || r.avvisi != a.avvisi;
        // Stops at the twentieth differing case, so a change that touches everything does not
        // print thousands of failures.
        ASSERT_LT(diverse, 20) << "and more";
    }
}
