/*
 * Paints a horizontal header in equal bands, one for each row of groups and a last one for the
 * column's own label. Qt asks for one section at a time, so paintSection() looks up the groups
 * over that column with gruppo() and draws each through disegna(), clipped to the section. The
 * groups are fixed at construction, and sizeHint() reserves the height that the painting divides
 * again.
 */
#include "rate_tables/ui/IntestazioneGruppi.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace rate_tables {

IntestazioneGruppi::IntestazioneGruppi(QList<QList<GruppoIntestazione>> righe, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_righe(std::move(righe))
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

// Both ends of a span are included, and the first match wins if spans overlap. The pointer refers
// into m_righe, which does not change after construction.
const GruppoIntestazione *IntestazioneGruppi::gruppo(int riga, int colonna) const
{
    if (riga < 0 || riga >= m_righe.size())
        return nullptr;
    for (const GruppoIntestazione &g : m_righe.at(riga))
        if (colonna >= g.intPrima && colonna <= g.intUltima)
            return &g;
    return nullptr;
}

QSize IntestazioneGruppi::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // One group row over a base height of 24 gives 48.
    s.setHeight(s.height() * int(m_righe.size() + 1));
    return s;
}

// Starts from the header's own style option, then replaces box, text and position, so groups and
// labels get the same look from the style.
void IntestazioneGruppi::disegna(QPainter *painter, const QRect &r, const QString &testo, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = r;
    opt.section = logicalIndex;
    opt.text = testo;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}

void IntestazioneGruppi::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const int fasce = int(m_righe.size() + 1);
    const int h = rect.height() / fasce;
    // The column's own label reaches up through the rows where no group covers it.
    int cima = fasce - 1;
    // Climbs from the bottom and stops under the lowest group covering the column. With one group
    // row and a height of 41, h is 20: a covered column has cima 1 and its label gets the lower 21
    // pixels; an uncovered one has cima 0 and takes all 41.
    while (cima > 0 && !gruppo(cima - 1, logicalIndex))
        --cima;
    painter->save();
    // Without the clip, a group's box would paint over the neighbouring sections it spans.
    painter->setClipRect(rect);
    for (int riga = 0; riga < cima; ++riga) {
        const GruppoIntestazione *g = gruppo(riga, logicalIndex);
        if (!g)
            continue;
        // The whole group's box, of which this column draws its own part: the label stays centred
        // over the columns it spans.
        const int x0 = sectionViewportPosition(g->intPrima);
        const int x1 = sectionViewportPosition(g->intUltima) + sectionSize(g->intUltima);
        disegna(painter, QRect(x0, rect.top() + riga * h, x1 - x0, h), g->strTesto, logicalIndex);
    }
    // The label's box takes the pixels left over by the integer division, so no strip stays bare
    // at the bottom.
    const QRect proprio(rect.left(), rect.top() + cima * h, rect.width(), rect.height() - cima * h);
    disegna(painter, proprio, model() ? model()->headerData(logicalIndex, orientation()).toString() : QString(),
            logicalIndex);
    painter->restore();
}

} // namespace rate_tables
