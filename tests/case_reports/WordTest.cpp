/*
 * Exports whole reports to Word and reads the saved documents back. Each test takes a case from
 * the shared fixtures, calculates it into print data, exports it through a Word object that owns a
 * temporary folder, and opens the result with DocxProbe to look at tables, paragraphs and
 * bookmarks. The templates are the program's own, apart from one test that builds faulty ones. The
 * export state is asserted before the document is read, in nearly every test, because the later
 * checks make no sense without a saved file.
 */
#include "Pratiche.h"
#include "word/DocxProbe.h"

#include "case_reports/Stampe.h"
#include "case_reports/TestiProspetti.h"
#include "foundation/word/Package.h"
#include "foundation/word/TemplateWriter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

// The templates are looked up beside the test executable, so they have to be copied there before
// these tests run.
QString modelliDelProgramma() { return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli"); }

// An export environment of its own for each use: a temporary folder, the paths passed to the
// opening callback and the automation under test. The order of the members matters, since word is
// built last from folder and its callback appends to aperti. The callback captures this, so the
// object must stay where it was constructed; it returns true without starting any program.
struct Word {
    testsupport::TempFolder folder;
    QString documenti = folder.file(QStringLiteral("Documenti"));
    QStringList aperti;
    AutomazioneWord word;
    explicit Word(const QString &modelli = modelliDelProgramma())
        : word(ImpostazioniWord{modelli, folder.file(QStringLiteral("Documenti")), [this](const QString &p) {
                                    aperti << p;
                                    return true;
                                }})
    {
    }
    // Lists files only, and gives an empty list when the folder has not been created, so it also
    // serves the tests in which nothing is saved.
    QStringList salvati() const { return QDir(documenti).entryList(QDir::Files); }
};

// Fixes the Word flag to true and takes the other choices from the case inside dati, so a test
// changes the report through the button and the case's fields. Without a callback the export runs
// to its end.
EsitoStampaWord esporta(Word &w, const DatiStampaPratica &dati, int pulsante, const AvanzamentoStampa &avanzamento = {})
{
    return EseguiStampaWord(w.word, dati, ScegliStampa(pulsante, true, dati.pratica), avanzamento);
}

// Joins lines with the vertical tab that stands for a line break inside one cell or bookmark in
// the probe's texts. The literals are read as UTF-8 because they hold the Euro sign and accented
// letters.
QString vt(std::initializer_list<const char *> lines)
{
    QStringList l;
    for (const char *s : lines)
        l << QString::fromUtf8(s);
    return l.join(QLatin1Char('\v'));
}

} // namespace

// The Word route's heading carries the notes of the values the tables lacked, as the preview does.
TEST(StampaWord, NotesOfTheTablesInTheHeading)
{
    Word w;
    Pratica p = praticaInteressi();
    // This flag brings about the one missing table value that the test needs. The count is
    // asserted first, since the last check takes the front of that list.
    p.conteggio.parametri.creditore.bTas_OOPP = true;
    const DatiStampaPratica dati = stampa(p);
    ASSERT_EQ(dati.esito.avvisiTabelle.size(), 1);
    const EsitoStampaWord e = esporta(w, dati, 0);
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    DocxProbe probe(e.esportazione.strDocumento);
    ASSERT_TRUE(probe.valid());
    EXPECT_TRUE(probe.paragraphs().join(u'\n').contains(dati.esito.avvisiTabelle.front()));
}

