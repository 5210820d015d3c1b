#include "ProvaMainWindow.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "main_window/Avvio.h"
#include "main_window/NormativaTassi.h"
#include "schema/Schema.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <gtest/gtest.h>

using namespace avvio;

namespace {

TEST(ErroreFatale, RecordHasFiveLinesWithAlignedLabels)
{
    // A failure on 3 March 2009 at 14:05 at the start screen's step.
    const QByteArray r = RecordErroreFatale(QDateTime(QDate(2009, 3, 3), QTime(14, 5, 30)), "Archivio mancante",
                                            EventoMain(), kPassoSchermataIniziale);
    EXPECT_EQ(r, QByteArray("Data:        03-03-2009 14:05\r\n"
                            "Descrizione: Archivio mancante\r\n"
                            "Evento:      Velsor.Funzioni.Main\r\n"
                            "Riga:        1640\r\n"
                            "\r\n"));
}

TEST(ErroreFatale, WarningNamesTheEditionsFiles)
{
    EXPECT_EQ(TestoErroreFatale(true),
              QStringLiteral("Si è verificato un errore.\rLa causa dell'errore è stata registrata nel file\r"
                             "\"Errore_Velsor_Usura.txt\" ed è stata salvata\runa copia del file delle impostazioni di "
                             "Velsor nel\rfile \"Impostazioni Velsor Vadez.conf\"\rIl programma ora verrà terminato"));
    EXPECT_TRUE(TestoErroreFatale(false).contains("\"Errore_Velsor_Interessi.txt\""));
    EXPECT_TRUE(TestoErroreFatale(false).contains("\"Impostazioni Velsor Interessi.conf\""));
    for (const bool usura : {false, true})
        EXPECT_FALSE(TestoErroreFatale(usura).contains(QStringLiteral("registro di"))) << "no registry on this system";
}

// Descriptions come with CR, LF or both between their lines: the log holds CR LF alone, every
// further line set under the first.
TEST(ErroreFatale, TheLogHasOneKindOfLineEnd)
{
    const QByteArray r = RecordErroreFatale(QDateTime(QDate(2009, 3, 3), QTime(14, 5)),
                                            "il file di salvataggio /b/Velsor.mdb\rcontiene 2 pratiche\nnon è la copia\r\nfine",
                                            EventoMain(), 960, "riga uno\nriga due");
    EXPECT_EQ(r, QStringLiteral("Data:        03-03-2009 14:05\r\n"
                                "Descrizione: il file di salvataggio /b/Velsor.mdb\r\n"
                                "             contiene 2 pratiche\r\n"
                                "             non è la copia\r\n"
                                "             fine\r\n"
                                "Dettaglio:   riga uno / riga due\r\n"
                                "Evento:      Velsor.Funzioni.Main\r\n"
                                "Riga:        960\r\n"
                                "\r\n")
                     .toUtf8());
    EXPECT_EQ(r.count('\r'), r.count('\n'));
    EXPECT_EQ(r.count('\n'), r.count("\r\n"));
}

TEST(ErroreFatale, TwoFailuresLeaveTwoRecordsInOrder)
{
    StatoDiProva p(true);
    ASSERT_TRUE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 3), QTime(14, 5)), "primo", EventoMain(), 960));
    ASSERT_TRUE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 4), QTime(9, 0)), "secondo", EventoMain(), 1640));
    const QString log = QString::fromLatin1(testsupport::readFile(p.g.PercorsoLogErrori()));
    EXPECT_TRUE(p.g.PercorsoLogErrori().endsWith("Errore_Velsor_Usura.txt"));
    EXPECT_EQ(log.count("Data:        "), 2);
    EXPECT_LT(log.indexOf("primo"), log.indexOf("secondo"));
    EXPECT_TRUE(log.endsWith("Riga:        1640\r\n\r\n"));
}

TEST(ErroreFatale, TheLogIsWrittenInUtf8)
{
    const QByteArray r = RecordErroreFatale(QDateTime(QDate(2009, 3, 3), QTime(14, 5)), QStringLiteral("L'archivio non è stato aperto"),
                                            EventoMain(), 960);
    EXPECT_TRUE(r.contains("Descrizione: L'archivio non \xC3\xA8 stato aperto\r\n"));
}

TEST(ErroreFatale, SettingsExportLeavesThePasswordOut)
{
    StatoDiProva p;
    {
        auto s = p.g.Impostazioni();
        s->setValue("Preferenze/Password", "$argon2id$segreto");
        s->setValue("Installazione/PasswordArchivio", "CHIAVEARCHIV");
        s->setValue("Preferenze/Rete", "0");
        s->setValue("Utente/Nome", "codificato");
    }
    ASSERT_TRUE(EsportaImpostazioni(p.g));
    const QString testo = QString::fromUtf8(testsupport::readFile(p.g.PercorsoEsportazioneImpostazioni()));
    EXPECT_TRUE(testo.contains("\n[Preferenze]\nRete=0\n"));
    EXPECT_TRUE(testo.contains("\n[Utente]\nNome=codificato\n"));
    EXPECT_FALSE(testo.contains("Password"));
    EXPECT_FALSE(testo.contains("segreto"));
    EXPECT_FALSE(testo.contains("CHIAVEARCHIV"));
}

