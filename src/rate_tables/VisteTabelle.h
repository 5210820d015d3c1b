#pragma once

// What the read-only views of the reference tables read and show: the rate kinds of the
// all-rates view, the years and linking coefficients of an ISTAT series, the Euribor fixings of a
// year. Every loader reads whole tables or one series or year, in one statement, with every value
// bound; a table name comes only from the program's name tables.

#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "rate_tables/IndiciIstat.h"
#include "rate_tables/TabelleTassi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace rate_tables {

// ---- the all-rates view ("Visualizzazione Tassi") -----------------------------------------------

// An entry of the view's list: its own caption (not the kind's display name) and the kind.
struct VoceVistaTassi
{
    QString strDidascalia;
    int intElemento = 0;
};

// The thirteen entries in list order; Euribor (kind 8) has a view of its own.
const QList<VoceVistaTassi> &VociVistaTassi();

// The kind whose table holds half-yearly rates (refunds to taxpayers, art. 44 D.P.R. 602/1973):
// the view marks it with "(*) Tasso semestrale e non annuale".
inline constexpr int kTipoTassoSemestrale = 10;
inline const QString kNotaTassoSemestrale = QStringLiteral("(*) Tasso semestrale e non annuale");

// The description as the view lists, prints and exports it: three blanks, then the text without
// blanks at either end (three blanks alone for an empty one).
QString CausaleVista(const QString &causale);
// The rows of a plain kind with that description.
QList<RigaTasso> TassiVista(QList<RigaTasso> righe);

// ---- ISTAT series ------------------------------------------------------------------------------

// The series a view was handed by its table name, which must be one of arrTabelleIndici;
// nothing for any other text, which then never reaches a statement.
std::optional<SerieIndici> SerieDellaTabella(const StatoGlobale &g, const QString &strTabella);

// The series the views offer: 0 to 5 (the Bolzano consumer-price series 6 has no tab).
inline constexpr int kSerieVisualizzate = 6;
// Captions of the index view's tabs, by TabellaIndici value 0 to 5.
QString DidascaliaSchedaIndici(int intIndice);
// "Visualizzazione indice ISTAT - " + the series title.
QString DidascaliaVistaIndice(const SerieIndici &serie);

// One year of a series: the twelve monthly values, 0 for a month not yet published.
struct AnnoIndici
{
    int Anno = 0;
    MesiIndice mesi{};
    bool operator==(const AnnoIndici &) const = default;
};

// Every year of the series, oldest first.
QList<AnnoIndici> CaricaAnniIndici(const db::Database &archivio, const SerieIndici &serie);

// A linking coefficient: it applies to a revaluation whose start date lies between the first two
// dates and whose end date lies between the last two.
struct CoefficienteRaccordo
{
    QDate DataInizioMin;
    QDate DataInizioMax;
    QDate DataFineMin;
    QDate DataFineMax;
    double Coefficiente = 0; // Single as stored
    bool operator==(const CoefficienteRaccordo &) const = default;
};

// The coefficients of the series (CoefficientiDiCorrezione.Indice = its TabellaIndici value), in
// the order the table holds them: the order the revaluation meets them.
QList<CoefficienteRaccordo> CaricaCoefficienti(const db::Database &archivio, const SerieIndici &serie);

// A monthly value "##0.00" (0 as "0,00"); a coefficient's five texts: the dates "dd-mm-yyyy" and
// the stored number in its general form ("1,0317").
QString TestoIndice(double valore);
QStringList TestiCoefficiente(const CoefficienteRaccordo &c);

// ---- Euribor -----------------------------------------------------------------------------------

inline constexpr int kPrimoAnnoEuribor = 1998;
inline constexpr int kDurateEuribor = 15;

enum class BaseEuribor { Giorni360, Giorni365 };

// The tenors as the lists and the grid headers name them, "1 settimana" ... "12 mesi"; with their
// blanks removed they are the tables' column names.
const QStringList &DurateEuribor();
// "Tas_Euribor360" or "Tas_Euribor365".
QString TabellaEuribor(BaseEuribor base);
// The years the view offers: from 1998 to the year of today, oldest first.
QList<int> AnniEuribor(const QDate &oggi);

// The year the view opens on: the newest one up to today's that has a fixing on that basis (a
// row with at least one tenor), today's year when the table holds none.
int AnnoInizialeEuribor(const db::Database &archivio, BaseEuribor base, const QDate &oggi);

// A fixing: its date and the fifteen tenors; a tenor the table lacks stays empty (no figure is
// made up, and it is not 0 %).
struct FixingEuribor
{
    QDate Data;
    std::array<std::optional<double>, kDurateEuribor> tassi{}; // Singles as stored
    bool operator==(const FixingEuribor &) const = default;
};

// Every fixing of the year on that basis, whatever TassoRicavato holds, by date.
QList<FixingEuribor> CaricaEuribor(const db::Database &archivio, BaseEuribor base, int anno);
// "##0.000"; the empty text for a missing rate.
QString TestoTassoEuribor(const std::optional<double> &tasso);

// The note of the view for `anno`: the tenors whose fixings end before the table's last fixing,
// named with their last day, for the years from that day's on ("I tassi a 1 settimana, 1 mese,
// 3 mesi, 6 mesi sono rilevati fino al 30-06-2025; dopo quella data la tabella ha solo gli altri
// tassi"); empty when every tenor with fixings runs to the end, or for an earlier year. Tenors
// the table never holds are not named.
QString NotaTenoriEuribor(const db::Database &archivio, BaseEuribor base, int anno);

} // namespace rate_tables
