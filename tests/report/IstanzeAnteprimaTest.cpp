/*
 * Checks the set of print preview windows against a table written out by hand, then checks that an
 * entry's settings show up in a real window. The first test looks up each name with
 * istanzaAnteprima and compares the entry, and the page frame corniceIstanza derives from it, with
 * its row in kIstanze. The second turns entries into OpzioniAnteprima through opzioniIstanza,
 * builds an AnteprimaProspetto and reads back title, object name, button texts and icon. A new
 * preview window needs a row here as well, since the counts must agree.
 */
#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/report/ui/AnteprimaProspetto.h"

#include <QPixmap>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace report;

namespace {

// One expected row. labelRightMm is a plain number of millimetres, while footerY is text with its
// unit, parsed by Length when it is compared.
struct Atteso
{
    const char *nome;
    const char *caption;
    const char *prefisso;
    int argomento;
    bool intervallo;
    double labelRightMm;
    const char *footerY;
};

// The table of preview windows: captions, save prefixes and F1 topics as the program gives them;
// frame values from the reports' page-frame table (case reports 28.5 cm / 185 mm, rate list
// 180 mm, landscape lists 277 mm, the rest 28.45 cm / 190 mm).
const Atteso kIstanze[] = {
    {"StampaRiepilogo", "Stampa del riepilogo", "Riepilogo ", 2297, false, 190, "28.45cm"},
    {"StampaSintetica", "Stampa del prospetto sintetico", "Stampa sintetica ", 2298, false, 185, "28.5cm"},
    {"StampaSinteticaConUsura", "Stampa del prospetto sintetico", "Stampa sintetica ", 0, false, 185, "28.5cm"},
    {"StampaAnalitica", "Stampa del prospetto analitico", "Stampa analitica ", 2299, true, 185, "28.5cm"},
    {"StampaTassi", "Stampa ", "Tassi ", 0, false, 180, "28.45cm"},
    {"StampaTassiUsura", "Stampa tassi di usura", "Tassi ", 0, false, 277, "28.45cm"},
    {"StampaIndiciISTAT", "Stampa indice ISTAT - ", "Indici ISTAT ", 0, false, 190, "28.45cm"},
    {"StampaEuribor", "Stampa Tasso Euribor", "Tassi ", 0, false, 277, "28.45cm"},
    {"StampaRivalutazione", "Rivalutazione rapida (stampa)", "Rivalutazione ", 0, false, 190, "28.45cm"},
    {"StampaRivalutazioneModale", "Rivalutazione rapida (stampa)", "Rivalutazione ", 0, false, 190, "28.45cm"},
    {"StampaDevalutazione", "Devalutazione monetaria (stampa)", "Devalutazione ", 0, false, 190, "28.45cm"},
    {"StampaDevalutazioneModale", "Devalutazione monetaria (stampa)", "Devalutazione ", 0, false, 190, "28.45cm"},
    {"StampaAmmortamento", "Ammortamento di mutuo a rata fissa (stampa)", "Ammortamento ", 0, false, 190, "28.45cm"},
    {"StampaRisultato", "Stampa risultato della ricerca", "Risultato selezione ", 0, false, 190, "28.45cm"},
};

} // namespace

TEST(IstanzeAnteprima, EveryPreviewWindowWithItsCaptionPrefixTopicAndFrame)
{
    // The lookups below would miss an entry that has no row here; the equal counts catch it.
    ASSERT_EQ(istanzeAnteprima().size(), qsizetype(std::size(kIstanze)));
    for (const Atteso &a : kIstanze) {
        const auto i = istanzaAnteprima(QString::fromUtf8(a.nome));
        ASSERT_TRUE(i) << a.nome;
        EXPECT_EQ(i->strCaption, QString::fromUtf8(a.caption)) << a.nome;
        EXPECT_EQ(i->strPrefisso, QString::fromUtf8(a.prefisso)) << a.nome;
        EXPECT_EQ(i->intArgomentoGuida, a.argomento) << a.nome;
        EXPECT_EQ(i->bStampaIntervallo, a.intervallo) << a.nome;
        const PageFrame f = corniceIstanza(*i, QStringLiteral("t"), QStringLiteral(" - "));
        EXPECT_EQ(f.labelRightMm, a.labelRightMm) << a.nome;
        // Compared in twips with a tolerance, because centimetres do not convert to whole twips:
        // 28.45cm is about 16129.13.
        EXPECT_NEAR(f.footerY.twips(), Length(a.footerY).twips(), 0.01) << a.nome;
        EXPECT_NEAR(f.headerY.twips(), Length("0.75cm").twips(), 0.01) << a.nome;
    }
    // These two captions end in a blank in the table, open for the text that completes them.
    EXPECT_TRUE(istanzaAnteprima(QStringLiteral("StampaTassi"))->bCaptionDaCompletare);
    EXPECT_TRUE(istanzaAnteprima(QStringLiteral("StampaIndiciISTAT"))->bCaptionDaCompletare);
    // A name outside the table must give an empty result.
    EXPECT_FALSE(istanzaAnteprima(QStringLiteral("StampaTassoDebitore")));
}

TEST(IstanzeAnteprima, OptionsOfAnInstanceReachTheWindow)
{
    struct Case { const char *nome; const char *stampa; const char *copia; };
    const Case cases[] = {
        {"StampaRiepilogo", "&Stampa", "C&opia negli appunti"},
        // The amortisation plan's buttons have no access keys.
        {"StampaAmmortamento", "Stampa", "Copia negli appunti"},
    };
    for (const Case &c : cases) {
        const OpzioniAnteprima o = opzioniIstanza(*istanzaAnteprima(QString::fromUtf8(c.nome)));
        AnteprimaProspetto w(o, [](Document &doc) {
            doc.startDoc();
            doc.paragraph(QStringLiteral("x"));
            doc.endDoc();
        });
        EXPECT_EQ(w.objectName(), QString::fromUtf8(c.nome));
        EXPECT_EQ(w.windowTitle(), o.strCaption);
        // findChild gives null when no button has that object name, so the assertion below must
        // come before the texts are read.
        auto *stampa = w.findChild<QPushButton *>(QStringLiteral("cmdStampa"));
        auto *copia = w.findChild<QPushButton *>(QStringLiteral("cmdCopia"));
        ASSERT_TRUE(stampa && copia);
        // The ampersand is part of the text and marks the access key: "C&opia" answers to Alt+O.
        EXPECT_EQ(stampa->text(), QString::fromUtf8(c.stampa)) << c.nome;
        EXPECT_EQ(copia->text(), QString::fromUtf8(c.copia)) << c.nome;
    }
    EXPECT_TRUE(opzioniIstanza(*istanzaAnteprima(QStringLiteral("StampaAnalitica"))).bStampaIntervallo);

    // The edition's icon, when the opener gives one.
    OpzioniAnteprima o = opzioniIstanza(*istanzaAnteprima(QStringLiteral("StampaTassiUsura")));
    QPixmap px(16, 16);
    px.fill(Qt::red);
    o.icona = QIcon(px);
    // The window is built here with no function to fill the document, since only its icon is
    // examined.
    AnteprimaProspetto w(o, {});
    EXPECT_FALSE(w.windowIcon().isNull());
    // The centre pixel of the solid red square proves that the icon is the one given, not some
    // default.
    EXPECT_EQ(w.windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}
