/*
 * Calculates a devaluation or a repayment plan from fixed inputs, exports it through a Word
 * template into a temporary folder, then reads the saved document back and compares its text and
 * tables. Esportazione holds the folders and runs the export, and a callback from the test fills
 * the document in between. One test checks the list of bookmark values without producing a
 * document, and the last one removes the template and expects a cancelled run. Expected amounts
 * use the Italian format, with a comma for decimals and dots for thousands.
 */
#include "quick_tools/FixtureIndici.h"
#include "quick_tools/Modelli.h"

#include "foundation/word/AutomazioneWord.h"
#include "foundation/word/TemplateWriter.h"
#include "quick_tools/Prospetti.h"
#include "support/TestSupport.h"
#include "word/DocxProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quick_tools;
using quicktest::d;

namespace {

// The constructor builds the templates, so a test that needs one missing has to delete it after
// creating this object. Each instance has its own folders and its own list of opened paths.
struct Esportazione
{
    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in declaration order.
    testsupport::TempFolder tmp;
    QString modelli = tmp.file(QStringLiteral("Modelli"));
    QString documenti = tmp.file(QStringLiteral("Documenti"));
    QStringList aperti;

    Esportazione() { quicktest::costruisciModelli(modelli); }

    EsitoEsportazioneWord esegui(const QString &modello, const std::function<void(AutomazioneWord &)> &corpo)
    {
        // The third setting takes the place of opening the document: it records the path and
        // reports success, so a test can check what would have been shown. The automation object
        // is local, so it is already destroyed when the caller reads the saved file.
        AutomazioneWord w({modelli, documenti, [this](const QString &p) {
                               aperti << p;
                               return true;
                           }});
        EsportazioneWord e;
        e.strModello = modello;
        e.strIntestazione = TestoIntestazioneWord(QStringLiteral("Velsor Interessi"), 1, 2, 2);
        e.strPiePagina = TestoPiePaginaWord(QStringLiteral("Mario Rossi"), QStringLiteral("Studio Rossi"));
        return EseguiEsportazioneWord(w, e, corpo);
    }
};

// Only the end date varies between tests. The two sums are the same amount at the fixed rate:
// 1.000.000 / 1936,27 = 516,46.
RisultatoDevalutazione devalutazione(const char *fine)
{
    DatiDevalutazione x;
    x.datDataInizio = d("15-03-1990");
    x.datDataFine = d(fine);
    x.dblSommaLire = 1000000;
    x.dblSommaEuro = 516.46;
    return CalcolaDevalutazione(quicktest::indici(), x).risultato.value();
}

} // namespace

TEST(WordDevalutazione, BookmarksInOrder)
{
    // The end date is on the edge of the index warning: with DIC 2008 as the last index,
    // 28-02-2009 yields the message and 27-02-2009 does not.
    const QList<ValoreSegnalibro> v = SegnalibriDevalutazione(devalutazione("28-02-2009"), QStringLiteral("€"));
    QStringList nomi;
    for (const ValoreSegnalibro &s : v)
        nomi << s.strSegnalibro;
    // The positions matter because the checks below pick entries by index. A bookmark name is
    // unique within a Word document, so a date printed twice needs a second name, such as
    // datafinale2.
    EXPECT_EQ(nomi, (QStringList{"messaggio", "datainiziale", "datafinale", "sommaeuro", "sommalire", "indice",
                                 "indiceinizio", "indicefine", "coefficiente", "datafinale2", "devalutazione",
                                 "datainiziale2", "percentualedevalutazione"}));
    EXPECT_EQ(v.at(0).testi, QStringList{"Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 136,4"});
    EXPECT_EQ(v.at(6).testi, QStringList{"101,2 (MAR 1990)"});
    EXPECT_EQ(v.at(10).testi, (QStringList{"€. 516,46", "L. 1.000.000"}));
    // 1.000.000 x 101,2 / (136,4 x 1,0239) gives 724.617 lire, and 724.617 / 1936,27 gives 374,23
    // euro. Multiplying the rounded 516,46 by the same ratio would give 374,24 instead.
    EXPECT_EQ(v.at(11).testi, (QStringList{"15-03-1990", "€. 374,23", "L. 724.617"}));
    // A current end index leaves the first bookmark empty.
    EXPECT_TRUE(SegnalibriDevalutazione(devalutazione("27-02-2009"), QStringLiteral("€")).at(0).testi.isEmpty());
}

