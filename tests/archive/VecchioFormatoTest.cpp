/*
 * Tests the restore of a copy in the older layout, from reading the media to merging into a
 * current archive. CreaCopiaVecchia writes the old database that most tests start from, and
 * Supporti plays the removable drive, with a folder whose content is swapped. RaccogliCopiaVecchia
 * talks to the user through callbacks, so the tests answer its questions in code and log the texts
 * in domande, warnings with a leading "!". Its result, a working file and a date, is what
 * UnisciCopiaVecchia then merges; the first test skips the media and calls RipristinaCopia
 * directly.
 */
#include "archive/CopiaSalvata.h"
#include "archive/Fixture.h"
#include "archive/Ripristino.h"
#include "archive/VecchioFormato.h"
#include "archive_lists/EliminazionePratiche.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace archive;

namespace {

// A copy in the older layout: no UltimaModifica, no TassoDebitore, numeric rate codes only,
// Yes/No TassoFisso, no later Yes/No columns; brackets in TassiDebitori; ScalTot without the
// debtor columns.
void CreaCopiaVecchia(const QString &path)
{
    const db::Database d = db::Database::open(path, {}, db::OpenMode::Create);
    // Keys are seven digits of number, four of year and four of progressive: case 1 of 1998,
    // progressive 1, is 0000001 1998 0001 without the spaces. The two cases take opposite values
    // (TassoFisso -1 and 0, rate codes 0 and 12, debtor codes 255 and 3), so one restore covers
    // both sides of each conversion.
    d.execScript(
        "CREATE TABLE Dati (Anno SMALLINT, Numero LONG, ProgressivoPratica SMALLINT, Chiave TEXT(15), Creditore TEXT(50), "
        "Debitore TEXT(50), Causale TEXT(100), Euro YESNO, Capitale SINGLE, CapitaleE SINGLE, Precetto SINGLE, "
        "PrecettoE SINGLE, DataInizio DATETIME, DataFine DATETIME, TassoDaUtilizzare BYTE, TassoFisso YESNO, "
        "TassoDaUtilizzare_Deb BYTE, TassoFisso_Deb YESNO, Annotazioni MEMO);"
        "CREATE TABLE ScalTot (Tasso SINGLE, TassoSoglia SINGLE, Data DATETIME, Anticipo DOUBLE, AnticipoE DOUBLE, "
        "Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO, ValutaOriginaria TEXT(1));"
        "CREATE TABLE TassiDebitori (Chiave TEXT(15), ScopertoDa_0 CURRENCY, ScopertoFinoA_0 CURRENCY, "
        "TassoDebitore_0 CURRENCY, ScopertoDa_1 CURRENCY, ScopertoFinoA_1 CURRENCY, TassoDebitore_1 CURRENCY, "
        "ScopertoDa_2 CURRENCY, ScopertoFinoA_2 CURRENCY, TassoDebitore_2 CURRENCY);"
        "CREATE TABLE RaccoltaInformazioni (Chiave TEXT(15), Pannello SMALLINT, Valore TEXT(255));"
        "CREATE TABLE Preferenze (SimboloEuro TEXT(10), AllineaPulsantiInAlto YESNO, MostraPulsantiAiuto YESNO);"
        "INSERT INTO Preferenze VALUES ('E', 0, 0);"
        "INSERT INTO Dati VALUES (1998, 1, 1, '000000119980001', 'Verdi', 'Neri', 'Fattura', 0, 1000000, 0, 0, 0, "
        "'1998-01-01', '2001-12-31', 0, -1, 255, 0, NULL);"
        "INSERT INTO Dati VALUES (1998, 2, 1, '000000219980001', 'Gialli', 'Neri', 'Fattura', 0, 500000, 0, 0, 0, "
        "'1999-01-01', '2000-12-31', 12, 0, 3, -1, 'nota');"
        "INSERT INTO ScalTot VALUES (5.5, 0, '1998-02-01', 100000, 0, '000000119980001', 'Acconto', 0, 'L');"
        // Three brackets, the last one empty; the second case has one.
        "INSERT INTO TassiDebitori VALUES ('000000119980001', 0, 5000, 12, 5000, 10000, 14, 0, 0, 0);"
        "INSERT INTO TassiDebitori VALUES ('000000219980001', 0, 1000, 8, 0, 0, 0, 0, 0, 0);");
}

} // namespace

