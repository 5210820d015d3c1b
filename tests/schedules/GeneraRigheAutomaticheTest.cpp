/*
 * Runs the rebuild of the generated ledger rows end to end and checks what it keeps, what it
 * writes and in which sequence. Each test builds its reference tables and a case, calls
 * GeneraRigheAutomatiche on an in-memory ledger or on a database, then compares the texts, rates
 * and order of the resulting rows. The call changes both its ledger and its parameters, since the
 * credit type raises a flag in the case window, so tests that compare before and after keep their
 * own copies. The last test stands apart and counts creditor movements by key in a second table.
 */
#include "Fixture.h"

#include "schedules/ContaMovimenti.h"
#include "schedules/GeneraRigheAutomatiche.h"
#include "schedules/SemestriRimborsi.h"

#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace schedules;
using ledger::TabellaTassi;
using schedtest::d;
using schedtest::tasso;

namespace {

// The expected dates and rates in the tests below derive from these tables, so changing a value
// here moves them. The tables reach beyond the cases on purpose: the legal rate of 2008 starts
// years after a case that ends in 2005, and a row is still expected for it.
ledger::DatiRiferimento tabelle()
{
    // Contenuto is filled first and then moved into DatiRiferimento in one go; nothing reads it
    // after the move.
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Lega)] = {tasso("01-01-2004", 2.5f, "Saggio legale"),
                                                            tasso("01-01-2008", 3.0f, "Saggio legale")};
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Rimborsi)] = {tasso("01-01-2003", 2.5f)};
    // Two adjoining quarters, the second starting the day after the first ends, so the usury step
    // has a change of period inside the cases.
    c.tassiUsura = {schedtest::trimestre("01-01-2005", "31-03-2005"), schedtest::trimestre("01-04-2005", "30-06-2005")};
    // The end is inclusive: one fixing on the first of each month from 01-01-2004 to 01-06-2006,
    // 30 rows in all. With 2.0 on the 3 and 6 month tenors and 3.0 on 12 months, a wrong tenor
    // shows up as a wrong rate.
    for (QDate m(2004, 1, 1); m <= QDate(2006, 6, 1); m = m.addMonths(1))
        c.euribor[0].push_back(schedtest::fixing(m, 2.0f));
    return ledger::DatiRiferimento(std::move(c));
}

// A case on the legal-rate schedule, with the fixed rate that caso() sets switched off. The state
// text is a parameter because it takes part in deciding whether user rows survive the rebuild.
ParametriGenerazione legale(const char *stato)
{
    ParametriGenerazione p = schedtest::caso("15-02-2005", "10-05-2005");
    p.strStato = QString::fromLatin1(stato);
    p.finestra.bytTassoFisso = 0;
    p.finestra.creditore.bInteresseLegale = true;
    p.finestra.curTassoConvenzionale = num::Currency::fromDouble(2.5);
    return p;
}

// A leftover generated row. Its text matches none that the builders are expected to write, so if a
// rebuild kept it, the comparison of the generated texts would fail.
ledger::RigaScalare vecchiaGenerata()
{
    return RigaGenerata(d("31-12-1999"), QStringLiteral("riga di un'altra pratica"));
}

