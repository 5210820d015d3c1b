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

// What the three list models share: their rows, replaced whole or taken out one at a time, the
// user's rows on their colour and told by kRuoloRigaUtente, the column titles.
template <typename Riga>
class ModelloRighe : public QAbstractTableModel
{
public:
    explicit ModelloRighe(QColor coloreUtente, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_colore(std::move(coloreUtente))
    {
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_righe.size())
            return {};
        const Riga &r = m_righe.at(index.row());
        if (role == Qt::BackgroundRole)
            return r.fornita() ? QVariant() : QVariant(m_colore);
        if (role == kRuoloRigaUtente)
            return !r.fornita();
        return dato(r, index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (section < 0 || section >= columnCount())
            return {};
        return QString::fromLatin1(titolo(section));
    }

    void imposta(QList<Riga> righe)
    {
        beginResetModel();
        m_righe = std::move(righe);
        righeImpostate();
        endResetModel();
    }
    void rimuovi(int riga)
    {
        if (riga < 0 || riga >= m_righe.size())
            return;
        beginRemoveRows({}, riga, riga);
        m_righe.removeAt(riga);
        rigaRimossa(riga);
        endRemoveRows();
    }
    const QList<Riga> &righe() const { return m_righe; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_righe.size()); }

protected:
    // What a cell shows for the other roles (the text, its alignment ...).
    virtual QVariant dato(const Riga &r, const QModelIndex &index, int role) const = 0;
    virtual const char *titolo(int colonnaModello) const = 0;
    // What a model keeps beside its rows follows them here.
    virtual void righeImpostate() {}
    virtual void rigaRimossa(int) {}
    QList<Riga> m_righe;

private:
    QColor m_colore;
};

class ModelloTassi : public ModelloRighe<RigaTasso>
{
    Q_OBJECT
public:
    // "Data", "Tasso" ("##0.000"), "Causale", "Chiave" (hidden by the views).
    enum Colonna { ColData, ColTasso, ColCausale, ColChiave, NumeroColonne };

    explicit ModelloTassi(QColor coloreUtente, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;

protected:
    QVariant dato(const RigaTasso &r, const QModelIndex &index, int role) const override;
    const char *titolo(int colonnaModello) const override;
};

class ModelloRendimenti : public ModelloRighe<RigaRendimento>
{
    Q_OBJECT
public:
    // "Data", "Lordo" ("##0.000"), "Imposta" ("##0.00"), "Netto" ("##0.000000"), "Chiave" (hidden).
    enum Colonna { ColData, ColLordo, ColImposta, ColNetto, ColChiave, NumeroColonne };

    explicit ModelloRendimenti(QColor coloreUtente, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;

protected:
    QVariant dato(const RigaRendimento &r, const QModelIndex &index, int role) const override;
    const char *titolo(int colonnaModello) const override;
};

// The usury list; with bSoglia (the view) the threshold column follows the average. Columns 1
// to 5 are the same in both: start, end, category, band, average.
class ModelloUsura : public ModelloRighe<RigaUsura>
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
    bool conSoglia() const { return m_soglia; }
    // The model column of a column of the list; -1 for the threshold without bSoglia.
    int colonna(Colonna c) const;
    // Which column of the list a model column is.
    Colonna quale(int colonnaModello) const;
    bool nascosta(int colonnaModello) const;

    int columnCount(const QModelIndex &parent = {}) const override;

protected:
    QVariant dato(const RigaUsura &r, const QModelIndex &index, int role) const override;
    const char *titolo(int colonnaModello) const override;
    void righeImpostate() override;
    void rigaRimossa(int riga) override;

private:
    QList<QString> m_classi; // the band texts, worked out once per load
    bool m_soglia;
    QString m_simbolo;
};

} // namespace rate_tables
