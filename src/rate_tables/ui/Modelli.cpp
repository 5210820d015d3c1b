#include "rate_tables/ui/Modelli.h"

#include "foundation/numeric/Formati.h"

namespace rate_tables {

namespace {

QVariant allineamento(Qt::Alignment a) { return QVariant::fromValue(int(a | Qt::AlignVCenter)); }

QString testoImporto(num::Currency c) { return num::toGeneralText(c.toDouble()); }

} // namespace

// ---- plain rates ------------------------------------------------------------------------------

ModelloTassi::ModelloTassi(QColor coloreUtente, QObject *parent) : ModelloRighe(parent), m_colore(coloreUtente) {}

int ModelloTassi::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

QVariant ModelloTassi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_righe.size())
        return {};
    const RigaTasso &r = m_righe.at(index.row());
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
    case Qt::BackgroundRole:
        if (!r.fornita())
            return m_colore;
        break;
    case kRuoloRigaUtente:
        return !r.fornita();
    }
    return {};
}

QVariant ModelloTassi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *titoli[] = {"Data", "Tasso", "Causale", "Chiave"};
    return section >= 0 && section < NumeroColonne ? QString::fromLatin1(titoli[section]) : QVariant();
}

// ---- yields -----------------------------------------------------------------------------------

ModelloRendimenti::ModelloRendimenti(QColor coloreUtente, QObject *parent)
    : ModelloRighe(parent), m_colore(coloreUtente)
{
}

int ModelloRendimenti::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

QVariant ModelloRendimenti::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_righe.size())
        return {};
    const RigaRendimento &r = m_righe.at(index.row());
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
        return allineamento(index.column() == ColData ? Qt::AlignHCenter : index.column() == ColChiave ? Qt::AlignLeft : Qt::AlignRight);
    case Qt::BackgroundRole:
        if (!r.fornita())
            return m_colore;
        break;
    case kRuoloRigaUtente:
        return !r.fornita();
    }
    return {};
}

QVariant ModelloRendimenti::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *titoli[] = {"Data", "Lordo", "Imposta", "Netto", "Chiave"};
    return section >= 0 && section < NumeroColonne ? QString::fromLatin1(titoli[section]) : QVariant();
}

// ---- usury ------------------------------------------------------------------------------------

ModelloUsura::ModelloUsura(bool bSoglia, QColor coloreUtente, QString strSimboloEuro, QObject *parent)
    : ModelloRighe(parent), m_soglia(bSoglia), m_colore(coloreUtente), m_simbolo(std::move(strSimboloEuro))
{
}

void ModelloUsura::righeImpostate()
{
    m_classi.clear();
    m_classi.reserve(m_righe.size());
    for (const RigaUsura &r : m_righe)
        m_classi << DescriviClasseImporto(r.ImportoMinimo, r.ImportoMassimo, r.ValutaOriginaria, m_simbolo);
}

void ModelloUsura::rigaRimossa(int riga) { m_classi.removeAt(riga); }

int ModelloUsura::colonna(Colonna c) const
{
    if (m_soglia || c < ColSoglia)
        return c;
    return c == ColSoglia ? -1 : c - 1;
}

ModelloUsura::Colonna ModelloUsura::quale(int colonnaModello) const
{
    if (m_soglia || colonnaModello < ColSoglia)
        return Colonna(colonnaModello);
    return Colonna(colonnaModello + 1);
}

bool ModelloUsura::nascosta(int colonnaModello) const
{
    const Colonna c = quale(colonnaModello);
    return c == ColID || c >= ColImportoMinimo;
}

int ModelloUsura::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (m_soglia ? NumeroColonne : NumeroColonne - 1);
}

QVariant ModelloUsura::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_righe.size())
        return {};
    const RigaUsura &r = m_righe.at(index.row());
    const Colonna c = quale(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case ColID: return QString::number(r.IDTassoUsura);
        case ColDal: return TestoData(r.PeriodoDal);
        case ColAl: return TestoData(r.PeriodoAl);
        case ColCategoria: return r.CategoriaOperazione;
        case ColScaglione: return m_classi.value(index.row());
        case ColTasso: return TestoTassoMedio(r);
        case ColSoglia: return TestoSoglia(r);
        case ColImportoMinimo: return testoImporto(r.ImportoMinimo);
        case ColImportoMassimo: return testoImporto(r.ImportoMassimo);
        case ColValuta: return r.ValutaOriginaria;
        case ColTassoAuto: return r.TassoAuto ? QStringLiteral("A") : QString();
        case NumeroColonne: break;
        }
        break;
    case Qt::TextAlignmentRole:
        if (c == ColDal || c == ColAl || c == ColScaglione)
            return allineamento(Qt::AlignHCenter);
        if (c == ColTasso || c == ColSoglia)
            return allineamento(Qt::AlignRight);
        return allineamento(Qt::AlignLeft);
    case Qt::BackgroundRole:
        if (!r.fornita())
            return m_colore;
        break;
    case Qt::ToolTipRole:
        if (c == ColCategoria)
            return r.CategoriaOperazione;
        break;
    case kRuoloRigaUtente:
        return !r.fornita();
    }
    return {};
}

QVariant ModelloUsura::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *titoli[] = {"IDTassoUsura", "Dal", "Al", "Categoria di operazioni", "Scaglione", "Tasso",
                                   "Tasso soglia", "ImportoMinimo", "ImportoMassimo", "Valuta", "TassoAuto"};
    if (section < 0 || section >= columnCount())
        return {};
    return QString::fromLatin1(titoli[quale(section)]);
}

} // namespace rate_tables