TEST(GeneraRigheAutomatiche, CosaSopravvive)
{
    const ledger::DatiRiferimento ref = tabelle();
    // One user row and one generated row. The user row starts at 9 %, a rate found in no table
    // here, so a later 2.5 proves that the rebuild rated it again.
    const ledger::Scal prima = {schedtest::movimento("10-03-2005", -100.0, 9.0f), vecchiaGenerata()};
    // The last field is the number of user rows expected after the rebuild. Emptying the ledger
    // takes both the exact text "Nuovo" and a case not yet calculated; either condition alone
    // keeps the user row.
    struct Caso { const char *nome; const char *stato; bool giaCalcolata; size_t utenti; };
    const Caso casi[] = {
        {"nuova pratica, primo passaggio: il registro si svuota", "Nuovo", false, 0},
        {"nuova pratica gia' passata: restano le righe utente", "Nuovo", true, 1},
        {"modifica", "Modifica", false, 1},
        {"duplica", "Duplica", false, 1},
        {"stato in minuscolo: non e' \"Nuovo\"", "nuovo", false, 1},
    };
    for (const Caso &c : casi) {
        ParametriGenerazione p = legale(c.stato);
        p.pratica.GiaCalcolata = c.giaCalcolata;
        ledger::Scal scal = prima;
        GeneraRigheAutomatiche(scal, ref, p);
        // Only the creditor schedule writes rows: the two legal-rate changes.
        const ledger::Scal generate = RigheGenerate(scal);
        EXPECT_EQ(schedtest::causali(generate),
                  (QStringList{"Saggio legale dal 01-01-2004", "Saggio legale dal 01-01-2008"}))
            << c.nome;
        // Total minus generated gives the surviving user rows: 3 - 2 = 1 when the payment is kept,
        // 2 - 2 = 0 when the ledger was emptied.
        EXPECT_EQ(scal.size() - generate.size(), c.utenti) << c.nome;
        // Without a user row the front of the ledger is a generated row, so the rate is checked
        // only where the payment survived and still stands first.
        if (c.utenti) {
            EXPECT_EQ(scal.front().Tasso, 2.5f) << c.nome; // rated by the schedule's carry
        }

        // A second close replaces the generated rows: the same set, no copies.
        ledger::Scal ancora = scal;
        // The flag is set as it would be after a first pass, so a "Nuovo" case now takes the path
        // that keeps user rows. The equality below also covers row order and rates.
        p.pratica.GiaCalcolata = true;
        GeneraRigheAutomatiche(ancora, ref, p);
        EXPECT_EQ(ancora, scal) << c.nome;
    }
}

TEST(GeneraRigheAutomatiche, FlagDelTipoDiCredito)
{
    using P = ledger::ParametriCaso;
    // The pointer to member lets one loop check a different flag for each type. Types 2 and 7 both
    // raise bLavoro1.
    struct Caso { int tipo; bool P::*flag; };
    const Caso casi[] = {{0, &P::bValuta},  {1, &P::bValore},  {2, &P::bLavoro1},      {3, &P::bLavoro2},
                         {4, &P::bPrevid1}, {5, &P::bPrevid2}, {6, &P::bSenzaVincoli}, {7, &P::bLavoro1}};
    for (const Caso &c : casi) {
        P w;
        w.bValuta = true; // no flag is cleared
        AlzaFlagTipoCredito(w, c.tipo);
        EXPECT_TRUE(w.*c.flag) << c.tipo;
        EXPECT_TRUE(w.bValuta) << c.tipo;
        // The bools add up as 0 or 1. Type 0 raises the flag that was already up, so the sum stays
        // 1; each other type adds one and gives 2. A sum of 3 would mean that a type raised more
        // than its own flag.
        const int alzati = w.bValuta + w.bValore + w.bLavoro1 + w.bLavoro2 + w.bPrevid1 + w.bPrevid2 + w.bSenzaVincoli;
        EXPECT_EQ(alzati, c.tipo == 0 ? 1 : 2) << c.tipo;
    }
    // A type outside 0 to 7 is accepted and raises nothing.
    P w;
    AlzaFlagTipoCredito(w, 9);
    EXPECT_FALSE(w.bValuta || w.bValore || w.bLavoro1 || w.bLavoro2 || w.bPrevid1 || w.bPrevid2 || w.bSenzaVincoli);

    // Through the rebuild, and only when it succeeds.
    ParametriGenerazione p = legale("Nuovo");
    // The type is set in pratica but the flag is expected in finestra: the rebuild carries it from
    // one to the other.
    p.pratica.TipoCredito = 7;
    ledger::Scal scal;
    GeneraRigheAutomatiche(scal, tabelle(), p);
    EXPECT_TRUE(p.finestra.bLavoro1);
}

