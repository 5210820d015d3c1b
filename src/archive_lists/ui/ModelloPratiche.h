#pragma once

// The grid of a case list: the listed rows under eight columns, three of them hidden (number,
// year, progressive: the row's identity). The case list and the finished-case list order the
// columns differently; both read a case from its record, never from a shown text.

#include "archive_lists/ElencoPratiche.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>

class QTableView;

namespace archive_lists {

class ModelloPratiche : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The case list: number, the three hidden columns, "Mov.", creditor, debtor, description.
    // The finished-case list: number, "Mov.", creditor, debtor, description, then the hidden ones.
    enum class Disposizione { Ricerca, Esaurite };

    enum Campo { NumeroMostrato, NumeroPratica, AnnoPratica, Progressivo, Movimenti, Creditore, Debitore, Causale };

    explicit ModelloPratiche(Disposizione disposizione, QObject *parent = nullptr);

    void Imposta(QList<RigaPratica> righe);
    const QList<RigaPratica> &righe() const { return m_righe; }
    const RigaPratica &riga(int r) const { return m_righe.at(r); }
    // Removes those rows (any order, no duplicates).
    void Rimuovi(QList<int> righe);

    // What a column shows, and the column of a field.
    Campo campo(int colonna) const;
    int colonna(Campo campo) const;
    bool nascosta(int colonna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Disposizione m_disposizione;
    QList<RigaPratica> m_righe;
};

// The shown columns share the grid's visible width, again at every change of it: number 15 %,
// movements 7.5 %, creditor and debtor 24 % each, the description what is left. The hidden
// columns are hidden here too.
void AdattaColonne(QTableView &griglia, const ModelloPratiche &modello);

// The grid of a case list ("grdRisultato"): whole rows picked, several with Ctrl and Shift,
// nothing edited, alternate rows shaded, one line a row, no row headers.
QTableView *NuovaGrigliaPratiche(QWidget *parent, ModelloPratiche *modello);

// The cases picked in the grid for removal, once the user has said yes (asked over finestra):
// their rows and the cases,
// in the order picked or, with bDallAlto, from the top of the list down. Nothing when the list is
// empty, when none is picked (the warning strMsgNessuna, the focus back on the grid) or when the
// user says no.
struct PraticheScelte
{
    QList<int> righe;
    QList<RigaPratica> pratiche;
};
std::optional<PraticheScelte> PraticheDaCancellare(QWidget *finestra, QTableView &griglia, const ModelloPratiche &modello,
                                                   const QString &strMsgNessuna, bool bDallAlto);

} // namespace archive_lists
