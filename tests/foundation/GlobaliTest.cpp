/*
 * Checks how the program's global state is set up and how its archive is opened. Most cases build
 * a StatoDiProva, whose g is a state with its own settings file and program folder, run
 * InizializzaVariabiliGlobali on it and then look at fields, stored settings, folders and
 * permissions. Order matters: bRete and Preferenze/Server must be in place before that call, which
 * derives the data folder from them, and ApriDatabase comes after it because the archive's path
 * depends on that folder. The database cases create the archive themselves with the installation's
 * key, then let ApriDatabase open it.
 */
#include "FondazioneTestSupport.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(InizializzaVariabiliGlobali, LocalFirstRunWritesFoldersOnceAndCreatesRunTimeFolders)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);

    EXPECT_EQ(p.g.strCartellaDati, p.g.strCartellaProgramma);
    EXPECT_EQ(p.g.strCartellaModelli, p.g.strCartellaRisorse + "/Modelli");
    auto s = p.g.Impostazioni();
    // A first run stores the folders it chose, so the settings are checked as well as the fields.
    EXPECT_EQ(s->value("Preferenze/Database").toString(), p.g.strCartellaProgramma);
    EXPECT_EQ(s->value("Preferenze/Modelli").toString(), p.g.strCartellaRisorse + "/Modelli");
    for (const char *c : {"Backup", "Internet", "Prospetti", "Prospetti/Salvati", "Prospetti/Esportati"})
        EXPECT_TRUE(QFileInfo(p.g.strCartellaProgramma + "/" + c).isDir()) << c;
    EXPECT_EQ(p.g.datInizioIndici, QDate(1957, 1, 1));
    EXPECT_TRUE(p.g.bValutaEuro);
    EXPECT_EQ(p.g.strFormatoValuta, "#,##0.00");

    // A later switch to network mode leaves both settings as first written.
    s->setValue("Preferenze/Server", "/srv/dati");
    // Writes the new server out to the settings file, so that the second initialisation finds it
    // there.
    s->sync();
    // The mode is taken from this field: Preferenze/Rete is never stored here, yet the second call
    // still works in network mode.
    p.g.bRete = true;
    InizializzaVariabiliGlobali(p.g);
    EXPECT_EQ(p.g.strCartellaDati, "/srv/dati");
    // strCartellaDati has moved to the server, but the stored Preferenze/Database still names the
    // local folder, so a return to local mode would not lose it.
    EXPECT_EQ(p.g.Impostazioni()->value("Preferenze/Database").toString(), p.g.strCartellaProgramma);
}

TEST(InizializzaVariabiliGlobali, WhatTheProgramKeepsIsTheUsersAlone)
{
    StatoDiProva p;
    // Settings an earlier version left readable by everyone.
    testsupport::writeFile(p.g.strFileImpostazioni, "[Installazione]\nPasswordArchivio=CHIAVE\n");
    // Gives the file mode 0604, so the 0600 expected below can come only from the initialisation
    // tightening a file that already exists.
    QFile(p.g.strFileImpostazioni).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    InizializzaVariabiliGlobali(p.g);
    EXPECT_EQ(testsupport::permissionBits(p.g.strFileImpostazioni), 0600);
    EXPECT_EQ(testsupport::permissionBits(p.g.strCartellaProgramma), 0700);
    for (const char *c : {"Backup", "Internet", "Prospetti", "Prospetti/Salvati", "Prospetti/Esportati"})
        EXPECT_EQ(testsupport::permissionBits(p.g.strCartellaProgramma + "/" + c), 0700) << c;

    // A settings file that does not exist yet is born private, and stays so when rewritten.
    StatoDiProva nuovo;
    // InizializzaVariabiliGlobali is not run on this state, so the private mode must come from
    // Impostazioni() itself. The permissions are read in the next statement, so the value must
    // have reached the disk by then.
    nuovo.g.Impostazioni()->setValue("Preferenze/Rete", "0");
    EXPECT_EQ(testsupport::permissionBits(nuovo.g.strFileImpostazioni), 0600);
    nuovo.g.Impostazioni()->setValue("Preferenze/Rete", "1");
    EXPECT_EQ(testsupport::permissionBits(nuovo.g.strFileImpostazioni), 0600);
    EXPECT_EQ(nuovo.g.Impostazioni()->value("Preferenze/Rete").toString(), "1");
}