// Older-layout defaults and legacy brackets, as one table of expectations.
TEST(VecchioFormato, OlderLayoutTakesTheCurrentMeaning)
{
    testsupport::TempFolder t;
    CreaCopiaVecchia(t.file("vecchia.mdb"));
    const db::Database live = prova::NuovoArchivio(t.file("live.mdb"));
    const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(t.file("vecchia.mdb"), prova::kChiave);
    ControllaCopia(*copia, {false, "1.2.2"});
    RichiestaRipristino r;
    r.dataCopia = QDateTime(QDate(2002, 3, 4), QTime(10, 0));
    // A fixed present moment makes UltimaModifica predictable. It lies far from dataCopia, so a
    // restore that stamped rows with the date of the copy would fail the table below.
    r.adesso = QDateTime(QDate(2024, 7, 1), QTime(12, 30, 15));
    ASSERT_TRUE(RipristinaCopia(live, *copia, r).eseguito);

    // The expected value is a QVariant so that one table can hold numbers, texts, flags and dates.
    struct Atteso { int numero; const char *colonna; QVariant valore; };
    const Atteso attesi[] = {
        {1, "TassoDebitore", 1},                       // no debtor rate, not 0
        {1, "TassoFisso", 1},                          // Yes/No True -> fixed
        {2, "TassoFisso", 0},
        {2, "TassoFisso_Deb", 1},
        {1, "TassoDaUtilizzare_19_1_9", "MORA7"},      // numeric 0
        {2, "TassoDaUtilizzare_19_1_9", "LIBERO"},     // numeric 12
        {1, "TassoDaUtilizzare_19_1_9_Deb", ""},       // 255: no special rate
        {2, "TassoDaUtilizzare_19_1_9_Deb", "PRIM"},   // numeric 3
        {1, "TassoDaUtilizzare", 0},
        {1, "UltimaModifica", QDateTime(QDate(2024, 7, 1), QTime(12, 30, 15))},
        {1, "PrimoGiornoProduttivo", false},
        {1, "CalcoloTassoUsura", false},
        {1, "Capitale", 1000000.0},
        {2, "Annotazioni", "nota"},
        {1, "Euribor_Colonna", ""},
    };
    // A column name cannot be a bound parameter, so it goes into the SQL text while the number is
    // bound. The number alone identifies the row because the two cases have different ones.
    for (const Atteso &a : attesi)
        EXPECT_EQ(live.scalar(QString("SELECT %1 FROM Dati WHERE Numero = ?").arg(a.colonna), {a.numero}), a.valore)
            << a.numero << " " << a.colonna;

    // The old ScalTot has none of the first three columns, so their values come from the restore:
    // a zero debtor rate, a creditor row, not accessory.
    const db::Rows scal = live.query("SELECT Tasso_Deb, TassoDebitore, Accessorio, Causale FROM ScalTot");
    ASSERT_EQ(scal.size(), 1);
    EXPECT_EQ(scal[0].at(0).toDouble(), 0.0);
    EXPECT_EQ(scal[0].at(1), QVariant(false));
    EXPECT_EQ(scal[0].at(2), QVariant(false));

    // Every filled bracket converts; each covers the whole case, in Euro, creditor side.
    QStringList brackets;
    for (const db::Row &b : live.query("SELECT IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimo, ImportoMassimo, "
                                       "ImportoMinimoE, ImportoMassimoE, Tasso, Valuta, TassoDebitore FROM Scaglioni "
                                       "ORDER BY IDScaglione")) {
        QStringList c;
        // Dates get a fixed format and amounts go through db::toCurrency, because num::Currency is
        // a custom type to QVariant; the rest uses the plain text conversion. Each row becomes one
        // line, so a mismatch shows the whole bracket.
        for (const QVariant &v : b.values())
            c << (v.typeId() == QMetaType::QDate                            ? v.toDate().toString("dd-MM-yyyy")
                  : v.metaType() == QMetaType::fromType<num::Currency>() ? db::toCurrency(v).toString()
                                                                         : v.toString());
        brackets << c.join(' ');
    }
    // Case 1 had slots 0-5000 at 12, 5000-10000 at 14 and an empty third, which gives brackets 1
    // and 2. Case 2 had one filled slot, which gives bracket 3, so the numbering runs on across
    // cases. The dates are DataInizio and DataFine of the case's Dati row, which the old bracket
    // table did not carry.
    EXPECT_EQ(brackets.join('\n').toStdString(), "1 000000119980001 01-01-1998 31-12-2001 0 5000 0 5000 12 E false\n"
                                                "2 000000119980001 01-01-1998 31-12-2001 5000 10000 5000 10000 14 E false\n"
                                                "3 000000219980001 01-01-1999 31-12-2000 0 1000 0 1000 8 E false");
    EXPECT_EQ(live.scalar("SELECT SimboloEuro FROM Preferenze").toString(), "E");
    // The old copy has the table but no rows in it, so the 34 answers of each of the two cases, 68
    // in all, are made by the restore.
    EXPECT_EQ(live.scalar("SELECT count(*) FROM RaccoltaInformazioni").toInt(), 2 * 34);
}

