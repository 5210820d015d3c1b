#include "ledger/Conteggio.h"

#include "ledger/Arrotondamento.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "ledger/IndiceTassiScal.h"
#include "ledger/LimiteSanzioni.h"
#include "ledger/Riferimenti.h"
#include "ledger/StatoConteggio.h"
#include "ledger/TassiScal.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string_view>

#include <QSet>

namespace ledger {
namespace {

using detail::arrotondaFormato;
using detail::arrotondaPari;


const QString kPrimoSemestre = QStringLiteral("Prossimo: primo semestre intero senza interessi (art. 44)");
const QString kPorzioneSemestre = QStringLiteral("Prossimo: porzione di semestre non computabile");
const QString kPrimoSemestreDeb = QStringLiteral("Prossimo debitore: primo semestre intero senza interessi (art. 44)");
const QString kPorzioneSemestreDeb = QStringLiteral("Prossimo debitore: porzione di semestre non computabile");
const QString kFinePrime = QStringLiteral("Ultimo giorno di rilevazione del tasso Prime-Rate");

double lireInEuroPari(double lire) { return arrotondaPari(lire / num::kLirePerEuro, 5); }
double lireInEuroFormato(double lire) { return arrotondaFormato(lire / num::kLirePerEuro, 5); }
num::Currency valuta(double v) { return num::Currency::fromDouble(v); }
double aQuattroDecimali(double v) { return valuta(v).toDouble(); }

bool uguale(const std::optional<QString> &testo, const QString &atteso) { return testo && *testo == atteso; }

// The currency codes a record takes: static texts, whose copies count no reference.
const QString kValutaEuro = QStringLiteral("E");
const QString kValutaLire = QStringLiteral("L");

// Copies made by the copy constructor and moved in: both are inline, where QString's copy
// assignment is a call into the library (several a row).
template <typename T>
[[gnu::always_inline]] inline void copia(T &dest, const T &origine)
{
    dest = T(origine);
}

std::u16string_view vista(const QString &s) { return {reinterpret_cast<const char16_t *>(s.constData()), size_t(s.size())}; }
// uguale for the flags read once per row, without a call.
bool ugualeA(const std::optional<QString> &testo, std::u16string_view atteso) { return testo && vista(*testo) == atteso; }

// The text of a year as QString::number writes it. The years a case meets come from one static
// table of raw texts: a copy of such a text counts no references, and a record holds two.
QString TestoAnno(int anno)
{
    static constexpr int kPrimo = 1900, kAnni = 300;
    struct Tabella
    {
        std::array<std::array<char16_t, 4>, kAnni> cifre{};
        std::array<QString, kAnni> testi;
        Tabella()
        {
            for (int k = 0; k < kAnni; ++k) {
                const QString s = QString::number(kPrimo + k);
                for (int c = 0; c < 4; ++c)
                    cifre[size_t(k)][size_t(c)] = s.at(c).unicode();
                testi[size_t(k)] = QString::fromRawData(reinterpret_cast<const QChar *>(cifre[size_t(k)].data()), 4);
            }
        }
    };
    static const Tabella tabella;
    if (anno < kPrimo || anno >= kPrimo + kAnni)
        return QString::number(anno);
    return tabella.testi[size_t(anno - kPrimo)];
}

// A copy of a row counts a reference to each of its texts, a locked add that waits for the text's
// header: the headers are asked for from memory some rows ahead of the copy.
constexpr size_t kAnticipoCopia = 8;
void precaricaTesto(const std::optional<QString> &testo)
{
    if (testo)
        if (const auto *d = const_cast<QString &>(*testo).data_ptr().d_ptr())
            __builtin_prefetch(d, 1);
}
void precaricaTesti(const RigaScalare &r)
{
    precaricaTesto(r.Chiave);
    precaricaTesto(r.Causale);
    precaricaTesto(r.ValutaOriginaria);
}

// The new sums at the rows `ordine` gives (OrdinaScal's NuoviCapitali order).
NuoviCapitali nuoviCapitaliIn(const Scal &scal, const std::vector<int> &ordine)
{
    NuoviCapitali n;
    n.importi.reserve(ordine.size());
    n.date.reserve(ordine.size());
    for (int i : ordine) {
        const RigaScalare &r = scal[size_t(i)];
        n.importi.push_back(*r.AnticipoE);
        n.date.push_back(r.Data);
        n.somma += *r.AnticipoE;
    }
    return n;
}

struct DateCaso
{
    QDate inizio;
    QDate fine;
};

DateCaso LeggiDateCaso(const ParametriCaso &c)
{
    DateCaso d{c.txtDataInizio.value_or(QDate()), c.txtDataFine.value_or(QDate())};
    if (!d.inizio.isValid())
        throw ErroreMotore(QStringLiteral("La data iniziale del conteggio non è indicata."));
    if (!d.fine.isValid())
        throw ErroreMotore(QStringLiteral("La data finale del conteggio non è indicata."));
    if (d.fine < d.inizio)
        throw ErroreMotore(QStringLiteral("La data finale del conteggio (%1) precede la data iniziale (%2).")
                               .arg(TestoData(d.fine), TestoData(d.inizio)));
    return d;
}

// What the walk asks of a row's texts, read once per calculation and again when the cap
// rebuilds the ledger: the walk's own writes (thresholds, the usury rows' relabelled
// descriptions, the "#" tags removed) change none of these answers.
struct Segni
{
    bool saltabile = false;            // DaSaltare's generated row of some side
    bool contieneCapitalizzazione = false;
    bool lire = false, euro = false;   // ValutaOriginaria "L" / "E"
    bool cancelletto = false;          // Causale starting with "#"
    bool tettoSanzioni = false;        // the crossing row's key
    bool cambioTassoUsura = false;     // ECambioTassoUsura: cleared when the row is relabelled
};

// The flags of one row; `capitalizzazione` takes ECapitalizzazione(Causale).
Segni LeggiSegni(const RigaScalare &r, bool bCapitalizzazione, char &capitalizzazione)
{
    Segni s;
    const bool cap = ECapitalizzazione(r.Causale);
    capitalizzazione = cap;
    s.saltabile = r.TassoAuto && r.Causale && !EFinale(r.Causale) && !cap;
    s.contieneCapitalizzazione = bCapitalizzazione && ContieneCapitalizzazione(r.Causale);
    s.lire = ugualeA(r.ValutaOriginaria, u"L");
    s.euro = ugualeA(r.ValutaOriginaria, u"E");
    s.cancelletto = r.Causale && vista(*r.Causale).starts_with(u'#');
    s.tettoSanzioni = ugualeA(r.Chiave, vista(kChiaveTettoSanzioni));
    s.cambioTassoUsura = ugualeA(r.Causale, vista(kCausaleCambioTassoUsura));
    return s;
}

// A prepared ledger with what the sorts, the rate index and the walk read of its rows, read
// while the rows were copied (by row of `scal`).
struct ScalPreparato
{
    Scal scal;
    ChiaviScal chiavi;
    std::vector<Segni> segni;
    std::vector<char> capitalizzazione;

    // The row and its flags; its keys are the caller's.
    void aggiungiRiga(const RigaScalare &r, bool bCapitalizzazione)
    {
        scal.push_back(r);
        capitalizzazione.emplace_back();
        segni.push_back(LeggiSegni(r, bCapitalizzazione, capitalizzazione.back()));
    }
};

ScalPreparato PreparatoDa(Scal scal, bool bCapitalizzazione)
{
    ScalPreparato p;
    p.chiavi = LeggiChiaviScal(scal);
    p.segni.resize(scal.size());
    p.capitalizzazione.resize(scal.size());
    for (size_t i = 0; i < scal.size(); ++i)
        p.segni[i] = LeggiSegni(scal[i], bCapitalizzazione, p.capitalizzazione[i]);
    p.scal = std::move(scal);
    return p;
}

// The walk: one running state, the period computation and the row advance written once and told
// which pass they run in.
class Motore
{
public:
    Motore(const DatiConteggio &dati, ScalPreparato preparato, num::Currency conv, num::Currency K)
        : m_d(dati), m_ref(*dati.ref), m_p(dati.pratica), m_c(dati.parametri), m_live(std::move(preparato.scal)),
          m_chiavi(std::move(preparato.chiavi)), m_segni(std::move(preparato.segni)),
          m_capitalizzazione(std::move(preparato.capitalizzazione)), m_conv(conv), m_K(K.toDouble())
    {
        const DateCaso date = LeggiDateCaso(m_c);
        m_inizio = date.inizio;
        m_fine = date.fine;
        m_chiave = ChiavePratica(m_p);
        m_capitalePari = m_c.optValutaLire ? lireInEuroPari(m_c.txtCapitale) : m_c.txtCapitale;
        m_capitaleFormato = m_c.optValutaLire ? lireInEuroFormato(m_c.txtCapitale) : m_c.txtCapitale;
        // The walk's order and the new sums from one reading of the ledger.
        std::vector<int> nuovi;
        m_ordine = OrdinaScalConNuoviCapitali(m_live, m_chiavi, nuovi);
        m_nuovi = nuoviCapitaliIn(m_live, nuovi);
    }