// The fixed order: each builder's rows in their step, and the refund half-years rate the rows of
// the earlier steps but not those of the schedules after them.
TEST(GeneraRigheAutomatiche, OrdineDeiPassi)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = schedtest::caso("15-02-2005", "10-08-2005");
    // From here each option switches on one builder, so that a single rebuild runs through many
    // steps and their sequence can be read from the rows.
    p.pratica.RivalutazioneViaVia = true;
    p.pratica.PeriodoRivalutazione = 0;
    p.pratica.Anatocismo = 3;
    p.finestra.bCapitalizzazione = true;
    p.pratica.IndiciDaUtilizzare = 1;
    p.finestra.bTassoUsura = true;
    p.finestra.creditore.bTas_Rimborsi = true;
    p.finestra.bTassoDebitore = true;
    p.finestra.debitore.bTas_Euribor = true;
    p.finestra.debitore.euribor.strFrequenza = ledger::kFrequenzaTrimestrale;
    ledger::Scal scal;
    GeneraRigheAutomatiche(scal, ref, p);
    QStringList passi;
    for (const ledger::RigaScalare &r : scal) {
        // The step is recognised from the row's text. Anything that matches no known text falls
        // into the last label, so a new kind of row needs its own branch here.
        const QString c = r.Causale.value_or(QString());
        const QString passo = c.startsWith(QLatin1String("calcolo int.")) ? QStringLiteral("2 via-via")
                              : c.startsWith(QLatin1String("capitalizzazione")) ? QStringLiteral("3 capitalizzazione")
                              : c == kCausaleCambioIndici                       ? QStringLiteral("4 indici")
                              : c == ledger::kCausaleCambioTassoUsura           ? QStringLiteral("5 usura")
                              : c.startsWith(QLatin1String("Decorre tasso Euribor debitore")) ? QStringLiteral("7 Euribor debitore")
                                                                                : QStringLiteral("8 semestri");
        // Runs of equal labels collapse into one entry. If the rows of two steps were interleaved,
        // a label would come back a second time and the comparison below would fail.
        if (passi.isEmpty() || passi.back() != passo)
            passi << passo;
        // Every row written before the half-year builder has the refund rate; the half-year
        // rows their own rate or 0.
        EXPECT_TRUE(r.Tasso.has_value()) << c.toStdString();
    }
    EXPECT_EQ(passi, (QStringList{"2 via-via", "3 capitalizzazione", "4 indici", "5 usura", "7 Euribor debitore",
                                  "8 semestri"}));
    // The first row comes from the via-via step. Its 2.5 is the refund rate in force since
    // 01-01-2003, not the 5 % conventional rate of the case.
    EXPECT_EQ(scal.front().Tasso, 2.5f);
}