namespace {

// Media that the test swaps when the program asks for the next one.
struct Supporti
{
    // Must stay declared before unita, whose initializer asks it for a path.
    testsupport::TempFolder tmp;
    QString unita = tmp.file("media/usb");
    // One map for each medium, from file name to content. The index starts at 0, so medium 1 is
    // supporti[0].
    QList<QMap<QString, QByteArray>> supporti;
    int inserito = -1;
    // Texts shown to the user, in order. The tests put "!" before warnings to tell them from
    // questions.
    QStringList domande;

    void inserisci(int i)
    {
        // The folder is emptied first, as a real drive would be; otherwise volumes of the previous
        // medium would still be found beside the new one.
        QDir(unita).removeRecursively();
        QDir().mkpath(unita);
        for (auto it = supporti[i].cbegin(); it != supporti[i].cend(); ++it)
            testsupport::writeFile(unita + '/' + it.key(), it.value());
        inserito = i;
    }
    // The medium number comes first in the parameters but after the total in the text: info(2, 3)
    // writes "Totale supporti: 3" and then "Supporto: 2".
    static QByteArray info(int supporto, int totale, const char *data = "12/03/2004 10:15:30", const char *versione = "19.0.3")
    {
        return QString("Data: %1\r\nTotale supporti: %2\r\nSupporto: %3\r\nVersione: %4\r\n")
            .arg(data)
            .arg(totale)
            .arg(supporto)
            .arg(versione)
            .toUtf8();
    }
};

} // namespace

