/*
 * Checks row locks kept as files and the choice of the backup drive. Two Semaforo objects built
 * for the same folder, table and row meet through the file on disk, so one sees what the other
 * holds. Names that would lead out of the folder must give an empty path and leave nothing on
 * disk. The drive tests pick from a list by index, then store the choice in an archive and read it
 * back.
 */
#include "archive/Semaforo.h"
#include "archive/UnitaBackup.h"
#include "archive/Fixture.h"

#include "foundation/FunzioniFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace archive;

TEST(Semaforo, ALockIsAFileThatOnlyOneHolds)
{
    testsupport::TempFolder tmp;
    Semaforo s{tmp.path(), "Dati", "17"};
    EXPECT_EQ(s.file(), tmp.path() + "/Dati.17");
    EXPECT_FALSE(s.Bloccato());
    EXPECT_TRUE(s.Blocca());
    EXPECT_TRUE(QFileInfo(tmp.path() + "/Dati.17").isFile());
    EXPECT_TRUE(s.Bloccato());
    // Another station asking for the same row finds it held.
    const Semaforo altra{tmp.path() + "/", "Dati", "17"};
    EXPECT_TRUE(altra.Bloccato());
    EXPECT_FALSE(altra.Blocca());
    // The extra parentheses keep the commas inside the braces from splitting the macro argument.
    EXPECT_FALSE((Semaforo{tmp.path(), "Dati", "18"}.Bloccato()));
    EXPECT_TRUE(s.Sblocca());
    EXPECT_FALSE(s.Bloccato());
    EXPECT_TRUE(s.Sblocca()) << "nothing to remove is no failure";
    EXPECT_TRUE(altra.Blocca());
}

TEST(Semaforo, NamesThatLeaveTheFolderAreRefused)
{
    testsupport::TempFolder tmp;
    QDir().mkpath(tmp.file("blocchi"));
    const struct { const char *tabella, *id; } casi[] = {{"../Dati", "1"}, {"Dati", "../../x"}, {"", "1"}, {"Dati", ""},
                                                        {"..", "1"}, {"Dati", "a\\b"}};
    for (const auto &c : casi) {
        const Semaforo s{tmp.file("blocchi"), c.tabella, c.id};
        EXPECT_TRUE(s.file().isEmpty()) << c.tabella << "." << c.id;
        EXPECT_FALSE(s.Blocca());
        EXPECT_FALSE(s.Bloccato());
    }
    // The parent folder is checked too, since "../Dati" with row "1" would put Dati.1 there and
    // not in blocchi.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(QDir(tmp.file("blocchi")).isEmpty());
    EXPECT_TRUE((Semaforo{"", "Dati", "1"}.file().isEmpty()));
}

TEST(UnitaBackup, ChoiceAndStore)
{
    const QStringList righe = {RigaUnitaRimovibile("/media/usb/", true), RigaUnitaRimovibile("/media/protetta/", false)};
    EXPECT_EQ(ScegliUnita(righe, 0).radice, "/media/usb/");
    EXPECT_TRUE(ScegliUnita(righe, 0).rifiuto.isEmpty());
    // Index -1 stands for no selection and gets its own refusal, with a filled list as with an
    // empty one.
    EXPECT_EQ(ScegliUnita(righe, -1).rifiuto, "E' necessario selezionare un'unità");
    EXPECT_EQ(ScegliUnita({}, -1).rifiuto, "E' necessario selezionare un'unità");
    EXPECT_EQ(ScegliUnita(righe, 1).rifiuto, "Non è possibile selezionare un'unità\rsulla quale non è possibile scrivere");
    EXPECT_TRUE(ScegliUnita(righe, 1).radice.isEmpty());

    testsupport::TempFolder tmp;
    const db::Database a = prova::NuovoArchivio(tmp.file("VelsorRiv.mdb"));
    EXPECT_EQ(LeggiUnitaBackup(a), "A:\\") << "the default row";
    RegistraUnitaBackup(a, "/media/usb/");
    EXPECT_EQ(LeggiUnitaBackup(a), "/media/usb/");
}
