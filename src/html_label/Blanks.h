#pragma once

#include <QString>

namespace html {

// Only blanks are trimmed: the reader makes every other white space a blank first, and a
// document's own non-breaking spaces must stay.
inline QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace html
