// The Word exports of the rate tables and of the usury averages, read back from the saved files.

#include "Archivi.h"
#include "foundation/Globali.h"
#include "rate_tables/EsportazioniWord.h"
#include "word/DocxProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rate_tables;

namespace {

// Exports here use the program's default templates but save into a temporary folder, and opened
// paths are collected instead of being shown. The callback captures this object's address, so an
// instance must not be copied or moved: the copy would record into the original.
struct Cartelle
{
    testsupport::TempFolder tmp;
    QStringList aperti;
    // Has to follow tmp, which must already exist when the documents path is taken from it.
    ImpostazioniWord impostazioni{CartellaRisorsePredefinita() + QStringLiteral("/Modelli"),
                                  tmp.file(QStringLiteral("Documenti")), [this](const QString &p) {
                                      aperti << p;
                                      return true;
                                  }};
    TestiPaginaWord pagina{QStringLiteral("Velsor Vadez v1.2.2"), QStringLiteral("Mario Rossi - Studio")};
    // Lists the top level only, so a document saved inside a new folder shows up here as that
    // folder and not in files(). A missing documents folder gives an empty list in both.
    QStringList cartelle() const { return QDir(impostazioni.strCartellaDocumenti).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    QStringList files() const { return QDir(impostazioni.strCartellaDocumenti).entryList(QDir::Files); }
};

// The end date is derived: 01-01-2010 plus three months is 01-04-2010, and one day less gives
// 31-03-2010. The start must therefore be the first day of a quarter.
RigaUsura usura(const QDate &dal, const QString &categoria, double minimo, double massimo, double medio)
{
    RigaUsura r;
    r.PeriodoDal = dal;
    r.PeriodoAl = dal.addMonths(3).addDays(-1);
    r.CategoriaOperazione = categoria;
    r.ImportoMinimo = num::Currency::fromDouble(minimo);
    r.ImportoMassimo = num::Currency::fromDouble(massimo);
    r.ValutaOriginaria = QStringLiteral("E");
    r.TassoMedio = num::asSingle(medio);
    return r;
}

// Three quarters: two categories in the first (the second with two bands), one row each after.
QList<RigaUsura> treTrimestri()
{
    return {usura(QDate(2010, 1, 1), "Aperture di credito in conto corrente", 0, 5000, 12.85),
            usura(QDate(2010, 1, 1), "Aperture di credito in conto corrente", 5000, 999999999, 9.59),
            usura(QDate(2010, 1, 1), "Factoring", 0, 999999999, 4.5),
            usura(QDate(2020, 1, 1), "Leasing", 0, 999999999, 9.65),
            usura(QDate(2026, 1, 1), "Leasing", 0, 999999999, 20)};
}

// The body rows of a document's table, below its heading row.
QList<QStringList> corpo(const DocxProbe &p, int tabella) { return p.table(tabella).mid(1); }

// The index selects the kind of export: 0 takes the plain rates and 2 the yields, so a test fills
// one list and leaves the other empty.
TipoTasso tipo(int i, const QString &nome)
{
    TipoTasso t;
    t.intElemento = i;
    t.strTabella = QStringLiteral("x");
    t.strNome = nome;
    t.bRendimento = TipoRendimento(i);
    return t;
}

} // namespace

TEST(EsportazioniWord, PlainRatesThreeCellsARow)
{
    Cartelle c;
    // Declared after the folders, so it is destroyed before them and before the callback's target.
    AutomazioneWord word(c.impostazioni);
    const QList<RigaTasso> tassi = {
        {QDate(2020, 1, 1), 0.05, QStringLiteral("fornito"), QStringLiteral("VELSOR"), false},
        {QDate(2021, 1, 1), num::asSingle(2.675), QStringLiteral("inserito"), QStringLiteral("UTENTE"), true}};
    const auto esito = EsportaTassiWord(word, c.pagina, tipo(0, QStringLiteral("Tasso di interesse legale")), tassi, {});
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    // The twelve digits come from the current time, so only their number can be checked. The
    // folder test below, with its fixed time, shows their order: day, month, year, hour, minute.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tassi \\d{12}\\.docx$")).match(QFileInfo(esito.strDocumento).fileName()).hasMatch())
        << esito.strDocumento.toStdString();
    EXPECT_EQ(c.aperti, QStringList{esito.strDocumento});
    DocxProbe p(esito.strDocumento);
    ASSERT_TRUE(p.valid());
    EXPECT_TRUE(p.paragraphs().contains(QStringLiteral("TASSO DI INTERESSE LEGALE")));
    EXPECT_EQ(p.headerText(), QStringLiteral("Velsor Vadez v1.2.2"));
    // Only the start is compared, because the template's own page label follows the typed text.
    EXPECT_TRUE(p.footerText().startsWith(QStringLiteral("Mario Rossi - Studio")));
    ASSERT_EQ(p.tableCount(), 1);
    EXPECT_EQ(p.table(0).value(0), (QStringList{"Data", "Tasso", "Causale"}));
    EXPECT_EQ(corpo(p, 0), (QList<QStringList>{{"01-01-2020", "0,050", "fornito"}, {"01-01-2021", "2,675", "inserito"}}));
}

TEST(EsportazioniWord, YieldRatesFourCellsARow)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    const auto k = [](double v) { return num::Currency::fromDouble(v); };
    const QList<RigaRendimento> r = {{QDate(2008, 11, 1), k(8.321), k(12.5), k(7.2809), QStringLiteral("UTENTE")}};
    // The yields go in the last argument. This type also changes the start of the file name, from
    // "Tassi" to "Rendistato".
    const auto esito = EsportaTassiWord(word, c.pagina, tipo(2, QStringLiteral("Tasso di rendimento dei BOT")), {}, r);
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Rendistato \\d{12}\\.docx$")).match(QFileInfo(esito.strDocumento).fileName()).hasMatch())
        << esito.strDocumento.toStdString();
    DocxProbe p(esito.strDocumento);
    // Same precision as in the printed list: three decimals for gross, two for tax and six for
    // net.
    EXPECT_EQ(corpo(p, 0), (QList<QStringList>{{"01-11-2008", "8,321", "12,50", "7,280900"}}));
}

