#include "foundation/TestiTemporanei.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The texts shown in the editor lie in one folder of this run, readable by their owner only,
// and go with it.
TEST(TestiTemporanei, OneFolderOfTheRunRemovedWithItsFiles)
{
    RimuoviTestiTemporanei();
    EXPECT_TRUE(CartellaTestiTemporanei().isEmpty());
    QString primo, secondo;
    ASSERT_TRUE(ScriviTestoTemporaneo(QStringLiteral("Devalutazione 1.txt"), "primo\r\n", primo));
    ASSERT_TRUE(ScriviTestoTemporaneo(QStringLiteral("Rivalutazione rapida 2.txt"), "secondo\r\n", secondo));
    const QString cartella = CartellaTestiTemporanei();
    EXPECT_EQ(QFileInfo(primo).absolutePath(), cartella);
    EXPECT_EQ(QFileInfo(secondo).absolutePath(), cartella);
    EXPECT_TRUE(cartella.startsWith(QDir::tempPath()));
    EXPECT_EQ(QFileInfo(primo).fileName(), "Devalutazione 1.txt");
    QFile f(secondo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "secondo\r\n");
    f.close();
    EXPECT_EQ(testsupport::permissionBits(primo), 0600);

    RimuoviTestiTemporanei();
    EXPECT_FALSE(QFileInfo::exists(primo));
    EXPECT_FALSE(QFileInfo::exists(secondo));
    EXPECT_FALSE(QFileInfo::exists(cartella));
    // A later text makes a new folder.
    QString terzo;
    ASSERT_TRUE(ScriviTestoTemporaneo(QStringLiteral("t.txt"), "x", terzo));
    EXPECT_TRUE(QFileInfo::exists(terzo));
    RimuoviTestiTemporanei();
    EXPECT_FALSE(QFileInfo::exists(terzo));
}

TEST(TestiTemporanei, Domanda)
{
    EXPECT_EQ(DomandaVisualizzaTesto(), "Il testo è stato creato in memoria.\nOra è possibile \"incollarlo\" in "
                                        "qualsiasi documento o programma.\n\nLo si vuole visualizzare ora?");
}

// A write that fails still names the file it meant to write.
TEST(TestiTemporanei, AFailedWriteNamesItsFile)
{
    QString percorso, errore;
    {
        testsupport::FileSizeLimit pieno(3);
        EXPECT_FALSE(ScriviTestoTemporaneo(QStringLiteral("Rivalutazione rapida 3.txt"), "più di tre byte", percorso, &errore));
    }
    EXPECT_TRUE(percorso.endsWith("/Rivalutazione rapida 3.txt"));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(percorso));
    RimuoviTestiTemporanei();
}