TEST(InizializzaVariabiliGlobali, NetworkFoldersAreJoinedAsStored)
{
    struct Caso { const char *nome; QString server, dati, modelli; };
    const Caso casi[] = {
        {"plain", "/srv/dati", "/srv/dati", "/srv/dati/Modelli"},
        {"final separator kept", "/srv/dati/", "/srv/dati/", "/srv/dati//Modelli"},
        {"no server stored", "", "", "/Modelli"},
    };
    for (const Caso &c : casi) {
        StatoDiProva p;
        p.g.bRete = true;
        // The last case stores no key at all, instead of an empty value. The data folder then
        // stays empty and does not fall back to the local one, and the models folder becomes "" +
        // "/Modelli" = "/Modelli".
        if (!c.server.isEmpty()) {
            p.g.Impostazioni()->setValue("Preferenze/Server", c.server);
        }
        InizializzaVariabiliGlobali(p.g);
        // Folders are compared as text, which shows that the join adds "/Modelli" without tidying:
        // "/srv/dati/" gives a double separator.
        EXPECT_EQ(p.g.strCartellaDati, c.dati) << c.nome;
        EXPECT_EQ(p.g.strCartellaModelli, c.modelli) << c.nome;
        // The run-time folders stay local in network mode.
        EXPECT_TRUE(QFileInfo(p.g.CartellaProspettiEsportati()).isDir()) << c.nome;
    }
}

TEST(InizializzaVariabiliGlobali, OnlyMissingFoldersAreCreated)
{
    StatoDiProva p;
    QDir().mkpath(p.g.strCartellaProgramma + "/Backup");
    // Prospetti exists here without its subfolders, so the call must still go below a folder it
    // finds already present.
    QDir().mkpath(p.g.strCartellaProgramma + "/Prospetti");
    testsupport::writeFile(p.g.strCartellaProgramma + "/Backup/copia.txt", "x");
    InizializzaVariabiliGlobali(p.g);
    // The file put in Backup beforehand must survive, which shows that an existing folder is
    // neither emptied nor made again.
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaProgramma + "/Backup/copia.txt"));
    EXPECT_TRUE(QFileInfo(p.g.CartellaProspettiEsportati()).isDir());
}

TEST(InizializzaVariabiliGlobali, NameTablesHaveTheirEmptyLastSlot)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    const auto &g = p.g;
    // tabella is a reference into the state, so p must outlive the array. slot is the full size of
    // the list, with the empty last entry counted: 15 means 14 names and one blank.
    struct Caso { const char *nome; const QStringList &tabella; qsizetype slot; };
    const Caso casi[] = {
        {"arrTabelleTassi", g.arrTabelleTassi, 15},
        {"arrNomiTassi", g.arrNomiTassi, 15},
        {"arrTassiInseritiUtente", g.arrTassiInseritiUtente, 15},
        {"arrNormativaTassi", g.arrNormativaTassi, 15},
        {"arrTabelleIndici", g.arrTabelleIndici, 8},
        {"arrNomiTassiDaUtilizzare", g.arrNomiTassiDaUtilizzare, 20},
        {"arrAnatocismo", g.arrAnatocismo, 5},
    };
    for (const Caso &c : casi) {
        // The size is asserted first because last() must not be called on an empty list.
        ASSERT_EQ(c.tabella.size(), c.slot) << c.nome;
        EXPECT_TRUE(c.tabella.last().isEmpty()) << c.nome;
    }
    // Five entries, as many as arrAnatocismo has, with 0 in the blank last slot.
    EXPECT_EQ(g.arrMesiAnatocismo, (QList<qint16>{0, 3, 6, 12, 0}));
    EXPECT_EQ(g.arrTabelleIndici.indexOf("IndiciCostoCostruzioni"), 4);
    EXPECT_EQ(g.arrTabelleTassi.at(8), "Tas_Euribor");
    EXPECT_EQ(g.arrNomiTassiDaUtilizzare.at(16), "Tasso convenzionale libero, variabile dall'utente");
    // Ties two lists that must grow together: 20 slots less the empty last one leave 19 names, one
    // for each code in CodiciTasso().
    EXPECT_EQ(g.arrNomiTassiDaUtilizzare.size() - 1, CodiciTasso().size());
    // The same index in two tables carries different wording, so neither list can be built by
    // copying the other.
    EXPECT_EQ(g.arrTassiInseritiUtente.at(10), "Tasso per rimborsi degli Uffici ai contribuenti (inserito dall'utente)");
    EXPECT_EQ(g.arrNomiTassi.at(10), "Tasso per i rimborsi degli Uffici ai contribuenti");
}

