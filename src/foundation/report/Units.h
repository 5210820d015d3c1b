#pragma once

// Lengths of the report document. Everything inside the document is measured in twips
// (1440 per inch, 56.69 per millimetre), the unit the reports' text-width answers use.

#include <QString>

namespace report {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;

constexpr double twipsFromMm(double mm) { return mm * kTwipsPerMm; }
constexpr double mmFromTwips(double twips) { return twips / kTwipsPerMm; }

// A length as the report builders write it: a number with a unit ("10mm", "0.75cm", "1in",
// "12pt", "567twip") or a bare number, which counts as twips. The decimal point is ".",
// whatever the locale, because the builders write their lengths as code literals.
// Throws std::invalid_argument naming the text when it is not a length.
class Length
{
public:
    Length(const char *text);
    Length(const QString &text);

    static Length fromTwips(double twips) { return Length(twips); }
    static Length fromMm(double mm) { return Length(twipsFromMm(mm)); }

    double twips() const { return m_twips; }
    double mm() const { return mmFromTwips(m_twips); }

private:
    explicit Length(double twips) : m_twips(twips) {}
    double m_twips = 0;
};

} // namespace report