// The summary of a greater-damage case names its totals as the screen does; a revaluation keeps
// the template's own words.
TEST(StampaWord, SummaryNamesTheGreaterDamage)
{
    for (const bool danno : {false, true}) {
        SCOPED_TRACE(danno);
        Word w;
        const DatiStampaPratica dati = stampa(praticaRivalutazione(danno));
        const EsitoStampaWord e = esporta(w, dati, 0);
        ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
        DocxProbe probe(e.esportazione.strDocumento);
        QStringList celle;
        // The cells of the first three tables are put together, so the test looks for the wording
        // and not for its place.
        for (int t = 0; t < 3; ++t)
            for (const QStringList &riga : probe.table(t))
                celle << riga;
        const QString testo = celle.join(u'|');
        // Comparing with danno checks both directions: the greater-damage words must be there when
        // it is true and absent when it is false, and the template's own words the other way
        // round.
        EXPECT_EQ(testo.contains(QStringLiteral("Maggior danno totale maturato (dal 01-01-2010 al 31-12-2010)")), danno)
            << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("INTERESSI E MAGGIOR DANNO TOTALI")), danno);
        EXPECT_EQ(testo.contains(QStringLiteral("Rivalutazione totale maturata")), !danno);
    }
}

TEST(StampaWord, SummaryOneRowPerMovement)
{
    Word w;
    const DatiStampaPratica dati = stampa(praticaInteressi());
    const EsitoStampaWord e = esporta(w, dati, 0);
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    // The saved document is handed to the callback exactly once, and nothing else is.
    EXPECT_EQ(w.aperti, QStringList{e.esportazione.strDocumento});
    DocxProbe probe(e.esportazione.strDocumento);
    ASSERT_TRUE(probe.valid());
    EXPECT_EQ(probe.headerText(), QStringLiteral("Velsor Interessi v1.2.2"));
    EXPECT_EQ(probe.footerText(), QStringLiteral("Mario Rossi - Studio Rossi\tPagina 1 di 1"));
    EXPECT_EQ(probe.bookmarkText(QStringLiteral("datafinale")), QStringLiteral("31-12-2021"));
    const auto totali = probe.table(0);
    // The first column holds the labels, which mid(1) skips to reach the Euro and Lire figures.
    // Row 6 is an empty one that sets the final balance apart.
    ASSERT_EQ(totali.size(), 8);
    EXPECT_EQ(totali.at(0).mid(1), (QStringList{"€. 2.000,00", "L. 3.872.540"}));
    EXPECT_EQ(totali.at(3).at(0), QStringLiteral("Rivalutazione totale maturata (dal 01-01-2021 al 31-12-2021)"));
    EXPECT_EQ(totali.at(5).mid(1), (QStringList{"€. " + dati.txtImportoE.at(5), "L. " + dati.txtImporto.at(5)}));
    EXPECT_EQ(totali.at(6), (QStringList{"", "", ""}));
    // The Lire are not converted from the Euro figure as printed: 2.067,98 x 1.936,27 would give
    // 4.004.168.
    EXPECT_EQ(totali.at(7).mid(1), (QStringList{"€. 2.067,98", "L. 4.004.172"}));
    EXPECT_TRUE(probe.paragraphs().contains(dati.lblDiCui));

    // The heading, then one row for each of the three movements, none after the last.
    const auto movimenti = probe.table(1);
    ASSERT_EQ(movimenti.size(), 4);
    // The movement dates in the short form of the Italian desktop.
    EXPECT_EQ(movimenti.at(1), (QStringList{"10,0000", "01/04/2021", vt({"€. -516,46", "L. -1.000.000"}), "(pagamento)",
                                            vt({"acconto in lire", "(con imputazione ad interessi ex art. 1194 c.c.)"})}));
    // The bar belongs to the text and must not split it into two cells.
    EXPECT_EQ(movimenti.at(2).at(4), QStringLiteral("fattura 7 | spese"));
    EXPECT_EQ(movimenti.at(3).at(4), QStringLiteral("(con imputazione al capitale)")) << "no description: the note alone";
}

