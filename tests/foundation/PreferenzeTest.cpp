#include "FondazioneTestSupport.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/Preferenze.h"
#include "foundation/numeric/CodificaTesto.h"

#include <gtest/gtest.h>

namespace {

db::Database preferenze(bool conRiga)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Preferenze (SimboloEuro TEXT(1), MostraPulsantiAiuto YESNO, Risoluzione TEXT(20), "
           "\"UnitàBackup\" TEXT(10))");
    if (conRiga)
        d.exec("INSERT INTO Preferenze VALUES ('E', -1, '1280x1024', NULL)");
    return d;
}

TEST(LeggiPreferenza, DefaultOnlyWithoutRow)
{
    const db::Database vuota = preferenze(false);
    EXPECT_EQ(LeggiPreferenza(vuota, "SimboloEuro", "€"), "€");
    // Nothing to read, so not even the name is looked at.
    EXPECT_EQ(LeggiPreferenza(vuota, "Manca", 5), 5);

    const db::Database d = preferenze(true);
    EXPECT_EQ(LeggiPreferenza(d, "simboloeuro", "€"), "E");
    EXPECT_EQ(LeggiPreferenza(d, "MostraPulsantiAiuto", true), QVariant(true));
    EXPECT_EQ(LeggiPreferenza(d, "unitàbackup", "x"), ValoreNull());
    EXPECT_TRUE(EValoreNull(LeggiPreferenza(d, "UNITÀBACKUP", "x")));

    d.exec("UPDATE Preferenze SET SimboloEuro = ''");
    EXPECT_EQ(LeggiPreferenza(d, "SimboloEuro", "€"), "");
    d.exec("UPDATE Preferenze SET SimboloEuro = NULL");
    EXPECT_TRUE(EValoreNull(LeggiPreferenza(d, "SimboloEuro", "€")));

    try {
        LeggiPreferenza(d, "Manca\" FROM Preferenze; --", "x");
        FAIL() << "unknown column";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.code(), 3265);
    }
}

TEST(ScriviPreferenza, WritesConvertedValueOrFailsWithoutWriting)
{
    const db::Database d = preferenze(true);
    ScriviPreferenza(d, "MostraPulsantiAiuto", false);
    EXPECT_EQ(LeggiPreferenza(d, "MostraPulsantiAiuto", true), QVariant(false));
    ScriviPreferenza(d, "risoluzione", "1024x768");
    EXPECT_EQ(LeggiPreferenza(d, "Risoluzione", ""), "1024x768");
    ScriviPreferenza(d, "Risoluzione", ValoreNull());
    EXPECT_TRUE(EValoreNull(LeggiPreferenza(d, "Risoluzione", "")));

    EXPECT_THROW(ScriviPreferenza(d, "MostraPulsantiAiuto", "forse"), Errore);
    EXPECT_EQ(LeggiPreferenza(d, "MostraPulsantiAiuto", true), QVariant(false));
    EXPECT_THROW(ScriviPreferenza(d, "Manca", 1), db::Error);

    const db::Database vuota = preferenze(false);
    try {
        ScriviPreferenza(vuota, "SimboloEuro", "E");
        FAIL() << "no row";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.code(), 3021);
    }
    EXPECT_EQ(ContaRecord(vuota, "Preferenze"), 0);
}

TEST(LeggiPreferenza, ThroughTheProgramState)
{
    StatoGlobale g;
    g.dbArchivio = preferenze(true);
    AmbitoGlobali a(g);
    ScriviPreferenza("SimboloEuro", "€");
    EXPECT_EQ(LeggiPreferenza("SimboloEuro", "E"), "€");
}

TEST(DataAggiornamentoIndici, StoredOrPlaceholder)
{
    StatoDiProva p;
    EXPECT_EQ(DataAggiornamentoIndici(p.g), "??-??-????");
    p.g.Impostazioni()->setValue("Aggiornamento/Indici", "");
    EXPECT_EQ(DataAggiornamentoIndici(p.g), "??-??-????");
    p.g.Impostazioni()->setValue("Aggiornamento/Indici", "15-03-2009");
    EXPECT_EQ(DataAggiornamentoIndici(p.g), "15-03-2009");
}

TEST(LeggiUtente, DecodesWhatIsStored)
{
    StatoDiProva p;
    int chiamate = 0;
    const Decodifica conta = [&](const QString &s) { ++chiamate; return num::DecodificaTesto(s); };
    EXPECT_EQ(LeggiUtente(p.g, conta), IdentitaUtente{});
    EXPECT_EQ(chiamate, 0);

    p.g.Impostazioni()->setValue("Utente/Nome", num::CodificaTesto("Rossi Mario"));
    EXPECT_EQ(LeggiUtente(p.g, conta), (IdentitaUtente{"Rossi Mario", ""}));
    EXPECT_EQ(chiamate, 1);

    p.g.Impostazioni()->setValue("Utente/Società", num::CodificaTesto("Studio Legale Società"));
    EXPECT_EQ(LeggiUtente(p.g), (IdentitaUtente{"Rossi Mario", "Studio Legale Società"}));
}

} // namespace