TEST(VecchioFormato, TwelveVolumesOnFakeMedia)
{
    Supporti s;
    CreaCopiaVecchia(s.tmp.file("originale.mdb"));
    const QByteArray intera = testsupport::readFile(s.tmp.file("originale.mdb"));
    const int N = 12;
    // Rounding up by one makes twelve pieces cover the whole file. With 100000 bytes a piece is
    // 8334; eleven take 91674 and mid() cuts the last one to the 8326 that remain.
    const qsizetype pezzo = intera.size() / N + 1;
    // Volumes are named with their number after the extension, from BkpVelsorRiv.mdb1 to
    // BkpVelsorRiv.mdb12, and each medium carries its own Backup.info.
    for (int k = 1; k <= N; ++k)
        s.supporti << QMap<QString, QByteArray>{{"Backup.info", Supporti::info(k, N)},
                                                {QString("BkpVelsorRiv.mdb%1").arg(k), intera.mid((k - 1) * pezzo, pezzo)}};
    // Between medium 3 and 4 the user first puts in a medium of another copy, then the wrong one.
    QMap<QString, QByteArray> estranea = s.supporti[3];
    // The foreign medium is number 4 of 12 with the right volume on it, so the date alone can give
    // it away.
    estranea["Backup.info"] = Supporti::info(4, N, "01/01/2005 09:00:00");

    QDir().mkpath(s.tmp.file("dati"));
    QFile::copy(s.tmp.file("originale.mdb"), s.tmp.file("dati/VelsorRiv.mdb"));
    // The archive to be replaced exists at this path, which lets the test look for its safety copy
    // in the Backup folder afterwards.
    ImpostazioniVecchioFormato imp{s.tmp.file("dati/VelsorRiv.mdb"), "VelsorRiv.mdb", s.tmp.file("Backup"), {}};
    int richiesta = 0;
    bool estraneaData = false;
    DialoghiVecchioFormato d;
    d.scegliUnita = [&] { return s.unita + '/'; };
    // Call number i, counted from 0, puts in medium i + 1. The fourth call (i = 3) puts in the
    // foreign medium instead. The counter still moves to 4, and riprovaAnnulla supplies medium 4,
    // so the next call correctly brings medium 5.
    d.okAnnulla = [&](const QString &t) {
        s.domande << t;
        const int i = richiesta++;
        if (i == 3 && !estraneaData) {
            estraneaData = true;
            QDir(s.unita).removeRecursively();
            QDir().mkpath(s.unita);
            for (auto it = estranea.cbegin(); it != estranea.cend(); ++it)
                testsupport::writeFile(s.unita + '/' + it.key(), it.value());
            return true;
        }
        s.inserisci(i);
        return true;
    };
    d.okAnnullaNo = [&](const QString &t) { s.domande << t; return true; };
    d.riprovaAnnulla = [&](const QString &t) {
        s.domande << t;
        s.inserisci(3); // the right medium this time
        return true;
    };
    d.riprovaAnnullaDomanda = [&](const QString &t) { s.domande << t; return false; };
    d.attenzione = [&](const QString &t) { s.domande << "!" + t; };

    const CopiaRaccolta c = RaccogliCopiaVecchia(imp, d);
    // Stops here on failure, since the path and date checked below mean something only for a
    // complete copy. The log of questions shows how far the collection got.
    ASSERT_TRUE(c.pronta) << s.domande.join("\n").toStdString();
    // Byte equality proves that the volumes are joined by number: in text order, volumes 10 to 12
    // would come before 2.
    EXPECT_EQ(testsupport::readFile(c.fileLavoro), intera);
    EXPECT_EQ(c.fileLavoro, s.tmp.file("Backup/BkpVelsorRiv.mdb"));
    EXPECT_EQ(c.data, QDateTime(QDate(2004, 3, 12), QTime(10, 15, 30)));
    // The folder of the collected pieces must be gone once they are joined, while the safety copy
    // of the live archive stays.
    EXPECT_FALSE(QFileInfo::exists(s.tmp.file("Backup/Splitted Files of BkpVelsorRiv.mdb")));
    EXPECT_TRUE(QFileInfo::exists(s.tmp.file("Backup/VelsorRiv prima del ripristino.mdb")));
    EXPECT_TRUE(s.domande.contains("Questo supporto appartiene a un altro salvataggio\rInserire il supporto n. 4 e riprovare"))
        << s.domande.join("\n").toStdString();
    // The slash comes from scegliUnita, which returned the drive with one. The message shows the
    // time without its seconds, 10:15 for 10:15:30, and the day before the month.
    EXPECT_TRUE(s.domande.contains("Il salvataggio sull'unità " + s.unita + "/ risulta effettuato\ralle ore 10:15 del giorno 12-03-2004"));
}

