/*
 * Checks the Word export of a quick revaluation from end to end. Input data goes through the
 * calculation, its figures are turned into display texts, and the export fills a document from
 * freshly built templates. The path handed over for opening is recorded rather than opened, and a
 * probe then reads that file back to compare bookmarks, header, footer and table cells. The texts
 * are made before the export and passed to it separately, so a test can alter them in between.
 */
#include "quick_revaluation/Fixture.h"

#include "foundation/word/AutomazioneWord.h"
#include "foundation/word/TemplateWriter.h"
#include "quick_revaluation/ProspettoRivalutazione.h"
#include "quick_revaluation/TestoMotivazione.h"
#include "quick_revaluation/WordRivalutazione.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::dati;
using qrtest::riferimento;

namespace {

// Prefers the templates of the source tree, found relative to this file's compile-time path. That
// path may not exist where the tests run, so the fallback is the copy beside the executable.
QString sorgentiModelli()
{
    const QString checkout = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/templates");
    if (QFileInfo(checkout).isDir())
        return QDir::cleanPath(checkout);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/templates");
}

// Member order matters: modelli and documenti are computed from tmp, and initialisers run in
// declaration order, so tmp has to stay first.
struct Esportazione
{
    testsupport::TempFolder tmp;
    QString modelli = tmp.file(QStringLiteral("Modelli"));
    QString documenti = tmp.file(QStringLiteral("Documenti"));
    // Paths the export asked to open, in order; the tests find the finished document here.
    QStringList aperti;

    // Runs after the member initialisers, so modelli already holds its path, and every export
    // finds its templates in place.
    Esportazione() { word::buildTemplates(sorgentiModelli(), modelli); }

    EsitoEsportazioneWord esegui(const DatiRivalutazioneRapida &x, const TestiRisultato &t, const QString &simbolo)
    {
        // The callback stands in for the program that would show the document: it notes the path
        // and returns true, reporting a successful opening. It captures this, which is sound
        // because w ends with the call while aperti lives on.
        AutomazioneWord w({modelli, documenti, [this](const QString &p) {
                               aperti << p;
                               return true;
                           }});
        // The last two strings are the ones the first test looks for in the header and the footer.
        return EsportaRivalutazioneInWord(w, x, t, simbolo, QStringLiteral("Velsor Interessi v1.2.2"),
                                          QStringLiteral("Mario Rossi - Studio Rossi"));
    }
};

// Fixes the symbol to "€", so the same one must go to esegui. A test with another symbol calls
// TestiRisultatoRivalutazione itself.
TestiRisultato testi(const DatiRivalutazioneRapida &x)
{
    return TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(riferimento(), x), QStringLiteral("€"));
}

// The cells of the result table in reading order, from the row of the first result.
QStringList celleDaRivalutazione(const QList<QStringList> &tabella)
{
    QStringList out;
    bool trovata = false;
    for (const QStringList &r : tabella) {
        // The whole cell must match, so "Somma rivalutata..." does not start the collection. Once
        // set, the flag stays and all later rows are taken. With no match the list is empty, which
        // is how the tests tell the result table from the others.
        if (!r.isEmpty() && r.first() == "Rivalutazione")
            trovata = true;
        if (trovata)
            out << r;
    }
    return out;
}

} // namespace

