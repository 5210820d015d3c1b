#pragma once

// The reference data a new archive ships with, read from the CSV files of the data folder and
// turned into the rows of the archive's tables. Reading checks every row and builds every row
// before anything is written, so a malformed file changes nothing.
//
// What each table receives (the rules of each are at its record below):
//   Tas_Lega          legal_rate.csv                   legal rate, art. 1284 c.c.
//   Tas_Uffi          ecb_mro.csv                      ECB main refinancing rate, from 1999
//   Tas_Mora          late_payment_231_2002.csv        reference rate of each half-year, without
//                                                      the points (the engine adds them)
//   Rendimento_BOT    bot12_auctions.csv               months after the built-in yield rows
//   IndiciCostoVita   istat_foi_monthly.csv            FOI values as published, each in its base
//   CoefficientiDiCorrezione istat_foi_bases.csv       base-linking windows of the FOI series
//   Tas_Euribor360/365 euribor/*.csv                   daily fixings
//   CategorieOperazioni, Tas_Usura usury_tegm_quarterly.csv

#include "foundation/numeric/Numeric.h"
#include "schema/data/FileCsv.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace refdata {

// A row of the plain statutory rate tables (Tas_Lega, Tas_Uffi, Tas_Mora).
struct TassoInVigore
{
    QDate data;       // in force from this day
    double tasso = 0; // percent per year
    QString causale;
    bool operator==(const TassoInVigore &) const = default;
};

// A row of Rendimento_BOT: the first day of the month the yield belongs to.
struct RendimentoMensile
{
    QDate data;
    num::Currency lordo;   // gross yield, percent
    num::Currency imposta; // withholding tax, percent
    num::Currency netto;
};

// A row of an ISTAT index table; 0 = not published.
struct IndiceAnnuale
{
    int anno = 0;
    std::array<double, 12> mesi{};
};

// A row of CoefficientiDiCorrezione.
struct FinestraCoefficiente
{
    int indice = 0;
    QDate dataFineMin, dataFineMax, dataInizioMin, dataInizioMax;
    double coefficiente = 1;
};

// The fifteen tenor columns of the Euribor tables, in table order.
inline constexpr int kTenoriEuribor = 15;
extern const std::array<const char *, kTenoriEuribor> kColonneEuribor;

// A row of Tas_Euribor360 / Tas_Euribor365; a tenor the data lack is empty.
struct FixingEuribor
{
    QDate data;
    std::array<std::optional<double>, kTenoriEuribor> tassi{};
    bool tassoRicavato = false; // not a fixing of that day: the previous fixing carried forward
};

struct CategoriaOperazione
{
    int id = 0;
    QString nome;
};

// A row of Tas_Usura (Euro bands).
struct TassoUsura
{
    int id = 0;
    QDate periodoDal, periodoAl;
    int categoria = 0;
    double importoMinimo = 0;
    double importoMassimo = 0; // kSenzaLimite for an open top band
    double tassoMedio = 0;     // TEGM, percent
    double sogliaPubblicata = 0; // threshold as published, for checks only (not stored)
};

// The month of the last built-in Rendimento_BOT row (October 2008); the auctions give the
// months after it.
QDate ultimoRendimentoBotIncorporato();

// The upper limit the usury windows read as "no upper limit".
inline constexpr double kSenzaLimite = 999999999.0;

// The first day of the regime of art. 8 c. 5 lett. d) D.L. 70/2011.
QDate inizioSogliaDl70();
// The usury threshold of a TEGM for a quarter starting at `periodoDal`, before rounding:
// TEGM x 1.5 (art. 2 c. 4 L. 108/1996) up to 13-05-2011; from 14-05-2011 the lower of
// TEGM x 1.25 + 4 and TEGM + 8.
double sogliaUsura(double tegm, const QDate &periodoDal);

// 360-day Euribor on a 365-day basis: x 365/360, rounded to 3 decimals half away from zero.
double euribor365(double tasso360);

// The eleven categories the usury editor offers, in its order.
extern const std::array<const char *, 11> kCategorieBase;

struct DatiRiferimento
{
    QList<TassoInVigore> tassoLegale;
    QList<TassoInVigore> tassoUfficiale;
    QList<TassoInVigore> tassoMora;
    QList<RendimentoMensile> rendimentoBot; // every month the auctions give, from the first
    QList<IndiceAnnuale> indiciCostoVita;
    QList<FinestraCoefficiente> coefficienti;
    QList<FixingEuribor> euribor360;
    QList<FixingEuribor> euribor365;
    QList<CategoriaOperazione> categorie;
    QList<TassoUsura> tassiUsura;
};

// Reads and checks every file of `cartella` (the folder holding legal_rate.csv, ...). The open
// ends of the latest coefficient windows are written as `dataLimite` (datDataLimite).
// Throws ErroreDatiRiferimento naming the file and the line of the first bad row.
DatiRiferimento LeggiDatiRiferimento(const QString &cartella, const QDate &dataLimite);

} // namespace refdata