    EsitoConteggio esegui()
    {
        // Threshold pass, on the live ledger.
        m_passo = Passo::Soglia;
        m_s = StatoConteggio{};
        m_s.bVerificaTetto = true;
        m_s.intIndiciInUso = m_p.IndiciDaUtilizzare; // every calculation from the case's own series
        m_cambiate.clear();
        if (!m_ordine.empty()) {
            const size_t ultima = size_t(m_ordine.back());
            // A user's row on the final date sorts after the final row and takes its label; its
            // own description is named beside it in the result.
            if (m_live[ultima].Causale && !m_live[ultima].TassoAuto && *m_live[ultima].Causale != kCausaleFinale)
                m_causaleUltima = CausaleRisultato(m_live[ultima].Causale);
            m_live[ultima].Causale = kCausaleFinale;
            m_segni[ultima] = LeggiSegni(m_live[ultima], m_c.bCapitalizzazione, m_capitalizzazione[ultima]);
            m_cambiate.push_back(m_ordine.size() - 1);
        }
        // One index for both passes: the threshold pass writes only thresholds and the usury
        // rows' descriptions, neither of which the index reads (a usury row never becomes a
        // capitalisation row); a cap that rebuilds the ledger rebuilds the index with it.
        // The same for the flags of the rows' texts, read with the rows' keys when they were copied.
        m_indiceTassi = IndiceTassiScal(m_chiavi, m_ordine, m_capitalizzazione);
        cammina();

        // Result pass, over the ledger as the threshold pass left it. Its own writes (the "#" rows)
        // wait in m_rinviate, so the pass reads the ledger as it was when the pass (re)started.
        m_passo = Passo::Risultati;
        m_s = StatoConteggio{};
        m_s.bVerificaTetto = true;
        m_s.intIndiciInUso = m_p.IndiciDaUtilizzare;
        // The threshold pass's relabelled usury rows rarely move in the order: checked, not sorted.
        // The order was sorted before the rows in m_cambiate took their new descriptions.
        if (!OrdinataScal(m_live, m_ordine, OrdineScal::Conteggio, m_cambiate))
            m_ordine = OrdinaScal(m_live, m_chiavi, OrdineScal::Conteggio);
        // One allocation for the records instead of a doubling per growth (a record is large).
        m_arr.riserva(int(m_ordine.size()));
        cammina();
        applicaRinviate();
        unisciRigheDelloStessoGiorno();
        nominaUltimaRiga();
        if (!m_soglieMancanti.empty())
            avvisoTabelle(AvvisoSoglieMancanti(m_soglieMancanti));
        if (!m_scalaMobileSuFOI.empty())
            avvisoTabelle(AvvisoScalaMobileSuFOI(m_scalaMobileSuFOI));

        EsitoConteggio e;
        e.arrRisultati = std::move(m_arr);
        e.totali = {m_s.dblTotRiv, m_s.dblTotInt, m_s.dblTotaleVersamenti, m_s.dblTotaleVersamentiEuro, m_nuovi.somma};
        e.avvisi = m_avvisi;
        e.avvisiTabelle = m_avvisiTabelle;
        if (m_azzeraConvenzionale)
            e.effetti.curTassoConvenzionale = num::Currency{};
        e.effetti.Movimenti = e.arrRisultati.numeroRecord();
        e.arrImportiNuoviCapitali = m_nuovi.importi;
        e.arrDateNuoviCapitali = m_nuovi.date;
        e.scal = std::move(m_live);
        return e;
    }

private:
    RigaScalare &corrente() { return m_live[size_t(m_ordine[size_t(m_pos)])]; }

    // Rows on one date make one boundary. A row that follows another on its date (the switch of
    // index series, a year-end step, a rate change meeting a payment) closes a period of no days
    // with nothing accrued: its record joins the one before, which keeps its period, takes the
    // movement of whichever of the two carries an amount, both descriptions and the residue after
    // both. Two amounts on one date stay two movements. The final row after rows of the final
    // date adds nothing: the case ends with theirs.
    // `importo`: the kept record, with those already joined to it, carries an amount.
    static bool stessoConfine(const RisultatoMovimento &prima, const RisultatoMovimento &r, bool importo)
    {
        return r.intGiorni == 0 && r.datAl == prima.datAl && r.datDal == r.datAl && r.dblInteressiPeriodo == 0
               && r.dblRivalutazionePeriodo == 0 && r.dblInteressiSoglia == 0 && (!importo || r.dblImporto == 0);
    }

    // Records da .. a join `prima`: its description takes theirs in order, each but an empty one
    // or one equal to the text so far, after "; "; its movement is the first of them that carries
    // an amount when it has none (else the last one's); the residues and flags are the last one's.
    // The text is built once, at its full length.
    static void unisci(RisultatoMovimento &prima, RisultatoMovimento *da, RisultatoMovimento *a)
    {
        const QString separatore = QStringLiteral("; ");
        // The text so far: none, one record's (`apertura`), or more.
        QString *apertura = prima.strCausale.isEmpty() ? nullptr : &prima.strCausale;
        bool unaParte = true;
        qsizetype lunghezza = prima.strCausale.size();
        for (RisultatoMovimento *x = da; x <= a; ++x) {
            QString &c = x->strCausale;
            if (!apertura) {
                if (!c.isEmpty()) {
                    apertura = &c;
                    lunghezza = c.size();
                }
            } else if (!c.isEmpty() && !(unaParte && c == *apertura)) {
                lunghezza += separatore.size() + c.size();
                unaParte = false;
            }
        }
        if (apertura && !unaParte) {
            QString testo(lunghezza, Qt::Uninitialized);
            QChar *const inizio = testo.data();
            QChar *fine = std::copy(apertura->cbegin(), apertura->cend(), inizio);
            bool aperto = apertura == &prima.strCausale;
            for (RisultatoMovimento *x = da; x <= a; ++x) {
                const QString &c = x->strCausale;
                if (!aperto) {
                    aperto = &c == apertura;
                    continue;
                }
                if (c.isEmpty() || QStringView(inizio, fine) == c)
                    continue;
                fine = std::copy(separatore.cbegin(), separatore.cend(), fine);
                fine = std::copy(c.cbegin(), c.cend(), fine);
            }
            // Shorter than reckoned only when a text equals the whole of several before it.
            testo.truncate(fine - inizio);
            prima.strCausale = std::move(testo);
        } else if (apertura && apertura != &prima.strCausale) {
            prima.strCausale = std::move(*apertura);
        }
        if (prima.dblImporto == 0) {
            for (RisultatoMovimento *x = da; x <= a; ++x) {
                RisultatoMovimento &r = *x;
                if (r.dblImporto != 0 || x == a) {
                    prima.dblImporto = r.dblImporto;
                    prima.strValutaOriginaria = std::move(r.strValutaOriginaria);
                    prima.bImputazioneACapitale = r.bImputazioneACapitale;
                    prima.bAccessorio = r.bAccessorio;
                    break;
                }
            }
        }
        const RisultatoMovimento &r = *a;
        prima.dblResiduo = r.dblResiduo;
        prima.dblCapitaleResiduo = r.dblCapitaleResiduo;
        prima.dblAccessoriResidui = r.dblAccessoriResidui;
        prima.dblInteressiResidui = r.dblInteressiResidui;
        prima.dblRivalutazioneResidua = r.dblRivalutazioneResidua;
        prima.bCapitaleAzzerato = r.bCapitaleAzzerato;
        prima.bCapitaleNegativo = r.bCapitaleNegativo;
    }

    void unisciRigheDelloStessoGiorno()
    {
        const int n = m_arr.numeroRecord();
        // A tax-refund case counts each period as a half-year whatever its dates.
        if (n < 2 || m_c.creditore.bTas_Rimborsi)
            return;
        // Records 1 .. n at rec[0] .. rec[n - 1]; `tenuti` and `k` count from 1.
        RisultatoMovimento *const rec0 = &m_arr.record(1);
        const auto rec = [rec0](int k) -> RisultatoMovimento & { return rec0[k - 1]; };
        const QString finale = CausaleRisultato(kCausaleFinale);
        int tenuti = 1;
        int k = 2;
        while (k <= n) {
            // The records that join the kept one: while they share its boundary and no two of
            // them carry an amount.
            RisultatoMovimento &prima = rec(tenuti);
            bool importo = prima.dblImporto != 0;
            const int da = k;
            int a = k - 1;
            while (k <= n && stessoConfine(prima, rec(k), importo)) {
                // The final row moves nothing: the record before it already holds the case's end.
                if (!(k == n && rec(k).dblImporto == 0 && rec(k).strCausale == finale)) {
                    a = k;
                    importo = importo || rec(k).dblImporto != 0;
                }
                ++k;
            }
            if (a >= da)
                unisci(prima, rec0 + (da - 1), rec0 + (a - 1));
            if (k > n)
                break;
            ++tenuti;
            if (tenuti != k)
                rec(tenuti) = std::move(rec(k));
            rec(tenuti).intNumero = tenuti;
            ++k;
        }
        m_arr.tieniPrimi(tenuti);
    }

    // The final record names the user's row that took the final row's label.
    void nominaUltimaRiga()
    {
        const int n = m_arr.numeroRecord();
        if (n < 1 || m_causaleUltima.isEmpty())
            return;
        RisultatoMovimento &ultimo = m_arr.record(n);
        if (ultimo.datAl == m_fine && ultimo.strCausale.endsWith(CausaleRisultato(kCausaleFinale)))
            ultimo.strCausale += QStringLiteral("; ") + m_causaleUltima;
    }

    void applicaRinviate()
    {
        for (const Rinviata &r : m_rinviate) {
            m_live[size_t(r.riga)].TassoSoglia = r.soglia;
            m_live[size_t(r.riga)].Causale = r.causale;
        }
        m_rinviate.clear();
    }

    void cammina()
    {
        m_fatte.assign(m_live.size(), 0);
        m_pos = 0;
        // The opening puts the creditor side in force: debtor rate changes that come first on a
        // day whose first row to process follows them are skipped as any later ones, or they
        // would close the opening period under their description and leave that row a period
        // of no days. On a day of their own they still close it: the rate chosen after them runs on.
        int primo = 0;
        while (primo < int(m_ordine.size()) && daSaltare(m_ordine[size_t(primo)]))
            ++primo;
        if (primo > 0 && primo < int(m_ordine.size())
            && m_live[size_t(m_ordine[size_t(primo)])].Data == m_live[size_t(m_ordine[0])].Data)
            m_pos = primo;
        while (m_pos < int(m_ordine.size())) {
            precarica(m_pos + kAnticipo);
            calcolaMovimento(false);
            avanzaMovimento();
            m_fatte[size_t(m_ordine[size_t(m_pos)])] = 1;
            ++m_pos;
            // A row already processed can come after the walk's row only when the cap has just
            // rebuilt the ledger from a day the walk had passed.
            while (m_pos < int(m_ordine.size()) && (daSaltare(m_ordine[size_t(m_pos)]) || m_fatte[size_t(m_ordine[size_t(m_pos)])]))
                ++m_pos;
        }
    }