// The copy is in the settings file's own form: the settings reader gives back every value as
// it was, whatever its characters.
TEST(ErroreFatale, SettingsExportReadsBackAsTheSettings)
{
    StatoDiProva p;
    const QList<std::pair<QString, QString>> valori{
        {"Preferenze/Rete", "0"},
        {"Utente/Società", "Studio Rossi, Bianchi & C."},
        {"Utente/Nome", "  due spazi; e \"virgolette\" = \\barra"},
        {"Cartelle/Dati", "/home/utente/Velsor Dati/città"},
        {"Aggiornamento/Indici", "@30-09-2026"},
        {"Nota", "prima riga\nseconda\triga"},
    };
    for (const auto &[chiave, valore] : valori)
        p.g.Impostazioni()->setValue(chiave, valore);
    ASSERT_TRUE(EsportaImpostazioni(p.g));
    const QString copia = p.g.PercorsoEsportazioneImpostazioni();
    EXPECT_TRUE(copia.endsWith("/Impostazioni Velsor Interessi.conf"));
    QSettings letta(copia, QSettings::IniFormat);
    ASSERT_EQ(letta.status(), QSettings::NoError);
    for (const auto &[chiave, valore] : valori)
        EXPECT_EQ(letta.value(chiave).toString(), valore) << chiave.toStdString();
    EXPECT_EQ(letta.allKeys().size(), valori.size());
}

TEST(ErroreFatale, WarningShowsTheCauseAndOnlyWhatWasWritten)
{
    const EsitoScrittura ok;
    const EsitoScrittura pieno{false, QStringLiteral("spazio su disco esaurito")};
    const QString entrambi = TestoErroreFatale(false, QStringLiteral("Archivio mancante"), ok, ok);
    // The folder that holds the two files, where the program tells it.
    EXPECT_TRUE(TestoErroreFatale(false, QStringLiteral("Archivio mancante"), ok, ok,
                                  QStringLiteral("/home/rossi/.local/share/Velsor"))
                    .endsWith(QStringLiteral("Velsor Interessi.conf\"\rCartella dei file: "
                                             "\"/home/rossi/.local/share/Velsor\"\rIl programma ora verrà terminato")));

    EXPECT_TRUE(entrambi.startsWith(QStringLiteral("Si è verificato un errore.\rArchivio mancante\rLa causa dell'errore è stata registrata")));
    EXPECT_TRUE(entrambi.endsWith(QStringLiteral("Velsor Interessi.conf\"\rIl programma ora verrà terminato")));

    const QString senzaLog = TestoErroreFatale(true, QStringLiteral("Archivio mancante"), pieno, ok);
    EXPECT_FALSE(senzaLog.contains(QStringLiteral("è stata registrata")));
    EXPECT_TRUE(senzaLog.contains(QStringLiteral("Non è stato possibile registrare la causa dell'errore nel file\r"
                                                 "\"Errore_Velsor_Usura.txt\" (spazio su disco esaurito).")));
    EXPECT_TRUE(senzaLog.contains(QStringLiteral("È stata salvata una copia")));

    const QString nessuno = TestoErroreFatale(true, QStringLiteral("Archivio mancante"), pieno, pieno);
    EXPECT_TRUE(TestoErroreFatale(true, QStringLiteral("Archivio mancante"), pieno, pieno, QStringLiteral("/dati"))
                    .contains(QStringLiteral("\rCartella dei file: \"/dati\"\r")));
    EXPECT_FALSE(nessuno.contains(QStringLiteral("è stata registrata")));
    EXPECT_FALSE(nessuno.contains(QStringLiteral("È stata salvata")));
    EXPECT_TRUE(nessuno.contains(QStringLiteral("Non è stato possibile salvare una copia")));
    EXPECT_TRUE(nessuno.contains(QStringLiteral("Archivio mancante")));
}

