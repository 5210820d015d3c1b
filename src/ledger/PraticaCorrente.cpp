/*
 * Resets the open case in place, builds its fixed-width key, and checks the key fields of a stored
 * case before they are narrowed to ints. The check reads number, year and progressive in that
 * order and stops at the first one that is not whole or is out of range. The key builder checks
 * nothing itself, so its 15-character width relies on fields within those ranges.
 */
#include "ledger/PraticaCorrente.h"

#include "foundation/numeric/Testi.h"

#include <cmath>
#include <limits>

namespace ledger {

void AzzeraVariabiliPratica(PraticaAperta &p, bool bMantieniPratica, bool bCalcoloTassoUsura)
{
    SchedaPratica &s = p.PraticaCorrente;
    // The copy must come before the reset, because s refers to the record inside p and the next
    // line wipes it.
    const SchedaPratica prima = s;
    s = SchedaPratica{};
    if (bMantieniPratica) {
        s.Numero = prima.Numero;
        s.Anno = prima.Anno;
        s.ProgressivoPratica = prima.ProgressivoPratica;
        s.Chiave = prima.Chiave;
        s.Creditore = prima.Creditore;
        s.Debitore = prima.Debitore;
        s.Causale = prima.Causale;
        s.Annotazioni = prima.Annotazioni;
        s.Euro = prima.Euro;
        s.CalcoloTassoUsura = prima.CalcoloTassoUsura;
        s.TassoUsura = prima.TassoUsura;
        s.GiaCalcolata = prima.GiaCalcolata;
    } else {
        // These three sit beside the record in PraticaAperta, so resetting s does not touch them;
        // a kept case retains them.
        p.EuriborPratica = OpzioniEuribor{};
        p.EuriborPratica_Deb = OpzioniEuribor{};
        p.curResiduoTassoRicavato = num::Currency{};
        s.CalcoloTassoUsura = bCalcoloTassoUsura;
    }
    // Set in both modes because the zero left by the reset has a meaning of its own or is no valid
    // value: 0 is a special rate, and a year has 365 or 360 days.
    s.TassoDaUtilizzare = 255;
    s.TassoDaUtilizzare_Deb = 255;
    s.GiorniInAnno = 365;
    s.CategoriaOperazione = -1;
}

// Number 123, year 2024, progressive 1 gives "000012320240001".
QString ChiavePratica(const SchedaPratica &p)
{
    return num::RiempiASinistra(p.Numero, 7, QStringLiteral("0")) + QString::number(p.Anno)
           + num::RiempiASinistra(p.ProgressivoPratica, 4, QStringLiteral("0"));
}

namespace {

// A stored whole number at its full width; empty for anything else (a fraction, a word, a date).
std::optional<qint64> interoIntero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Currency is a registered type of its own with no case in the switch, so it is tested first:
    // 12.0000 gives 12, 12.5000 gives empty.
    if (v.metaType() == QMetaType::fromType<num::Currency>()) {
        const double d = v.value<num::Currency>().toDouble();
        return std::trunc(d) == d ? std::optional<qint64>(qint64(d)) : std::nullopt;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // A value above the signed maximum would turn negative in the cast.
        return u <= qulonglong(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(u)) : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Beyond 2^53 a double no longer holds every whole number.
        if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 9007199254740992.0)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        // Eighteen digits always fit in 64 signed bits, while nineteen may not. Leading zeros pass
        // ("0012" gives 12); a sign or a decimal separator does not.
        if (t.isEmpty() || t.size() > 18)
            return std::nullopt;
        for (const QChar c : t)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        return t.toLongLong();
    }
    default: return std::nullopt;
    }
}

QString mostrato(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(vuoto)");
    return QStringLiteral("\"") + v.toString() + QStringLiteral("\"");
}

} // namespace

std::optional<CampiChiavePratica> LeggiCampiChiavePratica(const QVariant &numero, const QVariant &anno,
                                                          const QVariant &progressivo, QString *motivo)
{
    // The caller may pass no motivo; on success it is left unchanged.
    auto rifiuta = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
        return std::nullopt;
    };
    const std::optional<qint64> n = interoIntero(numero);
    if (!n)
        return rifiuta(QStringLiteral("il numero %1 non è un numero intero").arg(mostrato(numero)));
    if (*n < 1 || *n > kNumeroPraticaMassimo)
        return rifiuta(QStringLiteral("il numero %1 non è compreso tra 1 e %2").arg(*n).arg(kNumeroPraticaMassimo));
    const std::optional<qint64> a = interoIntero(anno);
    if (!a)
        return rifiuta(QStringLiteral("l'anno %1 non è un numero intero").arg(mostrato(anno)));
    if (*a < kAnnoPraticaMinimo || *a > kAnnoPraticaMassimo)
        return rifiuta(QStringLiteral("l'anno %1 non è di quattro cifre").arg(*a));
    const std::optional<qint64> p = interoIntero(progressivo);
    if (!p)
        return rifiuta(QStringLiteral("il progressivo %1 non è un numero intero").arg(mostrato(progressivo)));
    if (*p < 1 || *p > kProgressivoPraticaMassimo)
        return rifiuta(
            QStringLiteral("il progressivo %1 non è compreso tra 1 e %2").arg(*p).arg(kProgressivoPraticaMassimo));
    // The range checks make these casts lossless.
    return CampiChiavePratica{std::int32_t(*n), int(*a), int(*p)};
}

} // namespace ledger
