#pragma once

// The dates of the law that the legal-data panels test, in one table: which credit types, index
// series, rate kinds and rate options a case may choose depends on where its start date (and, for
// the index series and the prime rate, its final date) falls against them.
//
// How each date is compared is part of its entry: "fino al" means on or before the date, "dal"
// on or after it. A test never compares an empty date: every rule below answers False for it.

#include <QDate>
#include <QString>
#include <optional>

namespace case_entry {

enum class DataLegale {
    // Credit types (panel 5).
    FineLavoroPubblico,       // 31-12-1994, fino al: public-employment labour credits before
                              // L. 23-12-1994 n. 724 art. 22 c. 36 (type 2; type 3 after it)
    FinePrevidenziale,        // 30-12-1991, fino al: welfare credits before L. 30-12-1991
                              // n. 412 art. 16 c. 6 (type 4; type 5 after it)
    // Government-bond yields (greater damage, creditor rate list).
    RendimentiTitoli,         // 01-03-1988, dal: first monthly Rendistato and BOT yields on file
    // Rate options and list entries.
    MoraCommerciale,          // 08-08-2002, dal: D.Lgs. 9-10-2002 n. 231 (late payment in
                              // commercial transactions), contracts from 08-08-2002
    Euribor,                  // 30-12-1998, dal: first Euribor fixing
    TributiDPR602,            // 01-01-1974, dal: the tax rates of D.P.R. 29-9-1973 n. 602 arts.
                              // 20, 21 and 44, in force from
    MoraCartelle,             // 01-01-1991, dal: late-payment rate on tax bills (D.P.R. 602/73
                              // art. 30) on file from
    FinePrimeRate,            // 31-12-2004, fino al: the last month the A.B.I. published the
                              // interbank prime rate
    // In force of the rate kinds the check of the list answer knows.
    VigoreUfficiale,          // 01-01-1957: official discount rate on file from
    VigorePrimeRate,          // 01-05-1975: A.B.I. prime rate on file from
    VigoreMoraPrevidenziale,  // 09-05-1979: social-security deferral rate on file from
    VigoreOperePubbliche,     // 01-09-1963: public-works late-payment rate on file from
    // First dates of the ISTAT series (panel 10); FOI and the sliding scale have none.
    IndiciNIC,                // 01-01-1977: consumer prices, whole nation (NIC)
    IndiciPrezziProduzione,   // 01-01-1989: producer prices of industrial goods
    IndiciCostoCostruzioni,   // 01-01-1967: residential building costs
    IndiciFOIBolzano,         // 01-01-1957: FOI, province of Bolzano
    IndiciPrezziBolzano,      // 01-01-1981: consumer prices, province of Bolzano
};

QDate Data(DataLegale d);
// The date as the messages write it, "dd-mm-yyyy".
QString TestoData(DataLegale d);

// True when the date is on or before (FinoAl) / on or after (Dal) the legal date; False for an
// empty date.
bool FinoAl(const std::optional<QDate> &data, DataLegale limite);
bool Dal(const std::optional<QDate> &data, DataLegale limite);
// After the legal date (strictly): False for an empty date.
bool Dopo(const std::optional<QDate> &data, DataLegale limite);

// The first date of the index series of panel 10 (TabellaIndici position 0..6); nothing for a
// series on file from its beginning.
std::optional<DataLegale> PrimaDataIndici(int serie);

} // namespace case_entry
