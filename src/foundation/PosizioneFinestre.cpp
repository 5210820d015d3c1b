/*
 * Keeps window placements as text numbers, one INI section per window, checks them when they are
 * read back, and rescales them when the desktop size changes. Reading goes through letto and
 * numero, where a missing key and a text that is no number both end as an empty optional.
 * RiscalaFinestre scans the file itself because it must visit every section, then stores its
 * results through Ini. The file holds no mark of the desktop size it refers to, so running the
 * rescaling twice with the same arguments scales twice.
 */
#include "foundation/PosizioneFinestre.h"

#include "foundation/Globali.h"
#include "foundation/Ini.h"
#include "foundation/numeric/Numeric.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
const QString kWindowState = QStringLiteral("WindowState");

// Stored numbers were written with the decimal comma of the Italian settings, or by hand with a
// point; both read the same. Anything else is not a number.
std::optional<double> numero(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Thousands separators are not supported: "1.234,5" becomes "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString testoNumero(double v)
{
    // Whole numbers are written digit by digit, since seven significant digits would turn 12345678
    // into "1,234568e+07". Others take the second form, as 1234.5 gives "1234,5". The limit of
    // 1e15 keeps the cast within the range of qint64.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(static_cast<float>(v), 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> letto(Ini &ini, const QString &sezione, const QString &chiave)
{
    // The empty default is what makes a missing key come out of numero as nullopt.
    ini.GetItemValue(sezione, chiave, QString());
    return numero(ini.ItemValue());
}

} // namespace

MemoriaFinestre MemoriaFinestreProgramma()
{
    const StatoGlobale &g = Globali();
    return {g.strCartellaProgramma, g.bMemorizzaFinestre};
}

QString PercorsoFileFinestre(const QString &strCartellaProgramma)
{
    return QDir(strCartellaProgramma).filePath(QString::fromLatin1(kFileFinestre));
}

bool SalvaPosizioneFinestra(const QString &strCartellaProgramma, const QString &strNomeFinestra,
                            const PosizioneFinestra &p)
{
    if (strCartellaProgramma.isEmpty() || strNomeFinestra.isEmpty())
        return false;
    Ini ini(PercorsoFileFinestre(strCartellaProgramma));
    bool ok = ini.WriteItemValue(strNomeFinestra, kWidth, testoNumero(num::asSingle(p.Width)));
    // The call stands to the left of "&& ok" so that it runs even after an earlier failure; the
    // other way round, one failed key would skip the rest.
    ok = ini.WriteItemValue(strNomeFinestra, kHeight, testoNumero(num::asSingle(p.Height))) && ok;
    ok = ini.WriteItemValue(strNomeFinestra, kTop, testoNumero(num::asSingle(p.Top))) && ok;
    ok = ini.WriteItemValue(strNomeFinestra, kLeft, testoNumero(num::asSingle(p.Left))) && ok;
    ok = ini.WriteItemValue(strNomeFinestra, kWindowState, QString::number(p.WindowState)) && ok;
    return ok;
}

float LeggiPosizioneFinestra(const QString &strCartellaProgramma, const QString &strNomeFinestra,
                             const QString &strChiave)
{
    if (strCartellaProgramma.isEmpty())
        return -1;
    Ini ini(PercorsoFileFinestre(strCartellaProgramma));
    const auto v = letto(ini, strNomeFinestra, strChiave);
    // A stored -1, possible for Top or Left, looks the same as nothing stored.
    // PosizioneDaRipristinare works on the optionals instead and can tell them apart.
    return v ? static_cast<float>(*v) : -1.0f;
}

std::optional<PosizioneFinestra> PosizioneDaRipristinare(const MemoriaFinestre &memoria,
                                                         const QString &strNomeFinestra)
{
    if (!memoria.bMemorizzaFinestre || memoria.strCartellaProgramma.isEmpty())
        return std::nullopt;
    Ini ini(PercorsoFileFinestre(memoria.strCartellaProgramma));
    const auto stato = letto(ini, strNomeFinestra, kWindowState);
    // The comparison is exact, so a state of 1 or 1.5 is refused as well as a missing one, and the
    // cast to int further down loses nothing.
    if (!stato || (*stato != double(kFinestraNormale) && *stato != double(kFinestraIngrandita)))
        return std::nullopt;
    const auto w = letto(ini, strNomeFinestra, kWidth);
    const auto h = letto(ini, strNomeFinestra, kHeight);
    const auto top = letto(ini, strNomeFinestra, kTop);
    const auto left = letto(ini, strNomeFinestra, kLeft);
    // A section completed by hand with half the keys is no placement: the default is safer
    // than a window of size zero or off the screen.
    if (!w || !h || !top || !left || *w <= 0 || *h <= 0)
        return std::nullopt;
    PosizioneFinestra p;
    p.Width = num::asSingle(*w);
    p.Height = num::asSingle(*h);
    p.Top = num::asSingle(*top);
    p.Left = num::asSingle(*left);
    p.WindowState = static_cast<int>(*stato);
    return p;
}

PuntoTwip PosizioneCentrata(double larghezzaSchermo, double altezzaSchermo,
                            double larghezzaFinestra, double altezzaFinestra)
{
    // On a screen of 15360 by 11520 twips, a window of 6000 by 4000 gets Left 4680 and Top 3760 -
    // 815 = 2945.
    return {(larghezzaSchermo - larghezzaFinestra) / 2, (altezzaSchermo - altezzaFinestra) / 2 - 815};
}

bool RiscalaFinestre(const QString &strCartellaProgramma, float sngNuovaLarghezza, float sngNuovaAltezza,
                     float sngLarghezzaSchermo, float sngAltezzaSchermo)
{
    if (sngLarghezzaSchermo == 0 || sngAltezzaSchermo == 0 || strCartellaProgramma.isEmpty())
        return false;
    const QString path = PercorsoFileFinestre(strCartellaProgramma);
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();

    struct Nuovo
    {
        QString sezione, chiave, valore;
    };
    // Results are collected first and written once the scan is over. Keys that are not rescaled
    // never enter this list, so their lines stay untouched.
    QList<Nuovo> nuovi;
    QString sezione;
    bool inSezione = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            sezione = line.mid(1, line.size() - 2).trimmed();
            inSezione = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Entries above the first header belong to no section and could not be written back by
        // name.
        if (!inSezione || eq < 0)
            continue;
        const QString chiave = line.left(eq).trimmed();
        const bool orizzontale = chiave == kWidth || chiave == kLeft;
        if (!orizzontale && chiave != kHeight && chiave != kTop)
            continue;
        const auto v = numero(line.mid(eq + 1));
        if (!v)
            continue; // not a number: left for the reader, which ignores it
        // Despite its name, ratio holds the new desktop size, not a quotient; the division by base
        // comes in the next step.
        const float ratio = orizzontale ? sngNuovaLarghezza : sngNuovaAltezza;
        const float base = orizzontale ? sngLarghezzaSchermo : sngAltezzaSchermo;
        // Multiplies before dividing, in single precision; another order could round differently.
        // A Width of 6000 going from 1024 to 1280 gives 7680000 / 1024 = 7500.
        const float scalato = static_cast<float>(static_cast<float>(*v) * ratio) / base;
        double valore = num::roundHalfEven(scalato, 0);
        // A size recorded on another desktop never comes out larger than the new one: a window
        // wider than the screen would hide its buttons past the edge.
        if (chiave == kWidth || chiave == kHeight)
            valore = std::min(valore, double(ratio) * kTwipPerPixel);
        // The limit in twips is the new size times 15. From 1024 to 1280, a Width of 20000 scales
        // to 25000 and is cut to 19200; Left and Top are not cut.
        nuovi.append({sezione, chiave, testoNumero(valore)});
    }

    Ini ini(path);
    bool ok = true;
    // With nothing collected the file is not rewritten and the result is true.
    for (const Nuovo &n : nuovi)
        ok = ini.WriteItemValue(n.sezione, n.chiave, n.valore) && ok;
    return ok;
}

bool RiscalaFinestre(float sngNuovaLarghezza, float sngNuovaAltezza)
{
    const StatoGlobale &g = Globali();
    // The recorded size serves as the old one, so recording the new size before this call would
    // make the scale 1.
    return RiscalaFinestre(g.strCartellaProgramma, sngNuovaLarghezza, sngNuovaAltezza, g.sngLarghezzaSchermo,
                           g.sngAltezzaSchermo);
}
