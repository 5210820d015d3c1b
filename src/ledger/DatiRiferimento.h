#pragma once

// The reference tables a calculation reads, loaded once from the archive into one immutable
// object: statutory rates of every TabellaTassi kind, the two yield tables, the Euribor fixings on
// both day bases, the usury quarters with their categories, the seven ISTAT index series, the
// linking coefficients between index bases and the user's rate brackets. No formula queries the
// database while a case is computed; the lookups in Riferimenti.h read only this object.
//
// Loaded from the archive, the Euribor fixings and the rate brackets (the bulk of the rows, read
// by few cases) are read at their first use: every lookup goes through euribor() and scaglioni(),
// so a case switched to one of them while it is edited finds them loaded then.
//
// Tests build it directly from a DatiRiferimento::Contenuto.

#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ledger {

// The fourteen statutory rate kinds, by their position in the program's table list.
enum class TabellaTassi : int {
    Tas_Lega = 0,
    Tas_Uffi = 1,
    Rendimento_BOT = 2,
    Rendistato = 3,
    Tas_Prim = 4,
    Tas_INPS = 5,
    Tas_OOPP = 6,
    Tas_Mora = 7,
    Tas_Euribor = 8, // name prefix only: the fixings live in Tas_Euribor360 / Tas_Euribor365
    Tas_Fondiario = 9,
    Tas_Rimborsi = 10,
    Tas_Ritardo = 11,
    Tas_Dilazioni = 12,
    Tas_MoraPagamento = 13,
};
inline constexpr int kNumeroTabelleTassi = 14;
QString NomeTabellaTassi(TabellaTassi tabella);

// The seven ISTAT series by TabellaIndici position.
inline constexpr int kNumeroTabelleIndici = 7;
// arrTabelleIndici: "IndiciCostoVita", "IndiciScalaMobile", ... ; a position outside 0..6 throws
// ErroreMotore (the position comes from a stored case answer).
QString NomeTabellaIndici(int tabella);
// "GEN" ... "DIC" for month 1..12.
QString NomeMeseIndice(int mese);

// Euribor tenors in column order, and the two day bases. The option texts of a case are matched
// against these lists only; a stored text never becomes a table or column name.
enum class DurataEuribor : int {
    Settimana1, Settimane2, Settimane3, Mese1, Mesi2, Mesi3, Mesi4, Mesi5, Mesi6, Mesi7, Mesi8,
    Mesi9, Mesi10, Mesi11, Mesi12,
};
inline constexpr int kNumeroDurateEuribor = 15;
enum class BaseEuribor : int { Giorni360 = 0, Giorni365 = 1 };

// "6 mesi" -> Mesi6; any text outside the fifteen tenors gives nothing.
std::optional<DurataEuribor> DurataEuriborDaTesto(const QString &strColonna);
// "360" / "365"; an empty text is "360"; anything else gives nothing.
std::optional<BaseEuribor> BaseEuriborDaTesto(const QString &strGiorni);
// The column of a tenor ("6mesi") and the table of a basis ("Tas_Euribor360").
QString ColonnaEuribor(DurataEuribor durata);
// The tenor as a case's options name it ("6 mesi").
QString TestoDurataEuribor(DurataEuribor durata);
QString TabellaEuribor(BaseEuribor base);

struct RigaTasso
{
    QDate Data;        // in force from this date
    float Tasso = 0;   // Single, percent a year
    QString Chiave;    // "VELSOR" supplied, "UTENTE" typed by the user
    QString Causale;
    bool bSenzaValore = false; // the row holds no rate (Tasso reads 0): no change of rate
};

struct RigaRendimento
{
    QDate Data;        // first day of the month of the yield
    double Lordo = 0;  // gross, percent a year (Currency)
    double Netto = 0;  // net, percent a year (Currency)
    QString Chiave;
    bool bLordoSenzaValore = false; // no gross yield (Lordo reads 0): no change of rate
    bool bNettoSenzaValore = false;
};

struct RigaEuribor
{
    QDate Data;
    std::array<float, kNumeroDurateEuribor> tassi{}; // by DurataEuribor
    bool TassoRicavato = false; // derived for the date rather than fixed on it
    // Tenors that hold a figure: a tenor never published (or no longer published) is empty, not
    // 0 %. Bit d stands for DurataEuribor d.
    std::uint16_t presenti = 0x7FFF;
    float tasso(DurataEuribor d) const { return tassi[static_cast<size_t>(d)]; }
    bool haTasso(DurataEuribor d) const { return (presenti >> static_cast<int>(d)) & 1u; }
};