    // The walk meets the rows out of memory order and the result pass counts a reference to each
    // description: a row and its description are asked for from memory some rows ahead, so that
    // neither the reads nor the counter's locked add wait on memory one row at a time.
    // The description is asked for once its row, asked for earlier, has come.
    static constexpr int kAnticipo = 12;
    void precarica(int posizione) const
    {
        const int n = int(m_ordine.size());
        if (posizione + kAnticipo < n) {
            const char *inizio = reinterpret_cast<const char *>(&m_live[size_t(m_ordine[size_t(posizione + kAnticipo)])]);
            for (size_t b = 0; b < sizeof(RigaScalare); b += 64)
                __builtin_prefetch(inizio + b);
            __builtin_prefetch(inizio + sizeof(RigaScalare) - 1);
        }
        if (m_passo == Passo::Risultati && posizione < n) {
            const RigaScalare &r = m_live[size_t(m_ordine[size_t(posizione)])];
            if (r.Causale)
                if (const auto *d = const_cast<QString &>(*r.Causale).data_ptr().d_ptr())
                    __builtin_prefetch(d, 1);
        }
    }

    // Each notice once; answers whether this one was new.
    bool avviso(const QString &testo)
    {
        if (testo.isEmpty() || m_avvisiDati.contains(testo))
            return false;
        m_avvisiDati.insert(testo);
        m_avvisi << testo;
        return true;
    }

    // A notice of a value the reference tables lack: shown, and kept for the reports' notes.
    void avvisoTabelle(const QString &testo)
    {
        if (avviso(testo))
            m_avvisiTabelle << testo;
    }

    // A period of the usury check whose threshold the averages table does not hold: joined to the
    // stretch before when they meet or follow each other.
    // A period revalued on FOI for want of sliding-scale indices: joined to the stretch before.
    void scalaMobileSuFOI(const QDate &dal, const QDate &al)
    {
        if (!m_scalaMobileSuFOI.empty() && dal <= m_scalaMobileSuFOI.back().al.addDays(1))
            m_scalaMobileSuFOI.back().al = std::max(m_scalaMobileSuFOI.back().al, al);
        else
            m_scalaMobileSuFOI.push_back({dal, al});
    }

    void sogliaMancante(const QDate &dal, const QDate &al)
    {
        if (!m_soglieMancanti.empty() && dal <= m_soglieMancanti.back().al.addDays(1))
            m_soglieMancanti.back().al = std::max(m_soglieMancanti.back().al, al);
        else
            m_soglieMancanti.push_back({dal, al});
    }

    void leggiSegni()
    {
        m_segni.resize(m_live.size());
        m_capitalizzazione.resize(m_live.size());
        for (size_t i = 0; i < m_live.size(); ++i)
            m_segni[i] = LeggiSegni(m_live[i], m_c.bCapitalizzazione, m_capitalizzazione[i]);
    }
    const Segni &segni() const { return m_segni[size_t(m_ordine[size_t(m_pos)])]; }
    // DaSaltare(row, bCapitaleNegativo), from the flags.
    bool daSaltare(int riga) const
    {
        return m_segni[size_t(riga)].saltabile && bool(m_chiavi.tassoDebitore[size_t(riga)]) != m_s.bCapitaleNegativo;
    }

    // ---- period computation ----------------------------------------------------------------

    void calcolaMovimento(bool bRipeti)
    {
        if (bRipeti)
            --m_s.intMovimentoCorrente;
        const bool primo = m_s.intMovimentoCorrente == 0;
        ++m_s.intMovimentoCorrente;
        // The row stays where it is until the cap rebuilds the ledger, the last step below that
        // reads it.
        const RigaScalare &riga = corrente();

        if (primo)
            apertura();

        if (m_c.creditore.bTas_Rimborsi && !primo) {
            m_s.intGiorniPeriodo = 180; // one refund half-year
        } else {
            m_s.intGiorniPeriodo = GiorniTra(m_s.datInizioPeriodo, riga.Data);
            if (primo && m_c.bPrimoGiornoProduttivo)
                ++m_s.intGiorniPeriodo;
        }
        rivalutazione(riga, primo);
        if (m_p.MesiDi30GG)
            m_s.intGiorniPeriodo = primo ? GiorniConMesiDi30(m_s.datInizioPeriodo, riga.Data)
                                         : GiorniConMesiDi30(m_s.datInizioPeriodo.addDays(1), riga.Data);
        interessi();
        // The usury check of a period the averages table holds no threshold for is not made: said
        // once for all such periods. Before 02-04-1997 no threshold existed; a period of no days
        // (a movement on the final date) has nothing to check.
        if (m_passo == Passo::Risultati && m_c.bTassoUsura && !(m_s.dblTassoSogliaCorrente > 0)
            && m_s.datInizioPeriodo >= dataPrimaSogliaUsura()
            && (riga.Data > m_s.datInizioPeriodo || m_s.intGiorniPeriodo > 0))
            // Told from the period's first day, as its row shows it: after the first period, the
            // day after the movement that opened it.
            sogliaMancante(primo ? m_s.datInizioPeriodo : m_s.datInizioPeriodo.addDays(1), riga.Data);
        maggiorDanno();
        totaleDopoMovimento(riga);
        imputazione(riga);
        tettoSanzioniCivili();
        if (m_passo == Passo::Risultati)
            scriviRecord();
    }

    void apertura()
    {
        double lordo = m_c.txtPrecetto;
        double capitale = m_c.txtCapitale;
        if (m_c.optValutaLire) {
            // The threshold pass reads the amounts back from a 5-decimal pattern, the result pass
            // rounds them half to even.
            lordo = m_passo == Passo::Soglia ? lireInEuroFormato(lordo) : lireInEuroPari(lordo);
            capitale = m_passo == Passo::Soglia ? lireInEuroFormato(capitale) : lireInEuroPari(capitale);
        }
        m_s.dblTotaleDovuto = lordo;
        m_s.dblCapitaleCorrente = capitale;
        m_s.dblAccessoriCorrenti = lordo - capitale;
        m_s.dblRivalutazioneMaturata = 0;
        m_s.dblInteressiMaturati = 0;
        m_s.datInizioPeriodo = m_inizio;

        double tasso;
        if (m_c.creditore.bTas_Rimborsi) {
            tasso = 0;
        } else if (m_c.creditore.bTas_Euribor) {
            tasso = aQuattroDecimali(double(TassoEuriborAllaData(m_ref, m_inizio, m_c.creditore.euribor)))
                    + m_p.VariazioneTasso.toDouble();
        } else if (m_c.creditore.bTas_Prim && m_inizio > dataFinePrimeRate()) {
            tasso = 0;
            m_conv = num::Currency{};
            m_azzeraConvenzionale = true;
        } else if (m_c.bytTassoFisso == 2) {
            tasso = TassoScaglione(m_ref, m_chiave, m_inizio, valuta(capitale), m_p.TassoDebitore)
                        .toDouble();
        } else {
            tasso = m_conv.toDouble();
        }
        tasso += PuntiMora(m_p.TassoDaUtilizzare);
        m_s.dblTassoCorrente = tasso;
        m_s.bCapitaleNegativo = false;
        if (m_passo == Passo::Risultati)
            m_s.dblTassoSogliaCorrente = SogliaPrimoPeriodo(m_ref, m_inizio, capitale, m_p.CategoriaOperazione);
    }

    // UltimoIndiceDisponibile, remembering the answers of the last two months asked: a period
    // starts on the day the period before ended, and the rows of a month ask for the same index.
    // The sliding scale's fall back on FOI keeps two answers of its own, so that it never pushes
    // out the walk's.
    struct RicercaIndice
    {
        qint64 primoGiorno = 0, dopoUltimo = 0; // the month the answer holds for, in Julian days
        int serie = -1;
        IndiceDisponibile indice;
        qint64 limite = 0; // see UltimoIndiceDisponibile
    };
    struct RicercheIndice
    {
        RicercaIndice r[2];
        int prossima = 0;
    };
    // Asked twice for every period: kept inline in the walk, as a call costs about as much.
    [[gnu::always_inline]] const IndiceDisponibile &indice(const QDate &data, int serie, RicercheIndice &c)
    {
        const qint64 giorno = data.toJulianDay();
        for (RicercaIndice &r : c.r) {
            if (r.serie == serie && r.primoGiorno <= giorno && giorno < r.dopoUltimo) {
                r.indice.bAggiornato = r.indice.dblValore > 0 && giorno < r.limite;
                return r.indice;
            }
        }
        RicercaIndice &r = c.r[c.prossima];
        c.prossima = 1 - c.prossima;
        r.indice = UltimoIndiceDisponibile(m_ref, data, serie, r.limite);
        r.primoGiorno = giorno - data.day() + 1;
        r.dopoUltimo = r.primoGiorno + data.daysInMonth();
        r.serie = serie;
        return r.indice;
    }

    // A period the sliding scale lacks an index for, on the cost-of-living series when it has
    // both: the series the period is revalued on. Kept apart from the walk's own lookups, which
    // run for every period.
    [[gnu::noinline]] int indiciFOI(const RigaScalare &riga)
    {
        IndiceDisponibile iniziale, finale;
        copia(iniziale, indice(m_s.datInizioPeriodo, 0, m_indiciFOI));
        copia(finale, indice(riga.Data, 0, m_indiciFOI));
        if (!(iniziale.dblValore > 0 && finale.dblValore > 0))
            return 1;
        m_s.udtIndiceIniziale = iniziale;
        m_s.udtIndiceFinale = finale;
        m_s.bScalaMobileSuFOI = true;
        if (m_passo == Passo::Risultati)
            scalaMobileSuFOI(m_s.datInizioPeriodo, riga.Data);
        return 0;
    }

