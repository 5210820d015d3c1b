#pragma once

// The list models of the read-only views: the years of an ISTAT series, its linking
// coefficients, the Euribor fixings of a year. Each holds the texts the grid shows, the printed
// list prints and Word receives, worked out once per load; the rows change only through
// imposta() (one model reset).

#include "rate_tables/VisteTabelle.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace rate_tables {

// Rows of texts under fixed column headers; the columns from primaADestra on are right-aligned.
class ModelloTesti : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModelloTesti(QStringList intestazioni, int primaADestra, QObject *parent = nullptr);

    const QList<QStringList> &testi() const { return m_testi; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void impostaTesti(QList<QStringList> testi);

private:
    QStringList m_intestazioni;
    int m_primaADestra;
    QList<QStringList> m_testi;
};

// "Anno", "Gen" ... "Dic": the year as stored, the months "##0.00".
class ModelloIndici : public ModelloTesti
{
    Q_OBJECT
public:
    explicit ModelloIndici(QObject *parent = nullptr);
    void imposta(QList<AnnoIndici> anni);
    const QList<AnnoIndici> &anni() const { return m_anni; }

private:
    QList<AnnoIndici> m_anni;
};

// "il", "e il", "il", "e il", "Coefficiente" (the grid's header draws the groups above them).
class ModelloCoefficienti : public ModelloTesti
{
    Q_OBJECT
public:
    explicit ModelloCoefficienti(QObject *parent = nullptr);
    void imposta(QList<CoefficienteRaccordo> coefficienti);
    const QList<CoefficienteRaccordo> &coefficienti() const { return m_coefficienti; }

private:
    QList<CoefficienteRaccordo> m_coefficienti;
};

// "Data", "1 settimana" ... "12 mesi": the date, the rates "##0.000", a missing one empty.
class ModelloEuribor : public ModelloTesti
{
    Q_OBJECT
public:
    explicit ModelloEuribor(QObject *parent = nullptr);
    void imposta(QList<FixingEuribor> righe);
    const QList<FixingEuribor> &righe() const { return m_righe; }

private:
    QList<FixingEuribor> m_righe;
};

} // namespace rate_tables