TEST(ErroreFatale, AFullDiskIsToldAndLeavesBothFilesAsTheyWere)
{
    StatoDiProva p(true);
    ASSERT_TRUE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 3), QTime(14, 5)), "primo", EventoMain(), 960));
    p.g.Impostazioni()->setValue("Preferenze/Rete", "0");
    ASSERT_TRUE(EsportaImpostazioni(p.g));
    const QByteArray log = testsupport::readFile(p.g.PercorsoLogErrori());
    const QByteArray esportato = testsupport::readFile(p.g.PercorsoEsportazioneImpostazioni());
    EXPECT_EQ(testsupport::permissionBits(p.g.PercorsoLogErrori()), 0600);
    EXPECT_EQ(testsupport::permissionBits(p.g.PercorsoEsportazioneImpostazioni()), 0600);
    p.g.Impostazioni()->setValue("Preferenze/Nota", QString(4000, u'x'));
    {
        testsupport::FileSizeLimit disco(log.size() + 10);
        QString motivo;
        EXPECT_FALSE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 4), QTime(9, 0)), "secondo", EventoMain(),
                                              1640, &motivo));
        EXPECT_EQ(motivo, QStringLiteral("file troppo grande"));
        EXPECT_FALSE(EsportaImpostazioni(p.g, &motivo));
        EXPECT_EQ(motivo, QStringLiteral("file troppo grande"));
    }
    EXPECT_EQ(testsupport::readFile(p.g.PercorsoLogErrori()), log);
    EXPECT_EQ(testsupport::readFile(p.g.PercorsoEsportazioneImpostazioni()), esportato);
}

// The first record, on a disk with no room: no log file is left behind, empty or not.
TEST(ErroreFatale, AFullDiskLeavesNoEmptyLogBehind)
{
    StatoDiProva p(true);
    ASSERT_FALSE(QFileInfo::exists(p.g.PercorsoLogErrori()));
    {
        testsupport::FileSizeLimit disco(0);
        QString motivo;
        EXPECT_FALSE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 4), QTime(9, 0)), "primo", EventoMain(), 1640,
                                              &motivo));
        EXPECT_EQ(motivo, QStringLiteral("file troppo grande"));
    }
    EXPECT_FALSE(QFileInfo::exists(p.g.PercorsoLogErrori()));
    EXPECT_TRUE(ScriviRecordErroreFatale(p.g, QDateTime(QDate(2009, 3, 4), QTime(9, 0)), "primo", EventoMain(), 1640));
}

TEST(ErroreFatale, SettingsExportNamesTheSettingsFile)
{
    StatoDiProva p;
    p.g.Impostazioni()->setValue("Preferenze/Rete", "0");
    ASSERT_TRUE(EsportaImpostazioni(p.g));
    const QString testo = QString::fromUtf8(testsupport::readFile(p.g.PercorsoEsportazioneImpostazioni()));
    EXPECT_TRUE(testo.startsWith(QStringLiteral("; ") + p.g.Impostazioni()->fileName() + "\n"));
    EXPECT_FALSE(testo.contains(QStringLiteral("HKEY_")));
    // The temporary folder's random name may hold any letters: only the program's own words count.
    QString senzaCartella = testo;
    senzaCartella.remove(p.tmp.path());
    EXPECT_FALSE(senzaCartella.contains(QStringLiteral("VB")));
}

TEST(BloccoIstanza, SecondCopyOfTheSameEditionIsRefused)
{
    testsupport::TempFolder tmp;
    BloccoIstanza primo(tmp.path(), "usura");
    ASSERT_TRUE(primo.Acquisisci());
    BloccoIstanza secondo(tmp.path(), "usura");
    EXPECT_FALSE(secondo.Acquisisci());
    BloccoIstanza altraEdizione(tmp.path(), "interessi");
    EXPECT_TRUE(altraEdizione.Acquisisci());
}

TEST(BloccoIstanza, ALockLeftBehindDoesNotLockTheUserOut)
{
    struct Caso
    {
        const char *nome;
        QByteArray contenuto;
    };
    const QByteArray qui = QSysInfo::machineHostName().toUtf8();
    const Caso casi[] = {
        {"empty: killed while writing it", QByteArray("")},
        {"unreadable", QByteArray("\x01\x02 non è un blocco")},
        {"its process is gone", QByteArray("999999\nvelsor\n") + qui + "\n"},
        {"written on another machine", QByteArray("1\nvelsor\naltra-macchina.invalid\n")},
    };
    for (const Caso &c : casi) {
        testsupport::TempFolder tmp;
        testsupport::writeFile(tmp.file("velsor-interessi.lock"), c.contenuto);
        BloccoIstanza b(tmp.path(), "interessi");
        EXPECT_TRUE(b.Acquisisci()) << c.nome;
        BloccoIstanza secondo(tmp.path(), "interessi");
        EXPECT_FALSE(secondo.Acquisisci()) << c.nome << ": the lock taken over holds";
    }
}