    void indiciDelPeriodo(const RigaScalare &riga)
    {
        if (m_s.intIndiciInUso == 1 && riga.Data > m_fineScalaMobile) {
            m_s.intIndiciInUso = 0;
            m_s.bPassaggioCostoVita = true;
        }
        // The lookups keep their last answers, which a walk mostly asks again: cheaper than
        // keeping each row's answers for the result pass (a large array read out of order).
        int serie = m_s.intIndiciInUso;
        copia(m_s.udtIndiceIniziale, indice(m_s.datInizioPeriodo, serie, m_indici));
        copia(m_s.udtIndiceFinale, indice(riga.Data, serie, m_indici));
        // The sliding-scale series ships empty and may be filled only up to 1997: a period it
        // lacks an index for is revalued on the cost-of-living series, and the notice says so.
        m_s.bScalaMobileSuFOI = false;
        if (serie == 1 && (m_s.udtIndiceIniziale.dblValore <= 0 || m_s.udtIndiceFinale.dblValore <= 0))
            serie = indiciFOI(riga);
        m_s.dblCoefficientePeriodo = LeggiCoefficienteDiCorrezione(m_ref, m_s.datInizioPeriodo, riga.Data, serie,
                                                                   m_ricercaCoefficiente);
        if (m_s.udtIndiceIniziale.dblValore > 0) {
            const double perc = m_s.udtIndiceFinale.dblValore / m_s.udtIndiceIniziale.dblValore
                                    * m_s.dblCoefficientePeriodo * 100 - 100;
            m_s.dblPercRivalutazionePeriodo = arrotondaFormato(std::max(perc, 0.0), 4);
        } else {
            // Nothing published at the start of the period: no revaluation rather than a division by 0.
            // Every period that starts before the series' first index has the same cause: one
            // notice, at the first of them.
            m_s.dblPercRivalutazionePeriodo = 0;
            if (!m_serieSenzaIndice.contains(m_s.intIndiciInUso)) {
                m_serieSenzaIndice.insert(m_s.intIndiciInUso);
                avvisoTabelle(QStringLiteral("Attenzione: non è disponibile l'indice ISTAT (%1) al %2; i periodi che iniziano "
                                      "prima del primo indice pubblicato non sono stati rivalutati.")
                           .arg(NomeSerieIndici(serie), TestoData(m_s.datInizioPeriodo)));
            }
        }
    }

    void rivalutazione(const RigaScalare &riga, bool primo)
    {
        m_s.bPassaggioCostoVita = false;
        bool calcolati = false;
        if (m_p.MaggiorDanno) {
            indiciDelPeriodo(riga);
            calcolati = true;
            const QDate da = primo ? m_s.datInizioPeriodo : m_s.datInizioPeriodo.addDays(1);
            if (m_p.Rendistato)
                m_s.dblInteressiRendimento = InteressiRendistato(m_ref, da, riga.Data, m_s.dblCapitaleCorrente,
                                                                 m_c.bPrimoGiornoProduttivo, true, m_p.GiorniInAnno);
            else if (m_p.Rendimento_BOT)
                m_s.dblInteressiRendimento = InteressiRendimentoBOT(m_ref, da, riga.Data, m_s.dblCapitaleCorrente,
                                                                    m_c.bPrimoGiornoProduttivo, true, m_p.GiorniInAnno);
        }
        if (m_p.RivalutazioneSuCapitale) {
            if (!calcolati)
                indiciDelPeriodo(riga);
            if (m_p.MaggiorDanno) {
                m_s.dblRivalutazioneDelPeriodo = m_s.dblCapitaleCorrente / 100 * m_s.dblPercRivalutazionePeriodo;
            } else {
                double base = m_s.dblCapitaleCorrente + m_s.dblRivalutazioneMaturata;
                if (!m_p.RivalutazioneSoloSuCapitale)
                    base += m_s.dblAccessoriCorrenti;
                m_s.dblRivalutazioneDelPeriodo = base / 100 * m_s.dblPercRivalutazionePeriodo;
            }
        } else {
            m_s.dblRivalutazioneDelPeriodo = 0;
        }
    }

    double coefficienteAllaFine(const QDate &da)
    {
        const auto chiave = std::make_pair(m_s.intIndiciInUso, da.toJulianDay());
        auto it = m_coefficienti.find(chiave);
        if (it == m_coefficienti.end()) {
            const CoefficienteRivalutazioneCalcolato c = CoefficienteRivalutazione(m_ref, da, m_fine, m_s.intIndiciInUso);
            // A series without the index at a date: one notice for the series, at the first date.
            if (!c.avviso.isEmpty() && !m_serieSenzaCoefficiente.contains(m_s.intIndiciInUso)) {
                m_serieSenzaCoefficiente.insert(m_s.intIndiciInUso);
                avvisoTabelle(c.avviso);
            }
            it = m_coefficienti.emplace(chiave, c.valore).first;
        }
        return it->second;
    }

    // Interest on the capital revalued to the final date ("Integrale", "Assoluto"): the initial
    // capital and each new sum met so far, each times its coefficient to the final date, for the
    // part still unpaid. Payments are taken from the most recent new sum backwards.
    // The sums of the first n new sums and, by series, of the revalued sums are kept as they grow,
    // added in the order of a fresh sum; the coefficients of the new sums are asked in the order of
    // the walk, so that their notices come as they always did.
    std::vector<double> &coefficientiNuovi()
    {
        std::vector<double> &c = m_coeffNuovi[size_t(m_s.intIndiciInUso)];
        if (c.empty())
            c.assign(m_nuovi.importi.size(), std::numeric_limits<double>::quiet_NaN());
        return c;
    }

    double baseIntegrale()
    {
        const double C = m_s.dblCapitaleCorrente;
        const double C0 = m_capitaleFormato;
        const int n = std::min<int>(m_s.intNuoviCapitaliIncontrati, int(m_nuovi.importi.size()));
        if (m_sommeNuovi.empty())
            m_sommeNuovi.push_back(0.0);
        while (int(m_sommeNuovi.size()) <= n)
            m_sommeNuovi.push_back(m_sommeNuovi.back() + m_nuovi.importi[m_sommeNuovi.size() - 1]);
        const double S = m_sommeNuovi[size_t(n)];
        const double cInizio = coefficienteAllaFine(m_inizio);
        if (C >= C0 + S) {
            std::vector<double> &rivalutate = m_sommeRivalutate[size_t(m_s.intIndiciInUso)];
            if (rivalutate.empty())
                rivalutate.push_back(cInizio * C0);
            std::vector<double> &coeff = coefficientiNuovi();
            while (int(rivalutate.size()) <= n) {
                const size_t i = rivalutate.size() - 1;
                if (std::isnan(coeff[i]))
                    coeff[i] = coefficienteAllaFine(m_nuovi.date[i]);
                rivalutate.push_back(rivalutate.back() + coeff[i] * m_nuovi.importi[i]);
            }
            return rivalutate[size_t(n)];
        }
        if (n == 0)
            return cInizio * C;
        // The walk of every period over the sums met, newest first: a tight loop.
        double *const coefficienti = coefficientiNuovi().data();
        const double *const importi = m_nuovi.importi.data();
        double libero = C;
        double base = 0;
        for (int i = n - 1; i >= 0; --i) {
            const double importo = importi[i];
            double coeff = coefficienti[i];
            if (std::isnan(coeff)) [[unlikely]]
                coeff = coefficienti[i] = coefficienteAllaFine(m_nuovi.date[size_t(i)]);
            if (importo < libero) {
                base += coeff * importo;
                libero -= importo;
            } else {
                base += coeff * std::min(importo, libero);
                return base; // the earlier sums and the initial capital count 0
            }
        }
        return base + cInizio * libero;
    }

    void interessi()
    {
        const double giorniAnno = m_p.GiorniInAnno;
        const double F = m_c.creditore.bTas_Rimborsi ? m_s.dblTassoCorrente / 100
                                                     : m_s.dblTassoCorrente / 100 / giorniAnno * m_s.intGiorniPeriodo;
        const double accessori = m_p.RivalutazioneSoloSuCapitale ? 0.0 : m_s.dblAccessoriCorrenti;
        if (!m_p.CalcoloSuCapitaleRivalutato)
            m_s.dblBaseInteressi = m_s.dblCapitaleCorrente + accessori;
        else if (m_p.RivalutazioneViaVia || m_p.Metodo != 0)
            m_s.dblBaseInteressi = m_s.dblCapitaleCorrente + m_s.dblRivalutazioneMaturata + m_s.dblRivalutazioneDelPeriodo
                                   + accessori;
        else
            m_s.dblBaseInteressi = baseIntegrale();

        m_s.dblInteressiDelPeriodo = F * m_s.dblBaseInteressi;
        m_s.dblInteressiPrimaSostituzione = m_s.dblInteressiDelPeriodo;
        m_s.dblTassoPrimaSostituzione = m_s.dblTassoCorrente;
        m_s.strMessaggioUsura.clear();

        const bool verifica = m_passo == Passo::Risultati && m_c.bTassoUsura;
        if (verifica) {
            m_s.dblInteressiSoglia = (m_s.dblTassoSogliaCorrente / 100 / giorniAnno * m_s.intGiorniPeriodo)
                                     * m_s.dblBaseInteressi;
        } else {
            m_s.dblInteressiSoglia = 0;
            m_s.dblTassoSogliaCorrente = 0;
        }
        if (verifica && m_s.dblTassoSogliaCorrente > 0) {
            const bool sostituisci = m_p.SuperamentoSoglia != 0;
            if (std::fabs(m_s.dblInteressiSoglia) >= std::fabs(m_s.dblInteressiDelPeriodo)) {
                m_s.strMessaggioUsura = sostituisci ? QStringLiteral("Si applica il tasso convenzionale")
                                                    : QStringLiteral("Il tasso convenzionale rientra nel tasso-soglia");
            } else if (sostituisci) {
                m_s.strMessaggioUsura = QStringLiteral("Tasso convenzionale sostituito con tasso-soglia");
                m_s.dblInteressiDelPeriodo = m_s.dblInteressiSoglia;
            } else {
                m_s.strMessaggioUsura = QStringLiteral("ALLARME: il tasso convenzionale supera il tasso-soglia");
            }
        }
        m_s.strNotaPeriodo.clear();
    }