TEST(EsportazioniWord, QuartersInGroups)
{
    const auto g = RaggruppaPerTrimestre(treTrimestri());
    // Five rows fall into groups of three, one and one. The check is fatal because the lines below
    // index into the result.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].size(), 3);
    EXPECT_EQ(g[2].size(), 1);
    EXPECT_TRUE(RaggruppaPerTrimestre({}).isEmpty());
}

// The usury list's export: a document per quarter, in one new folder opened once.
TEST(EsportazioniWord, UsuryDocumentPerQuarterInOneFolder)
{
    Cartelle c;
    // The time is passed in so that the folder name can be compared exactly: 5 March 2026 at 9:07
    // becomes 050320260907.
    const auto esito = EsportaUsuraPerTrimestre(c.impostazioni, c.pagina, treTrimestri(), QStringLiteral("€"),
                                                QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    EXPECT_EQ(c.cartelle(), QStringList{QStringLiteral("Tassi di usura 050320260907")});
    // With several quarters the folder is what gets opened, not the documents one by one.
    EXPECT_EQ(c.aperti, QStringList{esito.strCartella});
    EXPECT_EQ(testsupport::permissionBits(esito.strCartella), 0700) << "made for its user only";
    EXPECT_TRUE(c.files().isEmpty());
    // Inside the stamped folder the names need no stamp of their own. They sort as text, which
    // matches the order of the quarters here because all three start with 01-01 and differ first
    // in the year.
    EXPECT_EQ(QDir(esito.strCartella).entryList(QDir::Files, QDir::Name),
              (QStringList{"Tassi di usura 01-01-2010 - 31-03-2010.docx", "Tassi di usura 01-01-2020 - 31-03-2020.docx",
                           "Tassi di usura 01-01-2026 - 31-03-2026.docx"}));
    ASSERT_EQ(esito.documenti.size(), 3);

    DocxProbe primo(esito.documenti[0]);
    ASSERT_TRUE(primo.valid());
    // The text uses slashes in its dates, while the file names use hyphens, since a slash cannot
    // be part of a file name.
    EXPECT_TRUE(primo.paragraphs().contains(QStringLiteral("Periodo di applicazione: dal 01/01/2010 al 31/03/2010")));
    EXPECT_EQ(primo.headerText(), QStringLiteral("Velsor Vadez v1.2.2"));
    // The 2010 thresholds are one and a half times the average: 12,85 gives 19,275, 9,59 gives
    // 14,385 and 4,5 gives 6,750.
    ASSERT_EQ(primo.tableCount(), 1);
    // The category only where it changes; the average as a plain number; no empty closing row.
    EXPECT_EQ(corpo(primo, 0), (QList<QStringList>{
                                  {"Aperture di credito in conto corrente", "fino a €. 5.000,00", "12,85", "19,275"},
                                  {"", "oltre €. 5.000,00", "9,59", "14,385"},
                                  {"Factoring", "qualsiasi importo", "4,5", "6,750"},
                              }));
    DocxProbe secondo(esito.documenti[1]);
    // By 2020 the threshold is a quarter more plus 4 points: 9,65 x 1,25 + 4 = 16,0625, below the
    // limit of 9,65 + 8 = 17,65.
    EXPECT_EQ(corpo(secondo, 0), (QList<QStringList>{{"Leasing", "qualsiasi importo", "9,65", "16,0625"}}));
    DocxProbe terzo(esito.documenti[2]);
    // Here the limit applies: 20 x 1,25 + 4 would be 29, but the threshold may exceed the average
    // by 8 points at most, so 28.
    EXPECT_EQ(corpo(terzo, 0), (QList<QStringList>{{"Leasing", "qualsiasi importo", "20", "28,0000"}}));
    EXPECT_TRUE(terzo.paragraphs().contains(QStringLiteral("Periodo di applicazione: dal 01/01/2026 al 31/03/2026")));
}

TEST(EsportazioniWord, UsuryOneQuarterIsOneDocumentOpenedAtOnce)
{
    Cartelle c;
    // Takes the 2020 group, a single row. The same function then saves straight into the documents
    // folder, without creating a subfolder.
    const QList<RigaUsura> q = RaggruppaPerTrimestre(treTrimestri()).at(1);
    const auto esito = EsportaUsuraPerTrimestre(c.impostazioni, c.pagina, q, QStringLiteral("€"));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_TRUE(c.cartelle().isEmpty());
    ASSERT_EQ(esito.documenti.size(), 1);
    // The document itself is opened this time, exactly once.
    EXPECT_EQ(c.aperti, esito.documenti);
    // Named by the quarter it holds, not by the template.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tassi di usura 01-01-2020 - 31-03-2020 \\d{12}\\.docx$"))
                    .match(QFileInfo(esito.documenti.first()).fileName())
                    .hasMatch())
        << esito.documenti.first().toStdString();
    // No rows: no document.
    Cartelle v;
    // Uses its own folders and list, so the document opened above cannot affect the checks. Having
    // nothing to export counts as completed, not as cancelled.
    const auto nulla = EsportaUsuraPerTrimestre(v.impostazioni, v.pagina, {}, QStringLiteral("€"));
    EXPECT_EQ(nulla.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_TRUE(nulla.documenti.isEmpty());
    EXPECT_TRUE(v.aperti.isEmpty());
}

// A failure leaves no folder and no document behind.
TEST(EsportazioniWord, UsuryFailureLeavesNothing)
{
    Cartelle c;
    testsupport::TempFolder modelli;
    // A templates folder whose "Vadez.dot" is no document.
    testsupport::writeFile(modelli.file(QStringLiteral("Vadez.dot")), "not a package");
    // Must be changed before the export is called. Three quarters are exported on purpose, since
    // that is the case that works in a new folder.
    c.impostazioni.strCartellaModelli = modelli.path();
    const auto esito = EsportaUsuraPerTrimestre(c.impostazioni, c.pagina, treTrimestri(), QStringLiteral("€"));
    EXPECT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Annullata);
    EXPECT_TRUE(esito.strMessaggio.startsWith(QStringLiteral("La stampa sarà annullata a causa del seguente errore:")));
    EXPECT_TRUE(esito.documenti.isEmpty());
    // The folder made for the quarters must be gone as well, not merely empty.
    EXPECT_TRUE(c.cartelle().isEmpty());
    EXPECT_TRUE(c.files().isEmpty());
    EXPECT_TRUE(c.aperti.isEmpty());
}