TEST(BloccoIstanza, ALockThatCannotBeWrittenIsThatErrorNotASecondCopy)
{
    {
        // A folder where the lock file goes: its reason, not "another copy is running".
        testsupport::TempFolder tmp;
        ASSERT_TRUE(QDir().mkpath(tmp.file("velsor-interessi.lock")));
        BloccoIstanza b(tmp.path(), "interessi");
        try {
            b.Acquisisci();
            ADD_FAILURE() << "taken as a second copy";
        } catch (const Errore &e) {
            EXPECT_EQ(e.messaggio(), "Impossibile scrivere il file di blocco \"" + tmp.file("velsor-interessi.lock")
                                         + "\" nella cartella dei dati: al suo posto c'è una cartella con lo stesso "
                                           "nome, da spostare o rinominare");
        }
        EXPECT_TRUE(QFileInfo(tmp.file("velsor-interessi.lock")).isDir());
    }
    testsupport::TempFolder tmp;
    {
        // A full data folder: the lock file cannot be written.
        testsupport::FileSizeLimit pieno(0);
        BloccoIstanza b(tmp.path(), "interessi");
        try {
            b.Acquisisci();
            ADD_FAILURE() << "no error";
        } catch (const Errore &e) {
            EXPECT_TRUE(e.messaggio().startsWith("Impossibile scrivere il file di blocco")) << e.messaggio().toStdString();
            EXPECT_TRUE(e.messaggio().endsWith(": file troppo grande")) << e.messaggio().toStdString();
        }
    }
    // A data folder that cannot be made.
    testsupport::writeFile(tmp.file("file"), "x");
    BloccoIstanza b(tmp.file("file/dati"), "interessi");
    try {
        b.Acquisisci();
        ADD_FAILURE() << "no error";
    } catch (const Errore &e) {
        EXPECT_TRUE(e.messaggio().startsWith("Impossibile creare la cartella dei dati")) << e.messaggio().toStdString();
    }
}