// A case's documents are named after the report, the case and the moment, and the next case's
// report, or the same one again, never takes an earlier document's place.
TEST(StampaWord, DocumentsNamedByCaseAndTimeNeverReplaceEachOther)
{
    Word w;
    // The case's own number, year and progressive, as the record of the case passes them on.
    Pratica p = praticaInteressi();
    // The progressive is part of the name when it is 2, giving 12-2024-2, and is left out when it
    // is 1, as in 13-2024 further down.
    p.conteggio.pratica.Numero = 12;
    p.conteggio.pratica.Anno = 2024;
    p.conteggio.pratica.ProgressivoPratica = 2;
    const EsitoStampaWord primo = esporta(w, stampa(p), 0);
    ASSERT_EQ(primo.esportazione.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Riepilogo pratica 12-2024-2 \\d{12}\\.docx$"))
                    .match(QFileInfo(primo.esportazione.strDocumento).fileName())
                    .hasMatch())
        << primo.esportazione.strDocumento.toStdString();
    // Keeps the bytes of the first document for the comparison at the end. The file is closed when
    // the lambda returns, so no handle is open during the next exports.
    const QByteArray contenuto = [&] {
        QFile f(primo.esportazione.strDocumento);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    p.conteggio.pratica.Numero = 13;
    p.conteggio.pratica.ProgressivoPratica = 1;
    const DatiStampaPratica dati = stampa(p);
    const EsitoStampaWord secondo = esporta(w, dati, 2);
    // Same report and same case as the line before, and most likely the same moment, which is when
    // two names would collide. A different name and three saved files are required; the exact
    // suffix is left open.
    const EsitoStampaWord terzo = esporta(w, dati, 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Analitico pratica 13-2024 \\d{12}( \\(2\\))?\\.docx$"))
                    .match(QFileInfo(secondo.esportazione.strDocumento).fileName())
                    .hasMatch())
        << secondo.esportazione.strDocumento.toStdString();
    EXPECT_NE(terzo.esportazione.strDocumento, secondo.esportazione.strDocumento);
    EXPECT_EQ(w.salvati().size(), 3);
    QFile f(primo.esportazione.strDocumento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), contenuto);

    EXPECT_EQ(NomeDocumentoProspetto(TipoProspetto::SinteticoConUsura, CampiPratica{}), QStringLiteral("Sintetico con usura"))
        << "a case not yet numbered";
}

TEST(StampaWord, ConciseTemplateByTheTwoFlags)
{
    struct Caso {
        const char *nome;
        Pratica pratica;
        QString documento;
        QString quartaColonna;
        int celle;
    };
    // Greater damage with the revaluation of the capital switched off: either flag has to bring
    // the extra column by itself.
    Pratica maggiorDannoSolo = praticaRivalutazione(true);
    maggiorDannoSolo.conteggio.pratica.RivalutazioneSuCapitale = false;
    // The plain report has nine columns with the days ("gg.") in fourth place. Revaluation or
    // greater damage puts its column before the days, so the fourth heading changes; the usury
    // column comes later, so there are ten cells but the fourth is still "gg.".
    const QList<Caso> casi{
        {"interest only", praticaInteressi(), "Sintetico", "gg.", 9},
        {"revaluation: the heading says so", praticaRivalutazione(false), "Sintetico", "Rivalutazione", 10},
        {"greater damage keeps its heading", praticaRivalutazione(true), "Sintetico", "Maggior danno", 10},
        {"greater damage alone still has the column", maggiorDannoSolo, "Sintetico", "Maggior danno", 10},
        {"usury", praticaUsura(1), "Sintetico con usura", "gg.", 10},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Word w;
        const DatiStampaPratica dati = stampa(c.pratica);
        const EsitoStampaWord e = esporta(w, dati, 1);
        ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
        // The template is told by the columns; the name says the report and when it was made.
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(c.documento) + " pratica 12-2024 \\d{12}\\.docx$")
                        .match(QFileInfo(e.esportazione.strDocumento).fileName())
                        .hasMatch())
            << QFileInfo(e.esportazione.strDocumento).fileName().toStdString();
        DocxProbe probe(e.esportazione.strDocumento);
        const auto righe = probe.table(0);
        ASSERT_EQ(righe.size(), dati.numeroRisultati() + 1) << "the heading and one row per result, none empty";
        EXPECT_EQ(righe.at(0).size(), c.celle);
        EXPECT_EQ(righe.at(0).at(2), QStringLiteral("Capitale"));
        EXPECT_EQ(righe.at(0).at(3), c.quartaColonna);
        // The description is the last column but one, index 7 of nine or 8 of ten, whichever
        // columns the template has.
        EXPECT_TRUE(righe.last().at(c.celle - 2).startsWith(QStringLiteral("data finale del conteggio")));
    }
}

