#pragma once

// Reading a built report back: its tables and paragraphs as the builder wrote them.

#include "foundation/report/Document.h"

#include <QList>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    QString shown = s;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("<CRLF>")).replace(QChar(11), QStringLiteral("<VT>"));
    *os << '"' << shown.toStdString() << '"';
}

namespace casereportstest {

inline QList<const report::FlowBlock *> tabelle(const report::Document &doc)
{
    QList<const report::FlowBlock *> out;
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Table)
            out << &b;
    return out;
}

// The cell texts of the index-th table, row by row (the header row first when it printed).
inline QList<QStringList> celle(const report::FlowBlock &b)
{
    QList<QStringList> rows;
    for (const report::FlowRow &r : b.rows) {
        QStringList cells;
        for (const report::FlowCell &c : r.cells)
            cells << c.text;
        rows << cells;
    }
    return rows;
}

inline QList<QStringList> tabella(const report::Document &doc, int index)
{
    const auto t = tabelle(doc);
    return index < t.size() ? celle(*t.at(index)) : QList<QStringList>{};
}

inline QStringList paragrafi(const report::Document &doc)
{
    QStringList out;
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Paragraph)
            out << b.text;
    return out;
}

// Widths of a table's columns in millimetres, from its first row of single cells.
inline double larghezzaMm(const report::FlowBlock &b)
{
    double w = 0;
    for (const report::FlowCell &c : b.rows.value(0).cells)
        w += c.width;
    return report::mmFromTwips(w);
}

inline QString r(std::initializer_list<const char *> lines)
{
    QStringList l;
    for (const char *s : lines)
        l << QString::fromUtf8(s);
    return l.join(QStringLiteral("\r\n"));
}

} // namespace casereportstest