TEST(RigaComando, CudMatchesOnlyTheWholeWordInAnyCase)
{
    struct Caso { const char *nome; QStringList argomenti; bool cud; };
    const Caso casi[] = {
        {"no words", {}, false},
        {"upper case", {"/CUD"}, true},
        {"lower case", {"/cud"}, true},
        {"longer word", {"/CUDX"}, false},
        {"among others", {"-x", "/Cud"}, true},
        {"blanks inside a word split it", {"a /cud"}, true},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(RichiestoCud(ParametriRigaComando(c.argomenti)), c.cud) << c.nome;
    EXPECT_EQ(ParametriRigaComando({"a  b"}), (QStringList{"A", "", "B"}));
}

TEST(DataLimite, OneCalendarYearAfterTheStart)
{
    EXPECT_EQ(DataLimite(QDate(2008, 2, 29)), QDate(2009, 2, 28));
    EXPECT_EQ(DataLimite(QDate(2009, 3, 15)), QDate(2010, 3, 15));
}

TEST(StatoIndici, OutOfDateBeforeTheLastDayOfTheMonthMinusSixtyDays)
{
    // Any day of October 2009: last day 31-10-2009, limit 01-09-2009.
    struct Caso { const char *nome; QString data; bool daAggiornare; };
    const Caso casi[] = {
        {"day before the limit", "31-08-2009", true},
        {"the limit itself", "01-09-2009", false},
        {"nothing stored: no date is not up to date", "??-??-????", true},
        {"later date", "15-10-2009", false},
    };
    for (const QDate oggi : {QDate(2009, 10, 1), QDate(2009, 10, 31)})
        for (const Caso &c : casi) {
            const RigaAggiornamento r = StatoIndici(c.data, oggi);
            EXPECT_EQ(r.bDaAggiornare, c.daAggiornare) << c.nome;
            EXPECT_EQ(r.testo, "Gli indici e i tassi sono aggiornati alla data del " + c.data +
                                   (c.daAggiornare ? " -- AGGIORNARE GLI INDICI --" : ""))
                << c.nome;
        }
}

TEST(Risoluzione, ParsedAsWidthXHeight)
{
    struct Caso { const char *nome; QString testo; QSize atteso; };
    const Caso casi[] = {
        {"default", "1024x768", {1024, 768}},
        {"third part ignored", "1280x1024x2", {1280, 1024}},
        {"no x gives both", "800", {800, 800}},
        {"empty width", "x768", {0, 768}},
        {"empty text", "", {0, 0}},
        {"not numbers rescale nothing", "abcxdef", {0, 0}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(LeggiRisoluzione(c.testo), c.atteso) << c.nome;
    EXPECT_EQ(TestoRisoluzione({1280, 1024}), "1280x1024");
}

TEST(Immagini, HeaderAndBackgroundByDesktopWidth)
{
    EXPECT_EQ(NomeFileIntestazione(1280, true), "Intestazione1280Verde.jpg");
    EXPECT_EQ(NomeFileIntestazione(1440, true), "Intestazione1024Verde.jpg");
    EXPECT_EQ(NomeFileIntestazione(800, false), "Intestazione800Blu.jpg");
    EXPECT_EQ(NomeFileSfondo(1024, true), "Sfondo1024Verde.jpg");
    EXPECT_EQ(NomeFileSfondo(1400, false), "Sfondo1400Blu.jpg");
    EXPECT_EQ(NomeFileSfondo(1366, false), "");
    // Any desktop gets the nearest picture, which the main window scales to cover it.
    EXPECT_EQ(NomeFileSfondoPerDesktop(1366, false), "Sfondo1400Blu.jpg");
    EXPECT_EQ(NomeFileSfondoPerDesktop(1920, true), "Sfondo1400Verde.jpg");
    EXPECT_EQ(NomeFileSfondoPerDesktop(640, true), "Sfondo800Verde.jpg");
    EXPECT_EQ(NomeFileSfondoPerDesktop(1024, false), "Sfondo1024Blu.jpg");
}

TEST(NormativaTassi, FourteenNotesAndTheEmptyLastSlot)
{
    const QStringList n = NormativaTassi();
    ASSERT_EQ(n.size(), 15);
    EXPECT_TRUE(n[0].startsWith("Tasso Legale\r\nart. 1284 cod. civ.\r\n"));
    EXPECT_EQ(n[8], "");
    EXPECT_TRUE(n[9].endsWith("maggiorato ?????"));
    EXPECT_EQ(n[3].count("\r\n"), 1);
    EXPECT_EQ(n[9].count("\r\n"), 21);
    EXPECT_EQ(n[14], "");
    // The late-payment note states both laws.
    EXPECT_TRUE(n[7].endsWith("aumentato di 7 punti (ovvero di 9 punti per i crediti relativi a prodotti alimentari "
                              "deperibili) per le transazioni concluse fino al 31-12-2012, e aumentato di 8 punti "
                              "(ovvero di 10 punti per i crediti relativi a prodotti alimentari deperibili) per le "
                              "transazioni concluse dal 01-01-2013 (D.Lgs. 9 novembre 2012, n. 192)."));
}

// ---- the whole sequence ----------------------------------------------------------------------

OpzioniSequenza opzioniDiProva()
{
    OpzioniSequenza o;
    // Today: the shipped reference data reach up to the present.
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1280, 1024);
    return o;
}

TEST(SequenzaAvvio, FreshStartCreatesTheArchiveWithItsReferenceData)
{
    StatoDiProva p;
    const EsitoSequenza e = EseguiSequenzaAvvio(p.g, opzioniDiProva());
    EXPECT_TRUE(e.bArchivioCreato);
    EXPECT_FALSE(e.bTerminaPerCud);
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaDati + "/VelsorRiv.mdb"));
    EXPECT_EQ(p.g.datDataLimite, QDate::currentDate().addYears(1));
    EXPECT_EQ(p.g.strSimboloEuro, "€");
    EXPECT_TRUE(p.g.bMemorizzaFinestre);
    EXPECT_EQ(p.g.sngLarghezzaSchermo, 1280.f);
    EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "Risoluzione", "").toString(), "1280x1024");
    EXPECT_GT(ContaRecord(p.g.dbArchivio, QStringLiteral("Tas_Lega")), 0);
    // The new archive came with its reference data: the line states the last month its FOI
    // index covers, as the shipped data hold it.
    const std::optional<QDate> copertura = refdata::UltimaDataIndici(p.g.dbArchivio);
    ASSERT_TRUE(copertura);
    EXPECT_EQ(copertura->day(), copertura->daysInMonth());
    EXPECT_GE(*copertura, QDate(2026, 9, 30));
    EXPECT_EQ(e.riga.testo, "Gli indici e i tassi sono aggiornati alla data del " + copertura->toString("dd-MM-yyyy") +
                                (e.riga.bDaAggiornare ? " -- AGGIORNARE GLI INDICI --" : ""));
    EXPECT_EQ(p.g.Impostazioni()->value("Aggiornamento/Indici").toString(), copertura->toString("dd-MM-yyyy"));
    for (const char *c : {"Backup", "Internet", "Prospetti/Salvati", "Prospetti/Esportati"})
        EXPECT_TRUE(QFileInfo(p.g.strCartellaProgramma + "/" + c).isDir()) << c;

    // The second start opens what the first made and changes nothing more.
    p.g.dbArchivio.close();
    const EsitoSequenza e2 = EseguiSequenzaAvvio(p.g, opzioniDiProva());
    EXPECT_FALSE(e2.bArchivioCreato);
}

