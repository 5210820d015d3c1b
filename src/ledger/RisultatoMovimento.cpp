#include "ledger/RisultatoMovimento.h"

#include "foundation/numeric/Numeric.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace ledger {

QString CausaleRisultato(const std::optional<QString> &causale)
{
    if (!causale)
        return {};
    const std::u16string_view testo(reinterpret_cast<const char16_t *>(causale->constData()), size_t(causale->size()));
    if (testo.starts_with(u"zdata"))
        return causale->mid(1);
    if (testo.starts_with(u'#'))
        return causale->mid(3);
    return *causale;
}

ArrRisultati::~ArrRisultati()
{
    // Released from the last record back, each record's texts and the counter of its
    // description asked for from memory some records ahead: a long calculation's records are
    // no longer in the cache, and each release would otherwise wait on memory.
    // A few thousand records are still in the cache: they are released as any array is.
    constexpr size_t kAnticipo = 8, kMolti = 16384;
    constexpr size_t kTesti = offsetof(RisultatoMovimento, datAl); // the texts come first
    if (m_elementi.size() < kMolti)
        return;
    while (!m_elementi.empty()) {
        const size_t n = m_elementi.size();
        if (n > kAnticipo) {
            const char *testi = reinterpret_cast<const char *>(&m_elementi[n - 1 - kAnticipo]);
            for (size_t b = 0; b < kTesti; b += 64)
                __builtin_prefetch(testi + b, 1);
            __builtin_prefetch(testi + kTesti - 1, 1);
        }
        if (n > kAnticipo / 2)
            if (const auto *d = m_elementi[n - 1 - kAnticipo / 2].strCausale.data_ptr().d_ptr())
                __builtin_prefetch(d, 1);
        m_elementi.pop_back();
    }
}

void ArrRisultati::scrivi(int k, const RisultatoMovimento &r)
{
    scrivi(k, RisultatoMovimento(r));
}

void ArrRisultati::scrivi(int k, RisultatoMovimento &&r)
{
    RisultatoMovimento &dest = daScrivere(k);
    const bool azzerato = dest.bCapitaleAzzerato;
    const bool negativo = dest.bCapitaleNegativo;
    dest = std::move(r);
    dest.bCapitaleAzzerato = azzerato;
    dest.bCapitaleNegativo = negativo;
}

RisultatoMovimento &ArrRisultati::daScrivere(int k)
{
    if (k < 1)
        throw std::out_of_range("ArrRisultati::scrivi: record number below 1");
    const size_t prima = m_elementi.size();
    if (prima == static_cast<size_t>(k)) {
        // The next record in turn: the old spare, empty, takes it.
        m_elementi.emplace_back();
        return m_elementi[static_cast<size_t>(k) - 1];
    }
    m_elementi.resize(static_cast<size_t>(k) + 1);
    // The spare stays empty, also when a shorter calculation shrinks the array onto an old record.
    if (prima > static_cast<size_t>(k))
        m_elementi[static_cast<size_t>(k)] = RisultatoMovimento{};
    RisultatoMovimento &dest = m_elementi[static_cast<size_t>(k) - 1];
    RisultatoMovimento vuoto;
    vuoto.bCapitaleAzzerato = dest.bCapitaleAzzerato;
    vuoto.bCapitaleNegativo = dest.bCapitaleNegativo;
    dest = std::move(vuoto);
    return dest;
}

RisultatoMovimento &ArrRisultati::record(int k)
{
    if (k < 1 || k > upperBound())
        throw std::out_of_range("ArrRisultati::record: no such record");
    return m_elementi[static_cast<size_t>(k) - 1];
}

const RisultatoMovimento &ArrRisultati::record(int k) const
{
    return const_cast<ArrRisultati *>(this)->record(k);
}

int ContaNuoviCapitali(const ArrRisultati &a)
{
    int n = 0;
    for (int i = 0; i < a.upperBound(); ++i)
        if (a.at(i).dblImporto > 0)
            ++n;
    return n;
}

int ContaPagamenti(const ArrRisultati &a)
{
    int n = 0;
    for (int i = 0; i < a.upperBound(); ++i)
        if (a.at(i).dblImporto < 0)
            ++n;
    return n;
}

void SommaColonna::aggiungi(double euro)
{
    if (!std::isfinite(euro))
        return;
    centesimi += std::llround(num::roundHalfAwayFromZero(euro, 2) * 100);
    lire += std::llround(num::roundHalfAwayFromZero(num::euroToLire(euro), 0));
}

void SommaColonna::aggiungiMovimento(const RisultatoMovimento &r)
{
    if (r.strValutaOriginaria != QLatin1String("L")) {
        aggiungi(r.dblImporto);
        return;
    }
    if (!std::isfinite(r.dblImporto))
        return;
    centesimi += std::llround(num::roundHalfAwayFromZero(num::lireToEuro(r.dblImporto), 2) * 100);
    lire += std::llround(num::roundHalfAwayFromZero(r.dblImporto, 0));
}

namespace {
// Each of records 1 .. N handed to `aggiungi` with the sum.
template <typename Aggiungi>
SommaColonna colonna(const ArrRisultati &a, Aggiungi aggiungi)
{
    SommaColonna s;
    for (int i = 0; i < a.upperBound(); ++i)
        aggiungi(s, a.at(i));
    return s;
}
} // namespace

SommaColonna ColonnaPagamenti(const ArrRisultati &a)
{
    return colonna(a, [](SommaColonna &s, const RisultatoMovimento &r) {
        if (r.dblImporto < 0)
            s.aggiungiMovimento(r);
    });
}

SommaColonna ColonnaNuoveSomme(const ArrRisultati &a)
{
    return colonna(a, [](SommaColonna &s, const RisultatoMovimento &r) {
        if (r.dblImporto > 0)
            s.aggiungiMovimento(r);
    });
}

SommaColonna ColonnaInteressi(const ArrRisultati &a, bool verificaUsura, int superamentoSoglia)
{
    return colonna(a, [&](SommaColonna &s, const RisultatoMovimento &r) {
        s.aggiungi(InteressiContati(r, verificaUsura, superamentoSoglia));
    });
}

SommaColonna ColonnaRivalutazione(const ArrRisultati &a)
{
    return colonna(a, [](SommaColonna &s, const RisultatoMovimento &r) { s.aggiungi(r.dblRivalutazionePeriodo); });
}

} // namespace ledger
