#pragma once

// The ISTAT index series: one table per TabellaIndici value, one row per year with the twelve
// monthly values (0 = not yet published). The revaluation reads these values as they are written
// here.
//
// The editor keeps the years after 2000: years up to 2000 are read-only. Beside the stored years
// it offers every year from 2001 to the current one that the series lacks, so a series that ships
// empty (all but the cost-of-living one) or a year not yet in the table can be entered; such a
// year becomes a row only when it is saved. The sliding scale ended on 31-12-1997 and ships empty:
// its editor offers and writes only the years 1947 to 1997.

#include "foundation/Globali.h"
#include "foundation/db/Database.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace rate_tables {

inline constexpr int kSerieIndici = 7;        // TabellaIndici values 0 to 6
inline constexpr int kSerieScalaMobile = 1;   // ended on 31-12-1997
inline constexpr int kPrimoAnnoScalaMobile = 1947;
inline constexpr int kUltimoAnnoScalaMobile = 1997;
inline constexpr int kUltimoAnnoBloccato = 2000;
inline constexpr double kIndiceMassimo = 200;

// A series resolved from the program's name table by a checked index.
struct SerieIndici
{
    int intIndice = -1;
    QString strTabella; // arrTabelleIndici
    QString strTitolo;  // "Costo della vita", ...
};

// Titles by TabellaIndici value: 0 "Costo della vita", 1 "Scala mobile", 2 "Prezzi al consumo",
// 3 "Prezzi alla produzione di prodotti industriali", 4 "Costo delle costruzioni residenziali",
// 5 "Costo della vita Provincia di Bolzano", 6 "Prezzi al consumo Provincia di Bolzano".
QString TitoloSerie(int intIndice);

// Any series 0 to 6; throws Errore for anything else or an unfilled name table.
SerieIndici SerieDelTipo(const StatoGlobale &g, int intIndice);
// A series the editor may change: any series 0 to 6 (the sliding scale only up to 1997).
SerieIndici SerieModificabile(const StatoGlobale &g, int intIndice);

using MesiIndice = std::array<double, 12>; // GEN ... DIC
// The month columns "GEN", ..., "DIC", quoted and joined by ", ", for a statement's column list.
QString ColonneMesiIndici();

// The stored years, newest first.
QList<int> AnniSerie(const db::Database &archivio, const SerieIndici &serie);
// The years the editor lists: the stored ones and every year from 2001 to annoCorrente, newest
// first, each once.
QList<int> AnniEditor(const QList<int> &anniMemorizzati, int annoCorrente);
// The same for a series: the sliding scale lists 1947 to 1997 and no later stored year.
QList<int> AnniEditor(const SerieIndici &serie, const QList<int> &anniMemorizzati, int annoCorrente);
// The twelve values of a year; nothing when the series has no row for it.
std::optional<MesiIndice> LeggiAnnoIndici(const db::Database &archivio, const SerieIndici &serie, int anno);

// True for a year the editor may write (after 2000).
inline bool AnnoModificabile(int anno) { return anno > kUltimoAnnoBloccato; }
// The same for a series: for the sliding scale, 1947 to 1997.
inline bool AnnoModificabile(const SerieIndici &serie, int anno)
{
    if (serie.intIndice == kSerieScalaMobile)
        return anno >= kPrimoAnnoScalaMobile && anno <= kUltimoAnnoScalaMobile;
    return AnnoModificabile(anno);
}

// Writes the twelve values of a year the series' editor may write (see AnnoModificabile), each rounded half away from zero to 2 decimals:
// the year's row is updated, or added when the series lacks it. Throws Errore for any other year
// or a value outside 0 to 200, before anything is written.
void RegistraAnnoIndici(const db::Database &archivio, const SerieIndici &serie, int anno, const MesiIndice &valori);

} // namespace rate_tables