// An archive damaged inside (a page changed) or cut short is refused at the start with the file
// named and the way back through a copy, in Italian alone, and not a byte of it changes; the
// engine's own words go to the error log.
TEST(SequenzaAvvio, ADamagedArchiveIsRefusedAndLeftAsItIs)
{
    const std::pair<const char *, std::function<void(QByteArray &)>> danni[] = {
        {"a page changed", [](QByteArray &c) { c[c.size() / 2] = char(c[c.size() / 2] ^ 0x55); }},
        {"cut short", [](QByteArray &c) { c.truncate(c.size() / 2); }},
        {"cut short past its first pages", [](QByteArray &c) { c.truncate(8 * 1024); }},
    };
    for (const auto &[nome, danneggia] : danni) {
        SCOPED_TRACE(nome);
        StatoDiProva p;
        EseguiSequenzaAvvio(p.g, opzioniDiProva());
        const QString file = p.g.dbArchivio.path();
        p.g.dbArchivio.close();
        QByteArray contenuto = testsupport::readFile(file);
        danneggia(contenuto);
        testsupport::writeFile(file, contenuto);
        try {
            EseguiSequenzaAvvio(p.g, opzioniDiProva());
            ADD_FAILURE() << "accepted";
        } catch (const ErroreAvvio &e) {
            QString d = e.descrizione();
            EXPECT_TRUE(d.startsWith("L'archivio delle pratiche \"" + file + "\" è danneggiato e non è stato modificato.\n"))
                << d.toStdString();
            EXPECT_TRUE(d.contains("\"Ripristina l'archivio delle pratiche...\" del menu File")) << d.toStdString();
            d.remove(file);
            for (const char *inglese : {"***", "Page", "page", "btree", "malformed", "database", "password"})
                EXPECT_FALSE(d.contains(QLatin1String(inglese))) << inglese << ": " << d.toStdString();
            EXPECT_FALSE(e.dettaglio().isEmpty()) << "the engine's words are kept for the log";
        }
        EXPECT_FALSE(p.g.dbArchivio.isOpen());
        EXPECT_EQ(testsupport::readFile(file), contenuto);
    }
}

// The engine's detail of a failure is a line of the log record, after the Italian description.
TEST(ErroreFatale, TheEnginesDetailGoesToTheLog)
{
    const QByteArray r = RecordErroreFatale(QDateTime(QDate(2009, 3, 3), QTime(14, 5)), QStringLiteral("L'archivio è danneggiato"),
                                            EventoMain(), 1640, QStringLiteral("*** in database main ***\nPage 16676: btreeInitPage() returns error code 11"));
    EXPECT_EQ(r, QByteArray("Data:        03-03-2009 14:05\r\n"
                            "Descrizione: L'archivio \xC3\xA8 danneggiato\r\n"
                            "Dettaglio:   *** in database main *** / Page 16676: btreeInitPage() returns error code 11\r\n"
                            "Evento:      Velsor.Funzioni.Main\r\n"
                            "Riga:        1640\r\n"
                            "\r\n"));
}

// The other subsystems' start-up work (a copy cut short settled) runs on the open archive.
TEST(SequenzaAvvio, RegisteredWorkRunsOnTheOpenArchive)
{
    static int volte = 0;
    static bool aperto = false;
    RegistraLavoroAllAvvio([](StatoGlobale &g) {
        ++volte;
        aperto = g.dbArchivio.isOpen() && g.dbArchivio.hasTable(QStringLiteral("Dati"));
    });
    RegistraLavoroAllAvvio([](StatoGlobale &) { throw Errore(QStringLiteral("non fatale")); });
    StatoDiProva p;
    EXPECT_NO_THROW(EseguiSequenzaAvvio(p.g, opzioniDiProva()));
    EXPECT_EQ(volte, 1);
    EXPECT_TRUE(aperto);
}

TEST(SequenzaAvvio, OlderArchiveIsBroughtUpToDate)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    {
        db::Database a = schema::CreaArchivio(p.g.PercorsoArchivio(), p.g.PasswordArchivio(), false,
                                              QDate::currentDate().addYears(1));
        a.exec("DELETE FROM Preferenze");
        a.close();
    }
    p.g.Impostazioni()->setValue("Aggiornamento/Indici", "31-08-2009");
    const EsitoSequenza e = EseguiSequenzaAvvio(p.g, opzioniDiProva());
    EXPECT_FALSE(e.bArchivioCreato);
    EXPECT_EQ(ContaRecord(p.g.dbArchivio, QStringLiteral("Preferenze")), 1);
    EXPECT_TRUE(e.riga.bDaAggiornare);

    PreparaPreferenzeMainWindow(p.g.dbArchivio);
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "AvvisoAggiornamentoOnLine", false).toBool());
}