// The view's export: one document, a page per quarter through the AutoText entry "tabella".
TEST(EsportazioniWord, UsuryOneDocumentWithAPagePerQuarter)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    // Unlike the export by quarter, this one works on an automation object supplied by the caller.
    const auto esito = EsportaUsuraInUnDocumento(word, c.pagina, treTrimestri(), QStringLiteral("€"));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    EXPECT_EQ(c.aperti, QStringList{esito.strDocumento});
    // The name runs from the start of the first quarter to the end of the last, even though the
    // quarters in between are not contiguous.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tassi di usura 01-01-2010 - 31-03-2026 \\d{12}\\.docx$"))
                    .match(QFileInfo(esito.strDocumento).fileName())
                    .hasMatch())
        << esito.strDocumento.toStdString();
    DocxProbe p(esito.strDocumento);
    ASSERT_TRUE(p.valid());
    // Three quarters need two breaks; a third would mean an empty page at the end.
    EXPECT_EQ(p.pageBreaks(), 2);
    // The filter keeps the matching paragraphs in document order, so this checks at once that each
    // quarter has one period line and that they follow in sequence.
    EXPECT_EQ(p.paragraphs().filter(QStringLiteral("Periodo di applicazione")),
              (QStringList{"Periodo di applicazione: dal 01/01/2010 al 31/03/2010",
                           "Periodo di applicazione: dal 01/01/2020 al 31/03/2020",
                           "Periodo di applicazione: dal 01/01/2026 al 31/03/2026"}));
    ASSERT_EQ(p.tableCount(), 3);
    // The first table must hold its own three rows only, which shows that rows of later quarters
    // went into their own tables.
    EXPECT_EQ(corpo(p, 0).size(), 3);
    EXPECT_EQ(corpo(p, 0).value(2), (QStringList{"Factoring", "qualsiasi importo", "4,5", "6,750"}));
    EXPECT_EQ(corpo(p, 1), (QList<QStringList>{{"Leasing", "qualsiasi importo", "9,65", "16,0625"}}));
    EXPECT_EQ(corpo(p, 2), (QList<QStringList>{{"Leasing", "qualsiasi importo", "20", "28,0000"}}));
    // Searches the raw XML because an element whose whole text is an underscore is easier to tell
    // there from an underscore inside ordinary text.
    const QString xml = QString::fromUtf8(p.part(QStringLiteral("word/document.xml")));
    EXPECT_FALSE(xml.contains(QStringLiteral(">_<"))) << "a placeholder left";
}
