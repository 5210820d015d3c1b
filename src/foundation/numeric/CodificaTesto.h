#pragma once

#include <QString>

class QRandomGenerator;

// The stored form of the registered user's name and company in the settings, so that the
// settings store does not show them in clear. Keyless and reversible: it hides, it does not
// protect (the archive-protection password is a salted hash, not this).
//
// The stored form is one group per character, no separators: a decimal digit n, then n letters
// "A".."Z". Per character, with its Windows-1252 code c and a random multiplier m in 15..29:
//   d = (333 - c) * m            always four digits (1170 .. 9657)
//   N = d[0..1] m d[2..3]        six decimal digits
//   N written in base 26, most significant first, digit v as the letter 'A' + v (4 or 5 letters).
// These constants are fixed for good: a stored form written with others cannot be read back.
// Characters outside Windows-1252 are stored as "?".
namespace num {

QString CodificaTesto(const QString &clearText);
// Multipliers drawn from the given generator (tests pin them with a seeded one).
QString CodificaTesto(const QString &clearText, QRandomGenerator &random);

// Never fails: a group that does not decode (no digit where a length belongs, letters out of
// range, a number that is not a product of the scheme) is skipped.
QString DecodificaTesto(const QString &storedForm);

} // namespace num