TEST(StampaWord, ConciseRowsTotalsAndClosing)
{
    Word w;
    const DatiStampaPratica dati = stampa(praticaInteressi());
    const EsitoStampaWord e = esporta(w, dati, 1);
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    DocxProbe probe(e.esportazione.strDocumento);
    const auto righe = probe.table(0);
    // The heading, the three movements and the closing period up to the final date.
    ASSERT_EQ(righe.size(), 5);
    // The row can be worked out by hand: 2.000,00 x 10 % x 90 / 365 = 49,32 of interest, and
    // 2.000,00 + 49,32 - 516,46 = 1.532,86. In Lire, 3.872.540 + 95.487 - 1.000.000 = 2.968.027.
    EXPECT_EQ(righe.at(1), (QStringList{"1", vt({"dal", "01-01-2021", "al", "01-04-2021"}),
                                        vt({"€. 2.000,00", "L. 3.872.540", "Valuta orig. in Euro"}), "90", "10,0000%",
                                        vt({"€. 49,32", "L. 95.487"}), vt({"€. -516,46", "L. -1.000.000", "Valuta orig. in Lire"}),
                                        vt({"acconto in lire", "pagamento (con imputazione ad interessi ex art. 1194 c.c.)"}),
                                        vt({"€. 1.532,86", "L. 2.968.027"})}));
    EXPECT_EQ(righe.at(3).at(7), QStringLiteral("pagamento (con imputazione al capitale)")) << "no description: the kind alone";
    // A row without a payment prints zeros in both currencies, not an empty cell.
    EXPECT_EQ(righe.at(4).at(6), vt({"€. 0,00", "L. 0"}));

    // A row with neither description nor kind: its notes keep their line break.
    DatiStampaPratica senza = dati;
    // Records count from 1, so the number of results is also the index of the last one. The
    // reference changes the record inside the copy.
    ledger::RisultatoMovimento &ultimo = senza.esito.arrRisultati.record(senza.numeroRisultati());
    // The zero amount is what leaves the row without a kind; with any other amount the expected
    // text below would not hold.
    ASSERT_EQ(ultimo.dblImporto, 0.0);
    ultimo.strCausale.clear();
    ultimo.strNota = QStringLiteral("nota del periodo");
    ultimo.bCapitaleAzzerato = true;
    Word w3;
    const EsitoStampaWord e3 = esporta(w3, senza, 1);
    ASSERT_EQ(e3.esportazione.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_EQ(DocxProbe(e3.esportazione.strDocumento).table(0).at(4).at(7),
              vt({"", "nota del periodo", "Il capitale si è azzerato"}));

    const auto totali = probe.table(1);
    ASSERT_EQ(totali.size(), 3);
    // The interest column as printed: 49,32 + 38,22 + 0,00 + 96,91; 95.487 + 73.997 + 0 + 187.639.
    EXPECT_EQ(totali.at(0), (QStringList{"TOTALI", vt({"€. 184,45", "L. 357.123", "", "(interessi complessivi)"}),
                                         vt({"€. -616,46", "L. -1.193.627", "", "(pagamenti complessivi)"}), "",
                                         vt({"€. 2.067,98", "L. 4.004.172", "", "(saldo finale)"})}));
    EXPECT_EQ(totali.at(2).at(2), vt({"€. 500,00", "L. 968.135", "", "(nuovi capitali complessivi)"}));
    EXPECT_EQ(probe.bookmarkText(QStringLiteral("saldo")),
              vt({"Il saldo complessivo alla data del 31-12-2021 è pari a:",
                  "€. 2.067,98 (euro duemilasessantasette e novantotto centesimi)",
                  "L. 4.004.172 (lire quattromilioniquattromilacentosettantadue)"}));

    // An implied-rate case closes with the split of the balance instead.
    DatiStampaPratica ricavato = dati;
    // Only this flag changes; the figures are those of the first export, so the different closing
    // comes from the flag alone.
    ricavato.bCalcoloTassoUsura = true;
    Word w2;
    const EsitoStampaWord e2 = esporta(w2, ricavato, 1);
    EXPECT_EQ(DocxProbe(e2.esportazione.strDocumento).bookmarkText(QStringLiteral("saldo")), dati.lblDiCui);
}

TEST(StampaWord, AnalyticTwoBlocksAPage)
{
    Word w;
    const DatiStampaPratica dati = stampa(praticaMensile(2));
    // Two instalments and the closing period. Each result becomes a table of its own, hence three
    // tables below.
    ASSERT_EQ(dati.numeroRisultati(), 3);
    const EsitoStampaWord e = esporta(w, dati, 2);
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    EXPECT_FALSE(e.bInterrottaDallUtente);
    DocxProbe probe(e.esportazione.strDocumento);
    ASSERT_EQ(probe.tableCount(), 3);
    EXPECT_EQ(probe.pageBreaks(), 1) << "after the second block";
    // The break stands between the second and the third table.
    const auto body = probe.main().document_element().child("w:body");
    // Walks through the body in document order, counting tables and noting how many had passed
    // when a page break was met. A break after the first block would leave 1, one at the end 3,
    // and none at all -1.
    int tabelle = 0, interruzioneDopo = -1;
    for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling()) {
        if (std::string(n.name()) == "w:tbl")
            ++tabelle;
        else if (n.select_node(".//w:br[@w:type='page']"))
            interruzioneDopo = tabelle;
    }
    EXPECT_EQ(interruzioneDopo, 2);

    const auto b = probe.table(0);
    // Rows differ in their number of cells: four in row 1, three in row 7, two in row 14. A cell
    // index therefore holds only for its own row.
    ASSERT_EQ(b.size(), 26);
    EXPECT_EQ(b.at(0).at(0), QStringLiteral("Movimento n. 1: dal 01-01-2020 al 01-02-2020 (gg. 31)"));
    EXPECT_EQ(b.at(1), (QStringList{"A) SOMMA DOVUTA", "Valuta originaria in Euro", "10.000,00", "19.362.700"}));
    EXPECT_EQ(b.at(2).at(0), QStringLiteral("     di cui:\tCapitale residuo"));
    EXPECT_EQ(b.at(3).at(0), QStringLiteral("\t     Accessori"));
    EXPECT_EQ(b.at(7).at(0), QStringLiteral("B) RIVALUTAZIONE"));
    // Without revaluation the line stays in the block and shows zeros, and the index line below it
    // shows dashes.
    EXPECT_EQ(b.at(7).mid(1), (QStringList{"0,00", "0"}));
    EXPECT_EQ(b.at(8).at(0), QStringLiteral("ISTAT: --"));
    EXPECT_EQ(b.at(9).at(0), QStringLiteral("C) INTERESSI al 5,0000% annuo (su capitale residuo)"));
    EXPECT_EQ(b.at(10).at(0), QString()) << "no usury check: the threshold line cleared";
    EXPECT_EQ(b.at(13).at(0), QStringLiteral("E) --\tPagamento eseguito il 01-02-2020 (con imputazione ad interessi ex art. 1194 c.c.)"));
    EXPECT_EQ(b.at(14), (QStringList{"\tCausale movimento: rata 1", "Valuta originaria in Euro"}));
    EXPECT_EQ(probe.table(1).at(1).at(1), QString()) << "the currency of the case on the first block only";
}

