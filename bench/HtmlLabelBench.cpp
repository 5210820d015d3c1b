// The HTML label: a layout pass over a long document, and the paint pass of one view scrolled
// into its middle (which replays only what reaches the view).

#include "html_label/Render.h"

#include <benchmark/benchmark.h>

namespace {

// The width depends on the character count and font size alone, so layout needs no real font: at
// size 10 a three-character text is 21 wide and 12 high.
class FixedMetrics : public html::TextMetrics
{
public:
    double textWidth(const QString &t, const html::FontState &f) const override { return t.size() * 0.7 * f.size; }
    double textHeight(const QString &, const html::FontState &f) const override { return 1.2 * f.size; }
};

// Reports a 500 by 400 view and draws nothing, so the figures hold the label's own work and no
// rasterising. Text and line calls add to drawn.
class NullSurface : public html::DrawingSurface
{
public:
    double width() const override { return 500; }
    double height() const override { return 400; }
    void clear(qint32) override {}
    void drawText(double, double, const QString &, const html::FontState &, qint32) override { ++drawn; }
    void drawLine(int, int, int, int, qint32) override { ++drawn; }
    std::optional<html::PictureSize> loadPicture(const QString &) override { return std::nullopt; }
    void drawPicture(double, double, double, double) override {}
    long drawn = 0;
};

// Builds 400 numbered blocks, each a paragraph with bold and italic runs and a two-item list. The
// li tags are left unclosed, so the second item has to end the first.
QString longDocument()
{
    QString s = QStringLiteral("<html><body>");
    for (int i = 0; i < 400; ++i)
        s += QStringLiteral("<p>Paragrafo %1 con <b>grassetto</b>, <i>corsivo</i> e testo che va a capo più volte "
                            "nella larghezza della finestra.</p><ul><li>voce<li>altra voce</ul>")
                 .arg(i);
    return s + QStringLiteral("</body></html>");
}

void BM_HtmlLayoutPass(benchmark::State &state)
{
    html::HTMLDocument doc;
    // Set once before the loop, so its cost stays out of the timing.
    doc.setDocumentHTML(longDocument(), {});
    FixedMetrics metrics;
    NullSurface surface;
    for (auto _ : state)
        html::mRenderDocument(doc, true, {}, metrics, surface);
    state.counters["elements"] = doc.intElementCount();
}
BENCHMARK(BM_HtmlLayoutPass)->Unit(benchmark::kMillisecond);

void BM_HtmlPaintPassScrolled(benchmark::State &state)
{
    html::HTMLDocument doc;
    doc.setDocumentHTML(longDocument(), {});
    FixedMetrics metrics;
    NullSurface surface;
    // An untimed layout pass comes first: the middle is worked out from the bottom it leaves, and
    // the timed passes paint from that layout.
    html::mRenderDocument(doc, true, {}, metrics, surface);
    const int middle = html::documentBottom(doc) / 2;
    for (auto _ : state)
        html::mRenderDocument(doc, false, {}, metrics, surface, middle);
}
BENCHMARK(BM_HtmlPaintPassScrolled)->Unit(benchmark::kMicrosecond);

} // namespace
