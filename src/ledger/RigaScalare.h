#pragma once

// The work ledger: one RigaScalare per dated event of the open case (user movements and generated
// rows), held in memory as a Scal during a calculation. The tables Scal, ScalTot and Temp keep the
// same 13 columns in the same order; whole-row copies go by position, so the order is a format.

#include "foundation/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace ledger {

// An empty column is std::nullopt (or a null QDate), never 0: the preparation before a walk treats
// an empty rate and a 0 rate differently, and an empty AnticipoE sorts after every amount.
struct RigaScalare
{
    std::optional<float> Tasso;         // creditor rate (percent a year) from this row on; Single
    std::optional<double> TassoSoglia;  // usury threshold of the period starting at this row
    std::optional<float> Tasso_Deb;     // debtor rate from this row on; Single
    QDate Data;                         // end of the period this row closes; null when empty
    std::optional<double> Anticipo;     // movement in Lire: > 0 new sum, < 0 payment
    std::optional<double> AnticipoE;    // the same in Euro: what the engine computes with
    std::optional<QString> Chiave;      // case key in ScalTot; origin marker elsewhere
    std::optional<QString> Causale;     // description; some texts are markers (below)
    bool TassoAuto = false;             // generated row
    std::optional<QString> ValutaOriginaria; // "L" or "E": currency the user entered
    bool ImputazioneACapitale = false;  // a payment goes wholly to capital (else art. 1194 c.c.)
    bool TassoDebitore = false;         // generated row of the debtor schedule
    bool Accessorio = false;            // a new sum that is costs, not capital

    bool operator==(const RigaScalare &) const = default;
};

using Scal = std::vector<RigaScalare>;

// Column names in table order.
inline constexpr std::array<const char *, 13> kColonneScal = {
    "Tasso", "TassoSoglia", "Tasso_Deb", "Data", "Anticipo", "AnticipoE", "Chiave", "Causale",
    "TassoAuto", "ValutaOriginaria", "ImputazioneACapitale", "TassoDebitore", "Accessorio"};

// A row read from Scal / ScalTot / Temp (by column name) and the 13 values to bind, in order.
RigaScalare RigaDaRecord(const db::Row &record);
QVariantList ValoriRiga(const RigaScalare &riga);

// ---- read orders ----------------------------------------------------------------------------
// The five orders in which the engine reads the ledger, by the archive's sort rules:
//  - Yes/No: True (stored -1) before False (0) ascending, after it descending;
//  - an empty value before every value ascending, after every value descending;
//  - Causale compared without regard to case ("#01 ..." before letters, "zdata..." last);
//  - rows equal on every key keep their order in the ledger (stable).
enum class OrdineScal {
    Conteggio,        // Data, TassoAuto, AnticipoE DESC, Causale: the two-pass walk, the cap
    Riporto,          // Data, TassoAuto, TassoDebitore DESC, then the rate changes of a day
                      // (ECambioTassoLato) before its other rows: the rate carry and the schedules
    Completamento,    // Data ASC, Tasso DESC, Causale ASC: completion of empty rates
    CaricamentoTassi, // Data ASC, Tasso DESC: the creditor rates loaded for completion
    NuoviCapitali,    // AnticipoE > 0 only, by Data: the new sums loaded before the walk
};

// What the sorts and the rate index read of every row, by row of the ledger, in arrays of their
// own: a pass over them reads a few bytes a row instead of the whole row. They describe the
// ledger as it was when they were read (or as a caller that changes those columns keeps them).
struct ChiaviScal
{
    std::vector<qint64> giorni;                 // Data.toJulianDay()
    std::vector<std::optional<float>> tasso;
    std::vector<std::optional<float>> tassoDeb;
    std::vector<std::optional<double>> anticipoE;
    std::vector<char> tassoAuto;
    std::vector<char> tassoDebitore;

    void riserva(size_t n);
    void aggiungi(const RigaScalare &riga);
    void ridimensiona(size_t n);
    void scrivi(size_t riga, const RigaScalare &r);
    // Only the rows whose `tenute` is set, in their order.
    void tieni(const std::vector<char> &tenute);
    size_t size() const { return giorni.size(); }
};
ChiaviScal LeggiChiaviScal(const Scal &scal);

