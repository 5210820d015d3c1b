#pragma once

// The cells of a laid-out document's tables, row by row, header rows included: what a printed
// list shows, read back without drawing it.

#include "foundation/report/Document.h"

#include <QList>
#include <QStringList>

namespace testsupport {

inline QList<QStringList> celle(const report::Document &doc)
{
    QList<QStringList> out;
    for (const report::FlowBlock &b : doc.flow()) {
        if (b.kind != report::FlowBlock::Kind::Table)
            continue;
        for (const report::FlowRow &r : b.rows) {
            QStringList riga;
            for (const report::FlowCell &c : r.cells)
                riga << c.text;
            out << riga;
        }
    }
    return out;
}

} // namespace testsupport