TEST(StampaWord, AnalyticStoppedByTheUser)
{
    Word w;
    DatiStampaPratica dati = stampa(praticaMensile(3));
    // Set so that the document must finish with the split of the balance, which the last check
    // looks for after the interruption.
    dati.bCalcoloTassoUsura = true;
    QList<int> chiamate;
    // The callback receives the blocks done and the total, here four for three instalments and the
    // closing period. Returning false ends the report but keeps it: the export still counts as
    // completed and is saved, and only bInterrottaDallUtente tells that it is partial.
    const EsitoStampaWord e = esporta(w, dati, 2, [&](int fatti, int totale) {
        chiamate << fatti;
        EXPECT_EQ(totale, 4);
        return false; // Annulla after the first block
    });
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    EXPECT_TRUE(e.bInterrottaDallUtente);
    // One call with 1: the callback runs after a block is filled and is not asked again once it
    // has said no.
    EXPECT_EQ(chiamate, QList<int>{1});
    DocxProbe probe(e.esportazione.strDocumento);
    ASSERT_EQ(probe.tableCount(), 1) << "no unfilled block appended";
    EXPECT_EQ(probe.table(0).at(0).at(0), QStringLiteral("Movimento n. 1: dal 01-01-2020 al 01-02-2020 (gg. 31)"));
    EXPECT_EQ(probe.paragraphs().last(), dati.lblDiCui) << "the implied-rate ending, also after a stop";
}

