/*
 * Runs the file helpers on real files in temporary folders: search by pattern, drive listing,
 * write probes, backup information, joining of volumes and presence files of connected stations.
 * Where a helper would ask the user or query a device, the test passes a lambda or a folder tree
 * made for the purpose, so questions, messages and answers can be checked without a dialog or a
 * drive. Failures are judged by the returned value and often by what is left on disk. The presence
 * test depends on object lifetime: a station counts only while its object exists.
 */
#include "FondazioneTestSupport.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using testsupport::writeFile;

TEST(CercaFile, FoldersOfEveryMatchDepthFirst)
{
    testsupport::TempFolder t;
    const QString base = t.path();
    writeFile(base + "/a.mdb", "x");
    writeFile(base + "/uno/a.mdb", "x");
    writeFile(base + "/uno/b.mdb", "x");
    writeFile(base + "/uno/c.mdb", "x");
    writeFile(base + "/uno/sotto/a.mdb", "x");
    writeFile(base + "/due/a.txt", "x");
    // One hidden folder and, on the next line, one hidden file. Both names would fit the patterns
    // used below, yet neither may appear in a result.
    writeFile(base + "/.nascosta/a.mdb", "x");
    writeFile(base + "/due/.a.mdb", "x");

    // The result holds folders, not files, without a final slash; a folder comes before the
    // folders inside it.
    EXPECT_EQ(CercaFile(base, "a.mdb"), (QStringList{base, base + "/uno", base + "/uno/sotto"}));
    // Three matches in one folder list it three times.
    EXPECT_EQ(CercaFile(base + "/uno/", "*.mdb"), (QStringList{base + "/uno", base + "/uno", base + "/uno", base + "/uno/sotto"}));
    // A second search starts afresh; no match gives nothing.
    EXPECT_EQ(CercaFile(base + "/due", "*.mdb"), QStringList{});
    // A starting folder that does not exist gives an empty list, the same as a search without
    // matches, so the caller cannot tell them apart from the result.
    EXPECT_EQ(CercaFile(base + "/manca", "*.mdb"), QStringList{});

    // The pattern may start with a relative folder: the base folder of each copy is listed.
    writeFile(base + "/copie/2009/Backup Velsor Vadez/VelsorUsura.mdb", "x");
    EXPECT_EQ(CercaFile(base + "/copie", "Backup Velsor Vadez/VelsorUsura.mdb"), QStringList{base + "/copie/2009"});

    // The third argument is called while the search runs. The test asks for at least one call and
    // leaves the exact number open.
    int eventi = 0;
    CercaFile(base, "*.mdb", [&] { ++eventi; });
    EXPECT_GT(eventi, 0);
}

TEST(CercaFile, PathLengthLimit)
{
    testsupport::TempFolder t;
    const QString modello = "a.mdb";
    // Folder with its final "/" plus the pattern: 250 is searched, 251 is skipped.
    for (int totale : {250, 251}) {
        // The pattern has 5 characters and the slash 1, so a total of 250 leaves 244 for the
        // folder and 251 leaves 245.
        const int lunghezzaCartella = totale - int(modello.size()) - 1;
        QString cartella = t.path() + "/";
        // The temporary path differs between machines, so the padding is worked out from its real
        // length: a path of 20 characters plus its slash leaves 223 to fill when the total is 250.
        const int resto = lunghezzaCartella - int(cartella.size());
        ASSERT_GT(resto, 2);
        cartella += QString(resto, totale == 250 ? 'p' : 'q');
        ASSERT_EQ(cartella.size() + 1 + modello.size(), totale);
        writeFile(cartella + "/" + modello, "x");
        EXPECT_EQ(CercaFile(cartella, modello).size(), totale == 250 ? 1 : 0) << totale;
    }
}