TEST(InizializzaVariabiliGlobali, ColoursAndTheirRgbForm)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    EXPECT_EQ(p.g.lngColoreEvidenziato, 0xC0C0FF);
    // The stored colour keeps red in its lowest byte and ColoreRgb swaps the outer two: 0xC0C0FF
    // has red FF, green C0 and blue C0, which gives 0xFFC0C0. The greys below read the same both
    // ways, so they check the stored values and not the swap.
    EXPECT_EQ(ColoreRgb(p.g.lngColoreEvidenziato), 0xFFC0C0u); // light red
    EXPECT_EQ(ColoreRgb(p.g.lngColoreRigheUtente), 0xFFFF80u); // light yellow
    EXPECT_EQ(ColoreRgb(p.g.lngColoreDisattivato), 0xE0E0E0u);
    EXPECT_EQ(ColoreRgb(p.g.lngColorePannelloInattivo), 0x808080u);
}

TEST(ImpostaValuta, SwitchesFormat)
{
    StatoGlobale g;
    // Lire comes first and euro second on the same state, so each call has to replace both the
    // flag and the format left by the other.
    ImpostaValutaLire(g);
    EXPECT_FALSE(g.bValutaEuro);
    EXPECT_EQ(g.strFormatoValuta, "#,##0");
    ImpostaValutaEuro(g);
    EXPECT_TRUE(g.bValutaEuro);
    EXPECT_EQ(g.strFormatoValuta, "#,##0.00");
}

TEST(ImpostaEdizione, NamesOfBothEditions)
{
    // Two separate states, so that what one edition sets cannot hide a name the other fails to
    // set.
    StatoGlobale u, i;
    ImpostaEdizione(u, true, "1.2.2");
    ImpostaEdizione(i, false, "1.2.2");
    EXPECT_EQ(u.strNomeDatabase, "VelsorUsura.mdb");
    EXPECT_EQ(i.strNomeDatabase, "VelsorRiv.mdb");
    EXPECT_EQ(u.strTitoloVersione, "Velsor Vadez v1.2.2");
    EXPECT_EQ(i.strChiaveRegistro, "Velsor Interessi");
    EXPECT_EQ(u.strEdizione, "usura");
    EXPECT_EQ(i.strEdizione, "interessi");
}

TEST(LeggiModalitaRete, OnlyExactlyOne)
{
    struct Caso { const char *valore; bool rete; };
    // The setting is compared as text. A conversion to a number would accept "01" and " 1" as 1
    // and wrongly switch network mode on.
    for (const Caso &c : {Caso{"1", true}, Caso{"0", false}, Caso{"01", false}, Caso{" 1", false}, Caso{"", false}}) {
        StatoDiProva p;
        p.g.Impostazioni()->setValue("Preferenze/Rete", c.valore);
        EXPECT_EQ(LeggiModalitaRete(p.g), c.rete) << '"' << c.valore << '"';
    }
    // With no key stored the program works locally.
    StatoDiProva assente;
    EXPECT_FALSE(LeggiModalitaRete(assente.g));
}

