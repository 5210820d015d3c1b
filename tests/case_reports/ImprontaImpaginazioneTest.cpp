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

struct Hash
{
    QCryptographicHash h{QCryptographicHash::Sha1};
    void d(double x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    void i(qint64 x) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&x), 8)); }
    void s(const QString &x) { h.addData(x.toUtf8()); h.addData("|"); }
    void r(const QRectF &x) { d(x.left()); d(x.top()); d(x.width()); d(x.height()); }
    void c(const QColor &x) { i(x.isValid() ? qint64(x.rgba()) : -1); }
    std::string hex() { return h.result().toHex().left(16).toStdString(); }
};

std::string impaginazione(const report::Document &doc)
{
    Hash h;
    h.i(doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page &page = doc.page(p);
        h.d(page.size.width()); h.d(page.size.height()); h.i(int(page.orientation));
        h.i(page.items.size());
        for (const report::PageItem &it : page.items) {
            h.i(int(it.kind)); h.r(it.rect);
            h.d(it.line.x1()); h.d(it.line.y1()); h.d(it.line.x2()); h.d(it.line.y2());
            h.s(it.text); h.s(it.font.name); h.d(it.font.size); h.i(it.font.bold);
            h.c(it.color); h.c(it.fill); h.i(int(it.pen.style)); h.c(it.pen.color);
            h.d(it.radiusX); h.d(it.radiusY);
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
    h.h.addData(report::toRtf(doc));
    return h.hex();
}

struct Attesa
{
    const char *caso, *prospetto, *impaginazione, *rtf;
};

const Attesa kAttese[] = {
    {"interessi", "riepilogo", "91e0ab3ffc788f10", "29d694f49d702ecb"},
    {"interessi", "sintetico", "5004f73f8d9c4ce0", "0d9928373b31631f"},
    {"interessi", "sinteticousura", "d285de7b2a49e7ca", "342e2d28475f1d3c"},
    {"interessi", "analitico", "5f7cb70c5e3d9f58", "34913e40150579f0"},
    {"rivalutazione", "riepilogo", "e69a8514da711a76", "a72eb82baa6724cf"},
    {"rivalutazione", "sintetico", "7c551acd9301b533", "8bd05420f705f9fa"},
    {"rivalutazione", "sinteticousura", "a32849b44748cf1a", "7ee7f813824c96c8"},
    {"rivalutazione", "analitico", "ddcf53506927827a", "ffec08f09ac0b816"},
    {"maggiordanno", "riepilogo", "8f5198d77b54c609", "2c4c5348da1bf66a"},
    {"maggiordanno", "sintetico", "a5c7b60fab0558c8", "f2232ad1aa9c222e"},
    {"maggiordanno", "sinteticousura", "33be9c27bc19f0d0", "afb6c4495053843a"},
    {"maggiordanno", "analitico", "5d8a8f386d3507ac", "44ad3d07b4682250"},
    {"usura", "riepilogo", "7c2b235d6465fff6", "fb010e15aad07a70"},
    {"usura", "sintetico", "37ac41f91260efd4", "e8c309e432003285"},
    {"usura", "sinteticousura", "d74bdee07f52b39e", "3f327188b4fd2ed5"},
    {"usura", "analitico", "2bd41104acce28b3", "c17bea9a8780633f"},
    {"negativa", "riepilogo", "8b3db3997ee34199", "6a12d6f2ee8f1355"},
    {"negativa", "sintetico", "c9f042abf2b3dd6a", "2d71f7098e2acc02"},
    {"negativa", "sinteticousura", "cefac4bb4a8ba3c4", "32ba20d62aec26c0"},
    {"negativa", "analitico", "f364c7730509c176", "c12e21977a1b1328"},
    {"saldonegativo", "riepilogo", "3c08b0be8200810d", "e71233c5eba8fe9e"},
    {"saldonegativo", "sintetico", "cca3fc5b94149861", "6c88361ad6130bde"},
    {"saldonegativo", "sinteticousura", "835e4a9ce753813b", "0e9bf4ac062a66a9"},
    {"saldonegativo", "analitico", "769d0efeb7f9c78b", "bffe9f439076651f"},
    {"mensile", "riepilogo", "b8e99b3a2f1840eb", "9953a346167d2b17"},
    {"mensile", "sintetico", "56511a4b1e1627ae", "4c9162de0cb3b0a4"},
    {"mensile", "sinteticousura", "4b36e71ccc223754", "04b0d73e5e7a2f57"},
    {"mensile", "analitico", "327c2b217a066873", "67168b80dc031b7d"},
};

} // namespace

TEST(ImprontaImpaginazione, ReportsLaidOutAsBefore)
{
    const bool scrivi = qEnvironmentVariableIsSet("VELSOR_IMPRONTE_STAMPE");
    int confrontati = 0;
    for (const Caso &caso : kCasi) {
        const DatiStampaPratica dati = stampa(caso.pratica());
        for (const Prospetto &p : kProspetti) {
            report::Document doc;
            p.crea(doc, dati);
            const std::string i = impaginazione(doc), r = rtf(doc);
            if (scrivi) {
                std::printf("    {\"%s\", \"%s\", \"%s\", \"%s\"},\n", caso.nome, p.nome, i.c_str(), r.c_str());
                continue;
            }
            for (const Attesa &a : kAttese) {
                if (caso.nome != std::string(a.caso) || p.nome != std::string(a.prospetto))
                    continue;
                ++confrontati;
                SCOPED_TRACE(std::string(caso.nome) + " " + p.nome);
                EXPECT_EQ(i, a.impaginazione) << "pages";
                EXPECT_EQ(r, a.rtf) << "RTF";
            }
        }
    }
    if (!scrivi) {
        EXPECT_EQ(confrontati, int(std::size(kCasi) * std::size(kProspetti)));
    }
}