TEST(EstraiPrimaVoce, SplitsAtTheFirstNul)
{
    // The NUL characters are added as QChar values because a NUL inside a plain literal would end
    // the string there.
    QString testo = QString("/") + QChar(0) + "/media/usb/" + QChar(0) + QChar(0);
    // Each call returns the text before the first NUL and removes it, with that NUL, from the
    // variable passed in. After two calls a single NUL remains, so the third returns an empty
    // entry and leaves nothing: that empty entry marks the end of the list.
    EXPECT_EQ(EstraiPrimaVoce(testo), "/");
    EXPECT_EQ(EstraiPrimaVoce(testo), "/media/usb/");
    EXPECT_EQ(EstraiPrimaVoce(testo), "");
    EXPECT_EQ(testo, "");
    const QString elenco = ElencoUnitaLogiche();
    EXPECT_TRUE(elenco.endsWith(QString(QChar(0))));
}

TEST(ElencaUnitaRimovibili, RebuildsOnlyWhenTheSetChanges)
{
    QStringList righe;
    // Stands in for a real write test, so the listing can be checked without any drive; only the
    // protected path answers false.
    const auto scrivibile = [](const QString &r) { return r != "/media/protetta/"; };
    // The rows are both the previous state and the output. No rows and no drives means no change,
    // so the result is false.
    EXPECT_FALSE(ElencaUnitaRimovibili(righe, {}, scrivibile));
    EXPECT_TRUE(righe.isEmpty());

    EXPECT_TRUE(ElencaUnitaRimovibili(righe, {"/media/usb/", "/media/protetta/"}, scrivibile));
    EXPECT_EQ(righe, (QStringList{"/media/usb/\tUnità removibile\tScrivibile",
                                  "/media/protetta/\tUnità removibile\tNON scrivibile"}));
    // Same drives: the rows (and the user's selection) stay, even if protection changed.
    EXPECT_FALSE(ElencaUnitaRimovibili(righe, {"/media/usb/", "/media/protetta/"}, [](const QString &) { return false; }));
    // The writable state is read only when the rows are rebuilt; here the new lambda would say no,
    // but the old text is still shown.
    EXPECT_EQ(righe.first(), "/media/usb/\tUnità removibile\tScrivibile");
    EXPECT_TRUE(ElencaUnitaRimovibili(righe, {"/media/usb/"}, scrivibile));
    EXPECT_EQ(righe.size(), 1);
}

TEST(DispositivoRimovibile, ReadsTheDiskOfAPartition)
{
    // Rebuilds the part of the Linux sysfs tree that the function reads: the "removable" flag lies
    // in the folder of the disk, and a partition is a folder inside it with a "partition" file and
    // no flag of its own.
    testsupport::TempFolder sys;
    writeFile(sys.path() + "/block/sdb/removable", "1\n");
    writeFile(sys.path() + "/block/sdb/sdb1/partition", "1\n");
    writeFile(sys.path() + "/block/sda/removable", "0\n");
    writeFile(sys.path() + "/block/sda/sda1/partition", "1\n");
    QDir().mkpath(sys.path() + "/class/block");
    // The entries under class/block are links, as on a real system. From sdb1 the link has to be
    // followed to its target, whose parent is the disk that holds the flag.
    QFile::link(sys.path() + "/block/sdb/sdb1", sys.path() + "/class/block/sdb1");
    QFile::link(sys.path() + "/block/sda/sda1", sys.path() + "/class/block/sda1");
    QFile::link(sys.path() + "/block/sdb", sys.path() + "/class/block/sdb");
    EXPECT_TRUE(DispositivoRimovibile("/dev/sdb1", sys.path()));
    EXPECT_TRUE(DispositivoRimovibile("/dev/sdb", sys.path()));
    EXPECT_FALSE(DispositivoRimovibile("/dev/sda1", sys.path()));
    // A source that is no device path, and on the next line a device absent from the tree, both
    // count as not removable instead of causing an error.
    EXPECT_FALSE(DispositivoRimovibile("overlay", sys.path()));
    EXPECT_FALSE(DispositivoRimovibile("/dev/nvme9n1", sys.path()));
}

TEST(TipoUnita, MissingRootAndThisMachine)
{
    EXPECT_EQ(TipoUnita("/non/esiste/"), "La directory principale non esiste");
    EXPECT_EQ(TipoUnita(""), "La directory principale non esiste");
    // This folder exists, so the answer is not the missing-root text but an empty one: no drive
    // type applies.
    EXPECT_EQ(TipoUnita("/proc/"), "");
    // The type of the root depends on the machine running the test, so only a non-empty answer can
    // be asked for.
    const QString radice = TipoUnita("/");
    EXPECT_FALSE(radice.isEmpty());
}