TEST(VerificaCartella, ExistingMissingAskedAndFailing)
{
    testsupport::TempFolder t;
    testsupport::writeFile(t.file("file"), "x");
    int domande = 0;
    // Counts the questions and checks their wording at the moment they are asked. The calls below
    // show the arguments: the path, whether to create the folder, whether to ask first, and the
    // question itself.
    const DomandaSiNo no = [&](const QString &testo) {
        ++domande;
        EXPECT_EQ(testo, "La directory\n\"" + t.file("nuova") + "\" non esiste.\nLa si vuole creare?");
        return false;
    };
    const DomandaSiNo si = [&](const QString &) { ++domande; return true; };

    EXPECT_TRUE(VerificaCartella(t.file("file"), false, true, no)); // an existing file counts
    // With creation off, a missing folder gives false and nobody is asked, although asking is on.
    // The counter is still 0 on the next line.
    EXPECT_FALSE(VerificaCartella(t.file("nuova"), false, true, no));
    EXPECT_EQ(domande, 0);
    EXPECT_FALSE(VerificaCartella(t.file("nuova"), true, true, no));
    EXPECT_EQ(domande, 1);
    // A refused question must leave the disk as it was; the same path is then created once the
    // answer is yes.
    EXPECT_FALSE(QFileInfo::exists(t.file("nuova")));
    EXPECT_TRUE(VerificaCartella(t.file("nuova"), true, true, si));
    EXPECT_TRUE(QFileInfo(t.file("nuova")).isDir());
    // With asking off the folder is made at once, so the question can be left out.
    EXPECT_TRUE(VerificaCartella(t.file("senza"), true, false));
    // One level only: a missing parent is the caller's failure.
    EXPECT_THROW(VerificaCartella(t.file("manca/figlia"), true, false), Errore);
}

TEST(COpSysInfo, PlatformNamesFromTheRecord)
{
    struct Caso { const char *nome; qint32 id, major, minor, build; const char *platform; };
    const Caso casi[] = {
        {"NT 6.0 is 2000", 2, 6, 0, 6002, "Windows 2000"},
        {"NT 6.1 is XP", 2, 6, 1, 7601, "Windows XP"},
        {"NT 4.0", 2, 4, 0, 1381, "Windows NT"},
        {"9x minor 0", 1, 4, 0, 950, "Windows 95"},
        {"9x minor 10", 1, 4, 10, 1998, "Windows 98"},
        {"9x build 3000", 1, 4, 90, 3000, "Windows Me"},
        {"other family", 0, 6, 1, 0, ""},
    };
    // The expected names depend on the family number first, then on the version: in family 2,
    // major 4 is NT, while in family 1 the minor number or build 3000 decides. Another family
    // gives an empty name.
    for (const Caso &c : casi) {
        COpSysInfo::Record r;
        r.size = 156;
        r.platformId = c.id;
        r.majorVersion = c.major;
        r.minorVersion = c.minor;
        r.buildNumber = c.build;
        const COpSysInfo o(r);
        EXPECT_EQ(o.Platform(), c.platform) << c.nome;
    }
    COpSysInfo::Record r;
    r.platformId = 2;
    r.majorVersion = 5;
    r.minorVersion = 1;
    r.buildNumber = 0x10000 + 2600; // only the low 16 bits count
    // The text ends at the first null character, as in a C string, so what follows it must not
    // show up in CSDVersion().
    r.csdVersion = QString("Service Pack 3") + QChar(0) + "junk";
    // Bit 4 answers HasTS and bit 1 answers HasAS. The other bits stay clear, so HasDC must be
    // false.
    r.suiteMask = (1 << 4) | (1 << 1);
    r.productType = 1;
    const COpSysInfo o(r);
    EXPECT_EQ(o.Version(), "Windows XP v5.1, Build 2600");
    EXPECT_EQ(o.CSDVersion(), "Service Pack 3");
    EXPECT_TRUE(o.HasTS());
    EXPECT_TRUE(o.HasAS());
    EXPECT_FALSE(o.HasDC());
    EXPECT_EQ(o.ProductTypeName(), "NT Workstation");
    // The tests are cumulative: an XP record also answers yes to IsWinNT and IsWin2K.
    EXPECT_TRUE(o.IsWinNT() && o.IsWin2K() && o.IsWinXP() && !o.IsWin9x());

    // This machine: never the format of the Windows 95 help.
    EXPECT_NE(COpSysInfo().Platform(), "Windows 95");
}

