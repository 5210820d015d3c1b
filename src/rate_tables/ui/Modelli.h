#pragma once

// The list models of the reference tables: one row per table row, the texts the lists show, the
// user's rows on the colour lngColoreRigheUtente. The rows change only through imposta() (a whole
// reload, one model reset) and rimuovi() (a row whose delete succeeded).

#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace rate_tables {

// The row of the table behind a list row, for views that ask by role.
inline constexpr int kRuoloRigaUtente = Qt::UserRole + 1; // bool: the row is the user's

class ModelloTassi : public QAbstractTableModel
{
    Q_OBJECT
public:
    // "Data", "Tasso" ("##0.000"), "Causale", "Chiave" (hidden by the views).
    enum Colonna { ColData, ColTasso, ColCausale, ColChiave, NumeroColonne };

    explicit ModelloTassi(QColor coloreUtente, QObject *parent = nullptr);
    void imposta(QList<RigaTasso> righe);
    void rimuovi(int riga);
    const QList<RigaTasso> &righe() const { return m_righe; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RigaTasso> m_righe;
    QColor m_colore;
};

class ModelloRendimenti : public QAbstractTableModel
{
    Q_OBJECT
public:
    // "Data", "Lordo" ("##0.000"), "Imposta" ("##0.00"), "Netto" ("##0.000000"), "Chiave" (hidden).
    enum Colonna { ColData, ColLordo, ColImposta, ColNetto, ColChiave, NumeroColonne };

    explicit ModelloRendimenti(QColor coloreUtente, QObject *parent = nullptr);
    void imposta(QList<RigaRendimento> righe);
    void rimuovi(int riga);
    const QList<RigaRendimento> &righe() const { return m_righe; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RigaRendimento> m_righe;
    QColor m_colore;
};

// The usury list; with bSoglia (the view) the threshold column follows the average. Columns 1
// to 5 are the same in both: start, end, category, band, average.
class ModelloUsura : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Colonna {
        ColID,
        ColDal,
        ColAl,
        ColCategoria,
        ColScaglione,
        ColTasso,
        ColSoglia, // only with bSoglia; the columns after it move one place on without it
        ColImportoMinimo,
        ColImportoMassimo,
        ColValuta,
        ColTassoAuto,
        NumeroColonne
    };

    ModelloUsura(bool bSoglia, QColor coloreUtente, QString strSimboloEuro, QObject *parent = nullptr);
    void imposta(QList<RigaUsura> righe);
    void rimuovi(int riga);
    const QList<RigaUsura> &righe() const { return m_righe; }
    bool conSoglia() const { return m_soglia; }
    // The model column of a column of the list; -1 for the threshold without bSoglia.
    int colonna(Colonna c) const;
    // Which column of the list a model column is.
    Colonna quale(int colonnaModello) const;
    bool nascosta(int colonnaModello) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RigaUsura> m_righe;
    QList<QString> m_classi; // the band texts, worked out once per load
    bool m_soglia;
    QColor m_colore;
    QString m_simbolo;
};

} // namespace rate_tables