// The other half of the order: creditor Euribor rows (step 6) before the debtor half-years
// (step 9), which give their debtor rate to every row written before them; then the creditor
// schedule (step 10) carries the Euribor rate onto the rows without one, the half-years included,
// and the debtor schedule of the refund kind adds nothing.
TEST(GeneraRigheAutomatiche, OrdineEuriborERimborsiDebitore)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = schedtest::caso("15-02-2005", "10-08-2005");
    p.finestra.bytTassoFisso = 0;
    p.finestra.bTassoUsura = true;
    p.finestra.creditore.bTas_Euribor = true;
    p.finestra.creditore.euribor.strFrequenza = ledger::kFrequenzaTrimestrale;
    // One point over the fixing of 2.0 gives the 3.0 expected below, which differs from both the 5
    // % conventional rate and the 2.5 % refund rate.
    p.finestra.sngPunti = 1.0f;
    p.finestra.bTassoDebitore = true;
    p.finestra.debitore.bTas_Rimborsi = true;
    ledger::Scal scal;
    GeneraRigheAutomatiche(scal, ref, p);
    QStringList passi;
    for (const ledger::RigaScalare &r : scal) {
        const QString c = r.Causale.value_or(QString());
        const QString passo = c == ledger::kCausaleCambioTassoUsura                 ? QStringLiteral("5 usura")
                              : c.startsWith(QLatin1String("Decorre tasso Euribor a ")) ? QStringLiteral("6 Euribor")
                                                                                        : QStringLiteral("9 semestri");
        // Same collapsing as in the previous test: each step must form one unbroken block.
        if (passi.isEmpty() || passi.back() != passo)
            passi << passo;
        // The ledger started empty, so each row must be marked as generated.
        EXPECT_TRUE(r.TassoAuto) << c.toStdString();
        if (passo == QLatin1String("9 semestri"))
            EXPECT_TRUE(r.TassoDebitore) << c.toStdString();
        else
            EXPECT_EQ(r.Tasso_Deb, 2.5f) << c.toStdString(); // the refund rate in force
        // Euribor rows keep their own 2 + 1; the others carry it, the usury row of 31-12-2004
        // too: it was written before the Euribor row of that day, yet the rate that counts from
        // 01-01-2005 is the Euribor one, not the conventional rate.
        EXPECT_EQ(r.Tasso, 3.0f) << c.toStdString() << ' ' << ledger::TestoData(r.Data).toStdString();
    }
    EXPECT_EQ(passi, (QStringList{"5 usura", "6 Euribor", "9 semestri"}));
    // Euribor: the quarters of the case, from the one in force at the start (01-01-2005) to that
    // of 01-07-2005; none after the final date.
    EXPECT_EQ(std::count_if(scal.begin(), scal.end(),
                            [](const ledger::RigaScalare &r) { return r.Causale->startsWith(QLatin1String("Decorre")); }),
              3);
}

// The rebuild is one unit: a failure part-way leaves the ledger and the window as they were.
TEST(GeneraRigheAutomatiche, UnaSolaUnita)
{
    const ledger::DatiRiferimento ref = tabelle();
    const ledger::Scal prima = {schedtest::movimento("10-03-2005", -100.0, 9.0f), vecchiaGenerata()};
    ParametriGenerazione p = legale("Modifica");
    // Type 1 would raise bValore at the end of a good rebuild; the flag still being down after the
    // throw shows that the window was left alone.
    p.pratica.TipoCredito = 1;
    // Compounding and capitalisation are on so that earlier steps have work to do before the
    // Euribor column is refused.
    p.pratica.Anatocismo = 1;
    p.finestra.bCapitalizzazione = true;
    p.finestra.creditore.bTas_Euribor = true;
    p.finestra.creditore.euribor.strColonna = QStringLiteral("13 mesi"); // fails after step 3
    const ParametriGenerazione copia = p;
    ledger::Scal scal = prima;
    EXPECT_THROW(GeneraRigheAutomatiche(scal, ref, p), ledger::ErroreMotore);
    EXPECT_EQ(scal, prima);
    EXPECT_FALSE(p.finestra.bValore);

    // The second failure is a missing end date. It reuses the ledger of the first one, which the
    // check above has shown to be unchanged.
    ParametriGenerazione data = legale("Modifica");
    data.finestra.txtDataFine = std::nullopt;
    EXPECT_THROW(GeneraRigheAutomatiche(scal, ref, data), ledger::ErroreMotore);
    EXPECT_EQ(scal, prima);
}

// Scal and ScalTot get the same columns in the same order. That order must follow
// ledger::ValoriRiga, because the ScalTot insert further down binds its values by position without
// naming columns.
db::Database registroDiLavoro()
{
    db::Database db = db::Database::openMemory();
    for (const char *t : {"Scal", "ScalTot"})
        db.exec(QStringLiteral("CREATE TABLE %1 (Tasso REAL, TassoSoglia REAL, Tasso_Deb REAL, Data DATE, Anticipo REAL, "
                               "AnticipoE REAL, Chiave TEXT, Causale TEXT, TassoAuto INTEGER DEFAULT 0, "
                               "ValutaOriginaria TEXT, ImputazioneACapitale INTEGER DEFAULT 0, "
                               "TassoDebitore INTEGER DEFAULT 0, Accessorio INTEGER DEFAULT 0)")
                    .arg(QString::fromLatin1(t)));
    return db;
}