// One row of qryTassiSoglia: a quarter, a category and an amount band.
struct RigaTassoUsura
{
    QDate PeriodoDal;
    QDate PeriodoAl;
    std::int32_t IDCategoriaOperazione = 0;
    QString ValutaOriginaria;               // "E" Euro bounds; anything else Lire bounds
    std::optional<double> ImportoMinimo;    // in the band's currency (Single)
    std::optional<double> ImportoMassimo;
    std::optional<double> TassoMedio;       // average rate of the quarter, percent (Single)
};

struct CategoriaOperazione
{
    std::int32_t IDCategoriaOperazione = 0;
    QString nome;
};

struct AnnoIndici
{
    int Anno = 0;
    std::array<float, 12> mesi{}; // GEN..DIC; 0 while not published
};

struct RigaCoefficiente
{
    int Indice = 0;
    QDate DataInizioMin, DataInizioMax; // window of the revaluation's start date, inclusive
    QDate DataFineMin, DataFineMax;     // window of its end date, inclusive
    double Coefficiente = 0;            // linking coefficient (Single)
};

struct RigaScaglione
{
    std::int32_t IDScaglione = 0;
    QString Chiave;
    QDate DataInizio, DataFine;          // both days included
    num::Currency ImportoMinimoE;        // Euro band, both bounds included
    num::Currency ImportoMassimoE;       // 999999999999.99 when the band has no maximum
    num::Currency Tasso;                 // percent a year
    bool TassoDebitore = false;
};

class DatiRiferimento
{
public:
    struct Contenuto
    {
        // By TabellaTassi position; the yield kinds and Euribor use their own members.
        std::array<std::vector<RigaTasso>, kNumeroTabelleTassi> tassi;
        std::vector<RigaRendimento> rendistato;
        std::vector<RigaRendimento> rendimentoBOT;
        std::array<std::vector<RigaEuribor>, 2> euribor; // by BaseEuribor
        std::vector<RigaTassoUsura> tassiUsura;           // in the query's own order
        std::vector<CategoriaOperazione> categorie;
        std::array<std::vector<AnnoIndici>, kNumeroTabelleIndici> indici;
        std::vector<RigaCoefficiente> coefficienti;      // in table order: the first match counts
        std::vector<RigaScaglione> scaglioni;            // in IDScaglione order
        // The last date the rate and index tables cover; no revaluation ends after it. A null
        // date sets no limit.
        QDate datDataLimite;
    };

    DatiRiferimento() : DatiRiferimento(Contenuto{}) {}
    // Sorts the dated tables by date (stably) and the index years, and builds the lookup indexes.
    explicit DatiRiferimento(Contenuto contenuto);

    const std::vector<RigaTasso> &tassi(TabellaTassi tabella) const;
    const std::vector<RigaRendimento> &rendimenti(TabellaTassi tabella) const; // BOT or Rendistato
    // Read from the archive at the first call when the object came from CaricaDatiRiferimento; a
    // failing read throws ErroreMotore (and is tried again at the next call).
    const std::vector<RigaEuribor> &euribor(BaseEuribor base) const;
    const std::vector<RigaTassoUsura> &tassiUsura() const { return m_c.tassiUsura; }
    const std::vector<CategoriaOperazione> &categorie() const { return m_c.categorie; }
    const std::vector<RigaCoefficiente> &coefficienti() const { return m_c.coefficienti; }
    // Read at the first call as euribor() is.
    const std::vector<RigaScaglione> &scaglioni() const;
    QDate datDataLimite() const { return m_c.datDataLimite; }

    // The year row of a series; nothing when the table has no row for that year.
    const AnnoIndici *annoIndici(int tabella, int anno) const;
    // The twelve values of that year as the lookups give them: pattern "##0.00" on the Single
    // (0 while not published); nothing when the table has no row for the year.
    const std::array<double, 12> *valoriIndici(int tabella, int anno) const;
    // The rows of one series in table order, each with its coefficient to 5 decimals by pattern.
    struct CoefficienteSerie
    {
        int riga; // position in coefficienti(): positions, not pointers, so copies stay sound
        double coefficiente;
        // The row's two windows as day numbers (a null date lies below every date).
        qint64 inizioMin, inizioMax, fineMin, fineMax;
    };
    const std::vector<CoefficienteSerie> &coefficientiSerie(int serie) const;
    // The rows of coefficientiSerie(serie) whose start window holds the day (day number), in
    // table order.
    const std::vector<CoefficienteSerie> &coefficientiPerInizio(int serie, qint64 giorno) const;
    // The same, with the days [da, a) that all have this answer.
    const std::vector<CoefficienteSerie> &coefficientiPerInizio(int serie, qint64 giorno, qint64 &da, qint64 &a) const;
    // The greatest Anno of a series; nothing for an empty table.
    std::optional<int> ultimoAnno(int tabella) const;
    // The latest month at or before (anno, mese) whose value is published (> 0), walking back
    // to January 1957 over the years the table lacks, as anno * 12 + mese - 1; -1 when there is
    // none or the month lies outside January 1957 .. December of the last year.
    int ultimoMesePubblicato(int tabella, int anno, int mese) const;

