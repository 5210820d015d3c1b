#pragma once

// The quarterly usury averages (Tas_Usura through the view qryTassiSoglia): one row per quarter,
// operation category and amount band, with the average rate the Bank of Italy publishes (TEGM,
// per cent a year) and the threshold the law derives from it (L. 7-3-1996 n. 108, art. 2).
//
// What holds here:
//  - supplied rows have TassoAuto True, rows the user typed False; no statement of this file
//    changes or deletes a supplied row, whatever the caller asks;
//  - a row the user types is in Euro ("E"), with Causale "tasso di usura inserito dall'utente";
//  - the threshold shown, printed and exported is the calculation's own (ledger::SogliaDaTassoMedio)
//    of the stored average on the quarter's first day: average x 1,5 to 13-05-2011 (3 decimals),
//    min(average x 1,25 + 4, average + 8) from 14-05-2011 (4 decimals);
//  - every write is one statement in one transaction; a refused write throws Errore with the
//    reason and changes nothing.

#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace rate_tables {

// A band's upper limit from which it has none.
inline constexpr std::int64_t kSenzaLimite = 999999999;

inline const QString kCausaleUsuraUtente = QStringLiteral("tasso di usura inserito dall'utente");
inline const QString kValutaEuro = QStringLiteral("E");

struct RigaUsura
{
    qint32 IDTassoUsura = 0;
    QDate PeriodoDal;
    QDate PeriodoAl;
    QString CategoriaOperazione;
    num::Currency ImportoMinimo;
    num::Currency ImportoMassimo;
    QString ValutaOriginaria;
    std::optional<double> TassoMedio; // the stored Single; empty for a Null
    bool TassoAuto = false;

    bool fornita() const { return TassoAuto; }
    bool operator==(const RigaUsura &) const = default;
};

// A quarter of the table: its first and last day.
struct Trimestre
{
    QDate dal;
    QDate al;

    // "dd-mm-yyyy - dd-mm-yyyy", 23 characters.
    QString testo() const;
    bool contiene(const RigaUsura &r) const { return r.PeriodoDal == dal && r.PeriodoAl == al; }
    bool operator==(const Trimestre &) const = default;
};

// Every row of qryTassiSoglia ordered by PeriodoDal, PeriodoAl, CategoriaOperazione (letter case
// ignored), ImportoMinimo, ImportoMassimo, then key; or only those of one quarter (dates compared
// as dates).
QList<RigaUsura> CaricaTassiUsura(const db::Database &archivio);
QList<RigaUsura> CaricaTassiUsura(const db::Database &archivio, const Trimestre &trimestre);

// The quarters of Tas_Usura, newest first, each once.
QList<Trimestre> TrimestriUsura(const db::Database &archivio);

// The band's wording, from the currency code: for "E" the Euro symbol given and
// "###,###,##0.00", for any other code the code itself and "###,###,##0". In this order: lower 0
// and upper below 999999999 "fino a " + symbol + ". " + upper; lower 0 "qualsiasi importo"; lower
// above 0 and upper above 999999998 "oltre " + symbol + ". " + lower; lower above 0 "da " ... " a "
// ...; a negative lower limit the empty text.
QString DescriviClasseImporto(num::Currency curMinimo, num::Currency curMassimo, const QString &strValuta,
                              const QString &strSimboloEuro);

// The threshold of a row (0 without an average) and its text: 3 decimals for a quarter starting
// before 14-05-2011, 4 from that day, as the law gives it.
double SogliaUsura(const RigaUsura &r);
QString TestoSoglia(const RigaUsura &r);
// The average as the lists show it, "##0.000"; empty for a Null.
QString TestoTassoMedio(const RigaUsura &r);
// True when the quarter's threshold follows the rule from 14-05-2011.
bool RegolaSogliaDL70(const QDate &periodoDal);

// The status lines of the list and of the view, for the quarter shown.
QString TestoRegolaSoglia(const QDate &periodoDal);
QString TestoRegolaSogliaVista(const QDate &periodoDal);
// The second line of the printed list's threshold heading, for the rows printed: "(tassi medi +
// 50%)" when every row's quarter starts before 14-05-2011 (or there are none), the later rule
// when every one starts on or after it, both otherwise.
QString IntestazioneSoglia(const QList<RigaUsura> &righe);

// The categories the editor offers: first the eleven of its option list (in their order, each
// with the key of the CategorieOperazioni row of that exact name, nothing when the archive
// lacks it), then every other category of the archive by key.
struct CategoriaOperazione
{
    QString strNome;
    std::optional<qint32> id;
    bool operator==(const CategoriaOperazione &) const = default;
};
// The option list: the archive model's eleven categories (schema::CategorieOperazioni).
const QStringList &CategorieOpzioni();
QList<CategoriaOperazione> CategorieEditor(const db::Database &archivio);

// What the user typed for one row.
struct TassoUsuraDigitato
{
    QDate PeriodoDal;
    QDate PeriodoAl;
    qint32 IDCategoriaOperazione = 0;
    num::Currency ImportoMinimo;
    num::Currency ImportoMassimo;
    double TassoMedio = 0;
};

// A stored row as the editor opens it.
struct TassoUsuraMemorizzato
{
    TassoUsuraDigitato dati;
    QString strCategoria; // empty when the category key matches no CategorieOperazioni row
    bool TassoAuto = false;
};
std::optional<TassoUsuraMemorizzato> LeggiTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura);

// A quarter that ends before it starts is refused with this.
inline const QString kMessaggioFineAnterioreUsura =
    QStringLiteral("La data finale non può essere\nantecedente alla data iniziale");

// A new user row under the next key (highest + 1); answers the key. The amounts go in as Singles,
// as their columns keep them; the average to 3 decimals.
qint32 InserisciTassoUsura(const db::Database &archivio, const TassoUsuraDigitato &dati);
// Rewrites every column but the key of a user row (Causale, TassoAuto and currency again too).
void ModificaTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura, const TassoUsuraDigitato &dati);
void CancellaTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura);

} // namespace rate_tables