TEST(ProvaScrittura, WritableFolderAndMissingDrive)
{
    testsupport::TempFolder t;
    EXPECT_TRUE(ProvaScrittura(t.path() + "/", false, true));
    EXPECT_TRUE(QDir(t.path()).entryList(QDir::Files).isEmpty()); // the probe is removed

    QStringList domande;
    int tentativi = 0;
    // Returning true means "try again". The first question raises the counter to 1 and retries,
    // the second raises it to 2 and gives up, hence two questions and a final false.
    const RiprovaAnnulla riprovaDueVolte = [&](const QString &testo) {
        domande << testo;
        return ++tentativi < 2;
    };
    EXPECT_FALSE(ProvaScrittura(t.path() + "/manca/", true, true, {}, riprovaDueVolte));
    ASSERT_EQ(domande.size(), 2);
    EXPECT_TRUE(domande.first().startsWith("Errore n. 76\n\"")) << domande.first().toStdString();
    EXPECT_FALSE(ProvaScrittura(t.path() + "/manca/", false, false));
}

TEST(NomeFileTemporaneo, CreatesAnEmptyUniqueFile)
{
    testsupport::TempFolder t;
    // The function creates the file as well as naming it, which keeps the name taken: the second
    // call has to find another. A folder is accepted with or without its final slash.
    const QString a = NomeFileTemporaneo(t.path());
    const QString b = NomeFileTemporaneo(t.path() + "/");
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).isFile());
    EXPECT_EQ(QFileInfo(a).size(), 0);
    EXPECT_EQ(QFileInfo(a).path(), t.path());
    EXPECT_THROW(NomeFileTemporaneo(t.path() + "/manca"), Errore);
    // The final slash is part of the contract, so callers can append a file name directly.
    EXPECT_TRUE(CartellaTemporanea().endsWith('/'));
}

TEST(LeggiInfoBackup, LinesOfTheInformationFile)
{
    struct Caso { const char *nome; QByteArray contenuto; InfoBackup atteso; };
    // The expected fields are date, version, medium and count, not in the order of the file. The
    // first line keeps everything after its first colon, while later values stop at the next one:
    // "4 :altro" reads as 4 and "1.0: beta" as "1.0". A number that is junk or too large, such as
    // 70000, ends the reading: values already read stay, and the version is not reached.
    const Caso casi[] = {
        // Line 2 the number of media, line 3 this medium's number.
        {"four lines, time keeps its colons", "Data: 12-03-2004 10:15:30\r\nTotale supporti: 3\r\nSupporto: 2\r\nVersione: 1.2.0\r\n",
         {"12-03-2004 10:15:30", "1.2.0", 2, 3}},
        // Copies written with the two numbers the other way round read the same.
        {"medium before count", "Data: 12-03-2004 10:15:30\r\nSupporto: 2\r\nTotale supporti: 3\r\nVersione: 1.2.0\r\n",
         {"12-03-2004 10:15:30", "1.2.0", 2, 3}},
        {"last medium, either order", "Data: x\nSupporto: 4\nTotale: 4\n", {"x", "", 4, 4}},
        {"first of five, medium first", "Data: x\nSupporto: 1\nTotale: 5\n", {"x", "", 1, 5}},
        {"first of five, count first", "Data: x\nTotale: 5\nSupporto: 1\n", {"x", "", 1, 5}},
        {"three lines: no version", "Data: 12-03-2004\nTotale: 1\nSupporto: 1\n", {"12-03-2004", "", 1, 1}},
        {"value with a further colon", "Data: x\nTotale: 4 :altro\nSupporto: 2\nVersione: 1.0: beta\n", {"x", "1.0", 2, 4}},
        {"junk number stops the reading", "Data: x\nTotale: due\nSupporto: 4\nVersione: 1.0\n", {"x", "", 0, 0}},
        {"junk medium number keeps the count", "Data: x\nTotale: 4\nSupporto: ?\nVersione: 1.0\n", {"x", "", 0, 4}},
        {"out of range number", "Data: x\nTotale: 70000\n", {"x", "", 0, 0}},
        {"Latin-1 text, count only", "Data: 1\xb0 luned\xec\nTotale: 1\n", {"1° lunedì", "", 0, 1}},
        {"empty file", "", {}},
    };
    for (const Caso &c : casi) {
        testsupport::TempFolder t;
        writeFile(t.file("Backup.info"), c.contenuto);
        EXPECT_EQ(LeggiInfoBackup(t.path() + "/"), c.atteso) << c.nome;
    }
    testsupport::TempFolder vuota;
    // A folder without the information file gives the same empty result as an empty file, with no
    // exception.
    EXPECT_EQ(LeggiInfoBackup(vuota.path()), InfoBackup{});
}