TEST(StampaWord, NoResultsOrABadTemplateSavesNothing)
{
    {
        Word w;
        DatiStampaPratica dati = stampa(praticaInteressi());
        // The results are still in dati; the error text alone must stop each of the three reports.
        dati.esito.errore = QStringLiteral("calcolo non riuscito");
        for (int pulsante = 0; pulsante <= 2; ++pulsante) {
            const EsitoStampaWord e = esporta(w, dati, pulsante);
            EXPECT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Annullata);
            // The error number between the two fixed parts of the message is deliberately left
            // unchecked.
            EXPECT_TRUE(e.esportazione.strMessaggio.startsWith(QStringLiteral("La stampa sarà annullata a causa del seguente errore:\nErrore #")));
            EXPECT_TRUE(e.esportazione.strMessaggio.endsWith(QString::fromUtf8(kNessunRisultato)));
        }
        // Checked after the three attempts, so it covers all of them: no document written and none
        // opened.
        EXPECT_TRUE(w.salvati().isEmpty());
        EXPECT_TRUE(w.aperti.isEmpty());
    }

    // Templates of our own folder: one without a bookmark, one holding macros.
    testsupport::TempFolder modelli;
    // This template offers only "dati", so the summary fails when it looks for "datafinale", the
    // name that the expected message quotes.
    word::TemplateSpec senza;
    senza.body << word::ParagraphSpec::parse(QStringLiteral("{dati}"));
    word::writeTemplate(senza, modelli.file(QStringLiteral("Riepilogo.dot")));
    QFile::copy(modelliDelProgramma() + QStringLiteral("/Sintetico.dot"), modelli.file(QStringLiteral("Sintetico.dot")));
    // Takes a working template and adds the part in which Word keeps macros. Five bytes of plain
    // text are enough, as the template has to be refused for having the part at all.
    word::Package conMacro = word::Package::read(modelli.file(QStringLiteral("Sintetico.dot")), QStringLiteral("il modello"));
    conMacro.setPart(QStringLiteral("word/vbaProject.bin"), QByteArray("macro"));
    conMacro.write(modelli.file(QStringLiteral("Sintetico.dot")));
    struct Caso {
        const char *nome;
        int pulsante;
        const char *errore;
    };
    // Button 2 needs no preparation: no analytic template was put in the folder, so it cannot be
    // found.
    const QList<Caso> casi{
        {"missing bookmark", 0, "Errore #1010 - Il segnalibro \"datafinale\" non esiste nel documento."},
        {"macros", 1, "Errore #1003"},
        {"missing template", 2, "Errore #1001"},
    };
    const DatiStampaPratica dati = stampa(praticaInteressi());
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Only the templates come from the prepared folder. The documents folder is new for each
        // case, so a file found in it could only come from this export.
        Word w(modelli.path());
        const EsitoStampaWord e = esporta(w, dati, c.pulsante);
        EXPECT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Annullata);
        EXPECT_TRUE(e.esportazione.strMessaggio.contains(QString::fromUtf8(c.errore))) << e.esportazione.strMessaggio.toStdString();
        EXPECT_TRUE(w.salvati().isEmpty());
    }
}