TEST(VecchioFormato, RefusalsAndCancellations)
{
    // The riprova field is the answer to a retry question, where false cancels. The atteso field
    // needs to be just a part of the logged texts, so a case may give the start of a message.
    struct Caso { const char *nome; QByteArray info; bool riprova; QString atteso; };
    const Caso casi[] = {
        {"version 20", Supporti::info(1, 1, "12/03/2004", "20.1.0"), false,
         "!E' possibile ripristinare SOLO un salvataggio\reffettuato con la versione precedente o con\rquella attuale"},
        {"version 1.8", Supporti::info(1, 1, "12/03/2004", "1.8"), false, "!E' possibile"},
        {"medium 2 first, then cancel", Supporti::info(2, 3), false, "Questo non è il supporto n. 1"},
    };
    for (const Caso &c : casi) {
        Supporti s;
        // The medium holds no volume at all, so the expected message has to come from what
        // Backup.info says.
        s.supporti << QMap<QString, QByteArray>{{"Backup.info", c.info}};
        s.inserisci(0);
        ImpostazioniVecchioFormato imp{s.tmp.file("VelsorRiv.mdb"), "VelsorRiv.mdb", s.tmp.file("Backup"), {}};
        testsupport::writeFile(imp.percorsoArchivio, "x");
        DialoghiVecchioFormato d;
        // Here the drive is returned without a final slash, unlike in the twelve-volume test; both
        // forms have to work.
        d.scegliUnita = [&] { return s.unita; };
        d.okAnnulla = [](const QString &) { return true; };
        d.okAnnullaNo = d.okAnnulla;
        d.riprovaAnnulla = [&](const QString &t) { s.domande << t; return c.riprova; };
        d.attenzione = [&](const QString &t) { s.domande << "!" + t; };
        EXPECT_FALSE(RaccogliCopiaVecchia(imp, d).pronta) << c.nome;
        EXPECT_TRUE(s.domande.join("\n").contains(c.atteso)) << c.nome << ": " << s.domande.join("\n").toStdString();
    }

    // No drive chosen, and Cancel on the question: nothing at all is done.
    testsupport::TempFolder t;
    int domande = 0;
    DialoghiVecchioFormato d;
    d.scegliUnita = [] { return QString(); };
    d.riprovaAnnulla = [&](const QString &testo) {
        EXPECT_EQ(testo, "E' necessario indicare l'unità contenente\ril salvataggio da ripristinare");
        // The first question counts 1 and is answered with a retry, the second counts 2 and is
        // cancelled. Two questions in total show that a retry asks for the drive again and that
        // cancelling ends the loop.
        return ++domande < 2;
    };
    EXPECT_FALSE(RaccogliCopiaVecchia({t.file("a.mdb"), "VelsorRiv.mdb", t.file("Backup"), {}}, d).pronta);
    EXPECT_EQ(domande, 2);
    EXPECT_FALSE(QFileInfo::exists(t.file("Backup")));
}

TEST(VecchioFormato, DatesOfTheInformationFile)
{
    // The day comes before the month, with slashes or dashes, and the time may use colons or dots.
    // Missing parts count as zero, so "1/2/99" is midnight of 1 February 1999. A day that does not
    // exist, such as 31 February, gives an invalid date and is not moved into March.
    EXPECT_EQ(DataInfoBackup("12/03/2004 10:15:30"), QDateTime(QDate(2004, 3, 12), QTime(10, 15, 30)));
    EXPECT_EQ(DataInfoBackup("12-03-2004 10.15"), QDateTime(QDate(2004, 3, 12), QTime(10, 15)));
    EXPECT_EQ(DataInfoBackup("1/2/99"), QDateTime(QDate(1999, 2, 1), QTime(0, 0)));
    EXPECT_FALSE(DataInfoBackup("31/02/2004").isValid());
    EXPECT_FALSE(DataInfoBackup("ieri").isValid());
}