TEST(UnisciFile, JoinsVolumesInNumericOrder)
{
    testsupport::TempFolder t;
    const QString vol = t.file("volumi");
    // Created out of order, with numbers whose text order differs from their numeric order.
    writeFile(vol + "/VelsorRiv.10", "J");
    // Each volume holds the letter of its number, 1 for A up to 11 for K, so a wrong order shows
    // in the joined text. Sorted as text, .10 and .11 would come before .2.
    writeFile(vol + "/VelsorRiv.2", "B");
    writeFile(vol + "/VelsorRiv.1", "A");
    for (int i = 3; i <= 9; ++i)
        writeFile(vol + "/VelsorRiv." + QString::number(i), QByteArray(1, char('A' + i - 1)));
    // The explicit length of 3 keeps the NUL and the byte after it. They prove that volumes are
    // copied as raw bytes: 11 letters plus these 2 make the 13 expected below.
    writeFile(vol + "/VelsorRiv.11", QByteArray("K\0\xff", 3));

    const QString target = t.file("VelsorRiv.mdb");
    EXPECT_EQ(UnisciFile(target, vol, true), 11);
    EXPECT_EQ(testsupport::readFile(target), QByteArray("ABCDEFGHIJK\0\xff", 13));
}

TEST(UnisciFile, RefusalsAndEmptyFolder)
{
    testsupport::TempFolder t;
    QStringList messaggi;
    const Messaggio annota = [&](const QString &m) { messaggi << m; };
    writeFile(t.file("vol/1"), "A");
    writeFile(t.file("esiste.mdb"), "prima");

    // With false as third argument an existing target is refused: the result is 0, one message is
    // given and the old content stays.
    EXPECT_EQ(UnisciFile(t.file("esiste.mdb"), t.file("vol"), false, annota), 0);
    EXPECT_EQ(testsupport::readFile(t.file("esiste.mdb")), "prima");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.first(), "\"" + t.file("esiste.mdb") + "\" già esiste.\nL'operazione verrà annullata");

    QDir().mkpath(t.file("vuota"));
    // An empty source folder also returns 0, but the target is created with no bytes and no
    // message is given. The return value alone therefore does not tell this from a refusal.
    EXPECT_EQ(UnisciFile(t.file("nuovo.mdb"), t.file("vuota"), true, annota), 0);
    EXPECT_TRUE(QFileInfo::exists(t.file("nuovo.mdb")));
    EXPECT_EQ(QFileInfo(t.file("nuovo.mdb")).size(), 0);

    // A missing source folder is reported, which brings the messages from one to two.
    EXPECT_EQ(UnisciFile(t.file("x.mdb"), t.file("manca"), true, annota), 0);
    EXPECT_EQ(messaggi.size(), 2);

    // A target inside the source folder is not read back into itself.
    writeFile(t.file("vol/2"), "B");
    // The target sits in the folder being read, so it must be left out of the volumes. Only "1"
    // and "2" are joined, giving 2 and "AB".
    EXPECT_EQ(UnisciFile(t.file("vol/insieme"), t.file("vol"), true, annota), 2);
    EXPECT_EQ(testsupport::readFile(t.file("vol/insieme")), "AB");
}