TEST(WordRivalutazione, SegnalibriETabelle)
{
    DatiRivalutazioneRapida x = dati("15-03-1990", "15-03-2000", kCostoVita, TipoInteresse::Convenzionale);
    x.dblTassoConvenzionale = 7.5;
    const TestiRisultato t = testi(x);
    Esportazione e;
    const EsitoEsportazioneWord esito = e.esegui(x, t, QStringLiteral("€"));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    // Fatal on purpose of the next step: first() must not be called on an empty list.
    ASSERT_EQ(e.aperti.size(), 1);
    DocxProbe doc(e.aperti.first());
    ASSERT_TRUE(doc.valid());

    const QList<std::pair<const char *, QString>> segnalibri = {
        {"messaggio", ""},
        {"datainiziale", "15-03-1990"},
        {"datafinale", "15-03-2000"},
        {"sommaeuro", "€. 516,46"},
        {"sommalire", "L. 1.000.000"},
        {"interesse", "Convenzionale"},
        {"indice", "c.d. costo della vita (famiglie operai ed impiegati: FOI)"},
        {"indiceinizio", "100 (MAR 1990)"},
        {"indicefine", "110,2 (MAR 2000)"},
        {"coefficiente", "1,0239"},
        {"intcapitalepuro", "convenzionali"},
        {"intcapitalerivalutato", "convenzionali"},
    };
    for (const auto &[nome, testo] : segnalibri)
        EXPECT_EQ(doc.bookmarkText(QString::fromLatin1(nome)), testo) << nome;
    EXPECT_TRUE(doc.headerText().contains("Velsor Interessi v1.2.2"));
    EXPECT_TRUE(doc.footerText().contains("Mario Rossi - Studio Rossi"));

    // The nineteen cells from the bookmark: thirteen typed, the captions of rows 2 to 5 and the
    // percentages of rows 2 and 4 left as the template has them.
    QList<QStringList> risultati;
    QList<QStringList> tassi;
    // Tables are recognised by their content, not their position. value(0) yields an empty string
    // for a row without cells, where first() would be invalid.
    for (int i = 0; i < doc.tableCount(); ++i) {
        const QList<QStringList> tab = doc.table(i);
        if (!celleDaRivalutazione(tab).isEmpty())
            risultati = tab;
        else if (!tab.isEmpty() && tab.first().value(0) == "Dal")
            tassi = tab;
    }
    // Revaluation: 110,2 / 100 x 1,0239 = 1,128338, hence +12,8338%. The 75% row matches 12,8 x
    // 0,75 = 9,6, not 12,8338 x 0,75. Interest: 1.000.000 x 7,5% x 3654 / 365 = 750.822. The last
    // Euro total is the Lire total converted, 1.750.822 / 1936,27 = 904,22; adding the rounded
    // 516,46 and 387,77 would give 904,23.
    EXPECT_EQ(celleDaRivalutazione(risultati),
              (QStringList{"Rivalutazione", "€. 66,28", "L. 128.338", "(+12,8338%)",
                           "Somma rivalutata (capitale + rivalutazione)", "€. 582,74", "L. 1.128.338", "",
                           "Somma rivalutata al 75% (equo canone non abitativo)", "€. 566,04", "L. 1.096.000", "(+9,6%)",
                           "Interessi convenzionali sul capitale", "€. 387,77", "L. 750.822", "",
                           "Capitale + interessi convenzionali maturati", "€. 904,22", "L. 1.750.822", "(+75,0822%)"}));
    ASSERT_EQ(tassi.size(), 2);
    // Both end dates count: 3.653 days lie between them, plus one.
    EXPECT_EQ(tassi[1], (QStringList{"15-03-1990", "15-03-2000", "7,5000%", "3.654"}));
}

