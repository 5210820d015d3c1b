/*
 * Turns text into groups of letters and back, one group per character. Encoding maps a character
 * to its Windows-1252 code, mixes that with a random multiplier and writes the result in base 26
 * behind a digit giving its length. The multiplier travels inside the group, so decoding needs no
 * other state, and one text can have many stored forms: compare decoded texts, not stored ones.
 */
#include "foundation/numeric/CodificaTesto.h"

#include <QList>
#include <QRandomGenerator>

namespace num {
namespace {

constexpr int kK = 333;
constexpr int kMultiplierMin = 15;
constexpr int kMultiplierMax = 29;
constexpr int kBase = 26;
constexpr char16_t kOffset = u'A';

static_assert((kK - 255) * kMultiplierMin >= 1000 && kK * kMultiplierMax <= 9999,
              "d must have four digits for every code and multiplier");

// Windows-1252 from 0x80 to 0x9F; 0 where the code page leaves the code undefined (such codes
// stand for the control character of the same number, as Windows maps them).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

int toCodePage(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    // A 0 entry matches only its own control character, so U+0081 gives 0x81; U+0000 has already
    // returned above.
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == ch || (kCp1252High[i] == 0 && ch == char32_t(0x80 + i)))
            return 0x80 + i;
    }
    // Lossy: a character outside the code page comes back as a question mark.
    return '?';
}

char32_t fromCodePage(int code)
{
    if (code >= 0x80 && code < 0xA0 && kCp1252High[code - 0x80] != 0)
        return kCp1252High[code - 0x80];
    return char32_t(code);
}

QString encodeCode(int c, int m)
{
    // For code 65 and m 20, d is 268 * 20 = 5360 and n is 532060 (53, 20, 60), written "5BEHBW".
    const int d = (kK - c) * m;
    int n = (d / 100) * 10000 + m * 100 + d % 100;
    QString digits;
    while (n > 0) {
        digits.prepend(QChar(char16_t(kOffset + n % kBase)));
        n /= kBase;
    }
    return QString::number(digits.size()) + digits;
}

} // namespace

QString CodificaTesto(const QString &clearText, QRandomGenerator &random)
{
    QString out;
    // Whole code points, so a surrogate pair yields one group; the upper bound of bounded() is
    // exclusive.
    for (const uint ch : clearText.toUcs4())
        out += encodeCode(toCodePage(char32_t(ch)), int(random.bounded(kMultiplierMin, kMultiplierMax + 1)));
    return out;
}

QString CodificaTesto(const QString &clearText)
{
    return CodificaTesto(clearText, *QRandomGenerator::global());
}

QString DecodificaTesto(const QString &storedForm)
{
    QString out;
    const int size = int(storedForm.size());
    int i = 0;
    while (i < size) {
        const QChar lengthChar = storedForm[i];
        if (lengthChar < u'1' || lengthChar > u'9') {
            ++i;
            continue;
        }
        const int n = lengthChar.unicode() - u'0';
        if (i + 1 + n > size)
            break; // a group cut short at the end
        // Nine base-26 letters overflow an int, hence 64 bits.
        qint64 number = 0;
        bool valid = true;
        for (int k = 1; k <= n; ++k) {
            const int v = storedForm[i + k].unicode() - kOffset;
            if (v < 0 || v >= kBase) {
                valid = false;
                break;
            }
            number = number * kBase + v;
        }
        // Advances before the checks, so a rejected group is skipped whole.
        i += n + 1;
        if (!valid || number < 100000 || number > 999999)
            continue;
        const int m = int(number / 100 % 100);
        const int d = int(number / 10000) * 100 + int(number % 100);
        // d was built as a multiple of m; a remainder means the group is not valid.
        if (m == 0 || d % m != 0)
            continue;
        const int code = kK - d / m;
        if (code < 0 || code > 255)
            continue;
        const char32_t ch = fromCodePage(code);
        out += QString::fromUcs4(&ch, 1);
    }
    return out;
}

} // namespace num
