/*
 * Turns numbers and dates into Italian text according to picture patterns, and reads typed dates
 * back. A number goes from formatNumber through splitSections, which separates the sign variants,
 * to parseSection, which turns the chosen one into tokens, and then to formatWithSection, which
 * scales, rounds and lays the digits over the placeholders. The general form bypasses the
 * patterns: generalText rebuilds it from scientific notation. Date patterns have their own
 * tokenizer, which settles whether an "m" is a month or minutes before formatDateTime writes
 * anything. No result depends on an earlier call.
 */
#include "foundation/numeric/Formati.h"

#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"

#include <QRegularExpression>
#include <QStringList>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace num {
namespace {

const QChar kDecimalComma = u',';
const QChar kThousandsDot = u'.';

struct Token
{
    enum Kind { Zero, Hash, Literal } kind;
    // Filled for literals alone; the digit of a Zero or Hash is supplied later by
    // formatWithSection.
    QString text;
};

// One section of a number pattern, split at its decimal point.
struct Section
{
    QList<Token> intPart;
    QList<Token> fracPart;
    bool hasPoint = false;
    bool grouping = false;
    int thousandsScale = 0; // commas right before the point, each dividing by 1000
    // Each "%" multiplies by 100 and is also stored as a literal token, so it is written where the
    // pattern has it.
    int percents = 0;
    bool empty = true;
};

Section parseSection(const QString &s)
{
    Section sec;
    sec.empty = s.isEmpty();
    int pendingCommas = 0; // commas not yet followed by an integer digit
    bool anyIntDigit = false;
    // A comma's meaning depends on what follows, so it is only counted until then. In "#,##0" the
    // second "#" finds one pending comma and an earlier digit, which turns grouping on; a comma
    // before the first digit is forgotten.
    auto add = [&](Token t) {
        if (sec.hasPoint) {
            sec.fracPart.append(std::move(t));
            return;
        }
        if (t.kind != Token::Literal) {
            if (pendingCommas > 0 && anyIntDigit)
                sec.grouping = true;
            pendingCommas = 0;
            anyIntDigit = true;
        }
        sec.intPart.append(std::move(t));
    };
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            const int end = s.indexOf(u'"', i + 1);
            // An unclosed quote makes the rest of the section literal.
            const int stop = end < 0 ? int(s.size()) : end;
            add({Token::Literal, s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < s.size())
                add({Token::Literal, QString(s[++i])});
        } else if (c == u'0') {
            add({Token::Zero, {}});
        } else if (c == u'#') {
            add({Token::Hash, {}});
        } else if (c == u'.' && !sec.hasPoint) {
            // Commas still pending here had no digit after them, so they scale: "0,,.0" gives 2,
            // and 2500000 is written "2,5".
            sec.thousandsScale = anyIntDigit ? pendingCommas : 0;
            pendingCommas = 0;
            sec.hasPoint = true;
        } else if (c == u',') {
            if (!sec.hasPoint)
                ++pendingCommas;
        } else if (c == u'%') {
            ++sec.percents;
            add({Token::Literal, QStringLiteral("%")});
        } else {
            add({Token::Literal, QString(c)});
        }
    }
    // Without a decimal point, the trailing commas scale at the end of the section: "#,##0," both
    // groups and divides by 1000, so 1234567 gives "1.235".
    if (!sec.hasPoint && anyIntDigit)
        sec.thousandsScale = pendingCommas;
    return sec;
}

// Quotes and backslashes stay in the pieces because parseSection interprets them later. The result
// has at least one element, even for an empty pattern, and the callers rely on that when they take
// the first section.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            out.append(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    out.append(cur);
    return out;
}

// The named formats of the desktop, in their Italian form.
std::optional<QString> namedPattern(const QString &pattern)
{
    // The text returned is an ordinary pattern that goes through the same parser as the others, so
    // the names need no formatting code of their own.
    const QString p = pattern.trimmed().toLower();
    if (p == u"standard")
        return QStringLiteral("#,##0.00");
    if (p == u"fixed")
        return QStringLiteral("0.00");
    if (p == u"percent")
        return QStringLiteral("0.00%");
    if (p == u"currency")
        return QStringLiteral("\"€ \"#,##0.00");
    return std::nullopt;
}

bool isGeneralPattern(const QString &pattern)
{
    return pattern.isEmpty() || pattern.trimmed().compare(u"General Number", Qt::CaseInsensitive) == 0;
}

// Expects bare digits, without sign or decimals, since it counts characters. A dot goes before a
// digit when the digits left are a multiple of three: in "1234567" that happens with 6 and with 3
// left, giving "1.234.567".
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += kThousandsDot;
        out += digits[i];
    }
    return out;
}