// Tables that stop before the case's dates or today: the bold notice below the case summary.
TEST(StampaWord, OutOfDateNoticeBelowTheSummary)
{
    // The three reports use different templates, and the notice has to appear in each of them.
    for (int pulsante = 0; pulsante <= 2; ++pulsante) {
        SCOPED_TRACE(pulsante);
        DatiStampaPratica dati = stampa(praticaInteressi());
        dati.datDataLimite = QDate(2025, 12, 31); // only today (15-01-2026) is past it
        Word w;
        const EsitoStampaWord e = esporta(w, dati, pulsante);
        ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
        DocxProbe probe(e.esportazione.strDocumento);
        const QString avviso = QStringLiteral("N.B.: Indici ISTAT e tassi non aggiornati alla data del conteggio");
        EXPECT_TRUE(probe.paragraphs().contains(avviso));
        // Looks for a run whose whole text is the notice and whose own properties include bold; a
        // notice split over several runs would not be found. The text can stand between single
        // quotes in the XPath because it contains none.
        const std::string xpath = "//w:r[w:t='" + avviso.toStdString() + "']/w:rPr/w:b";
        EXPECT_TRUE(probe.main().select_node(xpath.c_str()).node()) << "in bold";
        // With the limit moved beyond both the case's dates and today, the same data must print no
        // notice.
        dati.datDataLimite = QDate(2099, 12, 31);
        Word w2;
        EXPECT_FALSE(DocxProbe(esporta(w2, dati, pulsante).esportazione.strDocumento).paragraphs().contains(avviso));
    }
}

// The Lire implied-rate case in the Word concise report: each period's interest as computed, the
// last 345,78 EUR (L. 669.531).
TEST(StampaWord, ImpliedRateInLirePrintsThePeriodsAsComputedAndTheirSum)
{
    Word w;
    const DatiStampaPratica dati = stampa(praticaTassoRicavatoLire());
    const EsitoStampaWord e = esporta(w, dati, 1);
    ASSERT_EQ(e.esportazione.stato, EsitoEsportazioneWord::Stato::Completata) << e.esportazione.strMessaggio.toStdString();
    const auto righe = DocxProbe(e.esportazione.strDocumento).table(0);
    // The heading and three periods.
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe.at(1).at(5), vt({"€. 474,45", "L. 918.664"}));
    EXPECT_EQ(righe.at(2).at(5), vt({"€. 470,91", "L. 911.815"}));
    EXPECT_EQ(righe.at(3).at(5), vt({"€. 345,78", "L. 669.531"}));
    // The balance left over is L. 11, which is 0,0057 €, so it prints as 0,01.
    EXPECT_EQ(righe.at(3).at(8), vt({"€. 0,01", "L. 11"}));
    // The total is the column's sum: 1.291,14 and L. 2.500.010.
    const auto totali = DocxProbe(e.esportazione.strDocumento).table(1);
    // The totals table must have a row before at(0) reads it.
    ASSERT_FALSE(totali.isEmpty());
    EXPECT_EQ(totali.at(0).at(1), vt({"€. 1.291,14", "L. 2.500.010", "", "(interessi complessivi)"}));
}