// True when a sorts strictly before b in the order (NuoviCapitali compares Data only).
bool Precede(OrdineScal ordine, const RigaScalare &a, const RigaScalare &b);
// Positions of the ledger's rows in the order (only rows with AnticipoE > 0 for NuoviCapitali).
std::vector<int> OrdinaScal(const Scal &scal, OrdineScal ordine);
// The same with the rows' keys already read.
std::vector<int> OrdinaScal(const Scal &scal, const ChiaviScal &chiavi, OrdineScal ordine);
// The same from the keys alone, for the orders that compare no description (Riporto,
// CaricamentoTassi, NuoviCapitali): rows that are not in one ledger can be sorted together.
std::vector<int> OrdinaChiaviScal(const ChiaviScal &chiavi, OrdineScal ordine);
// OrdinaScal(scal, Conteggio), and OrdinaScal(scal, NuoviCapitali) into `nuoviCapitali`, from one
// reading of the rows.
std::vector<int> OrdinaScalConNuoviCapitali(const Scal &scal, std::vector<int> &nuoviCapitali);
std::vector<int> OrdinaScalConNuoviCapitali(const Scal &scal, const ChiaviScal &chiavi, std::vector<int> &nuoviCapitali);
// True when `posizioni`, a permutation of the rows of `scal`, is already what OrdinaScal(scal,
// ordine) gives: every row sorted, rows equal on every key in ledger order. Not for NuoviCapitali.
bool OrdinataScal(const Scal &scal, const std::vector<int> &posizioni, OrdineScal ordine);
// The same for `posizioni` as OrdinaScal gave them before only the rows at the places `cambiate`
// (places in `posizioni`) changed: only those rows and their neighbours are compared.
bool OrdinataScal(const Scal &scal, const std::vector<int> &posizioni, OrdineScal ordine,
                  const std::vector<size_t> &cambiate);

// A row that brings a rate of its own side: generated, with its side's rate (Tasso_Deb for a
// debtor row, Tasso otherwise) given, 0 included. A row of the same day that has no rate of its
// own takes the rate from it, whatever generator wrote either.
bool ECambioTassoLato(const RigaScalare &riga);

// Whether a rate of 0 on the side (`debitore`: Tasso_Deb) is a rate: on a generated row's own side
// (a table's 0 % row, the rate a schedule carried from it, the end of the prime rate, a refund
// half-year without interest) it is. Any other 0 (a user row's debtor cell where no debtor rate
// applies, the other side of a generated row) holds no rate: the row takes the rate in force.
bool ZeroETasso(const RigaScalare &riga, bool debitore);

// A generated row that only brings a rate or a usury threshold (a rate-schedule, Euribor, yield,
// bracket, tax-refund or usury-quarter row): no amount, its side's rate given (0 included) or the
// quarter's marker, neither the final nor a capitalisation row. Dated on the final date it opens
// no period: its rate applies only after the case's end.
bool ERigaDiTasso(const RigaScalare &riga);

// ---- Causale markers (case-sensitive, as written) ----------------------------------------------
inline const QString kCausaleFinale = QStringLiteral("zdata finale del conteggio");
inline const QString kCausaleCambioTassoUsura = QStringLiteral("cambio tasso usura");
inline const QString kCausaleTettoSanzioni = QStringLiteral("raggiunto 200% sanzioni civili");
inline const QString kChiaveTettoSanzioni = QStringLiteral("xxxxxxxxxxxxxxx");

// "zdata*": the final row; never skipped by the walk.
bool EFinale(const std::optional<QString> &causale);
// "capitalizzazione*": a capitalisation row; never skipped, ignored by UltimoTassoScal.
bool ECapitalizzazione(const std::optional<QString> &causale);
// Contains "capitalizzazione": the row folds interest into capital when capitalisation is on.
bool ContieneCapitalizzazione(const std::optional<QString> &causale);
// Exactly "cambio tasso usura": a usury-quarter row still to be relabelled.
bool ECambioTassoUsura(const std::optional<QString> &causale);
// "#" followed by two digits: a legal-rate row inserted by the civil-sanctions cap.
bool EPrefissoCancelletto(const std::optional<QString> &causale);

// The walk's skip rule: a generated row of the side not in force, other than the final and the
// capitalisation rows, is neither computed nor advanced. A capital of exactly 0 counts as the
// creditor side here; a row without Causale is never skipped.
bool DaSaltare(const RigaScalare &riga, bool bCapitaleNegativo);

} // namespace ledger
