// The layout of real case reports against fingerprints taken before the layout was made faster:
// the page count, every item drawn (kind, place to the last bit, text, font, colours, pen, clip)
// and the RTF form must stay as they were. (The PDF is painted from those items; its bytes also
// hold font subsets that depend on what the process drew before, so they are not compared.)
// VELSOR_IMPRONTE_STAMPE=1 prints the fingerprints of this build instead: take them again only
// from the code before a change (they depend on the shipped fonts).
#include "Pratiche.h"

#include "case_reports/Prospetti.h"

#include "foundation/report/RtfWriter.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace case_reports;
using namespace casereportstest;

namespace {

// Running SHA-1 over a sequence of values. The order of the calls is part of the result, so
// adding, dropping or reordering a field changes every stored fingerprint.
struct Hash
{
    QCryptographicHash h{QCryptographicHash::Sha1};
    // Hashes the eight raw bytes, with no rounding: a difference in the last bit counts, and so
    // does 0.0 against -0.0.
    void d(double x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    void i(qint64 x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    // The closing "|" marks where a string ends; without it "ab" then "c" would hash like "a" then
    // "bc".
    void s(const QString &x) { h.addData(x.toUtf8()); h.addData("|"); }
    void r(const QRectF &x) { d(x.left()); d(x.top()); d(x.width()); d(x.height()); }
    // An invalid colour becomes -1, which no real one can give: `rgba()` is an unsigned 32-bit
    // value, so it widens to zero or more. Transparent black, 0, thus stays distinct from no
    // colour.
    void c(const QColor &x) { i(x.isValid() ? qint64(x.rgba()) : -1); }
    // Keeps the first 16 hex digits, that is 8 of the 20 bytes, the length used in `kAttese`.
    std::string hex() { return h.result().toHex().left(16).toStdString(); }
};

std::string impaginazione(const report::Document &doc)
{
    Hash h;
    h.i(doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page &page = doc.page(p);
        h.d(page.size.width()); h.d(page.size.height()); h.i(int(page.orientation));
        // The item count goes in before the items, so an item that slips from the end of one page
        // to the start of the next changes the hash.
        h.i(page.items.size());
        for (const report::PageItem &it : page.items) {
            h.i(int(it.kind)); h.r(it.rect);
            h.d(it.line.x1()); h.d(it.line.y1()); h.d(it.line.x2()); h.d(it.line.y2());
            h.s(it.text); h.s(it.font.name); h.d(it.font.size); h.i(it.font.bold);
            h.c(it.color); h.c(it.fill); h.i(int(it.pen.style)); h.c(it.pen.color);
            h.d(it.radiusX); h.d(it.radiusY);
            // Whether there is a clip is hashed first, so an item without one differs from an item
            // with an empty rectangle.
            h.i(it.clip.has_value());
            if (it.clip)
                h.r(*it.clip);
        }
    }
    return h.hex();
}

std::string rtf(const report::Document &doc)
{
    Hash h;
    // The bytes go in directly, without the separator of `s`, as there is only one value.
    h.h.addData(report::toRtf(doc));
    return h.hex();
}

struct Attesa
{
    const char *caso, *prospetto, *impaginazione, *rtf;
};

// Seven cases by four reports, 28 rows, found by the pair of names and not by position. A new case
// or report needs its rows here, or the count at the end of the test fails.
const Attesa kAttese[] = {
    {"interessi", "riepilogo", "8f129f2eae7ab9b3", "afb1afa49b4f1da1"},
    {"interessi", "sintetico", "5e2f7453b0aaf492", "11d0d9429afd506c"},
    {"interessi", "sinteticousura", "bc65c62b064801ce", "c642823fb5319175"},
    {"interessi", "analitico", "5f7cb70c5e3d9f58", "34913e40150579f0"},
    {"rivalutazione", "riepilogo", "e504ab8b4b82d2d5", "bc40d76a94ea190e"},
    {"rivalutazione", "sintetico", "7c551acd9301b533", "8bd05420f705f9fa"},
    {"rivalutazione", "sinteticousura", "a32849b44748cf1a", "7ee7f813824c96c8"},
    {"rivalutazione", "analitico", "ddcf53506927827a", "ffec08f09ac0b816"},
    {"maggiordanno", "riepilogo", "c41e9197156cb10a", "43782d956a265684"},
    {"maggiordanno", "sintetico", "a5c7b60fab0558c8", "f2232ad1aa9c222e"},
    {"maggiordanno", "sinteticousura", "33be9c27bc19f0d0", "afb6c4495053843a"},
    {"maggiordanno", "analitico", "5d8a8f386d3507ac", "44ad3d07b4682250"},
    {"usura", "riepilogo", "b34e41f80518611d", "171efe9e9f2aa066"},
    {"usura", "sintetico", "e88e5a8a790ebdee", "e603a87b9054d6cb"},
    {"usura", "sinteticousura", "0a78b0627124fa32", "00b7d44bc7aed91a"},
    {"usura", "analitico", "2bd41104acce28b3", "c17bea9a8780633f"},
    {"negativa", "riepilogo", "e15c57713f8bc9b5", "aab55236671ee002"},
    {"negativa", "sintetico", "c22e74778b75b220", "a6f2fd548b654e01"},
    {"negativa", "sinteticousura", "20c2bac4f7aa55f4", "b4fb48e7efcc2594"},
    {"negativa", "analitico", "f364c7730509c176", "c12e21977a1b1328"},
    {"saldonegativo", "riepilogo", "c98fbcbfe3dea2df", "147cf9d542b40de6"},
    {"saldonegativo", "sintetico", "cca3fc5b94149861", "6c88361ad6130bde"},
    {"saldonegativo", "sinteticousura", "835e4a9ce753813b", "0e9bf4ac062a66a9"},
    {"saldonegativo", "analitico", "769d0efeb7f9c78b", "bffe9f439076651f"},
    {"mensile", "riepilogo", "35ea1012e1e30a03", "33971083c4074779"},
    {"mensile", "sintetico", "96e5b9cecfbaac86", "e8a9757e0a13dc57"},
    {"mensile", "sinteticousura", "610bed50914a4f51", "c9164018bc6885b6"},
    {"mensile", "analitico", "327c2b217a066873", "67168b80dc031b7d"},
};

} // namespace

TEST(ImprontaImpaginazione, ReportsLaidOutAsBefore)
{
    // Only the presence of the variable matters, so even an empty value or 0 selects printing.
    const bool scrivi = qEnvironmentVariableIsSet("VELSOR_IMPRONTE_STAMPE");
    int confrontati = 0;
    for (const Caso &caso : kCasi) {
        const DatiStampaPratica dati = stampa(caso.pratica());
        for (const Prospetto &p : kProspetti) {
            // A fresh document for each report, since the fingerprint covers all its pages; the
            // computed case is shared by the reports.
            report::Document doc;
            p.crea(doc, dati);
            const std::string i = impaginazione(doc), r = rtf(doc);
            if (scrivi) {
                // Prints in the form of a `kAttese` row, ready to paste into the table. Nothing is
                // compared in this mode.
                std::printf("    {\"%s\", \"%s\", \"%s\", \"%s\"},\n", caso.nome, p.nome, i.c_str(), r.c_str());
                continue;
            }
            for (const Attesa &a : kAttese) {
                // One side is made a `std::string` so that the characters are compared, not the
                // pointers.
                if (caso.nome != std::string(a.caso) || p.nome != std::string(a.prospetto))
                    continue;
                ++confrontati;
                SCOPED_TRACE(std::string(caso.nome) + " " + p.nome);
                // Pages and RTF are checked separately, so a failure tells which form changed, and
                // the remaining reports are still compared.
                EXPECT_EQ(i, a.impaginazione) << "pages";
                EXPECT_EQ(r, a.rtf) << "RTF";
            }
        }
    }
    if (!scrivi) {
        // A pair with no row would otherwise pass unnoticed, as the loop above would simply match
        // nothing. A duplicated row also upsets the total.
        EXPECT_EQ(confrontati, int(std::size(kCasi) * std::size(kProspetti)));
    }
}
