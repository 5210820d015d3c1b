/*
 * Turns typed rate rows into what a table view asks for: texts, alignments and titles. The shared
 * base ModelloRighe answers the row colour and the user-row role first, then passes the other
 * roles to each model's dato(). The plain and yield models have fixed columns. The usury model has
 * a column that may be absent, so it translates positions through quale() and colonna(), and it
 * keeps a list of band texts that must stay in step with its rows.
 */
#include "rate_tables/ui/Modelli.h"

#include "foundation/numeric/Formati.h"

namespace rate_tables {

namespace {

// Adds vertical centring and stores the flags as an int, the form in which views read the
// alignment role.
QVariant allineamento(Qt::Alignment a) { return QVariant::fromValue(int(a | Qt::AlignVCenter)); }

// Used for the two amount columns of the usury list, which nascosta() marks as hidden.
QString testoImporto(num::Currency c) { return num::toGeneralText(c.toDouble()); }

} // namespace

// ---- plain rates ------------------------------------------------------------------------------

ModelloTassi::ModelloTassi(QColor coloreUtente, QObject *parent) : ModelloRighe(std::move(coloreUtente), parent) {}

// Zero under a valid parent, as Qt expects of a flat table: cells have no children.
int ModelloTassi::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

// data() has already checked the index and the row. Roles not handled here return an empty
// QVariant, which leaves the view its defaults.
QVariant ModelloTassi::dato(const RigaTasso &r, const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColData: return TestoData(r.Data);
        case ColTasso: return TestoTasso(r.Tasso);
        case ColCausale: return r.Causale;
        case ColChiave: return r.Chiave;
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == ColData)
            return allineamento(Qt::AlignHCenter);
        if (index.column() == ColTasso)
            return allineamento(Qt::AlignRight);
        return allineamento(Qt::AlignLeft);
    }
    return {};
}

const char *ModelloTassi::titolo(int colonna) const
{
    // The titles must keep the order of the enum. The index is not checked here because
    // headerData() rejects sections outside columnCount() before calling.
    static const char *titoli[] = {"Data", "Tasso", "Causale", "Chiave"};
    return titoli[colonna];
}

// ---- yields -----------------------------------------------------------------------------------

ModelloRendimenti::ModelloRendimenti(QColor coloreUtente, QObject *parent)
    : ModelloRighe(std::move(coloreUtente), parent)
{
}

int ModelloRendimenti::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

QVariant ModelloRendimenti::dato(const RigaRendimento &r, const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColData: return TestoData(r.Data);
        case ColLordo: return TestoLordo(r.Lordo);
        case ColImposta: return TestoImposta(r.Imposta);
        case ColNetto: return TestoNetto(r.Netto);
        case ColChiave: return r.Chiave;
        }
        break;
    case Qt::TextAlignmentRole:
        // The date is centred, the key goes left and the three figures go right.
        return allineamento(index.column() == ColData ? Qt::AlignHCenter : index.column() == ColChiave ? Qt::AlignLeft : Qt::AlignRight);
    }
    return {};
}

const char *ModelloRendimenti::titolo(int colonna) const
{
    // Same order as this model's enum, five entries for five columns.
    static const char *titoli[] = {"Data", "Lordo", "Imposta", "Netto", "Chiave"};
    return titoli[colonna];
}

// ---- usury ------------------------------------------------------------------------------------

ModelloUsura::ModelloUsura(bool bSoglia, QColor coloreUtente, QString strSimboloEuro, QObject *parent)
    : ModelloRighe(std::move(coloreUtente), parent), m_soglia(bSoglia), m_simbolo(std::move(strSimboloEuro))
{
}

// Runs inside the model reset, after m_righe has been replaced, so views find rows and bands
// already matching. The bands are built once here because dato() is called for each cell painted.
void ModelloUsura::righeImpostate()
{
    m_classi.clear();
    m_classi.reserve(m_righe.size());
    for (const RigaUsura &r : m_righe)
        m_classi << DescriviClasseImporto(r.ImportoMinimo, r.ImportoMassimo, r.ValutaOriginaria, m_simbolo);
}

// Runs between the begin and end of the row removal, with an index already checked. Without it,
// the rows below would show the band of the row before them.
void ModelloUsura::rigaRimossa(int riga) { m_classi.removeAt(riga); }

// Without the threshold, ColTasso stays at 5, ColSoglia gives -1 and ColImportoMinimo moves from 7
// to 6.
int ModelloUsura::colonna(Colonna c) const
{
    if (m_soglia || c < ColSoglia)
        return c;
    return c == ColSoglia ? -1 : c - 1;
}

// The inverse of colonna(): without the threshold, position 6 is ColImportoMinimo (7) and the last
// position, 9, is ColTassoAuto (10).
ModelloUsura::Colonna ModelloUsura::quale(int colonnaModello) const
{
    if (m_soglia || colonnaModello < ColSoglia)
        return Colonna(colonnaModello);
    return Colonna(colonnaModello + 1);
}

bool ModelloUsura::nascosta(int colonnaModello) const
{
    const Colonna c = quale(colonnaModello);
    // Leaves positions 1 to 5 visible, or 1 to 6 with the threshold; the identifier and the
    // columns from the minimum amount on are hidden.
    return c == ColID || c >= ColImportoMinimo;
}

int ModelloUsura::columnCount(const QModelIndex &parent) const
{
    // 11 columns with the threshold, 10 without.
    return parent.isValid() ? 0 : (m_soglia ? NumeroColonne : NumeroColonne - 1);
}

QVariant ModelloUsura::dato(const RigaUsura &r, const QModelIndex &index, int role) const
{
    const Colonna c = quale(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case ColID: return QString::number(r.IDTassoUsura);
        case ColDal: return TestoData(r.PeriodoDal);
        case ColAl: return TestoData(r.PeriodoAl);
        case ColCategoria: return r.CategoriaOperazione;
        // The band comes from the parallel list by row number, not from r; value() gives an empty
        // text if the position is out of range.
        case ColScaglione: return m_classi.value(index.row());
        case ColTasso: return TestoTassoMedio(r);
        case ColSoglia: return TestoSoglia(r);
        case ColImportoMinimo: return testoImporto(r.ImportoMinimo);
        case ColImportoMassimo: return testoImporto(r.ImportoMassimo);
        case ColValuta: return r.ValutaOriginaria;
        case ColTassoAuto: return r.TassoAuto ? QStringLiteral("A") : QString();
        // Not a real column: the case only completes the switch over the enum.
        case NumeroColonne: break;
        }
        break;
    case Qt::TextAlignmentRole:
        if (c == ColDal || c == ColAl || c == ColScaglione)
            return allineamento(Qt::AlignHCenter);
        if (c == ColTasso || c == ColSoglia)
            return allineamento(Qt::AlignRight);
        return allineamento(Qt::AlignLeft);
    case Qt::ToolTipRole:
        // A grid may cut a long category short, so the tooltip carries the whole text.
        if (c == ColCategoria)
            return r.CategoriaOperazione;
        break;
    }
    return {};
}

const char *ModelloUsura::titolo(int colonna) const
{
    static const char *titoli[] = {"IDTassoUsura", "Dal", "Al", "Categoria di operazioni", "Scaglione", "Tasso",
                                   "Tasso soglia", "ImportoMinimo", "ImportoMassimo", "Valuta", "TassoAuto"};
    // Translated first, so position 6 reads "Tasso soglia" with the threshold and "ImportoMinimo"
    // without it.
    return titoli[quale(colonna)];
}

} // namespace rate_tables