// An incomplete case the start removes is named to the user and in the error log; a complete
// one stays.
TEST(SequenzaAvvio, TheIncompleteCasesRemovedAreNamedAndLogged)
{
    StatoDiProva p;
    InizializzaVariabiliGlobali(p.g);
    {
        db::Database a = schema::CreaArchivio(p.g.PercorsoArchivio(), p.g.PasswordArchivio(), false,
                                              QDate::currentDate().addYears(1));
        a.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Euro, CapitaleE, PrecettoE) "
               "VALUES (2026, 4, 1, '000000420260001', 'Rossi Mario', -1, 10000, 0), "
               "(2026, 5, 1, '000000520260001', 'Bianchi Anna', -1, 10000, 10000)");
        a.close();
    }
    const EsitoSequenza e = EseguiSequenzaAvvio(p.g, opzioniDiProva());
    EXPECT_EQ(e.strAvvisoEpurazione,
              "All'avvio è stata eliminata dall'archivio una pratica il cui inserimento non era stato completato "
              "(importo del capitale o importo lordo mancante):\n- pratica n. 4/2026 (creditore Rossi Mario)");
    EXPECT_EQ(ContaRecord(p.g.dbArchivio, QStringLiteral("Dati")), 1);
    const QString log = QString::fromLatin1(testsupport::readFile(p.g.PercorsoLogErrori()));
    EXPECT_TRUE(log.contains("Descrizione: Pratica incompleta eliminata all'avvio: n. 4/2026 (creditore Rossi Mario)\r\n"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("5/2026"));

    // Nothing removed, nothing said.
    p.g.dbArchivio.close();
    EXPECT_TRUE(EseguiSequenzaAvvio(p.g, opzioniDiProva()).strAvvisoEpurazione.isEmpty());
}

TEST(SequenzaAvvio, CudShowsTheUserDialogAndTouchesNothing)
{
    StatoDiProva p;
    OpzioniSequenza o = opzioniDiProva();
    o.argomenti = {"/cud"};
    int mostrato = 0;
    o.mostraDatiUtente = [&] { ++mostrato; };
    const EsitoSequenza e = EseguiSequenzaAvvio(p.g, o);
    EXPECT_TRUE(e.bTerminaPerCud);
    EXPECT_EQ(mostrato, 1);
    EXPECT_FALSE(p.g.dbArchivio.isOpen());
    EXPECT_FALSE(QFileInfo::exists(p.g.strCartellaProgramma));
}

TEST(SequenzaAvvio, NetworkModeWithoutServerIsRefusedClearly)
{
    StatoDiProva p;
    p.g.bRete = true;
    p.g.Impostazioni()->setValue("Preferenze/Server", "");
    try {
        EseguiSequenzaAvvio(p.g, opzioniDiProva());
        FAIL() << "no error";
    } catch (const ErroreAvvio &e) {
        EXPECT_EQ(e.passo(), kPassoSchermataIniziale);
        EXPECT_TRUE(e.descrizione().contains("Preferenze/\"Server\"")) << e.descrizione().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists("/VelsorRiv.mdb"));
}

// Network mode: the shared archive on the server, the work ledger in a local work database that
// one transaction covers together with the archive.
TEST(SequenzaAvvio, NetworkModeAttachesAWorkDatabaseWithItsLedgerTable)
{
    StatoDiProva p;
    const QString server = p.tmp.file("server");
    {
        StatoDiProva locale;
        locale.g.strCartellaProgramma = server;
        EseguiSequenzaAvvio(locale.g, opzioniDiProva());
    }
    p.g.bRete = true;
    p.g.Impostazioni()->setValue("Preferenze/Server", server);
    EseguiSequenzaAvvio(p.g, opzioniDiProva());
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    EXPECT_TRUE(QFileInfo::exists(p.g.strCartellaProgramma + "/Scal.mdb"));
    EXPECT_TRUE(p.g.dbArchivio.hasTable("Scal", p.g.strSchemaLavoro));
    EXPECT_EQ(ContaRecord(p.g.dbArchivio, QStringLiteral("Tas_Lega")) > 0, true);
}

TEST(SequenzaAvvio, ResolutionChangeNeedsBothSidesToDiffer)
{
    StatoDiProva p;
    EseguiSequenzaAvvio(p.g, opzioniDiProva());
    EXPECT_FALSE(CambioRisoluzione(p.g, {1280, 800}));
    EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "Risoluzione", "").toString(), "1280x1024");
    EXPECT_TRUE(CambioRisoluzione(p.g, {1024, 768}));
    EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "Risoluzione", "").toString(), "1024x768");
    EXPECT_EQ(p.g.sngAltezzaSchermo, 768.f);
}

