#pragma once

// Factory rows of the tables the program creates. Internal to the schema library.

#include <QDate>
#include <span>

namespace schema::detail {

// One month of a yield table: Lordo in thousandths of a percent point (11.069 -> 11069).
struct SemeRendimento
{
    int anno;
    int mese;
    int lordoMillesimi;
};

struct DataFissa
{
    int anno = 0, mese = 0, giorno = 0; // all 0: the open end (datDataLimite)
    QDate risolvi(const QDate &datDataLimite) const
    {
        return anno == 0 ? datDataLimite : QDate(anno, mese, giorno);
    }
};

// One built-in linking coefficient: family, end period, start period, factor.
struct SemeCoefficiente
{
    int indice;
    DataFissa fineMin, fineMax, inizioMin, inizioMax;
    double coefficiente;
};

std::span<const SemeRendimento> semiRendistato();    // 03-1988 .. 06-2008, 244 months
std::span<const SemeRendimento> semiRendimentoBot(); // 03-1988 .. 10-2008, 248 months
// 86 rows: families 0, 1, 2; within a family by end period, newest first, then by start period,
// newest first.
std::span<const SemeCoefficiente> semiCoefficienti();

} // namespace schema::detail