    // Art. 1224 c. 2 c.c.: the greater damage is what the chosen measure exceeds the interest by.
    void maggiorDanno()
    {
        if (!m_p.MaggiorDanno)
            return;
        QString nome;
        if (m_p.Rendistato) {
            m_s.dblMisuraDanno = m_s.dblInteressiRendimento;
            nome = QStringLiteral("Il tasso di rendimento netto dei Titoli di Stato (Rendistato pluriennali)");
        } else if (m_p.Rendimento_BOT) {
            m_s.dblMisuraDanno = m_s.dblInteressiRendimento;
            nome = QStringLiteral("Il tasso di rendimento netto dei BOT (durata annuale)");
        } else {
            m_s.dblMisuraDanno = m_s.dblRivalutazioneDelPeriodo;
            nome = QStringLiteral("La rivalutazione monetaria");
        }
        const double M = m_s.dblMisuraDanno;
        const double I = m_s.dblInteressiDelPeriodo;
        const QString S = m_d.strSimboloEuro;
        auto importo = [](double v) { return num::formatNumber(v, QStringLiteral("#,##0.00")); };
        if (M > I) {
            m_s.strNotaPeriodo = nome + QStringLiteral(" nel periodo è pari a ") + S + QStringLiteral(". ") + importo(M)
                                 + QStringLiteral(", ") + QStringLiteral("importo che è superiore agli interessi (") + S
                                 + QStringLiteral(". ") + importo(I) + QStringLiteral(") ")
                                 + QStringLiteral("ed il \"maggior danno\" è pari al differenziale di ") + S
                                 + QStringLiteral(". ") + importo(M - I);
            m_s.dblRivalutazioneDelPeriodo = M - I;
        } else if (M < I) {
            m_s.strNotaPeriodo = nome + QStringLiteral(" nel periodo è pari a ") + S + QStringLiteral(". ") + importo(M)
                                 + QStringLiteral(", ")
                                 + QStringLiteral("importo che è inferiore agli interessi legali maturati (") + S
                                 + QStringLiteral(". ") + importo(I) + QStringLiteral(") ")
                                 + QStringLiteral("e non vi è il \"maggior danno\"");
            m_s.dblRivalutazioneDelPeriodo = 0;
        } else {
            m_s.strNotaPeriodo = nome + QStringLiteral(" nel periodo è uguale agli interessi legali maturati e non vi è "
                                                       "\"maggior danno\"");
            m_s.dblRivalutazioneDelPeriodo = 0;
        }
    }

    void totaleDopoMovimento(const RigaScalare &riga)
    {
        m_s.dblTotaleDopoMovimento = m_s.dblInteressiDelPeriodo + m_s.dblTotaleDovuto + m_s.dblRivalutazioneDelPeriodo
                                     + riga.AnticipoE.value_or(0.0);
        // A total within a cent of the capital an implied-rate search left is the loan closed,
        // with the interest that produced it. Not in the usury edition, whose figures are the
        // implied rate's: the capital left is the residue they show, and no interest is taken
        // off to make the total come out at 0.
        const double R = arrotondaPari(m_s.dblTotaleDopoMovimento, 2);
        if (!m_d.bEdizioneUsura && R - 0.01 < m_K && m_K < R + 0.01) {
            m_s.dblInteressiDelPeriodo -= m_s.dblTotaleDopoMovimento;
            m_s.dblTotaleDopoMovimento = 0;
        }
    }

    // Art. 1194 c.c.: a payment goes to interest first, then costs, revaluation and capital, unless
    // it is imputed to capital; whatever comes in first offsets negative balances.
    void imputazione(const RigaScalare &riga)
    {
        const double C = m_s.dblCapitaleCorrente;
        const double Acc = m_s.dblAccessoriCorrenti;
        const double Ia = m_s.dblInteressiMaturati;
        const double Ra = m_s.dblRivalutazioneMaturata;
        const double Ip = m_s.dblInteressiDelPeriodo;
        const double Rp = m_s.dblRivalutazioneDelPeriodo;
        const double A = riga.AnticipoE.value_or(0.0);
        const double Tot = C + Acc + Ra + Ia + Rp + Ip + A;
        double cap, acc, inter, riv;

        if (A >= 0) {
            cap = (A > 0 && !riga.Accessorio) ? C + A : C;
            acc = (A > 0 && riga.Accessorio) ? Acc + A : Acc;
            m_s.dblTotaleDopoMovimento = Tot;
            double r = A;
            if (Ip + Ia >= 0) {
                inter = Ip + Ia;
            } else {
                const double x = Ip + Ia + r;
                if (x > 0) { inter = 0; r = x; }
                else if (x < 0) { inter = x; r = 0; }
                else { inter = 0; r = 0; }
            }
            if (r != 0) {
                if (Acc >= 0) {
                    if (riga.Accessorio) { r = 0; acc = Acc + A; }
                    else acc = Acc;
                } else {
                    const double x = Acc + r;
                    if (x > 0) { acc = 0; r = x; }
                    else if (x < 0) { acc = x; r = 0; }
                    else { acc = 0; r = 0; }
                }
            } else {
                acc = Acc;
            }
            const double L = Ra + Rp;
            if (r != 0 && L < 0) {
                const double x = L + r;
                if (x > 0) { riv = 0; r = x; }
                else if (x < 0) { riv = x; r = 0; }
                else { riv = 0; r = 0; }
            } else {
                riv = L;
            }
            cap = r != 0 ? C + r : C;
            if (m_c.bCapitalizzazione && segni().contieneCapitalizzazione) {
                cap = Ip + C + Ia;
                inter = 0;
            }
        } else if (riga.ImputazioneACapitale) {
            cap = C + A;
            acc = Acc;
            inter = Ip + Ia;
            riv = Ra + Rp;
        } else {
            m_s.dblTotaleDopoMovimento = Tot;
            double r = A;
            auto togli = [&r](double saldo, double &dopo) {
                const double x = saldo - std::fabs(r);
                if (x > 0) { dopo = x; r = 0; }
                else if (x < 0) { dopo = 0; r = x; }
                else { dopo = 0; r = 0; }
            };
            if (Ip + Ia >= 0) togli(Ip + Ia, inter);
            else inter = Ip + Ia;
            if (r != 0 && Acc >= 0) togli(Acc, acc);
            else acc = Acc;
            const double L = Ra + Rp;
            if (r != 0 && L >= 0) togli(L, riv);
            else riv = L;
            if (r != 0)
                cap = C >= 0 ? C - std::fabs(r) : C + r;
            else
                cap = C;
        }
        m_s.dblCapitaleDopoMovimento = cap;
        m_s.dblAccessoriDopoMovimento = acc;
        m_s.dblInteressiDopoMovimento = inter;
        m_s.dblRivalutazioneDopoMovimento = riv;
    }

    void tettoSanzioniCivili()
    {
        if (!m_c.creditore.bTas_INPS || !m_s.bVerificaTetto)
            return;
        const double base = m_capitalePari + m_nuovi.somma;
        // 200 % of no capital caps nothing: a case without capital never fires.
        if (!(base > 0))
            return;
        // The result pass restarts the balances on the crossing row the threshold pass marked even
        // when the whole days of the crossing leave its interest a fraction below the cap: at most
        // half a day's interest, what the rounding of the days back can leave. Interest further
        // below (the usury threshold replaced the rate in this pass) has not reached the cap.
        bool marcata = m_passo == Passo::Risultati && segni().tettoSanzioni;
        if (marcata && m_s.intGiorniPeriodo > 0 && m_s.dblInteressiDelPeriodo > 0) {
            const double mezzaGiornata = m_s.dblInteressiDelPeriodo / m_s.intGiorniPeriodo / 2;
            marcata = 2 * base - m_s.dblInteressiDopoMovimento <= mezzaGiornata * (1 + 1e-9);
        }
        if (m_s.dblInteressiDopoMovimento < 2 * base && !marcata)
            return;
        const double eccedenza = m_s.dblInteressiDopoMovimento - 2 * base;
        const int giorni = GiorniIndietroTetto(eccedenza, m_s.dblInteressiDelPeriodo, m_s.intGiorniPeriodo);
        QDate superamento = corrente().Data.addDays(-giorni);
        if (superamento < m_s.datInizioPeriodo)
            superamento = m_s.datInizioPeriodo;

        applicaRinviate();
        RicostruzioneTetto nuovo = RicostruisciDaSuperamento(m_live, m_ordine[size_t(m_pos)], superamento, m_fine,
                                                             m_ref.tassi(TabellaTassi::Tas_Lega), m_passo, m_conv,
                                                             m_fatte);
        m_live = std::move(nuovo.scal);
        m_fatte = std::move(nuovo.fatte);
        m_chiavi = LeggiChiaviScal(m_live);
        m_ordine = OrdinaScal(m_live, m_chiavi, OrdineScal::Conteggio);
        m_cambiate.clear(); // the new order is sorted on the rows as they now are
        leggiSegni();
        m_indiceTassi = IndiceTassiScal(m_chiavi, m_ordine, m_capitalizzazione);
        m_pos = int(std::find(m_ordine.begin(), m_ordine.end(), nuovo.rigaMarcata) - m_ordine.begin());
        if (nuovo.rigaMarcata < 0 || m_pos >= int(m_ordine.size()))
            throw ErroreMotore(QStringLiteral("Sanzioni civili: la riga del superamento del 200% (%1) non è stata ritrovata.")
                                   .arg(TestoData(superamento)));
        m_s.bVerificaTetto = false;

        const double capitale = m_s.dblCapitaleCorrente;
        calcolaMovimento(true);
        m_s.dblTotaleDopoMovimento = 3 * capitale;
        m_s.dblCapitaleDopoMovimento = 3 * capitale;
        m_s.dblAccessoriDopoMovimento = 0;
        m_s.dblInteressiDopoMovimento = 0;
    }

