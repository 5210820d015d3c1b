#include "Fixture.h"

#include "schedules/SemestriRimborsi.h"

#include <gtest/gtest.h>

using namespace schedules;
using schedtest::d;
using schedtest::periodo;

namespace {

// Refund rates that name the half-year they are read for.
ledger::DatiRiferimento rimborsi()
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(ledger::TabellaTassi::Tas_Rimborsi)] = {
        schedtest::tasso("01-01-2003", 2.5f), schedtest::tasso("01-01-2006", 1.375f), schedtest::tasso("01-04-2006", 1.5f),
        schedtest::tasso("01-07-2006", 1.25f)};
    return ledger::DatiRiferimento(std::move(c));
}

struct Atteso
{
    const char *data;
    const char *causale;
    float tasso;
};

void confronta(const ledger::Scal &scal, const std::vector<Atteso> &attese, bool debitore, const char *nome)
{
    ASSERT_EQ(scal.size(), attese.size()) << nome;
    for (size_t i = 0; i < attese.size(); ++i) {
        const ledger::RigaScalare &r = scal[i];
        EXPECT_EQ(ledger::TestoData(r.Data), QString::fromLatin1(attese[i].data)) << nome << " row " << i;
        EXPECT_EQ(r.Causale.value_or(QString()), QString::fromUtf8(attese[i].causale)) << nome << " row " << i;
        const std::optional<float> &t = debitore ? r.Tasso_Deb : r.Tasso;
        EXPECT_EQ(t.value_or(-1.0f), attese[i].tasso) << nome << " row " << i;
        EXPECT_EQ(r.TassoDebitore, debitore) << nome << " row " << i;
    }
}

TEST(SemestriRimborsi, MezziAnniEMarcatori)
{
    const ledger::DatiRiferimento ref = rimborsi();
    struct Caso { const char *nome; const char *inizio; const char *fine; std::vector<Atteso> attese; };
    const Caso casi[] = {
        // 31-12-2004 goes (before the start); 30-06-2005 opens the first full half-year; 112
        // days follow 30-06-2006, fewer than 180.
        {"15-03-2005 -> 20-10-2006", "15-03-2005", "20-10-2006",
         {{"30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"31-12-2005", "Cambio tasso per prossimo 1° semestre 2006 (intero)", 1.375f},
          {"30-06-2006", "Prossimo: porzione di semestre non computabile", 0.0f}}},
        {"180 giorni dopo il 30-06-2006: nessun marcatore", "15-03-2005", "27-12-2006",
         {{"30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"31-12-2005", "Cambio tasso per prossimo 1° semestre 2006 (intero)", 1.375f},
          {"30-06-2006", "Cambio tasso per prossimo 2° semestre 2006 (intero)", 1.25f}}},
        {"179 giorni: marcata", "15-03-2005", "26-12-2006",
         {{"30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"31-12-2005", "Cambio tasso per prossimo 1° semestre 2006 (intero)", 1.375f},
          {"30-06-2006", "Prossimo: porzione di semestre non computabile", 0.0f}}},
        {"un solo mezzo anno rimasto: il marcatore di chiusura vince", "15-03-2005", "15-08-2005",
         {{"30-06-2005", "Prossimo: porzione di semestre non computabile", 0.0f}}},
        {"nessun mezzo anno rimasto", "15-02-2005", "20-05-2005", {}},
        // A start after 30 June: the 30 June row lies before the start and keeps its rate (the
        // calculation drops it); the first full half-year, 01-01-2006 to 30-06-2006, bears none.
        {"inizio dopo il 30 giugno", "15-09-2005", "20-10-2006",
         {{"30-06-2005", "Cambio tasso per prossimo 2° semestre 2005 (intero)", 2.5f},
          {"31-12-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"30-06-2006", "Prossimo: porzione di semestre non computabile", 0.0f}}},
        // A start on 1 July: the half-year that begins on it is not after it.
        {"inizio il 1 luglio", "01-07-2005", "31-12-2006",
         {{"30-06-2005", "Cambio tasso per prossimo 2° semestre 2005 (intero)", 2.5f},
          {"31-12-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"30-06-2006", "Cambio tasso per prossimo 2° semestre 2006 (intero)", 1.25f}}},
        // A start on 30 June: its own row stays in the case and opens the first full half-year.
        {"inizio il 30 giugno", "30-06-2005", "31-12-2006",
         {{"30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f},
          {"31-12-2005", "Cambio tasso per prossimo 1° semestre 2006 (intero)", 1.375f},
          {"30-06-2006", "Cambio tasso per prossimo 2° semestre 2006 (intero)", 1.25f}}},
        // A start on 1 January: the 31 December row before it goes, the 30 June row is marked
        // (184 days follow it: no closing part).
        {"inizio il 1 gennaio", "01-01-2005", "31-12-2005",
         {{"30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f}}},
    };
    for (const Caso &c : casi) {
        ledger::Scal scal;
        InserisciSemestriRimborsi(scal, ref, periodo(c.inizio, c.fine));
        confronta(scal, c.attese, false, c.nome);
    }
}

TEST(SemestriRimborsi, TassoATutteLeRighePresenti)
{
    const ledger::DatiRiferimento ref = rimborsi();
    ledger::Scal scal = {schedtest::movimento("31-03-2006", -100.0), schedtest::movimento("10-03-2005", 50.0)};
    InserisciSemestriRimborsi(scal, ref, periodo("15-02-2005", "20-05-2005"));
    ASSERT_EQ(scal.size(), 2u);
    EXPECT_EQ(scal[0].Tasso, 1.5f);  // the rate of 01-04-2006
    EXPECT_EQ(scal[1].Tasso, 2.5f);
    EXPECT_FALSE(scal[0].Tasso_Deb);
}

// Both sides on the refund rate: the debtor builder rates every row, the creditor's half-year
// rows included, and marks only its own.
TEST(SemestriRimborsi, EntrambiILati)
{
    const ledger::DatiRiferimento ref = rimborsi();
    ledger::Scal scal;
    const auto p = periodo("15-03-2005", "20-10-2006");
    InserisciSemestriRimborsi(scal, ref, p);
    InserisciSemestriRimborsiDebitore(scal, ref, p);
    ASSERT_EQ(scal.size(), 6u);
    const ledger::Scal debitore(scal.begin() + 3, scal.end());
    confronta(debitore,
              {{"30-06-2005", "Prossimo debitore: primo semestre intero senza interessi (art. 44)", 0.0f},
               {"31-12-2005", "Cambio tasso debitore per prossimo 1° semestre 2006 (intero)", 1.375f},
               {"30-06-2006", "Prossimo debitore: porzione di semestre non computabile", 0.0f}},
              true, "debitore");
    // The creditor's marked rows keep their creditor 0 and get the debtor rate of the day after.
    EXPECT_EQ(scal[0].Tasso, 0.0f);
    EXPECT_EQ(scal[0].Tasso_Deb, 2.5f);
    EXPECT_EQ(scal[0].Causale, kPrimoSemestreSenzaInteressi);
    EXPECT_EQ(scal[4].Tasso, std::nullopt);
}

TEST(SemestriRimborsi, TabellaVuota)
{
    ledger::Scal scal = {schedtest::movimento("31-03-2006", -100.0)};
    InserisciSemestriRimborsi(scal, ledger::DatiRiferimento(), periodo("15-03-2005", "20-10-2006"));
    for (const ledger::RigaScalare &r : scal)
        EXPECT_EQ(r.Tasso, 0.0f);
}

} // namespace
