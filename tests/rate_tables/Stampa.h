#pragma once

#include <QString>
#include <ostream>

// Readable texts in failure messages (the Word tests' reader defines its own).
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