    void scriviRecord()
    {
        const RigaScalare &r = corrente();
        // The texts that count a reference are taken before the record's stores: a locked add
        // waits for every store before it to reach memory.
        QString causale = CausaleRisultato(r.Causale);
        QString nota(m_s.strNotaPeriodo);
        QString messaggioUsura(m_s.strMessaggioUsura);
        const Segni &s = segni();
        QString valuta = s.euro ? kValutaEuro : s.lire ? kValutaLire : r.ValutaOriginaria.value_or(QString());
        RisultatoMovimento &m = m_arr.daScrivere(m_s.intMovimentoCorrente);
        m.intNumero = m_s.intMovimentoCorrente;
        m.datAl = r.Data;
        m.intGiorni = m_s.intGiorniPeriodo;
        m.datDal = m_s.datInizioPeriodo;
        m.dblSommaDovuta = m_s.dblTotaleDovuto;
        m.dblCapitale = m_s.dblCapitaleCorrente;
        m.dblAccessori = m_s.dblAccessoriCorrenti;
        m.dblInteressi = m_s.dblInteressiMaturati;
        m.dblPercRivalutazione = m_s.dblPercRivalutazionePeriodo;
        m.dblRivalutazionePeriodo = arrotondaFormato(m_s.dblRivalutazioneDelPeriodo, 5);
        // The month names ("GEN" ... "DIC") and the year texts are static texts shared by every record.
        auto anno = [](const IndiceDisponibile &i, AnnoRecente &c) -> const QString & {
            if (c.anno != i.intAnnoIndice) {
                c.anno = i.intAnnoIndice;
                c.testo = i.intAnnoIndice ? TestoAnno(i.intAnnoIndice) : QString();
            }
            return c.testo;
        };
        copia(m.strMeseIndiceIniziale, m_s.udtIndiceIniziale.strMese);
        copia(m.strAnnoIndiceIniziale, anno(m_s.udtIndiceIniziale, m_annoIniziale));
        m.dblIndiceIniziale = m_s.udtIndiceIniziale.dblValore;
        copia(m.strMeseIndiceFinale, m_s.udtIndiceFinale.strMese);
        copia(m.strAnnoIndiceFinale, anno(m_s.udtIndiceFinale, m_annoFinale));
        m.dblIndiceFinale = m_s.udtIndiceFinale.dblValore;
        m.bIndiceAggiornato = m_s.udtIndiceFinale.bAggiornato;
        m.dblCoefficiente = m_s.dblCoefficientePeriodo;
        m.dblTasso = arrotondaFormato(m_s.dblTassoPrimaSostituzione, 4);
        m.dblCapitaleFruttifero = m_s.dblBaseInteressi;
        m.dblInteressiPeriodo = m_s.dblInteressiDelPeriodo == 0 ? 0.0 : m_s.dblInteressiPrimaSostituzione;
        m.strNota = std::move(nota);
        m.dblImporto = s.lire ? r.Anticipo.value_or(0.0) : r.AnticipoE.value_or(0.0);
        m.bImputazioneACapitale = r.ImputazioneACapitale;
        m.strCausale = std::move(causale);
        m.dblResiduo = m_s.dblTotaleDopoMovimento;
        m.dblCapitaleResiduo = m_s.dblCapitaleDopoMovimento;
        m.dblAccessoriResidui = m_s.dblAccessoriDopoMovimento;
        m.dblInteressiResidui = m_s.dblInteressiDopoMovimento;
        m.bIndiciCostoVita = m_s.bPassaggioCostoVita;
        m.bScalaMobileSuFOI = m_s.bScalaMobileSuFOI;
        m.strValutaOriginaria = std::move(valuta);
        m.strMessaggioUsura = std::move(messaggioUsura);
        m.dblTassoSoglia = m_s.dblTassoSogliaCorrente;
        m.dblInteressiSoglia = m_s.dblInteressiSoglia;
        m.dblRivalutazione = m_s.dblRivalutazioneMaturata;
        m.dblRivalutazioneResidua = m_s.dblRivalutazioneDopoMovimento;
        m.bAccessorio = r.Accessorio;
    }

    // ---- row advance ----------------------------------------------------------------------------

    void avanzaMovimento()
    {
        // The threshold pass relabels this very row below; nothing reads its description after.
        const RigaScalare &riga = corrente();
        const Segni &segniRiga = segni();
        const bool risultati = m_passo == Passo::Risultati;
        m_s.dblTotaleDovuto = m_s.dblTotaleDopoMovimento;
        m_s.dblCapitaleCorrente = m_s.dblCapitaleDopoMovimento;
        m_s.dblAccessoriCorrenti = m_s.dblAccessoriDopoMovimento;
        m_s.dblRivalutazioneMaturata = m_s.dblRivalutazioneDopoMovimento;
        m_s.dblInteressiMaturati = m_s.dblInteressiDopoMovimento;

        m_s.datInizioPeriodo = riga.Data;
        m_s.dblTassoCorrente = double(riga.Tasso.value_or(0.0f));
        if (risultati)
            m_s.dblTassoSogliaCorrente = SogliaLetta(riga.TassoSoglia.value_or(0.0));

        m_s.dblTotRiv += m_s.dblRivalutazioneDelPeriodo;
        m_s.dblTotInt += m_s.dblInteressiDelPeriodo;

        const double anticipo = riga.Anticipo.value_or(0.0);
        const double anticipoE = riga.AnticipoE.value_or(0.0);
        if (segniRiga.lire && anticipo < 0) {
            m_s.dblTotaleVersamenti += anticipo;
            ++m_s.intPagamentiLire;
        }
        if (segniRiga.euro && anticipoE < 0) {
            m_s.dblTotaleVersamentiEuro += anticipoE;
            ++m_s.intPagamentiEuro;
        }
        if (anticipoE > 0) {
            m_s.dblNuoviCapitaliIncontrati += anticipoE;
            ++m_s.intNuoviCapitaliIncontrati;
        }

        m_s.bCapitaleZero = m_s.dblCapitaleCorrente == 0;
        if (risultati && m_d.bEdizioneUsura && m_s.bCapitaleZero && !m_s.bChiusuraRettificata)
            chiusuraUsura(riga);
        m_s.bCapitaleNegativo = m_s.dblCapitaleCorrente < 0;

        prossimoTasso(riga);

        if (risultati && m_p.RivalutazioneSuCapitale && m_s.bPassaggioCostoVita)
            avviso(QStringLiteral("Attenzione: dal 01-01-1998 si utilizzano gli indici del c.d. \"Costo Vita\""));

        if (!risultati) {
            const double X = CalcolaTassoSoglia(m_ref, m_s.datInizioPeriodo, m_s.dblCapitaleCorrente, m_p.CategoriaOperazione,
                                                m_ricercaSoglia);
            m_s.dblTassoSogliaCorrente = X;
            RigaScalare &viva = corrente();
            viva.TassoSoglia = X;
            if (segniRiga.cambioTassoUsura) {
                viva.Causale = kCausaleCambioTassoUsura + QStringLiteral(" al ") + num::toGeneralText(X) + QStringLiteral("%")
                               + QStringLiteral(" dal ") + TestoData(viva.Data.addDays(1));
                m_segni[size_t(m_ordine[size_t(m_pos)])].cambioTassoUsura = false;
                m_cambiate.push_back(size_t(m_pos));
            }
        } else if (segniRiga.cancelletto) {
            // A legal-rate row the cap inserted: its threshold, and the tag removed, on the ledger;
            // the walk keeps reading the rows as they were until the pass restarts or ends.
            m_s.dblTassoSogliaCorrente = CalcolaTassoSoglia(m_ref, m_s.datInizioPeriodo, m_s.dblCapitaleCorrente,
                                                            m_p.CategoriaOperazione);
            const QString tag = riga.Causale->left(3);
            const QString senzaTag = riga.Causale->mid(3);
            const double soglia = aQuattroDecimali(m_s.dblTassoSogliaCorrente);
            for (int i = 0; i < int(m_live.size()); ++i) {
                const RigaScalare &r = m_live[size_t(i)];
                if (r.Causale && r.Causale->left(3) == tag)
                    m_rinviate.push_back({i, soglia, senzaTag});
            }
        }

        if (risultati) {
            RisultatoMovimento &rec = m_arr.record(m_s.intMovimentoCorrente);
            rec.bCapitaleAzzerato = m_s.bCapitaleZero;
            rec.bCapitaleNegativo = m_s.bCapitaleNegativo;
        }
    }

    // Usury edition: when the capital closes before the final date, the closing period shows what
    // the closing payment paid beyond the debt. On the final date the records stand as computed:
    // the capital the implied-rate search left is the residue they show, taken off no figure.
    void chiusuraUsura(const RigaScalare &riga)
    {
        if (riga.Data < m_fine) {
            RisultatoMovimento &rec = m_arr.record(m_s.intMovimentoCorrente);
            rec.dblInteressiPeriodo = arrotondaPari(std::fabs(rec.dblSommaDovuta + riga.AnticipoE.value_or(0.0)), 2);
            m_s.bChiusuraRettificata = true;
        }
    }

    void prossimoTasso(const RigaScalare &riga)
    {
        // Only some rate forms read the capital as Currency.
        const auto capitale = [this] { return valuta(m_s.dblCapitaleCorrente); };
        // The period counts the days after its opening row: its bracket is the one of the first.
        const auto primoGiorno = [this] { return m_s.datInizioPeriodo.addDays(1); };
        if (!m_s.bCapitaleNegativo || !m_c.bTassoDebitore) {
            if (m_c.bytTassoFisso == 2)
                m_s.dblTassoCorrente = TassoScaglione(m_ref, m_chiave, primoGiorno(), capitale(), m_p.TassoDebitore).toDouble();
            else if (m_c.bCapitalizzazione && m_s.dblTassoCorrente == 0)
                m_s.dblTassoCorrente = m_indiceTassi.UltimoTassoScal(m_s.datInizioPeriodo, capitale()).toDouble();
            return;
        }
        double tasso = 0;
        switch (m_c.bytTassoFisso_Deb) {
        case 0: tasso = m_indiceTassi.UltimoTassoDebitoreScal(m_s.datInizioPeriodo).toDouble(); break;
        case 1: tasso = m_p.TassoConvenzionale_Deb.toDouble(); break;
        case 2: tasso = TassoScaglione(m_ref, m_chiave, primoGiorno(), capitale(), m_p.TassoDebitore).toDouble(); break;
        default: break;
        }
        if (tasso == 0)
            tasso = m_c.bCapitalizzazione ? m_indiceTassi.UltimoTassoScal(m_s.datInizioPeriodo, capitale()).toDouble()
                                          : double(riga.Tasso_Deb.value_or(0.0f));
        m_s.dblTassoCorrente = tasso;
    }