QString formatWithSection(double magnitude, const Section &sec, bool &roundsToZero)
{
    double v = magnitude * std::pow(100.0, sec.percents) / std::pow(1000.0, sec.thousandsScale);
    int decimals = 0;
    for (const Token &t : sec.fracPart)
        if (t.kind != Token::Literal)
            ++decimals;
    // Rounding comes before printing because to_chars would round the exact binary value: 2.675 is
    // stored slightly below that figure and would print as 2.67 instead of 2.68. The scaling must
    // already be done, as the decimals count on the scaled value.
    v = roundHalfAwayFromZero(v, decimals);
    // Tells formatNumber to leave out the minus sign when nothing but zeros remains.
    roundsToZero = v == 0.0;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return toGeneralText(v); // more decimals than any real pattern has
    const std::string fixed(buf, res.ptr);
    const auto point = fixed.find('.');
    QString intDigits = QString::fromLatin1(fixed.substr(0, point));
    QString fracDigits = point == std::string::npos ? QString() : QString::fromLatin1(fixed.substr(point + 1));
    // A lone zero is not significant, so "#" must not write it: 0.5 with "#.00" gives ",50". The
    // padding below puts it back where the pattern has a "0".
    if (intDigits == u"0")
        intDigits.clear();

    int intPlaceholders = 0, minInt = 0;
    bool seenZero = false;
    for (const Token &t : sec.intPart) {
        if (t.kind == Token::Literal)
            continue;
        ++intPlaceholders;
        // From the first "0" on, a "#" also forces a digit: "0##" has a minimum of three, so 5
        // becomes "005".
        seenZero = seenZero || t.kind == Token::Zero;
        if (seenZero)
            ++minInt;
    }
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;

    QString out;
    if (sec.grouping) {
        // The grouped digits stand where the first placeholder is.
        bool placed = false;
        for (const Token &t : sec.intPart) {
            if (t.kind == Token::Literal)
                out += t.text;
            else if (!placed) {
                out += groupThousands(intDigits);
                placed = true;
            }
        }
    } else {
        // Digits fill the placeholders from the right; the leftmost one takes what is left.
        QStringList pieces;
        // With "00-00" and 12345, the right-hand placeholders take 5 and 4, the next one 3, and
        // the leftmost the remaining "12", giving "123-45". Without that last step the extra
        // digits would be lost.
        int remaining = int(intDigits.size());
        int placeholdersLeft = intPlaceholders;
        for (int i = int(sec.intPart.size()) - 1; i >= 0; --i) {
            const Token &t = sec.intPart[i];
            if (t.kind == Token::Literal) {
                pieces.prepend(t.text);
                continue;
            }
            --placeholdersLeft;
            if (placeholdersLeft == 0) {
                pieces.prepend(intDigits.left(remaining));
                remaining = 0;
            } else if (remaining > 0) {
                pieces.prepend(intDigits.mid(remaining - 1, 1));
                --remaining;
            }
        }
        out += pieces.join(QString());
    }

    if (sec.hasPoint) {
        // The comma depends on the pattern alone, so it stays even when no decimals follow: 3 with
        // "0.##" gives "3,".
        out += kDecimalComma;
        // Optional trailing digits that are zero are not written.
        int keep = int(fracDigits.size());
        // Walks back from the last decimal and stops at the first "0" placeholder or nonzero
        // digit. For 2.5 with "0.0#" the digits are "50"; the "#" drops the final zero and the "0"
        // ends the walk, leaving "2,5". Literals are passed over and still written.
        for (int i = int(sec.fracPart.size()) - 1, d = keep - 1; i >= 0 && d >= 0; --i) {
            const Token &t = sec.fracPart[i];
            if (t.kind == Token::Literal)
                continue;
            if (t.kind == Token::Hash && fracDigits[d] == u'0') {
                keep = d;
                --d;
            } else {
                break;
            }
        }
        int d = 0;
        for (const Token &t : sec.fracPart) {
            if (t.kind == Token::Literal)
                out += t.text;
            else if (d < keep)
                out += fracDigits[d++];
        }
    }
    return out;
}