// The rate table grows with the rate periods; the warning on the indices fills "messaggio"; the
// Euro symbol "E" and the option for no revaluation; a result without the 75 % figure.
TEST(WordRivalutazione, TabellaTassiCheCresceEAvviso)
{
    DatiRivalutazioneRapida x = dati("01-07-2001", "30-08-2009", kScalaMobile, TipoInteresse::Legale);
    // Replaces the index given to dati above, so the result carries no revaluation.
    x.intIndice = kNessunaRivalutazione;
    TestiRisultato t = TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(riferimento(), x), QStringLiteral("E"));
    // The warning comes from the end index of a series: the no-revaluation option has none, so
    // the marks of a FOI result are put in by hand.
    t.bIndiciNonAggiornati = true;
    // The message drops the parentheses and joins the two texts: "GIU 2009 = 135,4".
    t.lblPeriodoFine = "(GIU 2009)";
    t.txtIndiceFine = "135,4";
    Esportazione e;
    ASSERT_EQ(e.esegui(x, t, QStringLiteral("E")).stato, EsitoEsportazioneWord::Stato::Completata);
    DocxProbe doc(e.aperti.first());
    EXPECT_EQ(doc.bookmarkText("messaggio"), "Aggiornare gli indici ISTAT! Ultimo indice disponibile: GIU 2009 = 135,4");
    EXPECT_EQ(doc.bookmarkText("indice"), "Non applicata rivalutazione monetaria");
    EXPECT_EQ(doc.bookmarkText("interesse"), "Legale");
    EXPECT_EQ(doc.bookmarkText("sommaeuro"), "E. 516,46");
    EXPECT_EQ(doc.bookmarkText("intcapitalepuro"), "");
    // Legal rate 3,5 / 3 / 2,5 / 3 % from 2001 to 2009: four periods.
    ASSERT_EQ(t.grdTassi.size(), 4);
    QList<QStringList> tassi, risultati;
    for (int i = 0; i < doc.tableCount(); ++i) {
        const QList<QStringList> tab = doc.table(i);
        if (!tab.isEmpty() && tab.first().value(0) == "Dal")
            tassi = tab;
        if (!celleDaRivalutazione(tab).isEmpty())
            risultati = tab;
    }
    // One caption row plus one row per period; fatal because the loop indexes tassi by r + 1.
    ASSERT_EQ(tassi.size(), 1 + t.grdTassi.size());
    for (int r = 0; r < t.grdTassi.size(); ++r) {
        QStringList attesa = t.grdTassi[r];
        // The calculated texts hold the bare rate in column 2; the document adds the percent sign.
        attesa[2] += u'%';
        EXPECT_EQ(tassi[r + 1], attesa);
    }
    const QStringList celle = celleDaRivalutazione(risultati);
    // Five rows of four cells, so mid(8, 4) below is the third row. Without revaluation its
    // amounts are blank and only the currency prefixes remain.
    ASSERT_EQ(celle.size(), 20);
    EXPECT_EQ(celle.mid(8, 4), (QStringList{"Somma rivalutata al 75% (equo canone non abitativo)", "E. ", "L. ", ""}));
}

// The late-payment kind of the 2013 law is named with its points, in the document as in the
// report and the reasoned text; the rate table ends at the final date: the change of 01-07-2003
// opens no period of 0 days on 30-06-2003. ECB 2,85 % + 8 = 10,85 % for 181 days.
TEST(WordRivalutazione, MoraDal2013SenzaPeriodoDiZeroGiorni)
{
    // The kind of interest is given explicitly, so the 8 points apply although the period lies in
    // 2003.
    const DatiRivalutazioneRapida x = dati("01-01-2003", "30-06-2003", kNessunaRivalutazione, TipoInteresse::MoraPiu8);
    const TestiRisultato t = TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(riferimento(), x), QStringLiteral("€"));
    ASSERT_EQ(t.grdTassi.size(), 1);
    EXPECT_EQ(t.grdTassi[0], (QStringList{"01-01-2003", "30-06-2003", "10,8500", "181"}));
    Esportazione e;
    ASSERT_EQ(e.esegui(x, t, QStringLiteral("€")).stato, EsitoEsportazioneWord::Stato::Completata);
    DocxProbe doc(e.aperti.first());
    EXPECT_EQ(doc.bookmarkText("interesse"), "Mora commerciale (D.Lgs. 231/2002, transazioni dal 01-01-2013) + 8 punti");
    QList<QStringList> tassi;
    for (int i = 0; i < doc.tableCount(); ++i)
        if (const QList<QStringList> tab = doc.table(i); !tab.isEmpty() && tab.first().value(0) == "Dal")
            tassi = tab;
    ASSERT_EQ(tassi.size(), 2);
    EXPECT_EQ(tassi[1], (QStringList{"01-01-2003", "30-06-2003", "10,8500%", "181"}));
    // The report and the reasoned text write "d.lgs." in lower case, while the document has
    // "D.Lgs.".
    EXPECT_EQ(DescrizioneInteresseProspetto(x), "Mora commerciale (d.lgs. 231/2002, transazioni dal 01-01-2013) + 8 punti");
    EXPECT_TRUE(TestoMotivazione(x, t, QStringLiteral("€"))
                    .contains("gli interessi al tasso di mora commerciale (d.lgs. 231/2002, transazioni dal 01-01-2013) "
                              "+ 8 punti dal 01-01-2003"));
}
