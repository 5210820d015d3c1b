#include "ArchivioPratiche.h"

#include "archive_lists/EliminazionePratiche.h"
#include "case_entry/TestataPratica.h"
#include "case_entry/UltimaModifica.h"
#include "foundation/Errore.h"

#include <gtest/gtest.h>

using namespace case_entry;
using casetest::Archivio;

namespace case_entry {
void PrintTo(const AvvisoTestata &a, std::ostream *os)
{
    *os << "\"" << a.messaggio.toStdString() << "\" fuoco " << (a.fuoco ? int(*a.fuoco) : -1);
}
} // namespace case_entry

namespace {

const QDate k2026(2026, 5, 4);
const QDateTime kOra(QDate(2026, 5, 4), QTime(10, 30, 0));

TestataPratica testata(const Archivio &a, ModoTestata modo, QDate oggi = k2026)
{
    return TestataPratica(a.db, modo, oggi, kOra);
}

TEST(ChiavePratica, NumeroAnnoProgressivo)
{
    EXPECT_EQ(ChiaveDaCaselle(QStringLiteral("15"), QStringLiteral("2009"), QStringLiteral("2")),
              QStringLiteral("000001520090002"));
    EXPECT_EQ(ChiaveDaCaselle(QStringLiteral("9999999"), QStringLiteral("2026"), QStringLiteral("1")),
              QStringLiteral("999999920260001"));
}

TEST(TestataPratica, NumeroProposto)
{
    Archivio a;
    // Empty archive: 1 and the current year, whatever year was typed.
    CaselleTestata c;
    c.txtAnno = QStringLiteral("2001");
    EXPECT_EQ(testata(a, ModoTestata::Nuovo).LasciaNumero(c), AvvisoTestata{});
    EXPECT_EQ(c.txtNumero, QStringLiteral("1"));
    EXPECT_EQ(c.txtAnno, QStringLiteral("2026"));

    // The latest case is 57/2009 while the calendar shows 2010: 58/2009, also for a new-number copy.
    a.pratica(12, 2008, 1);
    a.pratica(57, 2009, 1);
    a.pratica(3, 2009, 1);
    c = {};
    testata(a, ModoTestata::Nuovo, QDate(2010, 2, 1)).LasciaNumero(c);
    EXPECT_EQ(c.txtNumero, QStringLiteral("58"));
    EXPECT_EQ(c.txtAnno, QStringLiteral("2009"));
    TestataPratica copia = testata(a, ModoTestata::Duplica, QDate(2010, 2, 1));
    const AperturaTestata ap = copia.Apri(ChiaveDaCaselle("3", "2009", "1"), 1, false);
    EXPECT_EQ(ap.caselle.txtNumero, QStringLiteral("58"));
    EXPECT_EQ(ap.caselle.txtAnno, QStringLiteral("2009"));
    EXPECT_EQ(ap.caselle.txtProgressivo, QStringLiteral("1"));
    EXPECT_FALSE(ap.progressivoVisibile);
    EXPECT_FALSE(ap.numeroAnnoSolaLettura);
    EXPECT_TRUE(ap.caselle.txtCreditore.isEmpty());
}

TEST(TestataPratica, AnnoCompletato)
{
    Archivio a;
    struct Caso { const char *scritto; const char *atteso; };
    const Caso casi[] = {{"9", "2019"}, {"26", "2026"}, {"27", "1927"}, {"026", "2026"}, {"2031", "2031"}, {"", "2026"}};
    for (const Caso &k : casi) {
        CaselleTestata c;
        c.txtAnno = QString::fromLatin1(k.scritto);
        EXPECT_EQ(testata(a, ModoTestata::Nuovo).LasciaAnno(c), AvvisoTestata{}) << k.scritto;
        EXPECT_EQ(c.txtAnno, QString::fromLatin1(k.atteso)) << k.scritto;
    }
}

// A number and year in use are refused whatever progressive they have, on leaving either box and
// on confirmation: both boxes emptied, the focus back in the number box, nothing written.
// A number or a year past what the header holds, typed whole (the box no longer cuts it): refused
// with the reason as soon as the box is left, and again at "&Avanti".
TEST(TestataPratica, NumeroEAnnoOltreIlLimite)
{
    Archivio a;
    TestataPratica t = testata(a, ModoTestata::Nuovo);
    struct
    {
        const char *numero, *anno;
        AvvisoTestata numeroLasciato, annoLasciato;
    } casi[] = {
        {"12345678", "2009", {kMsgNumeroFuoriIntervallo, CasellaTestata::Numero}, {}},
        {"30062003", "2009", {kMsgNumeroFuoriIntervallo, CasellaTestata::Numero}, {}},
        {"0001234567", "2009", {}, {}}, // leading zeros are no digits too many
        {"15", "20091", {}, {kMsgAnnoQuattroCifre, CasellaTestata::Anno}},
    };
    for (const auto &k : casi) {
        CaselleTestata c;
        c.txtNumero = QString::fromLatin1(k.numero);
        c.txtAnno = QString::fromLatin1(k.anno);
        EXPECT_EQ(t.LasciaNumero(c), k.numeroLasciato) << k.numero;
        EXPECT_EQ(t.LasciaAnno(c), k.annoLasciato) << k.anno;
        EXPECT_EQ(c.txtNumero, QString::fromLatin1(k.numero)) << "kept for correction";
        const AvvisoTestata atteso = !k.numeroLasciato.messaggio.isEmpty() ? k.numeroLasciato : k.annoLasciato;
        if (atteso.messaggio.isEmpty())
            continue;
        const EsitoConferma e = t.Conferma(c);
        EXPECT_FALSE(e.confermata) << k.numero;
        EXPECT_EQ(e.rifiuto, atteso) << k.numero;
    }
}

TEST(TestataPratica, PraticaGiaInserita)
{
    Archivio a;
    a.pratica(15, 2009, 2);
    a.pratica(15, 2026, 1);
    const qint32 prima = a.db.scalar("SELECT COUNT(*) FROM Dati").toInt();
    TestataPratica t = testata(a, ModoTestata::Nuovo);
    t.Apri({}, 0, false);
    const AvvisoTestata rifiuto{kMsgPraticaGiaInserita, CasellaTestata::Numero};

    CaselleTestata c;
    c.txtNumero = QStringLiteral("15");
    c.txtAnno = QStringLiteral("09");
    EXPECT_EQ(t.LasciaAnno(c), rifiuto);
    EXPECT_TRUE(c.txtNumero.isEmpty());
    EXPECT_TRUE(c.txtAnno.isEmpty());

    c.txtNumero = QStringLiteral("15");
    c.txtAnno = QStringLiteral("2009");
    EXPECT_EQ(t.LasciaNumero(c), rifiuto);

    // The number of a case of the current year, the year left empty, then "&Avanti".
    c = {};
    c.txtNumero = QStringLiteral("15");
    const EsitoConferma e = t.Conferma(c);
    EXPECT_FALSE(e.confermata);
    EXPECT_EQ(e.rifiuto, rifiuto);
    EXPECT_EQ(a.db.scalar("SELECT COUNT(*) FROM Dati").toInt(), prima);

    // A free number passes.
    c = {};
    c.txtNumero = QStringLiteral("16");
    c.txtAnno = QStringLiteral("2009");
    EXPECT_EQ(t.LasciaNumero(c), AvvisoTestata{});
    EXPECT_EQ(c.txtNumero, QStringLiteral("16"));
}

// Two stations on one archive file, each on its own connection, both open a new case and are
// proposed 58/2009; the first confirms it. The second user never typed 58: it is not "already
// inserted" to them, 59/2009 is proposed instead with the reason, on leaving a box as on
// confirmation; a number the user typed keeps its refusal.
TEST(TestataPratica, NumeroPropostoPresoDaUnAltraPostazione)
{
    Archivio a;
    a.pratica(57, 2009, 1);
    db::Database altra = db::Database::open(a.db.path(), QStringLiteral("k"));
    TestataPratica prima(a.db, ModoTestata::Nuovo, k2026, kOra);
    TestataPratica seconda(altra, ModoTestata::Nuovo, k2026, kOra);
    prima.Apri({}, 0, false);
    seconda.Apri({}, 0, false);
    CaselleTestata c1, c2;
    prima.LasciaNumero(c1);
    seconda.LasciaNumero(c2);
    ASSERT_EQ(c1.txtNumero, QStringLiteral("58"));
    ASSERT_EQ(c2.txtNumero, QStringLiteral("58"));
    ASSERT_TRUE(prima.Conferma(c1).confermata);

    const EsitoConferma e = seconda.Conferma(c2);
    EXPECT_FALSE(e.confermata);
    EXPECT_EQ(e.rifiuto, (AvvisoTestata{QStringLiteral("Il numero 58/2009 proposto è stato assegnato nel frattempo a una "
                                                       "nuova pratica da un'altra postazione: si propone il numero 59/2009."),
                                        CasellaTestata::Numero}));
    EXPECT_EQ(c2.txtNumero, QStringLiteral("59"));
    EXPECT_EQ(c2.txtAnno, QStringLiteral("2009"));
    EXPECT_EQ(altra.scalar("SELECT COUNT(*) FROM Dati").toInt(), 2);
    // The first station takes 59 too, while the second user is leaving the year box.
    CaselleTestata c3;
    prima.LasciaNumero(c3);
    ASSERT_EQ(c3.txtNumero, QStringLiteral("59"));
    ASSERT_TRUE(prima.Conferma(c3).confermata);
    EXPECT_EQ(seconda.LasciaAnno(c2).messaggio, MsgNumeroPropostoOccupato(QStringLiteral("59/2009"), QStringLiteral("60/2009")));
    EXPECT_EQ(c2.txtNumero, QStringLiteral("60"));
    const EsitoConferma ok = seconda.Conferma(c2);
    ASSERT_TRUE(ok.confermata);
    EXPECT_EQ(ok.confermata->Numero, 60);
    // Typed by the user: already inserted, as ever.
    CaselleTestata digitata;
    digitata.txtNumero = QStringLiteral("58");
    digitata.txtAnno = QStringLiteral("2009");
    EXPECT_EQ(seconda.Conferma(digitata).rifiuto, (AvvisoTestata{kMsgPraticaGiaInserita, CasellaTestata::Numero}));
}

// Two stations change the header of one case, each on its own connection: the later one is
// asked before it overwrites the other's parties; No leaves them, Yes writes over them.
TEST(TestataPratica, ModificaSopraQuellaDiUnAltraPostazioneChiedePrima)
{
    Archivio a;
    a.pratica(15, 2009, 1, {{"Creditore", "Rossi"}, {"UltimaModifica", "2026-05-04 09:00:00"}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");
    db::Database altra = db::Database::open(a.db.path(), QStringLiteral("k"));
    TestataPratica qui(a.db, ModoTestata::Modifica, k2026, kOra);
    TestataPratica la(altra, ModoTestata::Modifica, k2026, kOra);
    CaselleTestata nostra = qui.Apri(chiave, 0, false).caselle;
    CaselleTestata sua = la.Apri(chiave, 0, false).caselle;
    sua.txtCreditore = QStringLiteral("Verdi");
    ASSERT_TRUE(la.Conferma(sua).confermata);

    nostra.txtCreditore = QStringLiteral("Neri");
    const EsitoConferma e = qui.Conferma(nostra);
    EXPECT_FALSE(e.confermata);
    EXPECT_EQ(e.rifiuto, AvvisoTestata{});
    EXPECT_EQ(e.domanda, QStringLiteral("La pratica è stata modificata da un'altra postazione il 04-05-2026 alle 10:30: "
                                        "sovrascrivere le modifiche dell'altra postazione?"));
    EXPECT_EQ(a.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Verdi"));

    ASSERT_TRUE(qui.Conferma(nostra, true).confermata);
    EXPECT_EQ(altra.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Neri"));
    // Past the other station's stamp, though both clocks read 10:30:00.
    EXPECT_EQ(LeggiUltimaModifica(altra.scalar("SELECT UltimaModifica FROM Dati")),
              QDateTime(QDate(2026, 5, 4), QTime(10, 30, 1)));
}

// A header opened and passed unchanged writes nothing: the other station holding the case
// changes its own header and saves it without being asked, and the first station can still pass
// its unchanged header after that change without a question.
TEST(TestataPratica, ModificaSenzaCambiamentiNonScriveNulla)
{
    Archivio a;
    a.pratica(15, 2009, 1, {{"Creditore", "Rossi"}, {"UltimaModifica", "2026-05-04 09:00:00"}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");
    db::Database altra = db::Database::open(a.db.path(), QStringLiteral("k"));
    TestataPratica qui(a.db, ModoTestata::Modifica, k2026, kOra);
    TestataPratica la(altra, ModoTestata::Modifica, k2026, kOra);
    CaselleTestata nostra = qui.Apri(chiave, 0, false).caselle;
    CaselleTestata sua = la.Apri(chiave, 0, false).caselle;

    const EsitoConferma passata = qui.Conferma(nostra);
    ASSERT_TRUE(passata.confermata);
    EXPECT_EQ(passata.confermata->strChiavePratica, chiave);
    EXPECT_EQ(passata.confermata->Creditore, QStringLiteral("Rossi"));
    EXPECT_EQ(LeggiUltimaModifica(altra.scalar("SELECT UltimaModifica FROM Dati")), QDateTime(QDate(2026, 5, 4), QTime(9, 0)));

    sua.txtCreditore = QStringLiteral("Verdi");
    const EsitoConferma e = la.Conferma(sua);
    EXPECT_TRUE(e.domanda.isEmpty()) << e.domanda.toStdString();
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(a.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Verdi"));

    // The first station, still showing the header as it read it, passes it unchanged: no
    // question, the other station's change kept.
    const EsitoConferma f = qui.Conferma(nostra);
    EXPECT_TRUE(f.domanda.isEmpty()) << f.domanda.toStdString();
    ASSERT_TRUE(f.confermata);
    EXPECT_EQ(f.confermata->Creditore, QStringLiteral("Verdi"));
    EXPECT_EQ(a.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Verdi"));
}

// A finished case ("Elimina pratiche esaurite") leaves Dati and keeps its movements under its key:
// its number and year are taken for a new case, typed or proposed, and its progressive for a
// same-number copy, so no case is ever written over those movements.
TEST(TestataPratica, IlNumeroDiUnaPraticaEsauritaResta)
{
    Archivio a;
    a.pratica(40, 2009, 1);
    a.pratica(40, 2009, 2);
    a.pratica(57, 2009, 1);
    a.pratica(58, 2009, 1);
    for (const char *chiave : {"000005820090001", "000004020090002"})
        a.db.exec("INSERT INTO ScalTot (Chiave) VALUES (?)", {QString::fromLatin1(chiave)});
    for (const auto &[numero, progressivo] : {std::pair(58, 1), std::pair(40, 2)}) {
        archive_lists::RigaPratica esaurita;
        esaurita.Numero = numero;
        esaurita.Anno = 2009;
        esaurita.ProgressivoPratica = progressivo;
        archive_lists::ArchiviaPraticaEsaurita(a.db, esaurita);
    }
    ASSERT_EQ(a.db.scalar("SELECT count(*) FROM PraticheEsaurite").toInt(), 2);

    // Typed: refused on leaving the year box and at "&Avanti", nothing written.
    TestataPratica t = testata(a, ModoTestata::Nuovo);
    t.Apri({}, 0, false);
    CaselleTestata c;
    c.txtNumero = QStringLiteral("58");
    c.txtAnno = QStringLiteral("2009");
    EXPECT_EQ(t.LasciaAnno(c), (AvvisoTestata{kMsgPraticaEsaurita, CasellaTestata::Numero}));
    c.txtNumero = QStringLiteral("58");
    c.txtAnno = QStringLiteral("2009");
    EXPECT_EQ(t.Conferma(c).rifiuto, (AvvisoTestata{kMsgPraticaEsaurita, CasellaTestata::Numero}));
    EXPECT_EQ(a.db.scalar("SELECT count(*) FROM Dati").toInt(), 2);
    EXPECT_EQ(a.conta("ScalTot", ChiaveDaCaselle("58", "2009", "1")), 1);

    // Proposed: the live cases end at 57/2009, 58/2009 is the finished one's: 59/2009.
    CaselleTestata p;
    t.LasciaNumero(p);
    EXPECT_EQ(p.txtNumero, QStringLiteral("59"));
    EXPECT_EQ(p.txtAnno, QStringLiteral("2009"));

    // A same-number copy of a live case whose progressive 2 is finished: progressive 3.
    TestataPratica d = testata(a, ModoTestata::Duplica);
    CaselleTestata dc = d.Apri(ChiaveDaCaselle("40", "2009", "1"), 0, false).caselle;
    EXPECT_EQ(dc.txtProgressivo, QStringLiteral("3"));
    const EsitoConferma e = d.Conferma(dc);
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(e.confermata->strChiavePratica, ChiaveDaCaselle("40", "2009", "3"));
    EXPECT_EQ(a.conta("ScalTot", ChiaveDaCaselle("40", "2009", "2")), 1);
}

TEST(TestataPratica, NuovoInserisceLaTestata)
{
    Archivio a;
    TestataPratica t = testata(a, ModoTestata::Nuovo);
    const AperturaTestata ap = t.Apri({}, 0, true);
    EXPECT_EQ(ap.caption, QStringLiteral("Calcolo completo - Inserimento dei dati iniziali della pratica - Calcolo "
                                         "del tasso (di usura)"));
    CaselleTestata c;
    c.txtNumero = QStringLiteral("0012");
    c.txtAnno = QStringLiteral("09");
    c.txtCreditore = QStringLiteral("L'impresa \"Alfa\" S.r.l.");
    const EsitoConferma e = t.Conferma(c);
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(e.confermata->strChiavePratica, QStringLiteral("000001220090001"));
    EXPECT_EQ(e.confermata->Numero, 12);
    EXPECT_EQ(e.confermata->Anno, 2009);
    EXPECT_EQ(e.confermata->ProgressivoPratica, 1);
    EXPECT_TRUE(e.confermata->CalcoloTassoUsura);
    EXPECT_EQ(e.confermata->bValutaEuro, true);
    const auto r = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {e.confermata->strChiavePratica});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("Creditore").toString(), QStringLiteral("L'impresa \"Alfa\" S.r.l."));
    EXPECT_EQ(r->value("Debitore").toString(), QString());
    EXPECT_EQ(r->value("Causale").toString(), QString());
    EXPECT_EQ(r->value("ProgressivoPratica").toInt(), 1);
    EXPECT_TRUE(r->value("Euro").toBool());
    EXPECT_EQ(r->value("UltimaModifica").toDateTime(), kOra);
}

// Text that reaches the boxes other than by typing (pasted) is refused before anything is written.
TEST(TestataPratica, NumeriNonValidi)
{
    Archivio a;
    struct Caso { const char *nome; const char *numero; const char *anno; AvvisoTestata atteso; };
    const Caso casi[] = {
        {"lettere nel numero", "12a", "2009", {kMsgSoloCifre, CasellaTestata::Numero}},
        {"segno nel numero", "-5", "2009", {kMsgSoloCifre, CasellaTestata::Numero}},
        {"spazio nell'anno", "12", "20 9", {kMsgSoloCifre, CasellaTestata::Anno}},
        {"numero zero", "0", "2009", {kMsgNumeroFuoriIntervallo, CasellaTestata::Numero}},
        {"anno con zero davanti", "12", "0026", {kMsgAnnoQuattroCifre, CasellaTestata::Anno}},
    };
    for (const Caso &k : casi) {
        TestataPratica t = testata(a, ModoTestata::Nuovo);
        t.Apri({}, 0, false);
        CaselleTestata c;
        c.txtNumero = QString::fromLatin1(k.numero);
        c.txtAnno = QString::fromLatin1(k.anno);
        const EsitoConferma e = t.Conferma(c);
        EXPECT_FALSE(e.confermata) << k.nome;
        EXPECT_EQ(e.rifiuto, k.atteso) << k.nome;
    }
    EXPECT_EQ(a.db.scalar("SELECT COUNT(*) FROM Dati").toInt(), 0);

    CaselleTestata c;
    c.txtNumero = QStringLiteral("1x");
    EXPECT_EQ(testata(a, ModoTestata::Nuovo).LasciaNumero(c), (AvvisoTestata{kMsgSoloCifre, CasellaTestata::Numero}));
}

TEST(TestataPratica, ModificaCambiaSoloLeParti)
{
    Archivio a;
    a.pratica(15, 2009, 3, {{"Creditore", "Rossi"}, {"Debitore", "Bianchi"}, {"Euro", false}, {"CapitaleE", 10.0}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "3");
    TestataPratica t = testata(a, ModoTestata::Modifica);
    const AperturaTestata ap = t.Apri(chiave, 0, false);
    EXPECT_EQ(ap.caption, QStringLiteral("Calcolo completo - Modifica dei dati della pratica"));
    EXPECT_EQ(ap.caselle.txtNumero, QStringLiteral("15"));
    EXPECT_EQ(ap.caselle.txtProgressivo, QStringLiteral("3"));
    EXPECT_EQ(ap.caselle.txtCreditore, QStringLiteral("Rossi"));
    EXPECT_TRUE(ap.progressivoVisibile);
    EXPECT_TRUE(ap.numeroAnnoSolaLettura);
    EXPECT_EQ(ap.bValutaEuro, false);

    CaselleTestata c = ap.caselle;
    c.txtDebitore = QStringLiteral("Verdi \"junior\"");
    const EsitoConferma e = t.Conferma(c);
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(e.confermata->strChiavePratica, chiave);
    EXPECT_EQ(e.confermata->ProgressivoPratica, 3);
    EXPECT_FALSE(e.confermata->bValutaEuro);
    const auto r = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {chiave});
    EXPECT_EQ(r->value("Debitore").toString(), QStringLiteral("Verdi \"junior\""));
    EXPECT_FALSE(r->value("Euro").toBool());
    EXPECT_EQ(r->value("CapitaleE").toDouble(), 10.0);

    // A case stored with a short year (an older archive) keeps it: its header can still change.
    a.pratica(4, 99, 1);
    TestataPratica vecchia = testata(a, ModoTestata::Modifica);
    CaselleTestata cv = vecchia.Apri(QStringLiteral("000000499") + QStringLiteral("0001"), 0, false).caselle;
    cv.txtCreditore = QStringLiteral("Neri");
    ASSERT_TRUE(vecchia.Conferma(cv).confermata);
    EXPECT_EQ(a.db.scalar("SELECT Creditore FROM Dati WHERE Anno = 99").toString(), QStringLiteral("Neri"));

    // Progressive 1: no progressive shown.
    a.pratica(16, 2009, 1);
    EXPECT_FALSE(testata(a, ModoTestata::Modifica).Apri(ChiaveDaCaselle("16", "2009", "1"), 0, false).progressivoVisibile);

    // A case deleted meanwhile: an error, not a success.
    TestataPratica sparita = testata(a, ModoTestata::Modifica);
    sparita.Apri(ChiaveDaCaselle("16", "2009", "1"), 0, false);
    a.db.exec("DELETE FROM Dati WHERE Numero = 16");
    CaselleTestata c2;
    c2.txtNumero = "16";
    c2.txtAnno = "2009";
    EXPECT_THROW(sparita.Conferma(c2), Errore);
    EXPECT_THROW(testata(a, ModoTestata::Modifica).Apri(ChiaveDaCaselle("16", "2009", "1"), 0, false), Errore);
}

// A value for every column of Dati, unlike its default, so that a column left out of a copy shows.
QVariantMap rigaCompleta(const db::Database &d)
{
    QVariantMap m;
    for (const db::Column &c : d.columns("Dati")) {
        if (QStringList{"Anno", "Numero", "ProgressivoPratica", "Chiave"}.contains(c.name))
            continue;
        switch (*c.type) {
        case db::ColumnType::YesNo: m[c.name] = true; break;
        case db::ColumnType::Byte: m[c.name] = 2; break;
        case db::ColumnType::Integer: m[c.name] = 3; break;
        case db::ColumnType::Long: m[c.name] = 7; break;
        case db::ColumnType::Currency: m[c.name] = QVariant::fromValue(num::Currency::fromDouble(1.2345)); break;
        case db::ColumnType::Double: m[c.name] = 1936270.5; break;
        case db::ColumnType::Date: m[c.name] = QDate(2009, 3, 4); break;
        default: m[c.name] = QStringLiteral("«%1» 'x'").arg(c.name).left(15); break;
        }
    }
    m["Euro"] = false;
    return m;
}

TEST(TestataPratica, DuplicaConLoStessoNumero)
{
    Archivio a;
    a.pratica(15, 2009, 1, rigaCompleta(a.db));
    a.pratica(15, 2009, 3);
    // 15/2009-2 was deleted: the next progressive is 4, not the count + 1.
    const QString origine = ChiaveDaCaselle("15", "2009", "1");
    TestataPratica t = testata(a, ModoTestata::Duplica);
    const AperturaTestata ap = t.Apri(origine, 0, false);
    EXPECT_EQ(ap.caption, QStringLiteral("Calcolo completo - Duplicazione della pratica"));
    EXPECT_EQ(ap.caselle.txtNumero, QStringLiteral("15"));
    EXPECT_EQ(ap.caselle.txtProgressivo, QStringLiteral("4"));
    EXPECT_EQ(ap.caselle.txtCreditore, rigaCompleta(a.db)["Creditore"].toString());
    EXPECT_TRUE(ap.caselle.txtDebitore.isEmpty());
    EXPECT_EQ(ap.bValutaEuro, false);
    EXPECT_TRUE(ap.progressivoVisibile);
    EXPECT_TRUE(ap.numeroAnnoSolaLettura);

    CaselleTestata c = ap.caselle;
    const EsitoConferma e = t.Conferma(c);
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(e.confermata->strChiavePratica, QStringLiteral("000001520090004"));
    EXPECT_TRUE(e.confermata->CalcoloTassoUsura); // the source's, not the opener's
    EXPECT_EQ(e.confermata->bValutaEuro, false);

    const auto src = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {origine});
    const auto dup = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {e.confermata->strChiavePratica});
    ASSERT_TRUE(dup);
    for (const QString &col : src->names()) {
        if (QStringList{"ProgressivoPratica", "Chiave", "Debitore", "UltimaModifica"}.contains(col))
            continue;
        EXPECT_EQ(dup->value(col), src->value(col)) << col.toStdString();
    }
    EXPECT_EQ(dup->value("ProgressivoPratica").toInt(), 4);
    EXPECT_EQ(dup->value("Debitore").toString(), QString());
}

// A new-number copy takes its currency from the source, whatever the display currency was.
TEST(TestataPratica, DuplicaConNuovoNumero)
{
    Archivio a;
    QVariantMap riga = rigaCompleta(a.db);
    a.pratica(15, 2009, 1, riga);
    const QString origine = ChiaveDaCaselle("15", "2009", "1");
    TestataPratica t = testata(a, ModoTestata::Duplica);
    CaselleTestata c = t.Apri(origine, 1, false).caselle;
    EXPECT_EQ(c.txtNumero, QStringLiteral("16"));
    EXPECT_EQ(c.txtAnno, QStringLiteral("2009"));

    // An edited number of an existing case is refused like a new case.
    c.txtNumero = QStringLiteral("15");
    EsitoConferma e = t.Conferma(c);
    EXPECT_FALSE(e.confermata);
    EXPECT_EQ(e.rifiuto.messaggio, kMsgPraticaGiaInserita);
    EXPECT_EQ(a.db.scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);

    c.txtNumero = QStringLiteral("40");
    c.txtAnno = QStringLiteral("2026");
    c.txtCreditore = QStringLiteral("Nuovo creditore");
    e = t.Conferma(c);
    ASSERT_TRUE(e.confermata);
    EXPECT_EQ(e.confermata->strChiavePratica, QStringLiteral("000004020260001"));
    EXPECT_EQ(e.confermata->bValutaEuro, false);
    const auto src = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {origine});
    const auto dup = a.db.queryOne("SELECT * FROM Dati WHERE Chiave = ?", {e.confermata->strChiavePratica});
    ASSERT_TRUE(dup);
    for (const QString &col : src->names()) {
        if (QStringList{"Anno", "Numero", "ProgressivoPratica", "Chiave", "Creditore", "Debitore", "Causale",
                        "UltimaModifica"}
                .contains(col))
            continue;
        EXPECT_EQ(dup->value(col), src->value(col)) << col.toStdString();
    }
    EXPECT_EQ(dup->value("Creditore").toString(), QStringLiteral("Nuovo creditore"));
}

void righeCollegate(const Archivio &a, const QString &chiave)
{
    for (int p = 0; p < 3; ++p)
        a.db.exec("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, ?, ?)",
                  {chiave, p, QStringLiteral("valore %1").arg(p)});
    a.db.exec("INSERT INTO ScalTot (Chiave, Data, Causale, AnticipoE, TassoAuto) VALUES (?, ?, 'Pagamento', -100, 0)",
              {chiave, QDate(2009, 6, 1)});
    a.db.exec("INSERT INTO Scaglioni (IDScaglione, Chiave, Tasso, TassoDebitore) VALUES (40, 'altra', 1, 0)");
    for (int k = 0; k < 3; ++k)
        a.db.exec("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, Tasso, Valuta, TassoDebitore) "
                  "VALUES (?, ?, ?, ?, 'E', ?)",
                  {10 + k, chiave, QDate(2009, 1 + k, 1), QVariant::fromValue(num::Currency::fromDouble(3 + k)), k == 2});
}

TEST(TestataPratica, DuplicaLeRigheCollegate)
{
    Archivio a;
    a.pratica(15, 2009, 1);
    const QString origine = ChiaveDaCaselle("15", "2009", "1");
    righeCollegate(a, origine);
    TestataPratica t = testata(a, ModoTestata::Duplica);
    CaselleTestata c = t.Apri(origine, 0, false).caselle;
    const EsitoConferma e = t.Conferma(c);
    ASSERT_TRUE(e.confermata);
    const QString nuova = e.confermata->strChiavePratica;
    EXPECT_EQ(a.conta("RaccoltaInformazioni", nuova), 3);
    EXPECT_EQ(a.conta("ScalTot", nuova), 1);
    // Highest identifier in use 40: the copies take 41, 42, 43, in the source's order.
    const db::Rows s = a.db.query("SELECT IDScaglione, Tasso, TassoDebitore FROM Scaglioni WHERE Chiave = ? "
                                  "ORDER BY IDScaglione",
                                  {nuova});
    ASSERT_EQ(s.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s[k].value("IDScaglione").toInt(), 41 + k);
        EXPECT_EQ(db::toCurrency(s[k].value("Tasso")), num::Currency::fromWhole(3 + k));
        EXPECT_EQ(s[k].value("TassoDebitore").toBool(), k == 2);
    }
    EXPECT_EQ(a.db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 2", {nuova}),
              QVariant(QStringLiteral("valore 2")));
    // The source keeps its rows.
    EXPECT_EQ(a.conta("Scaglioni", origine), 3);
    EXPECT_EQ(ContaScaglioniPratica(a.db, nuova, false), 2);
    EXPECT_EQ(ContaScaglioniPratica(a.db, nuova, true), 1);
    EXPECT_EQ(ContaScaglioniPratica(a.db, QStringLiteral("000009920090001"), false), 0);
}

// A failure at the very last row of a copy leaves nothing of it.
TEST(TestataPratica, DuplicaTuttoONiente)
{
    Archivio a;
    a.pratica(15, 2009, 1);
    const QString origine = ChiaveDaCaselle("15", "2009", "1");
    righeCollegate(a, origine);
    a.db.exec("CREATE TRIGGER blocco BEFORE INSERT ON Scaglioni WHEN NEW.IDScaglione = 43 "
              "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    TestataPratica t = testata(a, ModoTestata::Duplica);
    CaselleTestata c = t.Apri(origine, 0, false).caselle;
    EXPECT_THROW(t.Conferma(c), db::Error);
    const QString nuova = ChiaveDaCaselle("15", "2009", "2");
    for (const char *tab : {"Dati", "RaccoltaInformazioni", "ScalTot", "Scaglioni"})
        EXPECT_EQ(a.conta(tab, nuova), 0) << tab;
    EXPECT_EQ(a.db.transactionDepth(), 0);
}

} // namespace