TEST(WordDevalutazione, DocumentReadBack)
{
    Esportazione x;
    const RisultatoDevalutazione r = devalutazione("28-02-2009");
    const EsitoEsportazioneWord e = x.esegui(QString::fromLatin1(kModelloDevalutazione), [&](AutomazioneWord &w) {
        CompilaWordDevalutazione(w, r, QStringLiteral("€"));
    });
    // A fatal check, because everything after it reads the document named in the outcome.
    ASSERT_EQ(e.stato, EsitoEsportazioneWord::Stato::Completata) << e.strMessaggio.toStdString();
    ASSERT_EQ(x.aperti, QStringList{e.strDocumento});
    DocxProbe probe(e.strDocumento);
    ASSERT_TRUE(probe.valid());
    EXPECT_EQ(probe.headerText(), "Velsor Interessi v1.2.2");
    // What the export types goes before the page label every template footer ends with.
    EXPECT_EQ(probe.footerText(), "Mario Rossi - Studio Rossi\tPagina 1 di 1");
    // Joined into one string so that the checks can look for fragments; contains on the list
    // itself would match whole paragraphs only.
    const QString testo = probe.paragraphs().join(u'\n');
    EXPECT_TRUE(testo.contains("Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 136,4")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Periodo: dal 15-03-1990 al 28-02-2009"));
    EXPECT_TRUE(testo.contains("Somma: €. 516,46 (L. 1.000.000)"));
    EXPECT_TRUE(testo.contains("Indice finale: 136,4 (DIC 2008)"));
    EXPECT_TRUE(testo.contains("Coefficiente: 1,0239"));
    EXPECT_TRUE(testo.contains("(- 27,5383%)"));
    // The several texts of one bookmark end up in successive cells: the date completes the first
    // cell of the last row, and the two amounts fill the cells to its right.
    const QList<QStringList> t = probe.table(0);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.at(1), (QStringList{"Valore al 28-02-2009", "€. 516,46", "L. 1.000.000"}));
    EXPECT_EQ(t.at(2), (QStringList{"Valore devalutato al 15-03-1990", "€. 374,23", "L. 724.617"}));
}

TEST(WordAmmortamento, PlanRowsReadBack)
{
    // One instalment is printed in lire and twelve in euro, so both currencies and both the
    // shortest and a longer plan are covered.
    for (int n : {1, 12}) {
        SCOPED_TRACE(n);
        DatiAmmortamento dati;
        dati.dblSommaLire = 1000000;
        dati.dblSommaEuro = 516.46;
        dati.strTasso = QStringLiteral("12");
        dati.datDataInizio = d("15-01-2009");
        dati.intFrequenza = 0;
        dati.intNumeroRate = n;
        const PianoAmmortamento p = CalcolaPianoAmmortamento(dati).piano.value();
        Esportazione x;
        const EsitoEsportazioneWord e = x.esegui(QString::fromLatin1(kModelloAmmortamento), [&](AutomazioneWord &w) {
            CompilaWordAmmortamento(w, p, n == 1 ? Valuta::Lire : Valuta::Euro, QStringLiteral("€"));
        });
        ASSERT_EQ(e.stato, EsitoEsportazioneWord::Stato::Completata) << e.strMessaggio.toStdString();
        DocxProbe probe(e.strDocumento);
        const QStringList par = probe.paragraphs();
        // This line shows both currencies whichever one the plan is printed in. Frequency 0
        // appears here as a monthly instalment.
        EXPECT_TRUE(par.contains("Capitale: €. 516,46 - L. 1.000.000 / Tasso: 12 / Rata mensile posticipata"));
        // The plan's table holds its heading and exactly its rows, with no empty one after the last.
        const QList<QStringList> t = probe.table(probe.tableCount() - 1);
        ASSERT_EQ(t.size(), n + 1);
        EXPECT_EQ(t.at(0).at(0), "N.");
        if (n == 1) {
            // 12 a year is 1% a month: 10.000 of interest on 1.000.000, so the only instalment is
            // 1.010.000 and repays all the capital.
            EXPECT_EQ(t.at(1), (QStringList{"1", "15-02-2009", "1.000.000", "1.010.000", "10.000", "1.000.000"}));
            EXPECT_TRUE(par.contains("Ciascuna rata è di Lire 1.010.000."));
        } else {
            // The first instalment of 45,89 holds 5,16 of interest and 40,73 of capital, which
            // leaves 516,46 - 40,73 = 475,73. Interest on that is 4,76, so 41,13 goes to capital.
            EXPECT_EQ(t.at(2), (QStringList{"2", "15-03-2009", "475,73", "45,89", "4,76", "41,13"}));
            // The Euro walk's last row: the 45,40 left and 0,45 of interest.
            EXPECT_EQ(t.at(12), (QStringList{"12", "15-01-2010", "45,40", "45,85", "0,45", "45,40"}));
            // The last instalment absorbs the rounding of the earlier ones, which is why it is
            // 45,85 and has a sentence of its own.
            EXPECT_TRUE(par.contains("L'ultima rata, pari a Euro 45,85, va pagata il 15-01-2010."));
            EXPECT_TRUE(par.contains("Ciascuna rata è di Euro 45,89."));
            EXPECT_TRUE(par.contains("Il debitore dovrà pagare la rata ogni mese per 12 volte."));
        }
    }
}

TEST(WordDevalutazione, MissingTemplateAbandonsTheDocument)
{
    Esportazione x;
    // Runs after the constructor has built the templates and before the export looks for this one.
    QFile::remove(QDir(x.modelli).filePath(QString::fromLatin1(kModelloDevalutazione)));
    const RisultatoDevalutazione r = devalutazione("27-02-2009");
    const EsitoEsportazioneWord e = x.esegui(QString::fromLatin1(kModelloDevalutazione), [&](AutomazioneWord &w) {
        CompilaWordDevalutazione(w, r, QStringLiteral("€"));
    });
    EXPECT_EQ(e.stato, EsitoEsportazioneWord::Stato::Annullata);
    EXPECT_TRUE(e.strMessaggio.startsWith("La stampa sarà annullata a causa del seguente errore:")) << e.strMessaggio.toStdString();
    EXPECT_TRUE(x.aperti.isEmpty());
    // Qt lists a folder that does not exist as empty, so this holds whether or not the export got
    // as far as creating it.
    EXPECT_TRUE(QDir(x.documenti).entryList(QDir::Files).isEmpty());
}