// Scientific notation yields the significant digits already rounded, plus the exponent that places
// the comma. For 2.75 the digits reduce to "275" with exponent 0, so one digit precedes the comma.
// With single set, the value is narrowed first, so the digits are those of the float.
QString generalText(double value, int significant, bool single)
{
    if (!std::isfinite(value))
        return QString();
    // Negative zero compares equal too, so it gets no sign.
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = single
        ? std::to_chars(buf, buf + sizeof buf, float(value), std::chars_format::scientific, significant - 1)
        : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string s(buf, res.ptr);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    QString out;
    // The exponent is read after rounding, so a value that rounds up to 1E15 already takes the
    // exponent form.
    if (exponent >= significant || exponent < -4) {
        out = QChar(digits[0]);
        if (digits.size() > 1)
            out += kDecimalComma + QString::fromLatin1(digits.substr(1));
        out += QString::fromLatin1(exponent < 0 ? "E-" : "E+") + QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent < 0) {
        // For 0.0025 the digits are "25" and the exponent is -3, so two zeros go between the comma
        // and the digits: "0,0025".
        out = QStringLiteral("0") + kDecimalComma + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    } else {
        const int intLen = exponent + 1;
        if (int(digits.size()) <= intLen) {
            // Restores the zeros stripped above: 1200 has digits "12" and needs four places.
            out = QString::fromLatin1(digits) + QString(intLen - int(digits.size()), u'0');
        } else {
            out = QString::fromLatin1(digits.substr(0, intLen)) + kDecimalComma
                + QString::fromLatin1(digits.substr(intLen));
        }
    }
    return negative ? u'-' + out : out;
}

const char *const kMonths[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                               "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
// Starts on Monday to match QDate::dayOfWeek, which counts from 1. The accented names are UTF-8
// and must be decoded as such.
const char *const kWeekdays[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};

struct DateToken
{
    QChar letter; // d m y h n s, or 0 for a literal
    int count = 0;
    QString text;
};

QList<DateToken> tokenizeDatePattern(const QString &p)
{
    QList<DateToken> out;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const int end = p.indexOf(u'"', i + 1);
            const int stop = end < 0 ? int(p.size()) : end;
            out.append({QChar(), 0, p.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < p.size())
                out.append({QChar(), 0, QString(p[++i])});
        } else if (QStringLiteral("dmyhns").contains(lc)) {
            int j = i;
            while (j < p.size() && p[j].toLower() == lc)
                ++j;
            // A run of the same letter, in either case, is one token, and its length selects the
            // form written.
            out.append({lc, j - i, {}});
            i = j - 1;
        } else {
            out.append({QChar(), 0, QString(c)});
        }
    }
    // "m" after an hour or before a seconds token means minutes.
    for (int i = 0; i < out.size(); ++i) {
        // "mmm" and "mmmm" ask for a month name, so they cannot mean minutes.
        if (out[i].letter != u'm' || out[i].count > 2)
            continue;
        bool minutes = false;
        // Only the nearest non-literal token on each side counts. In "hh:mm dd/mm" the first "mm"
        // follows the hour and becomes minutes; the second follows the day and stays a month.
        for (int j = i - 1; j >= 0; --j)
            if (!out[j].letter.isNull()) {
                minutes = out[j].letter == u'h';
                break;
            }
        for (int j = i + 1; j < out.size() && !minutes; ++j)
            if (!out[j].letter.isNull()) {
                minutes = out[j].letter == u's';
                break;
            }
        if (minutes)
            out[i].letter = u'n';
    }
    return out;
}

QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    if (isGeneralPattern(pattern))
        return toGeneralText(value);
    // Named formats are resolved before splitting, so that the sections come from the real
    // pattern.
    const QString effective = namedPattern(pattern).value_or(pattern);
    const QStringList sections = splitSections(effective);
    int chosen = 0;
    // An empty section falls back to the first: -5 with "0.00;" gives "-5,00". The choice looks at
    // the value before rounding, so -0.001 still takes a negative section if there is one.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        chosen = 1;
    else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        chosen = 2;
    const Section sec = parseSection(sections[chosen]);
    bool roundsToZero = false;
    const QString text = formatWithSection(std::abs(value), sec, roundsToZero);
    // A negative section shows the sign its own way, for example "(0.00)", so the minus is added
    // only when the first section stands in for it.
    if (value < 0 && chosen == 0 && !roundsToZero)
        return u'-' + text;
    return text;
}

QString TestoEuroDaLire(double dblLire) { return formatNumber(lireToEuro(dblLire), QStringLiteral("#,##0.00")); }

// Every screen and report writes the Lire of a Euro figure here, so one figure reads one number
// everywhere; whole Lire are written without reading the pattern, as it is called for every cell.
QString TestoLireDaEuro(double dblEuro)
{
    const double lire = roundHalfAwayFromZero(euroToLire(dblEuro), 0);
    // Infinite values and those too large for this integer path go through the pattern, which
    // gives "" for the infinite ones.
    if (!std::isfinite(lire) || std::abs(lire) >= 1e15)
        return formatNumber(euroToLire(dblEuro), QStringLiteral("#,##0"));
    // The sign is removed before grouping, which counts every character as a digit.
    const long long intere = std::llabs(std::llround(lire));
    const QString cifre = groupThousands(QString::number(intere));
    return lire < 0 && intere != 0 ? u'-' + cifre : cifre;
}

