/*
 * Lets GoogleTest print QString and QVariant operands as text, with the QVariant's type name, when
 * an assertion fails.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <ostream>

// Readable failure messages for Qt values.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << v.metaType().name() << '(' << v.toString().toStdString() << ')';
}
