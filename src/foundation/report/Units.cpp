/*
 * Turns a length written as text into twips. Both constructors go through one parser, which must
 * match the whole string or throws.
 */
#include "foundation/report/Units.h"

#include <QRegularExpression>
#include <stdexcept>

namespace report {

namespace {

double parseLength(const QString &text)
{
    // The sign is optional, so negative lengths pass, and "5." and ".5" both count as numbers.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([-+]?(?:\d+(?:\.\d*)?|\.\d+))\s*(mm|cm|in|pt|twip|twips)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        throw std::invalid_argument("not a length: \"" + text.toStdString() + "\"");
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("mm"))
        return twipsFromMm(value);
    if (unit == QLatin1String("cm"))
        return twipsFromMm(value * 10.0);
    if (unit == QLatin1String("in"))
        return value * kTwipsPerInch;
    // 72 points make an inch, so a point is 1440 / 72 = 20 twips: "12pt" gives 240.
    if (unit == QLatin1String("pt"))
        return value * 20.0;
    return value;
}

} // namespace

Length::Length(const char *text) : m_twips(parseLength(QString::fromUtf8(text))) {}
Length::Length(const QString &text) : m_twips(parseLength(text)) {}

} // namespace report