int patternDecimals(const QString &pattern)
{
    // The general form has no fixed number of decimals, and -1 tells the caller so.
    if (isGeneralPattern(pattern))
        return -1;
    const Section sec = parseSection(splitSections(namedPattern(pattern).value_or(pattern)).first());
    int decimals = 0;
    for (const Token &t : sec.fracPart)
        if (t.kind != Token::Literal)
            ++decimals;
    return decimals;
}

double formatAndReadBack(double value, const QString &pattern)
{
    // Tested first because formatNumber answers "" for these values, which would then be reported
    // as a TypeMismatch.
    if (!std::isfinite(value))
        throw ConversionError(ConversionError::Kind::Overflow, QString::number(value));
    const QString text = formatNumber(value, pattern);
    const std::optional<double> v = parseItalianNumber(text);
    if (!v)
        throw ConversionError(ConversionError::Kind::TypeMismatch, text);
    return *v;
}

QString toGeneralText(double value)
{
    return generalText(value, 15, false);
}

// The range test must precede generalText, which narrows to float: that conversion is undefined in
// C++ for a finite value out of range. NaN and infinity pass the test and give "".
QString toGeneralTextSingle(double value)
{
    // Beyond the Single's range, as the conversion to a Single itself.
    if (std::isfinite(value) && std::abs(value) > double(FLT_MAX))
        throw ConversionError(ConversionError::Kind::Overflow, toGeneralText(value));
    return generalText(value, 7, true);
}

QString FormattaValore(const QVariant &value, const QString &pattern)
{
    switch (kindOf(value)) {
    case ValueKind::Number: {
        const double v = *numberOf(value);
        // Zero skips the pattern, so a third section or "0.00" has no effect on it here.
        return v == 0.0 ? QStringLiteral("0") : formatNumber(v, pattern);
    }
    case ValueKind::Text: {
        const QString t = value.toString();
        if (t == u"0")
            return t;
        const std::optional<double> v = parseItalianNumber(t);
        return v ? formatNumber(*v, pattern) : t;
    }
    default:
        return QString();
    }
}

QString formatDateTime(const QDateTime &dateTime, const QString &pattern)
{
    if (!dateTime.isValid())
        return QString();
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    QString out;
    for (const DateToken &tok : tokenizeDatePattern(pattern)) {
        const int n = tok.count;
        switch (tok.letter.unicode()) {
        case u'd':
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]).left(3);
            else out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]);
            break;
        case u'm':
            if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += two(d.month());
            else if (n == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            break;
        case u'y':
            // A single "y" is the day of the year: 1 February gives "32".
            if (n == 1) out += QString::number(d.dayOfYear());
            else if (n == 2) out += two(d.year() % 100);
            else out += QString::number(d.year()).rightJustified(4, u'0');
            break;
        case u'h': out += n == 1 ? QString::number(t.hour()) : two(t.hour()); break;
        case u'n': out += n == 1 ? QString::number(t.minute()) : two(t.minute()); break;
        case u's': out += n == 1 ? QString::number(t.second()) : two(t.second()); break;
        // Literal tokens have a null letter, which matches no case above.
        default: out += tok.text; break;
        }
    }
    return out;
}

QString formatDate(const QDate &date, const QString &pattern)
{
    if (!date.isValid())
        return QString();
    return formatDateTime(QDateTime(date, QTime(0, 0)), pattern);
}

std::optional<QDate> parseDate(const QString &text)
{
    // The back-reference requires the same separator twice: "1/2/2024" matches, "1-2/2024" does
    // not.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    // The expression checks only the shape; this refuses dates such as 31-02-2024.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString monthAbbreviation(int month)
{
    // Keeps the index below within the table.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(kMonths[month - 1]).left(3).toUpper();
}

int MillimetriInTwip(int millimetres)
{
    // The result stays a double until its range is checked, since an out-of-range conversion to
    // int is undefined. For 5 mm, 283.5 goes to the even 284.
    const double twips = roundHalfEven(millimetres * 56.7, 0);
    // A 32-bit result, as the layout unit always was: a length beyond it is the caller's overflow.
    if (twips > std::numeric_limits<int>::max() || twips < std::numeric_limits<int>::min())
        throw ConversionError(ConversionError::Kind::Overflow, QString::number(millimetres));
    return static_cast<int>(twips);
}

} // namespace num
