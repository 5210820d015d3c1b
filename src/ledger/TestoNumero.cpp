#include "ledger/TestoNumero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ledger {
namespace {

QString generale(double valore, int cifre)
{
    if (valore == 0.0 || !std::isfinite(valore))
        return QStringLiteral("0");
    // to_chars ignores the C locale, so the point is always '.' before it becomes a comma.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, valore, std::chars_format::general, cifre);
    *res.ptr = 0;
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (s.contains(u'e')) {
        // The fixed form is wanted up to the digits shown, so a value that %g would write with an
        // exponent is written out in full.
        const double arrotondato = std::strtod(buf, nullptr);
        const int esponente = static_cast<int>(std::floor(std::log10(std::fabs(arrotondato))));
        const int decimali = std::max(0, cifre - 1 - esponente);
        res = std::to_chars(buf, buf + sizeof buf - 1, arrotondato, std::chars_format::fixed, decimali);
        s = QString::fromLatin1(buf, int(res.ptr - buf));
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    s.replace(u'.', u',');
    return s;
}

} // namespace

QString TestoNumeroSingle(float valore)
{
    return generale(static_cast<double>(valore), 7);
}

QString TestoNumeroDouble(double valore)
{
    return generale(valore, 15);
}

} // namespace ledger
