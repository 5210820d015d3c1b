#include "foundation/numeric/ImportoInLettere.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Testi.h"
#include "foundation/numeric/Valori.h"

namespace num {
namespace {

// The word table; the arithmetic on its indices below relies on this order.
const char *const kParole[44] = {
    "zero",
    "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
    "dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici", "diciassette",
    "diciotto", "diciannove",
    "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta",
    "cento", "duecento", "trecento", "quattrocento", "cinquecento", "seicento", "settecento",
    "ottocento", "novecento",
    "mille", "mila", "unmilione", "milioni", "unmiliardo", "miliardi",
    kValoreNonCalcolabile,
};

QString parola(int i) { return QString::fromLatin1(kParole[i]); }

QString inLettere(qint64 number)
{
    const QString twelve = QString::number(number).rightJustified(12, u'0');
    QString out;
    for (int g = 1; g <= 4; ++g) {
        const QString group = twelve.mid((g - 1) * 3, 3);
        const int c = group[0].digitValue(), t = group[1].digitValue(), u = group[2].digitValue();
        if (c >= 1)
            out += parola(27 + c);
        if (t == 1) {
            out += parola(10 + u);
        } else if (t >= 2) {
            out += parola(18 + t);
            if (u == 1 || u == 8) // "uno", "otto" take the tens' final vowel: ventuno, trentotto
                out.chop(1);
            if (u >= 1)
                out += parola(u);
        } else if (u >= 1) {
            out += parola(u);
        }
        if (g <= 3) {
            if (group == u"001") {
                out.chop(3);
                out += parola(43 - 2 * g);
            } else if (group != u"000") {
                out += parola(44 - 2 * g);
            }
        }
    }
    return out;
}

} // namespace

QString ImportoInLettere(const QVariant &value, int lingua, bool bDecimali)
{
    Q_UNUSED(lingua);
    QString text;
    switch (kindOf(value)) {
    case ValueKind::Null:
        throw ConversionError(ConversionError::Kind::InvalidNull, QString());
    case ValueKind::Number: {
        const double v = *numberOf(value);
        // Negative amounts and those beyond twelve digits cannot be written (the exponent
        // form of the larger ones would otherwise read as a short number).
        if (!(v >= 0 && v < 1e12))
            return parola(43);
        // Below 1 the leading digits read 0 whatever follows; this also keeps tiny values out
        // of the exponent form, whose "1E-05" would read as 1.
        text = v < 1 ? QStringLiteral("0") : toGeneralText(v);
        break;
    }
    case ValueKind::Text:
        text = value.toString();
        break;
    default:
        return parola(43);
    }
    text = SostituisciCarattere(text, QStringLiteral("."));
    if (!isNumericText(text) || text.size() > 12)
        return parola(43);

    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            return parola(43);
        ++i;
    }
    qint64 number = 0;
    int firstDigit = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        number = number * 10 + t[i++].digitValue();
    if (number == 0)
        return parola(0);

    if (bDecimali) {
        int zeros = 0;
        while (firstDigit + zeros < t.size() && t[firstDigit + zeros] == u'0')
            ++zeros;
        if (zeros == 1)
            return QStringLiteral("zero ") + inLettere(number);
        if (zeros == 2)
            return QStringLiteral("zero zero ") + inLettere(number);
    }
    return inLettere(number);
}

} // namespace num
