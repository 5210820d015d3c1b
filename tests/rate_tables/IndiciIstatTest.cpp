// ISTAT index series: the years the editor offers and the year it writes.

#include "Archivi.h"
#include "Stampa.h"
#include "foundation/Errore.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Riferimenti.h"
#include "rate_tables/IndiciIstat.h"

#include <gtest/gtest.h>

using namespace rate_tables;
using tabelletest::ArchivioPiccolo;

namespace {

MesiIndice mesi(double primo)
{
    MesiIndice m{};
    for (int i = 0; i < 12; ++i)
        m[size_t(i)] = primo + i * 0.1;
    return m;
}

} // namespace

TEST(IndiciIstat, SeriesComeFromTheNameTable)
{
    ArchivioPiccolo f;
    EXPECT_EQ(SerieDelTipo(f.g, 0).strTabella, QStringLiteral("IndiciCostoVita"));
    EXPECT_EQ(SerieDelTipo(f.g, 2).strTabella, QString::fromUtf8("IndiciCollettivitàNazionale"));
    EXPECT_EQ(SerieDelTipo(f.g, 5).strTitolo, QStringLiteral("Costo della vita Provincia di Bolzano"));
    EXPECT_EQ(SerieDelTipo(f.g, 3).strTitolo, QStringLiteral("Prezzi alla produzione di prodotti industriali"));
    for (int i : {-1, 7, 8})
        EXPECT_THROW(SerieDelTipo(f.g, i), Errore) << i;
    EXPECT_NO_THROW(SerieDelTipo(f.g, 1));
    EXPECT_EQ(SerieModificabile(f.g, 1).strTabella, QStringLiteral("IndiciScalaMobile"));
    EXPECT_THROW(SerieModificabile(f.g, 7), Errore);
}

TEST(IndiciIstat, TheEditorOffersTheYearsFrom2001ThatTheSeriesLacks)
{
    EXPECT_EQ(AnniEditor({}, 2003), (QList<int>{2003, 2002, 2001}));
    EXPECT_EQ(AnniEditor({2002, 1999, 1998}, 2003), (QList<int>{2003, 2002, 2001, 1999, 1998}));
    // A stored year after the current one stays (a value typed ahead of the clock).
    EXPECT_EQ(AnniEditor({2005, 2001}, 2003), (QList<int>{2005, 2003, 2002, 2001}));
    // The sliding scale: 1947 to 1997 whatever the current year; no stored year after 1997.
    SerieIndici scala;
    scala.intIndice = kSerieScalaMobile;
    const QList<int> anni = AnniEditor(scala, {1998, 1990}, 2003);
    EXPECT_EQ(anni.size(), 51);
    EXPECT_EQ(anni.first(), 1997);
    EXPECT_EQ(anni.last(), 1947);
    EXPECT_FALSE(AnnoModificabile(scala, 1998));
    EXPECT_TRUE(AnnoModificabile(scala, 1997));
    EXPECT_TRUE(AnnoModificabile(scala, 1947));
    EXPECT_FALSE(AnnoModificabile(scala, 2001));
}

TEST(IndiciIstat, YearsUpTo2000AreReadOnly)
{
    ArchivioPiccolo f;
    const SerieIndici s = SerieModificabile(f.g, 2);
    f.a().exec(QString::fromUtf8("INSERT INTO \"IndiciCollettivitàNazionale\" (Anno, GEN) VALUES (2000, 110.5)"));
    const auto prima = f.righe(QString::fromUtf8("IndiciCollettivitàNazionale"));
    EXPECT_FALSE(AnnoModificabile(2000));
    EXPECT_TRUE(AnnoModificabile(2001));
    EXPECT_THROW(RegistraAnnoIndici(f.a(), s, 2000, mesi(100)), Errore);
    EXPECT_THROW(RegistraAnnoIndici(f.a(), s, 1999, mesi(100)), Errore);
    EXPECT_EQ(f.righe(QString::fromUtf8("IndiciCollettivitàNazionale")), prima);
}

// A year the series lacks becomes a row; a stored year is rewritten; each holds exactly the
// twelve values given, to two decimals, and an emptied month (0) is not yet published.
TEST(IndiciIstat, SavingWritesExactlyTheTwelveValues)
{
    ArchivioPiccolo f;
    const SerieIndici s = SerieModificabile(f.g, 0);
    ASSERT_TRUE(AnniSerie(f.a(), s).isEmpty());
    MesiIndice m = mesi(100);
    m[11] = 0;          // December emptied
    m[0] = 101.256;     // kept to two decimals
    RegistraAnnoIndici(f.a(), s, 2001, m);
    EXPECT_EQ(AnniSerie(f.a(), s), QList<int>{2001});
    auto letti = LeggiAnnoIndici(f.a(), s, 2001);
    ASSERT_TRUE(letti);
    EXPECT_FLOAT_EQ(float((*letti)[0]), 101.26f);
    for (int i = 1; i < 11; ++i)
        EXPECT_FLOAT_EQ(float((*letti)[size_t(i)]), float(100 + i * 0.1)) << i;
    EXPECT_EQ((*letti)[11], 0.0);

    m[11] = 105.3;
    RegistraAnnoIndici(f.a(), s, 2001, m);
    letti = LeggiAnnoIndici(f.a(), s, 2001);
    EXPECT_FLOAT_EQ(float((*letti)[11]), 105.3f);
    EXPECT_EQ(f.a().scalar(QStringLiteral("SELECT count(*) FROM IndiciCostoVita")).toInt(), 1);
    EXPECT_FALSE(LeggiAnnoIndici(f.a(), s, 2002));

    // What the revaluation reads: the December value of the second save.
    const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(f.a(), tabelletest::kDataLimite);
    const ledger::IndiceDisponibile i = ledger::UltimoIndiceDisponibile(ref, QDate(2001, 12, 15), 0);
    EXPECT_DOUBLE_EQ(i.dblValore, 105.3);
    EXPECT_EQ(i.strMese, QStringLiteral("DIC"));
}

TEST(IndiciIstat, ValuesOutsideTheirRangeAreRefused)
{
    ArchivioPiccolo f;
    const SerieIndici s = SerieModificabile(f.g, 4);
    for (double v : {200.01, -0.01}) {
        MesiIndice m = mesi(100);
        m[5] = v;
        EXPECT_THROW(RegistraAnnoIndici(f.a(), s, 2010, m), Errore) << v;
    }
    EXPECT_TRUE(AnniSerie(f.a(), s).isEmpty());
    MesiIndice m = mesi(0);
    m[0] = 200;
    EXPECT_NO_THROW(RegistraAnnoIndici(f.a(), s, 2010, m));
}