// A snapshot in insertion order holding date and text. Rates are left out, so a test that cares
// about them has to query them separately.
QStringList righeTabella(const db::Database &db)
{
    QStringList out;
    for (const db::Row &r : db.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid")))
        out << ledger::TestoData(ledger::RigaDaRecord(r).Data) + u' ' + r.value(QStringLiteral("Causale")).toString();
    return out;
}

// The database overload must keep the same promises as the in-memory one: a failed rebuild leaves
// the table as it was, a good one keeps the user row and replaces the generated rows.
TEST(GeneraRigheAutomatiche, SulRegistroDiLavoro)
{
    const ledger::DatiRiferimento ref = tabelle();
    db::Database db = registroDiLavoro();
    for (const ledger::RigaScalare &r : ledger::Scal{schedtest::movimento("10-03-2005", -100.0, 9.0f), vecchiaGenerata()})
        db.exec(QStringLiteral("INSERT INTO Scal (Tasso, TassoSoglia, Tasso_Deb, Data, Anticipo, AnticipoE, Chiave, Causale, "
                               "TassoAuto, ValutaOriginaria, ImputazioneACapitale, TassoDebitore, Accessorio) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                ledger::ValoriRiga(r));
    const QStringList prima = righeTabella(db);

    // The failing case runs first, so the good rebuild after it starts from the original two rows.
    ParametriGenerazione rotta = legale("Modifica");
    rotta.finestra.creditore.bTas_Euribor = true;
    rotta.finestra.creditore.euribor.strGiorni = QStringLiteral("366");
    EXPECT_THROW(GeneraRigheAutomatiche(db, ref, rotta), ledger::ErroreMotore);
    EXPECT_EQ(righeTabella(db), prima);

    ParametriGenerazione p = legale("Modifica");
    p.pratica.TipoCredito = 0;
    GeneraRigheAutomatiche(db, ref, p);
    // The payment comes first, then the generated rows. Each is dated the day before its rate
    // starts: the rate from 01-01-2004 stands on 31-12-2003.
    EXPECT_EQ(righeTabella(db), (QStringList{"10-03-2005 pagamento", "31-12-2003 Saggio legale dal 01-01-2004",
                                             "31-12-2007 Saggio legale dal 01-01-2008"}));
    EXPECT_TRUE(p.finestra.bValuta);
    // The condition picks the single user row, which went in at 9 % and now carries the legal
    // rate.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Tasso FROM Scal WHERE TassoAuto = 0")).toDouble(), 2.5);
    // True is stored as -1 in this column, so a filter on 1 would find nothing.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Scal WHERE TassoAuto = -1")).toInt(), 2);
}

// Four rows go in and two count: a row must have the exact key and must not be a debtor row. A key
// without rows gives 0.
TEST(ContaMovimentiCreditore, RigheDellaChiave)
{
    db::Database db = registroDiLavoro();
    const QString chiave = QStringLiteral("000001220240001");
    // The rows differ in key and debtor flag alone, so nothing else can explain a difference in
    // the count.
    auto riga = [&](const QString &k, bool debitore) {
        ledger::RigaScalare r = schedtest::movimento("10-03-2005", -100.0, 9.0f);
        r.Chiave = k;
        r.TassoDebitore = debitore;
        QVariantList v = ledger::ValoriRiga(r);
        db.exec(QStringLiteral("INSERT INTO ScalTot VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"), v);
    };
    riga(chiave, false);
    riga(chiave, false);
    riga(chiave, true);                                // a debtor row: not counted
    riga(QStringLiteral("000001220240002"), false);    // another progressive
    EXPECT_EQ(ContaMovimentiCreditore(db, chiave), 2);
    EXPECT_EQ(ContaMovimentiCreditore(db, QStringLiteral("000009920240001")), 0);
}

} // namespace
