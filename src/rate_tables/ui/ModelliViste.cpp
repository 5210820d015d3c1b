/*
 * Feeds read-only grids from rows of ready-made strings. ModelloTesti serves the strings and
 * headers to the view; each derived model's imposta() formats its typed rows into strings, keeps
 * the typed rows beside them in the same order, and hands the strings to impostaTesti(). A row
 * number therefore finds both the text and its source record.
 */
#include "rate_tables/ui/ModelliViste.h"

namespace rate_tables {

ModelloTesti::ModelloTesti(QStringList intestazioni, int primaADestra, QObject *parent)
    : QAbstractTableModel(parent), m_intestazioni(std::move(intestazioni)), m_primaADestra(primaADestra)
{
}

// The only place where the strings change; the reset makes attached views drop their indexes and
// read again.
void ModelloTesti::impostaTesti(QList<QStringList> testi)
{
    beginResetModel();
    m_testi = std::move(testi);
    endResetModel();
}

int ModelloTesti::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_testi.size()); }
int ModelloTesti::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_intestazioni.size()); }

QVariant ModelloTesti::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_testi.size())
        return {};
    // A row with fewer texts than there are headers shows empty cells at its end, since value()
    // returns an empty string past the last one.
    if (role == Qt::DisplayRole)
        return m_testi.at(index.row()).value(index.column());
    // With primaADestra 4, columns 0 to 3 are centred and column 4 is right-aligned.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int((index.column() >= m_primaADestra ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter));
    return {};
}

QVariant ModelloTesti::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other orientations and roles go to the base class, which numbers the rows in a vertical
    // header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_intestazioni.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Thirteen headers: the year in column 0, then the months, right-aligned from column 1.
ModelloIndici::ModelloIndici(QObject *parent)
    : ModelloTesti({QStringLiteral("Anno"), QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                    QStringLiteral("Apr"), QStringLiteral("Mag"), QStringLiteral("Giu"), QStringLiteral("Lug"),
                    QStringLiteral("Ago"), QStringLiteral("Set"), QStringLiteral("Ott"), QStringLiteral("Nov"),
                    QStringLiteral("Dic")},
                   1, parent)
{
}

void ModelloIndici::imposta(QList<AnnoIndici> anni)
{
    QList<QStringList> testi;
    testi.reserve(anni.size());
    for (const AnnoIndici &a : anni) {
        QStringList r{QString::number(a.Anno)};
        for (double v : a.mesi)
            r << TestoIndice(v);
        testi << r;
    }
    // The strings are built before the records are moved away, and the records are stored before
    // the reset, so a slot run by it sees both in step.
    m_anni = std::move(anni);
    impostaTesti(std::move(testi));
}

// The captions repeat because the first four columns form two pairs; only the coefficient, column
// 4, is right-aligned.
ModelloCoefficienti::ModelloCoefficienti(QObject *parent)
    : ModelloTesti({QStringLiteral("il"), QStringLiteral("e il"), QStringLiteral("il"), QStringLiteral("e il"),
                    QStringLiteral("Coefficiente")},
                   4, parent)
{
}

void ModelloCoefficienti::imposta(QList<CoefficienteRaccordo> coefficienti)
{
    QList<QStringList> testi;
    testi.reserve(coefficienti.size());
    for (const CoefficienteRaccordo &c : coefficienti)
        testi << TestiCoefficiente(c);
    // Same order as in ModelloIndici: format, store, then reset.
    m_coefficienti = std::move(coefficienti);
    impostaTesti(std::move(testi));
}

// The number of columns follows the list of durations, plus one for the date.
ModelloEuribor::ModelloEuribor(QObject *parent)
    : ModelloTesti(QStringList{QStringLiteral("Data")} + DurateEuribor(), 1, parent)
{
}

void ModelloEuribor::imposta(QList<FixingEuribor> righe)
{
    QList<QStringList> testi;
    testi.reserve(righe.size());
    for (const FixingEuribor &f : righe) {
        QStringList r{TestoData(f.Data)};
        // A missing rate still adds a text, so the later rates keep their columns; the rates must
        // come in the order of DurateEuribor().
        for (const std::optional<double> &t : f.tassi)
            r << TestoTassoEuribor(t);
        testi << r;
    }
    m_righe = std::move(righe);
    impostaTesti(std::move(testi));
}

} // namespace rate_tables
