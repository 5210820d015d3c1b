#pragma once

// A grid header of several rows: above the columns' own labels, rows of group labels, each
// spanning a run of columns. A column that no group of a row covers has its own label reach up
// into that row, so a column outside every group shows one tall label.

#include <QHeaderView>
#include <QList>
#include <QString>

namespace rate_tables {

struct GruppoIntestazione
{
    QString strTesto;
    int intPrima = 0;  // first column spanned
    int intUltima = 0; // last column spanned
};

class IntestazioneGruppi : public QHeaderView
{
    Q_OBJECT
public:
    // The rows of groups, top first.
    IntestazioneGruppi(QList<QList<GruppoIntestazione>> righe, QWidget *parent = nullptr);

    const QList<QList<GruppoIntestazione>> &righe() const { return m_righe; }
    // The group of a row that spans the column, when there is one.
    const GruppoIntestazione *gruppo(int riga, int colonna) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void disegna(QPainter *painter, const QRect &r, const QString &testo, int logicalIndex) const;
    QList<QList<GruppoIntestazione>> m_righe;
};

} // namespace rate_tables
