#pragma once

// The computed result of one processed ledger row, and arrRisultati, the open case's list of them.
// Amounts in Euro except dblImporto, which keeps the currency the movement was entered in.

#include <QDate>
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

namespace ledger {

struct RisultatoMovimento
{
    // The texts side by side, then the other fields by size: a calculation writes tens of
    // thousands of records and releases them all, and a record without padding whose references
    // share a few cache lines costs fewer bytes to write and to release.
    QString strMeseIndiceIniziale;
    QString strAnnoIndiceIniziale;
    QString strMeseIndiceFinale;
    QString strAnnoIndiceFinale;
    QString strNota;
    QString strCausale;                 // without its markers: see CausaleRisultato
    QString strValutaOriginaria;
    QString strMessaggioUsura;
    QDate datAl;                        // the row's Data: end of the period
    QDate datDal;                       // start of the period
    int intNumero = 0;                  // 1 for the first processed row
    int intGiorni = 0;                  // days of the period
    double dblSommaDovuta = 0;          // total due at the start of the period
    double dblCapitale = 0;
    double dblAccessori = 0;
    double dblInteressi = 0;            // interest accrued and unpaid at the start
    double dblPercRivalutazione = 0;
    double dblRivalutazionePeriodo = 0; // "#,##0.00000" read back
    double dblIndiceIniziale = 0;
    double dblIndiceFinale = 0;
    double dblCoefficiente = 0;
    double dblTasso = 0;                // "##0.0000" read back; the rate before any usury replacement
    double dblCapitaleFruttifero = 0;
    double dblInteressiPeriodo = 0;
    double dblImporto = 0;              // Anticipo for a Lire movement, else AnticipoE
    double dblResiduo = 0;
    double dblCapitaleResiduo = 0;
    double dblAccessoriResidui = 0;
    double dblInteressiResidui = 0;
    double dblTassoSoglia = 0;
    double dblInteressiSoglia = 0;
    double dblRivalutazione = 0;
    double dblRivalutazioneResidua = 0;
    bool bIndiceAggiornato = false;
    bool bImputazioneACapitale = false;
    bool bCapitaleAzzerato = false;     // set by the row advance
    bool bCapitaleNegativo = false;     // set by the row advance
    bool bIndiciCostoVita = false;
    bool bScalaMobileSuFOI = false; // the sliding-scale series lacked the period's indices: FOI used
    bool bAccessorio = false;

    bool operator==(const RisultatoMovimento &) const = default;
};

// The row's Causale as results show it: from the 2nd character for "zdata...", from the 4th for a
// "#" tag, unchanged otherwise; empty when missing.
QString CausaleRisultato(const std::optional<QString> &causale);

// arrRisultati: a 0-based array whose upper bound is the number of records N; record k sits at
// position k - 1 and the element at N is an empty spare no reader looks at.
class ArrRisultati
{
public:
    ArrRisultati() { azzera(); }
    ArrRisultati(const ArrRisultati &) = default;
    ArrRisultati(ArrRisultati &&) noexcept = default;
    ArrRisultati &operator=(const ArrRisultati &) = default;
    ArrRisultati &operator=(ArrRisultati &&) noexcept = default;
    ~ArrRisultati();

    // The command that closes the legal data: a single empty element (upper bound 0).
    void azzera() { m_elementi.assign(1, RisultatoMovimento{}); }
    // Writes record k (k >= 1): the array is resized to upper bound k keeping its contents, then
    // every field except bCapitaleAzzerato and bCapitaleNegativo is written at position k - 1 (a
    // repeated computation of the same row overwrites it and keeps those two flags). The element
    // at the new upper bound is left empty.
    void scrivi(int k, const RisultatoMovimento &record);
    void scrivi(int k, RisultatoMovimento &&record);
    // The same made ready for the caller to write in place: record k after the resize, empty
    // but for bCapitaleAzzerato and bCapitaleNegativo.
    RisultatoMovimento &daScrivere(int k);
    // Room for `n` records without making them: a walk writes them one after the other.
    void riserva(int n) { m_elementi.reserve(static_cast<size_t>(n) + 1); }
    // Keeps records 1 .. n (n <= N) and the spare after them.
    void tieniPrimi(int n)
    {
        if (n >= 0 && n < upperBound()) {
            m_elementi.resize(static_cast<size_t>(n));
            m_elementi.emplace_back();
        }
    }
    // Record k (1-based), to be amended by the row advance.
    RisultatoMovimento &record(int k);
    const RisultatoMovimento &record(int k) const;

    int upperBound() const { return int(m_elementi.size()) - 1; }
    int numeroRecord() const { return upperBound(); }
    // Position 0 .. upper bound, spare included.
    const RisultatoMovimento &at(int posizione) const { return m_elementi.at(posizione); }

private:
    std::vector<RisultatoMovimento> m_elementi;
};

// The period's interest a total counts: the threshold's where the case replaces an agreed rate
// above it (SuperamentoSoglia 1) and the threshold gives less, in size (interest on a negative
// capital is negative), else the agreed rate's. The walk replaces by the same rule; the screen
// and every report count the same.
inline double InteressiContati(const RisultatoMovimento &r, bool verificaUsura, int superamentoSoglia)
{
    if (verificaUsura && superamentoSoglia == 1 && r.dblTassoSoglia > 0 && r.dblInteressiPeriodo != 0 &&
        std::fabs(r.dblInteressiSoglia) < std::fabs(r.dblInteressiPeriodo))
        return r.dblInteressiSoglia;
    return r.dblInteressiPeriodo;
}

// A column of the results summed as the reports print it: each figure to the cent in Euro and,
// apart, its Lire figure (x 1936,27) to the Lira, so that the total under a column is the sum of
// the figures above it in either currency. The exact sum of the periods can round otherwise.
struct SommaColonna
{
    long long centesimi = 0;
    long long lire = 0;
    void aggiungi(double euro);
    // A movement's pair: one entered in Lire keeps its Lire and shows Lire / 1936,27 in Euro.
    void aggiungiMovimento(const RisultatoMovimento &r);
    double euro() const { return double(centesimi) / 100; }
    double inLire() const { return double(lire); }
    SommaColonna operator+(const SommaColonna &o) const { return {centesimi + o.centesimi, lire + o.lire}; }
    bool operator==(const SommaColonna &) const = default;
};
// The interest column (InteressiContati) and the revaluation or greater-damage column, over
// records 1 .. N.
SommaColonna ColonnaInteressi(const ArrRisultati &arrRisultati, bool verificaUsura, int superamentoSoglia);
SommaColonna ColonnaRivalutazione(const ArrRisultati &arrRisultati);
// The movements of the column: the payments (amount below 0) or the new sums (above 0).
SommaColonna ColonnaPagamenti(const ArrRisultati &arrRisultati);
SommaColonna ColonnaNuoveSomme(const ArrRisultati &arrRisultati);

// Result queries for the accounting summary, over records 1 .. N (never the spare).
int ContaNuoviCapitali(const ArrRisultati &arrRisultati);
int ContaPagamenti(const ArrRisultati &arrRisultati);

} // namespace ledger