    const DatiConteggio &m_d;
    const DatiRiferimento &m_ref;
    const SchedaPratica &m_p;
    const ParametriCaso &m_c;
    IndiceTassiScal m_indiceTassi; // rates in force, rebuilt whenever the ledger's rows change
    Scal m_live; // the ledger the walk reads, the threshold pass writes and the cap rebuilds
    ChiaviScal m_chiavi; // by row of m_live; the walk's writes change none of its columns
    std::vector<Segni> m_segni;       // by row of m_live
    std::vector<char> m_capitalizzazione; // by row of m_live: ECapitalizzazione(Causale)
    struct Rinviata
    {
        int riga;
        double soglia;
        QString causale;
    };
    std::vector<Rinviata> m_rinviate; // the result pass's writes, applied when it restarts or ends
    std::vector<char> m_fatte;        // by row of m_live: processed in this pass
    std::vector<int> m_ordine;
    std::vector<size_t> m_cambiate; // places in m_ordine whose row's description the threshold pass changed
    int m_pos = 0;
    Passo m_passo = Passo::Soglia;
    StatoConteggio m_s;
    num::Currency m_conv;
    double m_K = 0;
    bool m_azzeraConvenzionale = false;
    QString m_causaleUltima; // the description of a user's row that took the final row's label
    QDate m_inizio, m_fine;
    QString m_chiave;
    double m_capitalePari = 0;    // initial capital in Euro, halves to even
    double m_capitaleFormato = 0; // the same read back from a 5-decimal pattern
    NuoviCapitali m_nuovi;
    std::map<std::pair<int, qint64>, double> m_coefficienti;
    // baseIntegrale's: by series, the coefficient of each new sum (NaN until asked) and the sums
    // of the initial capital and the first k new sums revalued; the sums of the first k new sums.
    std::array<std::vector<double>, kNumeroTabelleIndici> m_coeffNuovi, m_sommeRivalutate;
    std::vector<double> m_sommeNuovi;
    ArrRisultati m_arr;
    QStringList m_avvisi;
    QStringList m_avvisiTabelle; // the notices of values the tables lack, also in m_avvisi
    std::vector<PeriodoScoperto> m_soglieMancanti;
    std::vector<PeriodoScoperto> m_scalaMobileSuFOI;
    QSet<QString> m_avvisiDati;
    QSet<int> m_serieSenzaIndice, m_serieSenzaCoefficiente; // series whose missing index was noticed
    RicercheIndice m_indici, m_indiciFOI;
    struct AnnoRecente
    {
        int anno = 0;
        QString testo; // of anno; empty for 0
    };
    AnnoRecente m_annoIniziale, m_annoFinale; // the year texts of the record before
    RicercaSoglia m_ricercaSoglia;
    RicercaCoefficiente m_ricercaCoefficiente;
    const QDate m_fineScalaMobile = dataFineScalaMobile();
};

void VerificaPratica(const DatiConteggio &d)
{
    if (!d.ref)
        throw ErroreMotore(QStringLiteral("I dati di riferimento non sono stati caricati."));
    if (d.pratica.GiorniInAnno != 360 && d.pratica.GiorniInAnno != 365)
        throw ErroreMotore(QStringLiteral("I giorni dell'anno della pratica (%1) devono essere 360 o 365.")
                               .arg(d.pratica.GiorniInAnno));
    if ((d.pratica.RivalutazioneSuCapitale || d.pratica.MaggiorDanno)
        && (d.pratica.IndiciDaUtilizzare < 0 || d.pratica.IndiciDaUtilizzare >= kNumeroTabelleIndici))
        throw ErroreMotore(QStringLiteral("La serie di indici ISTAT della pratica (%1) non è valida.")
                               .arg(d.pratica.IndiciDaUtilizzare));
    if (const auto messaggio = VerificaScaglioni(*d.ref, ChiavePratica(d.pratica), d.parametri.bytTassoFisso,
                                                 d.parametri.bTassoDebitore ? d.parametri.bytTassoFisso_Deb : 0,
                                                 d.pratica.TassoDebitore))
        throw ErroreMotore(*messaggio);
}

} // namespace

// ---- preparation ------------------------------------------------------------------------------

namespace {

// CompletaTassiScal over the rows' keys alone: the rows take the rates from them.
void completaTassi(ChiaviScal &chiavi, num::Currency conv, num::Currency convDeb)
{
    // Each side in its own order, Data then that side's rate descending (an empty rate last), so
    // that an empty rate of a day follows the rates of that day, the day's rate change among them.
    // Rows equal on both keys may come in any order: an empty rate among them takes the rate
    // before the run (or the conventional rate), whichever of them comes first.
    bool vuoti[2] = {false, false};
    for (size_t i = 0; i < chiavi.size(); ++i) {
        vuoti[0] = vuoti[0] || !chiavi.tasso[i];
        vuoti[1] = vuoti[1] || !chiavi.tassoDeb[i];
    }
    if (!vuoti[0] && !vuoti[1])
        return; // nothing to complete
    const std::vector<int> ordine = OrdinaChiaviScal(chiavi, OrdineScal::CaricamentoTassi);
    const size_t n = ordine.size();
    // What the completion reads, in the creditor order, in arrays of its own.
    std::vector<qint64> giorni(n);
    std::array<std::vector<std::optional<float>>, 2> caricati{std::vector<std::optional<float>>(n),
                                                              std::vector<std::optional<float>>(n)};
    for (size_t k = 0; k < n; ++k) {
        const size_t i = size_t(ordine[k]);
        giorni[k] = chiavi.giorni[i];
        caricati[0][k] = chiavi.tasso[i];
        caricati[1][k] = chiavi.tassoDeb[i];
    }
    for (int lato = 0; lato < 2; ++lato) {
        if (!vuoti[lato])
            continue; // nothing to complete on this side
        // The places of the creditor order in this side's order (the creditor side in its own).
        std::vector<int> posti;
        const std::vector<std::optional<float>> &tassi = caricati[size_t(lato)];
        if (lato == 1) {
            posti.resize(n);
            std::iota(posti.begin(), posti.end(), 0);
            // The creditor order regrouped by the debtor rate inside each day.
            for (size_t giorno = 0; giorno < n;) {
                size_t fine = giorno + 1;
                while (fine < n && giorni[fine] == giorni[giorno])
                    ++fine;
                // A few rows a day: an insertion sort, stable.
                for (size_t i = giorno + 1; i < fine; ++i) {
                    const int v = posti[i];
                    const std::optional<float> &x = tassi[size_t(v)];
                    size_t j = i;
                    for (; j > giorno; --j) {
                        const std::optional<float> &y = tassi[size_t(posti[j - 1])];
                        if (!(x && (!y || *x > *y)))
                            break;
                        posti[j] = posti[j - 1];
                    }
                    posti[j] = v;
                }
                giorno = fine;
            }
        }
        // An empty rate takes the rate the row before held as loaded, or in a run of empty rates
        // the rate in force.
        const float convLato = static_cast<float>((lato ? convDeb : conv).toDouble());
        const auto posto = [&](size_t k) { return posti.empty() ? k : size_t(posti[k]); };
        std::optional<float> precedente; // the rate the previous row of the order ended with
        for (size_t k = 0; k < n; ++k) {
            std::optional<float> tasso = tassi[posto(k)];
            if (!tasso) {
                if (n == 1)
                    tasso = tassi[posto(0)].value_or(0.0f);
                else if (k == 0)
                    tasso = convLato;
                else if (tassi[posto(k - 1)])
                    tasso = *tassi[posto(k - 1)];
                else
                    tasso = precedente.value_or(0.0f); // a run of empty rates keeps the rate in force
                (lato ? chiavi.tassoDeb : chiavi.tasso)[size_t(ordine[posto(k)])] = tasso;
            }
            precedente = tasso;
        }
    }
}

} // namespace

void CompletaTassiScal(Scal &scal, num::Currency conv, num::Currency convDeb)
{
    ChiaviScal chiavi = LeggiChiaviScal(scal);
    completaTassi(chiavi, conv, convDeb);
    for (size_t i = 0; i < scal.size(); ++i) {
        scal[i].Tasso = chiavi.tasso[i];
        scal[i].Tasso_Deb = chiavi.tassoDeb[i];
    }
}

NuoviCapitali CaricaNuoviCapitali(const Scal &scal)
{
    return nuoviCapitaliIn(scal, OrdinaScal(scal, OrdineScal::NuoviCapitali));
}

namespace {

ScalPreparato Prepara(const DatiConteggio &dati, const Scal &movimenti, num::Currency conv)
{
    const ParametriCaso &c = dati.parametri;
    const DateCaso date = LeggiDateCaso(c);

    // Zero rates that hold no rate are carried from the row before (ZeroETasso: a generated row's
    // own rate of 0 is a rate, a table's 0 % among them). The refund half-years that bear no
    // interest and the last day of the prime rate keep their 0 on either side: that is what they say.
    const auto zeroCreditore = [](const RigaScalare &r) {
        return uguale(r.Causale, kPrimoSemestre) || uguale(r.Causale, kPorzioneSemestre) || uguale(r.Causale, kFinePrime);
    };
    const auto zeroDebitore = [](const RigaScalare &r) {
        return uguale(r.Causale, kPrimoSemestreDeb) || uguale(r.Causale, kPorzioneSemestreDeb)
               || (r.TassoDebitore && uguale(r.Causale, kFinePrime));
    };
    // PulisciScal: rows outside the case period, rows without a date and any old final row; and a
    // rate row dated on the final date, whose rate applies only after the case's end (it would
    // open a period of 0 days at the next rate). Its rate still passes to the rows of that day.
    // A tax-refund case counts a half-year for every row, so there every row stays as it was.
    const bool senzaTassiAllaFine = !c.creditore.bTas_Rimborsi;
    const auto daTogliere = [&](const RigaScalare &r) {
        return !r.Data.isValid() || r.Data < date.inizio || r.Data > date.fine || uguale(r.Causale, kCausaleFinale)
               || (senzaTassiAllaFine && r.Data == date.fine && ERigaDiTasso(r));
    };

    RigaScalare finale;
    finale.Data = date.fine;
    finale.Causale = kCausaleFinale;
    finale.TassoAuto = true;
    if (c.creditore.bTas_Rimborsi) {
        finale.Tasso = 0.0f;
        finale.Tasso_Deb = 0.0f;
    }

    // Generated rows first, then the user rows, as the movements are written after them. The
    // carry, the cleaning, the completion and the prime-rate reset work on the rows' keys in
    // arrays of their own, read in a first reading of the rows; a second reading copies the rows
    // the period keeps with their rates as those steps left them. So no row is written out of
    // order, and none outside the period is copied.
    const Scal *origini[2] = {&dati.righeGenerate, &movimenti};
    const size_t totale = dati.righeGenerate.size() + movimenti.size();
    ChiaviScal tutte;
    tutte.ridimensiona(totale);
    std::vector<char> riporti;     // by row read: 1 the creditor rate to carry, 2 the debtor rate
    std::vector<char> tenute;      // by row read: inside the period
    riporti.reserve(totale);
    tenute.reserve(totale);
    bool riporto = false;
    size_t numeroTenute = 0;
    size_t letta = 0;
    for (const Scal *origine : origini) {
        for (const RigaScalare &r : *origine) {
            tutte.scrivi(letta++, r);
            const char daRiportare
                = char((r.Tasso && *r.Tasso == 0 && !zeroCreditore(r) && !ZeroETasso(r, false) ? 1 : 0)
                       | (r.Tasso_Deb && *r.Tasso_Deb == 0 && !zeroDebitore(r) && !ZeroETasso(r, true) ? 2 : 0));
            riporti.push_back(daRiportare);
            riporto = riporto || daRiportare;
            const bool tenuta = !daTogliere(r);
            tenute.push_back(tenuta);
            numeroTenute += tenuta;
        }
    }
    if (riporto) {
        // In the carry's order, each rate to carry takes the rate of the nearest row before it
        // that has one on its side (as carried so far), or the side's conventional rate.
        const std::vector<int> ordine = OrdinaChiaviScal(tutte, OrdineScal::Riporto);
        const auto precedente = [&](size_t k, const std::vector<std::optional<float>> &tassi, num::Currency convLato) {
            for (size_t j = k; j-- > 0;)
                if (const std::optional<float> &v = tassi[size_t(ordine[j])])
                    return *v;
            return static_cast<float>(convLato.toDouble());
        };
        for (size_t k = 0; k < ordine.size(); ++k) {
            const size_t i = size_t(ordine[k]);
            if (riporti[i] & 1)
                tutte.tasso[i] = precedente(k, tutte.tasso, conv);
            if (riporti[i] & 2)
                tutte.tassoDeb[i] = precedente(k, tutte.tassoDeb, c.curTassoConvenzionale_Deb);
        }
    }
    // The keys of the rows kept, and of the final row.
    ChiaviScal chiavi = std::move(tutte);
    if (numeroTenute < totale)
        chiavi.tieni(tenute);
    chiavi.aggiungi(finale);

    if (!c.creditore.bTas_Rimborsi)
        completaTassi(chiavi, conv, c.curTassoConvenzionale_Deb);

    // The prime rate was last published for 2004: nothing accrues at it afterwards, on the side
    // that uses it (a creditor prime rate stops both sides, as it always did).
    if (c.creditore.bTas_Prim || c.debitore.bTas_Prim) {
        const qint64 fine = dataFinePrimeRate().toJulianDay();
        for (size_t i = 0; i < chiavi.size(); ++i) {
            if (chiavi.giorni[i] > fine) {
                if (c.creditore.bTas_Prim)
                    chiavi.tasso[i] = 0.0f;
                chiavi.tassoDeb[i] = 0.0f;
            }
        }
    }

    ScalPreparato p;
    p.scal.reserve(numeroTenute + 1);
    p.segni.reserve(numeroTenute + 1);
    p.capitalizzazione.reserve(numeroTenute + 1);
    const auto copiaRiga = [&](const RigaScalare &r) {
        const size_t k = p.scal.size();
        p.aggiungiRiga(r, c.bCapitalizzazione);
        RigaScalare &nuova = p.scal.back();
        nuova.Tasso = chiavi.tasso[k];
        nuova.Tasso_Deb = chiavi.tassoDeb[k];
    };
    letta = 0;
    for (const Scal *origine : origini) {
        const size_t n = origine->size();
        for (size_t i = 0; i < n; ++i, ++letta) {
            // The texts' reference counts are asked for some rows ahead of the copy.
            if (i + kAnticipoCopia < n)
                precaricaTesti((*origine)[i + kAnticipoCopia]);
            if (tenute[letta])
                copiaRiga((*origine)[i]);
        }
    }
    copiaRiga(finale);
    p.chiavi = std::move(chiavi);
    return p;
}

} // namespace

Scal PreparaScalare(const DatiConteggio &dati, num::Currency conv)
{
    return Prepara(dati, dati.movimenti, conv).scal;
}

EsitoConteggio EseguiConteggio(const DatiConteggio &dati, Scal scal, num::Currency conv)
{
    VerificaPratica(dati);
    Motore motore(dati, PreparatoDa(std::move(scal), dati.parametri.bCapitalizzazione), conv, dati.curResiduoTassoRicavato);
    return motore.esegui();
}

EsitoConteggio::~EsitoConteggio()
{
    // The ledger released from its last row back, each row's texts asked for from memory some
    // rows ahead (see ArrRisultati's release); a short ledger is released as any array is.
    constexpr size_t kAnticipo = 8, kMolte = 16384;
    if (scal.size() < kMolte)
        return;
    while (!scal.empty()) {
        const size_t n = scal.size();
        if (n > kAnticipo) {
            const char *riga = reinterpret_cast<const char *>(&scal[n - 1 - kAnticipo]);
            for (size_t b = 0; b < sizeof(RigaScalare); b += 64)
                __builtin_prefetch(riga + b);
            __builtin_prefetch(riga + sizeof(RigaScalare) - 1);
        }
        if (n > kAnticipo / 2)
            precaricaTesti(scal[n - 1 - kAnticipo / 2]);
        scal.pop_back();
    }
}

QString AvvisoMovimentiOltreLaFine(const Scal &movimenti, const QDate &fine)
{
    QStringList nomi;
    for (const RigaScalare &r : movimenti) {
        if (r.TassoAuto || !r.Data.isValid() || !(r.Data > fine))
            continue;
        QString nome = TestoData(r.Data);
        if (r.Causale && !r.Causale->trimmed().isEmpty())
            nome += u' ' + r.Causale->trimmed();
        const bool lire = r.ValutaOriginaria && *r.ValutaOriginaria == QLatin1String("L");
        const double importo = lire ? r.Anticipo.value_or(0.0) : r.AnticipoE.value_or(0.0);
        if (importo != 0)
            nome += lire ? u' ' + num::formatNumber(std::fabs(importo), QStringLiteral("#,##0")) + QStringLiteral(" Lire")
                         : u' ' + num::formatNumber(std::fabs(importo), QStringLiteral("#,##0.00")) + QStringLiteral(" Euro");
        nomi << nome;
    }
    if (nomi.isEmpty())
        return {};
    return (nomi.size() == 1 ? QStringLiteral("Attenzione: il movimento con data successiva alla data finale del conteggio "
                                              "(%1) non è stato considerato: %2.")
                             : QStringLiteral("Attenzione: i movimenti con data successiva alla data finale del conteggio "
                                              "(%1) non sono stati considerati: %2."))
        .arg(TestoData(fine), nomi.join(QStringLiteral("; ")));
}

EsitoConteggio CalcolaPratica(const DatiConteggio &dati)
{
    try {
        VerificaPratica(dati);
        num::Currency conv = dati.parametri.curTassoConvenzionale;
        num::Currency K = dati.curResiduoTassoRicavato;
        std::optional<EsitoTassoRicavato> ricavato;
        std::optional<QString> nonRicavato;
        Scal movimentiRicavati;
        QStringList avvisi;
        const DateCaso date = LeggiDateCaso(dati.parametri);
        if (dati.bEdizioneUsura) {
            const DatiTassoRicavato ricerca = DatiTassoRicavatoDaMovimenti(
                dati.parametri.txtCapitale, dati.parametri.optValutaLire, date.inizio,
                dati.parametri.bPrimoGiornoProduttivo, dati.pratica.GiorniInAnno, dati.movimenti);
            ricavato = CalcolaTassoRicavato(ricerca);
            if (ricavato) {
                // The rate found is the case's rate: written into every movement, debtor rate emptied.
                conv = ricavato->tasso;
                K = ricavato->residuo;
                movimentiRicavati = dati.movimenti;
                const float tasso = static_cast<float>(conv.toDouble());
                for (RigaScalare &r : movimentiRicavati) {
                    r.Tasso = tasso;
                    r.Tasso_Deb.reset();
                }
            } else {
                avvisi << MessaggioTassoNonRicavato(ricerca);
                nonRicavato = MotivoTassoNonRicavato(ricerca);
            }
        }
        // The tables the case reads over its period that lack values for some of it, said before
        // the results.
        QStringList tabelle = AvvisiTabelleIncomplete(*dati.ref, dati.parametri, dati.pratica, date.inizio,
                                                      date.fine);
        // Movements the period leaves out are named, on screen and in the reports' heading.
        const QString oltre = AvvisoMovimentiOltreLaFine(dati.movimenti, date.fine);
        if (!oltre.isEmpty())
            tabelle.prepend(oltre);
        avvisi << tabelle;
        Motore motore(dati, Prepara(dati, ricavato ? movimentiRicavati : dati.movimenti, conv), conv, K);
        EsitoConteggio esito = motore.esegui();
        esito.avvisi = avvisi + esito.avvisi;
        esito.avvisiTabelle = tabelle + esito.avvisiTabelle;
        esito.effetti.tassoNonRicavato = nonRicavato;
        if (ricavato) {
            esito.effetti.tassoRicavato = ricavato;
            if (!esito.effetti.curTassoConvenzionale)
                esito.effetti.curTassoConvenzionale = ricavato->tasso;
        }
        return esito;
    } catch (const ErroreMotore &e) {
        EsitoConteggio esito;
        esito.errore = e.messaggio();
        return esito;
    } catch (const std::exception &e) {
        EsitoConteggio esito;
        esito.errore = QStringLiteral("Il conteggio non è stato eseguito: %1").arg(QString::fromUtf8(e.what()));
        return esito;
    }
}

} // namespace ledger
