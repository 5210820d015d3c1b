/*
 * Holds one table of fixed calendar dates and answers every comparison against them. Callers name
 * a date by its enum value; Data finds it by scanning the table, and the three tests compare a
 * case's optional date with the result. Nothing is stored between calls, so the order of calls is
 * free.
 */
#include "case_entry/DateLegali.h"

#include "foundation/numeric/Formati.h"

#include <array>

namespace case_entry {
namespace {

struct Voce
{
    DataLegale chi;
    int anno, mese, giorno;
};

// The lookup goes by the enum value in each row, so row order is free, but each enumerator needs
// its own row.
constexpr std::array<Voce, 17> kTabella = {{
    {DataLegale::FineLavoroPubblico, 1994, 12, 31},
    {DataLegale::FinePrevidenziale, 1991, 12, 30},
    {DataLegale::RendimentiTitoli, 1988, 3, 1},
    {DataLegale::MoraCommerciale, 2002, 8, 8},
    {DataLegale::Euribor, 1998, 12, 30},
    {DataLegale::TributiDPR602, 1974, 1, 1},
    {DataLegale::MoraCartelle, 1991, 1, 1},
    {DataLegale::FinePrimeRate, 2004, 12, 31},
    {DataLegale::VigoreUfficiale, 1957, 1, 1},
    {DataLegale::VigorePrimeRate, 1975, 5, 1},
    {DataLegale::VigoreMoraPrevidenziale, 1979, 5, 9},
    {DataLegale::VigoreOperePubbliche, 1963, 9, 1},
    {DataLegale::IndiciNIC, 1977, 1, 1},
    {DataLegale::IndiciPrezziProduzione, 1989, 1, 1},
    {DataLegale::IndiciCostoCostruzioni, 1967, 1, 1},
    {DataLegale::IndiciFOIBolzano, 1957, 1, 1},
    {DataLegale::IndiciPrezziBolzano, 1981, 1, 1},
}};

} // namespace

QDate Data(DataLegale d)
{
    for (const Voce &v : kTabella)
        if (v.chi == d)
            return QDate(v.anno, v.mese, v.giorno);
    // A value without a row gives a null QDate, which Qt orders before every valid date.
    return {};
}

QString TestoData(DataLegale d)
{
    return num::formatDate(Data(d));
}

bool FinoAl(const std::optional<QDate> &data, DataLegale limite)
{
    // The limit itself counts: 31-12-1994 passes FineLavoroPubblico, 01-01-1995 does not.
    return data && data->isValid() && *data <= Data(limite);
}

bool Dal(const std::optional<QDate> &data, DataLegale limite)
{
    return data && data->isValid() && *data >= Data(limite);
}

bool Dopo(const std::optional<QDate> &data, DataLegale limite)
{
    return data && data->isValid() && *data > Data(limite);
}

std::optional<DataLegale> PrimaDataIndici(int serie)
{
    switch (serie) {
    case 2: return DataLegale::IndiciNIC;
    case 3: return DataLegale::IndiciPrezziProduzione;
    case 4: return DataLegale::IndiciCostoCostruzioni;
    case 5: return DataLegale::IndiciFOIBolzano;
    case 6: return DataLegale::IndiciPrezziBolzano;
    // Positions 0 and 1, like any number outside 2 to 6, have no first date to test.
    default: return std::nullopt;
    }
}

} // namespace case_entry