TEST(AmbitoGlobali, InstallsAndRestores)
{
    StatoGlobale *prima = &Globali();
    {
        StatoGlobale mio;
        // Declared after mio, so it is destroyed first and the earlier state is back before mio
        // goes away.
        AmbitoGlobali a(mio);
        EXPECT_EQ(&Globali(), &mio);
    }
    EXPECT_EQ(&Globali(), prima);
}

TEST(ApriDatabase, MissingOrDamagedArchiveGivesItalianMessageAndLeavesFile)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    try {
        // Initialisation makes folders but no archive, so opening must fail here and must not
        // create an empty one.
        ApriDatabase(p.g);
        FAIL() << "no archive";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains("Impossibile trovare il file")) << e.message().toStdString();
    }
    const QByteArray junk("questo non è un archivio, solo testo");
    testsupport::writeFile(p.g.PercorsoArchivio(), junk);
    EXPECT_THROW(ApriDatabase(p.g), db::Error);
    // A byte for byte comparison: a failed opening must neither repair nor overwrite what it could
    // not read.
    EXPECT_EQ(testsupport::readFile(p.g.PercorsoArchivio()), junk);
    EXPECT_FALSE(p.g.dbArchivio.isOpen());

    StatoDiProva rete;
    // Network mode with no server stored. The failure is an Errore that names the missing setting,
    // not the db::Error expected above.
    rete.g.bRete = true;
    InizializzaVariabiliGlobali(rete.g);
    try {
        ApriDatabase(rete.g);
        FAIL() << "no server folder";
    } catch (const Errore &e) {
        EXPECT_TRUE(e.messaggio().contains("Server")) << e.messaggio().toStdString();
    }
}

TEST(ApriDatabase, KeyedArchiveWithTheInstallationPassword)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    // Taken before the archive exists, so that the file is created with the same key ApriDatabase
    // will use.
    const QString key = p.g.PasswordArchivio();
    ASSERT_EQ(key.size(), 12);
    {
        // The inner block closes this connection before ApriDatabase opens the same file.
        db::Database d = db::Database::open(p.g.PercorsoArchivio(), key, db::OpenMode::Create);
        d.exec("CREATE TABLE Dati (Numero LONG, Anno SMALLINT)");
    }
    ApriDatabase(p.g);
    EXPECT_TRUE(p.g.dbArchivio.isKeyed());
    // In local mode there is no separate work database, so TabellaLavoro gives a plain quoted name
    // without a prefix.
    EXPECT_FALSE(p.g.dbLavoro.isOpen());
    EXPECT_EQ(p.g.TabellaLavoro("Scal").sql(), "\"Scal\"");
    // Closed before the bytes are read, so the comparison below starts from a file no connection
    // is using.
    ChiudiDatabase(p.g);

    // A different installation key cannot read it, and the file is not touched.
    const QByteArray prima = testsupport::readFile(p.g.PercorsoArchivio());
    // The replacement has the same length as the real key, so the refusal depends on its content.
    // It also shows that ApriDatabase goes by the key now in the settings.
    p.g.Impostazioni()->setValue(kChiavePasswordArchivio, "ALTRACHIAVEX");
    EXPECT_THROW(ApriDatabase(p.g), db::Error);
    EXPECT_EQ(testsupport::readFile(p.g.PercorsoArchivio()), prima);
}