TEST(PrecedeVolume, NumbersCompareAsNumbers)
{
    QStringList nomi{"vol10", "Vol2", "vol1", "vol02a", "vol"};
    // Case is ignored and digits compare by value, so "Vol2" and "vol02a" are equal up to the
    // number and the extra "a" puts the second one later. A name that is the start of another
    // comes first.
    std::sort(nomi.begin(), nomi.end(), PrecedeVolume);
    EXPECT_EQ(nomi, (QStringList{"vol", "vol1", "Vol2", "vol02a", "vol10"}));
}

TEST(NomeDaPercorso, LastPiece)
{
    EXPECT_EQ(NomeDaPercorso("/home/utente/Backup/VelsorRiv.mdb"), "VelsorRiv.mdb");
    // Backslashes separate as well, so a path written on Windows gives its file name on other
    // systems too.
    EXPECT_EQ(NomeDaPercorso("C:\\Dati\\VelsorRiv.mdb"), "VelsorRiv.mdb");
    EXPECT_EQ(NomeDaPercorso("VelsorRiv.mdb"), "VelsorRiv.mdb");
    EXPECT_EQ(NomeDaPercorso("/cartella/"), "");
}

TEST(ContaUtentiCollegati, PresenceFilesOfTheDataFolder)
{
    StatoDiProva p;
    p.g.strCartellaDati = p.tmp.file("server");
    // The data folder does not exist yet; that means no stations, not an error.
    EXPECT_EQ(ContaUtentiCollegati(p.g), 0);
    QDir().mkpath(p.g.strCartellaDati);
    // Held by pointer so that this station can leave halfway through the test, while the other
    // stays until the end. Both are declared after the temporary folder's owner and so are
    // destroyed before it.
    auto rossi = std::make_unique<PresenzaPostazione>(p.g.strCartellaDati);
    const PresenzaPostazione bianchi(p.g.strCartellaDati);
    ASSERT_TRUE(rossi->attiva());
    ASSERT_TRUE(bianchi.attiva());
    // Named by its host and process, and by an id of its own: a process number that comes back
    // after a restart never gives a name already used.
    const QRegularExpression nome(QString("^velsor-%1-%2-([0-9a-f]{32})\\.usr$")
                                      .arg(QRegularExpression::escape(QSysInfo::machineHostName().isEmpty()
                                                                          ? QString("postazione")
                                                                          : QSysInfo::machineHostName()))
                                      .arg(QCoreApplication::applicationPid()));
    const QRegularExpressionMatch r = nome.match(QFileInfo(rossi->file()).fileName());
    const QRegularExpressionMatch b = nome.match(QFileInfo(bianchi.file()).fileName());
    ASSERT_TRUE(r.hasMatch()) << rossi->file().toStdString();
    ASSERT_TRUE(b.hasMatch()) << bianchi.file().toStdString();
    // Both stations share host and process, so the 32 hexadecimal digits are all that keeps their
    // files apart.
    EXPECT_NE(r.captured(1), b.captured(1));
    // Left by a station that stopped without removing it: no lock, not counted, removed.
    const QString lasciata = p.g.strCartellaDati + "/velsor-altra-4242-0123456789abcdef0123456789abcdef.usr";
    writeFile(lasciata, "");
    // Not the program's own: neither counted nor removed.
    writeFile(p.g.strCartellaDati + "/VERDI.USR", "");
    writeFile(p.g.strCartellaDati + "/altra-4242-1.usr", "");
    writeFile(p.g.strCartellaDati + "/nota.txt", "");
    // A folder whose name ends in .usr must not be taken for a presence file.
    QDir().mkpath(p.g.strCartellaDati + "/cartella.usr");
    // Counting also tidies up: the two live stations are counted, and the file left without a lock
    // is deleted during the same call.
    EXPECT_EQ(ContaUtentiCollegati(p.g), 2);
    EXPECT_FALSE(QFileInfo::exists(lasciata));
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaDati + "/VERDI.USR"));
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaDati + "/altra-4242-1.usr"));
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaDati + "/nota.txt"));
    // The path is copied first because the object that knows it is gone after the reset, which is
    // also what removes the file.
    const QString file = rossi->file();
    rossi.reset();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(ContaUtentiCollegati(p.g), 1);
}

} // namespace