    // Positions in tassiUsura() of the rows whose quarter holds the day, in the query's order,
    // written into `out` (cleared first; a buffer the caller reuses).
    void righeUsuraAlGiorno(const QDate &giorno, std::vector<int> &out) const;
    // The same list, kept with the data.
    const std::vector<int> &righeUsuraAlGiorno(const QDate &giorno) const;
    // Those of one operation category, in the same order.
    std::span<const int> righeUsuraAlGiorno(const QDate &giorno, std::int32_t categoria) const;
    // The same, with the days [da, a) that all have this answer (none for an invalid day).
    std::span<const int> righeUsuraAlGiorno(const QDate &giorno, std::int32_t categoria, qint64 &da, qint64 &a) const;
    // A band's bounds in Euro: as stored for a Euro band, / 1936.27 to cents by pattern ("#,##0.00")
    // for a Lire band; nothing when a bound is empty.
    struct LimitiEuro
    {
        double minimo;
        double massimo;
    };
    const std::optional<LimitiEuro> &limitiEuro(int riga) const { return m_limitiEuro[static_cast<size_t>(riga)]; }

    // The same content, the Euribor fixings and brackets read from the archive at their first use.
    DatiRiferimento(Contenuto contenuto, const db::Database &archivio);

private:
    Contenuto m_c;
    // Shared by copies; null when the content was given whole.
    struct Differiti;
    std::shared_ptr<Differiti> m_differiti;
    struct SerieIndici
    {
        int primoAnno = 0;
        std::vector<int> posizione; // by year - primoAnno: index into m_c.indici[t], -1 missing
        std::vector<std::array<double, 12>> valori; // parallel to m_c.indici[t]
        std::vector<int> ultimoPubblicato; // by month from January 1957: ultimoMesePubblicato
    };
    std::array<std::vector<CoefficienteSerie>, kNumeroTabelleIndici> m_coefficientiSerie;
    // By series: the days where the set of start windows holding a day changes, ascending, and
    // that set from each of them to the next.
    struct TrattiCoefficienti
    {
        std::vector<qint64> confini;
        std::vector<std::vector<CoefficienteSerie>> righe;
    };
    std::array<TrattiCoefficienti, kNumeroTabelleIndici> m_trattiCoefficienti;
    std::vector<std::optional<LimitiEuro>> m_limitiEuro;
    std::array<SerieIndici, kNumeroTabelleIndici> m_serie;
    // The days where the set of quarters holding a day changes, ascending, and that set (positions
    // in tassiUsura(), ascending) from each of them to the next.
    std::vector<qint64> m_confiniUsura;
    std::vector<std::vector<int>> m_righeUsura;
    // The same sets by category: (category, position) pairs in that order, and the positions alone.
    std::vector<std::vector<std::pair<std::int32_t, int>>> m_categorieUsura;
    std::vector<std::vector<int>> m_righeUsuraPerCategoria;
};

// Loads every reference table from the archive (dbArchivio). A table the archive does not hold
// yet (Rendistato, Rendimento_BOT, Scaglioni are created by the program) loads empty; a failing
// statement throws db::Error. Identifiers come only from the program's own lists above. The
// Euribor tables and Scaglioni are read at their first use, through the same connection.
DatiRiferimento CaricaDatiRiferimento(const db::Database &dbArchivio, const QDate &datDataLimite);
// The two Euribor tables by BaseEuribor, and Scaglioni, as CaricaDatiRiferimento reads them.
std::array<std::vector<RigaEuribor>, 2> CaricaEuribor(const db::Database &dbArchivio);
std::vector<RigaScaglione> CaricaScaglioni(const db::Database &dbArchivio);

} // namespace ledger