// With another station connected the older restore does nothing: neither before the drive is
// chosen nor, when one connects while the media are read, at the merge. Alone, it merges, and
// leaves out the number and year of a finished case.
TEST(VecchioFormato, NothingWhileAnotherStationIsConnected)
{
    Supporti s;
    CreaCopiaVecchia(s.tmp.file("originale.mdb"));
    // A copy on a single medium has its file under the plain name, with no volume number at the
    // end.
    s.supporti << QMap<QString, QByteArray>{{"Backup.info", Supporti::info(1, 1)},
                                            {"BkpVelsorRiv.mdb", testsupport::readFile(s.tmp.file("originale.mdb"))}};
    s.inserisci(0);
    QDir().mkpath(s.tmp.file("dati"));
    const db::Database live = prova::NuovoArchivio(s.tmp.file("dati/VelsorRiv.mdb"));
    prova::InserisciCaso(live, {2, 1998, 1, QDateTime(QDate(1999, 1, 1), QTime(9, 0)), "Finita", 1, 0});
    archive_lists::RigaPratica finita;
    finita.Numero = 2;
    finita.Anno = 1998;
    // Moving case 2/1998 to the finished cases leaves Dati empty but keeps its ScalTot rows. The
    // old copy holds the same number and year, which sets up the conflict checked at the end.
    ASSERT_FALSE(archive_lists::ArchiviaPraticheEsaurite(live, {finita}).errore);

    ImpostazioniVecchioFormato imp{live.path(), "VelsorRiv.mdb", s.tmp.file("Backup"), live};
    // Captured by reference in altrePostazioni, so changing it here connects or disconnects the
    // other station between calls.
    bool altre = true;
    int unitaChieste = 0;
    DialoghiVecchioFormato d;
    d.scegliUnita = [&] {
        ++unitaChieste;
        return s.unita;
    };
    d.okAnnulla = [&](const QString &t) {
        s.domande << t;
        return true;
    };
    d.okAnnullaNo = d.okAnnulla;
    d.riprovaAnnulla = [&](const QString &t) {
        s.domande << t;
        return false;
    };
    d.attenzione = [&](const QString &t) { s.domande << "!" + t; };
    d.altrePostazioni = [&] { return altre; };

    EXPECT_FALSE(RaccogliCopiaVecchia(imp, d).pronta);
    EXPECT_EQ(unitaChieste, 0);
    // Comparing the whole list proves that the warning was the sole text shown, with no question
    // before or after it.
    EXPECT_EQ(s.domande, QStringList{"!" + kTestoAltriUtenti});
    EXPECT_FALSE(QFileInfo::exists(s.tmp.file("Backup/VelsorRiv prima del ripristino.mdb")));

    altre = false;
    s.domande.clear();
    const CopiaRaccolta c = RaccogliCopiaVecchia(imp, d);
    ASSERT_TRUE(c.pronta) << s.domande.join("\n").toStdString();
    RichiestaRipristino r;
    r.dataCopia = c.data;
    // The other station connects after the media were read, so the merge has to ask again and not
    // rely on the earlier answer.
    altre = true;
    s.domande.clear();
    EXPECT_FALSE(UnisciCopiaVecchia(c, live, prova::kChiave, {false, "1.2.2"}, r, d));
    EXPECT_EQ(s.domande, QStringList{"!" + kTestoAltriUtenti});
    // Zero is also the count before the merge, because the one live case was moved away; a single
    // row here would mean a partial merge.
    EXPECT_EQ(live.scalar("SELECT count(*) FROM Dati").toInt(), 0);

    altre = false;
    // The same collected copy is used again, so a refused merge must leave its working file in
    // place.
    const std::optional<EsitoRipristino> e = UnisciCopiaVecchia(c, live, prova::kChiave, {false, "1.2.2"}, r, d);
    ASSERT_TRUE(e && e->eseguito);
    // The copy holds 1/1998 and 2/1998. The second is among the finished cases, so one case is
    // added and the other is reported as number/year.
    EXPECT_EQ(e->aggiunte, 1);
    EXPECT_EQ(e->lasciate.esaurite, QStringList{"2/1998"});
    EXPECT_EQ(live.scalar("SELECT group_concat(Numero) FROM Dati").toString(), "1");
    // The payment written with the finished case must survive the merge, although its case is no
    // longer in Dati.
    EXPECT_EQ(live.scalar("SELECT Causale FROM ScalTot WHERE Chiave = '000000219980001'").toString(),
              "Pagamento 1 di Finita");
}