TEST(ImpostazioneRiservata, TheArchiveKeyAndThePasswordHashOnly)
{
    // The whole key decides: "Chiedi password/ProteggiConPassword" contains the word password
    // twice and is still not reserved.
    const struct
    {
        const char *chiave;
        bool riservata;
    } casi[] = {
        {"Installazione/PasswordArchivio", true},
        {"installazione/passwordarchivio", true}, // settings keys are compared without regard to case
        {"Preferenze/Password", true},
        {"Preferenze/Server", false},
        {"Utente/Nome", false},
        {"Chiedi password/ProteggiConPassword", false},
        {"", false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ImpostazioneRiservata(QString::fromUtf8(c.chiave)), c.riservata) << c.chiave;
}

TEST(ApriDatabase, NetworkModeOneTransactionCoversArchiveAndWorkDatabase)
{
    StatoDiProva p;
    const QString server = p.tmp.file("server");
    QDir().mkpath(server);
    p.g.Impostazioni()->setValue("Preferenze/Server", server);
    p.g.bRete = true;
    InizializzaVariabiliGlobali(p.g);
    const QString key = p.g.PasswordArchivio();
    // The temporary connection closes at the end of this statement, before ApriDatabase opens the
    // file.
    db::Database::open(p.g.PercorsoArchivio(), key, db::OpenMode::Create).exec("CREATE TABLE Dati (Numero LONG)");
    ApriDatabase(p.g);

    ASSERT_TRUE(p.g.dbLavoro.isOpen());
    EXPECT_TRUE(QFileInfo::exists(p.g.PercorsoDatabaseLavoro()));
    const NomeTabella scal = p.g.TabellaLavoro("Scal");
    // In network mode work tables carry the prefix lavoro, so SQL must be built from sql() and not
    // from the bare name.
    EXPECT_EQ(scal.sql(), "lavoro.\"Scal\"");
    p.g.DatabaseLavoro().exec("CREATE TABLE " + scal.sql() + " (Chiave TEXT(15))");
    EXPECT_TRUE(EsisteTabella(p.g.DatabaseLavoro(), scal));
    EXPECT_FALSE(EsisteTabella(p.g.dbArchivio, "Scal"));

    IniziaTransazione(p.g);
    p.g.dbArchivio.exec("INSERT INTO Dati (Numero) VALUES (1)");
    p.g.DatabaseLavoro().exec("INSERT INTO " + scal.sql() + " (Chiave) VALUES ('x')");
    // One call has to undo both inserts. If the work database had its own transaction, its row
    // would survive and the second count would be 1.
    AnnullaTransazione(p.g);
    EXPECT_EQ(ContaRecord(p.g.dbArchivio, "Dati"), 0);
    EXPECT_EQ(ContaRecord(p.g.DatabaseLavoro(), scal), 0);

    IniziaTransazione(p.g);
    p.g.dbArchivio.exec("INSERT INTO Dati (Numero) VALUES (1)");
    p.g.DatabaseLavoro().exec("INSERT INTO " + scal.sql() + " (Chiave) VALUES ('x')");
    ConfermaTransazione(p.g);
    // Closed so that the counts below come from new connections, and so from what is on disk.
    ChiudiDatabase(p.g);

    // Both files hold the committed rows.
    EXPECT_EQ(db::Database::open(p.g.PercorsoArchivio(), key).scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
    // Opened on its own, the work database uses the archive's key and its table needs no prefix.
    EXPECT_EQ(db::Database::open(p.g.PercorsoDatabaseLavoro(), key).scalar("SELECT COUNT(*) FROM Scal").toInt(), 1);
}

} // namespace