// Expected placements: 6000 x 4000 twips at 1500, 900 recorded on 1024 x 768, brought to
// 1280 x 1024 by the ratio of each side (6000 * 1280 / 1024 = 7500, 4000 * 1024 / 768 = 5333.3).
TEST(SequenzaAvvio, DesktopBookkeepingRescalesFromTheRecordedResolution)
{
    struct Caso { const char *nome; const char *risoluzione; double w, h, left, top; };
    const Caso casi[] = {
        {"both sides grew", "1024x768", 7500, 5333, 1875, 1200},
        {"same desktop: only rounded", "1280x1024", 6000, 4000, 1500, 900},
        {"a zero width rescales nothing", "0x768", 6000, 4000, 1500, 900},
        {"not numbers rescale nothing", "largox768", 6000, 4000, 1500, 900},
    };
    for (const Caso &c : casi) {
        StatoDiProva p;
        EseguiSequenzaAvvio(p.g, opzioniDiProva());
        PosizioneFinestra pos;
        pos.Width = 6000;
        pos.Height = 4000;
        pos.Left = 1500;
        pos.Top = 900;
        ASSERT_TRUE(SalvaPosizioneFinestra(p.g.strCartellaProgramma, "About", pos));
        ScriviPreferenza(p.g.dbArchivio, "Risoluzione", QString::fromLatin1(c.risoluzione));
        RegistraDimensioniDesktop(p.g, QSize(1280, 1024));
        const auto leggi = [&](const char *k) { return LeggiPosizioneFinestra(p.g.strCartellaProgramma, "About", k); };
        EXPECT_EQ(leggi("Width"), c.w) << c.nome;
        EXPECT_EQ(leggi("Height"), c.h) << c.nome;
        EXPECT_EQ(leggi("Left"), c.left) << c.nome;
        EXPECT_EQ(leggi("Top"), c.top) << c.nome;
        // Whatever was recorded, the current desktop is recorded afterwards.
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "Risoluzione", "").toString(), "1280x1024") << c.nome;
        EXPECT_EQ(p.g.sngLarghezzaSchermo, 1280.f) << c.nome;
        EXPECT_EQ(p.g.sngAltezzaSchermo, 1024.f) << c.nome;
    }
}

// A new archive made over the placements of an earlier one (what the damaged-archive message
// asks for) records no desktop they were taken on: they stay as they are, start after start,
// and a rescale never gives a window larger than the new desktop.
TEST(SequenzaAvvio, PlacementsNeverGrowPastTheDesktop)
{
    StatoDiProva p;
    OpzioniSequenza o = opzioniDiProva();
    o.desktop = QSize(1600, 1000);
    PosizioneFinestra pos;
    pos.Width = 21600; // 1440 x 830 pixels, taken on this 1600 x 1000 desktop
    pos.Height = 12450;
    pos.Left = 1200;
    pos.Top = 900;
    ASSERT_TRUE(SalvaPosizioneFinestra(p.g.strCartellaProgramma, "About", pos));
    const auto leggi = [&](const char *k) { return LeggiPosizioneFinestra(p.g.strCartellaProgramma, "About", k); };
    for (int avvio = 1; avvio <= 2; ++avvio) {
        const EsitoSequenza e = EseguiSequenzaAvvio(p.g, o);
        EXPECT_EQ(e.bArchivioCreato, avvio == 1);
        EXPECT_EQ(leggi("Width"), 21600.f) << "start " << avvio;
        EXPECT_EQ(leggi("Height"), 12450.f) << "start " << avvio;
        EXPECT_EQ(leggi("Left"), 1200.f) << "start " << avvio;
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "Risoluzione", "").toString(), "1600x1000");
        p.g.dbArchivio.close();
    }

    // Recorded on 1024 x 768 and now on 1600 x 1000: 21600 * 1600 / 1024 = 33750 twips, more than
    // the 24000 of the desktop; 12450 * 1000 / 768 = 16211, more than its 15000.
    EseguiSequenzaAvvio(p.g, o);
    ScriviPreferenza(p.g.dbArchivio, "Risoluzione", QStringLiteral("1024x768"));
    RegistraDimensioniDesktop(p.g, QSize(1600, 1000));
    EXPECT_EQ(leggi("Width"), 24000.f);
    EXPECT_EQ(leggi("Height"), 15000.f);
    EXPECT_EQ(leggi("Left"), 1875.f);
}

TEST(SequenzaAvvio, SharedArchiveMissingOnTheServerIsFatalAndNotMade)
{
    StatoDiProva p;
    const QString server = p.tmp.file("server");
    ASSERT_TRUE(QDir().mkpath(server));
    p.g.bRete = true;
    p.g.Impostazioni()->setValue("Preferenze/Server", server);
    try {
        EseguiSequenzaAvvio(p.g, opzioniDiProva());
        FAIL() << "no error";
    } catch (const ErroreAvvio &e) {
        EXPECT_EQ(e.passo(), kPassoSchermataIniziale);
        EXPECT_FALSE(e.descrizione().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(server + "/VelsorRiv.mdb"));
}

} // namespace
