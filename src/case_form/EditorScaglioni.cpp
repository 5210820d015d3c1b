/*
 * Keeps a list of rate periods in memory and moves one period at a time between it and a four-band
 * entry area. Stored rows are sorted and grouped by start date at construction; Modifica copies a
 * listed period into the bands, Prosegui checks the bands and appends them as rows, and
 * RigheDaSalvare turns the list back into stored rows. The next start date is derived from the
 * latest end listed, so reimposta has to run after the list has changed. A question leaves no
 * pending state: the operation returns a Domanda and runs again from the top with the answer.
 */
#include "case_form/EditorScaglioni.h"

#include "schedules/CampiData.h"

#include "ledger/Calendario.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>

namespace case_form {
namespace {

const QChar CR(u'\r');

// A maximum of this or more is the open one.
const num::Currency kSogliaAperto = num::Currency::fromUnits(9999999999999900LL);

// A half moves away from zero: with 0 decimals 1.000,50 becomes 1.001.
num::Currency arrotonda(num::Currency v, int decimali)
{
    return num::Currency::fromDouble(num::roundHalfAwayFromZero(v.toDouble(), decimali));
}

// Lire limits in Euro: to the cent, half to the even cent.
num::Currency inEuro(num::Currency lire)
{
    // 1.000.000 Lire / 1936,27 = 516,4569 gives 516,46.
    return num::Currency::fromDouble(num::roundHalfEven(num::lireToEuro(lire.toDouble()), 2));
}

// Blanks, underscores and hyphens do not count as content, so an unfilled "__-__-____" is empty
// and not an invalid date.
bool vuota(const QString &testo)
{
    QString t = testo;
    t.remove(u' ').remove(u'_').remove(u'-');
    return t.isEmpty();
}

// Reads the end date as VerificaAl does but leaves m_al as typed; callers test the result with
// isValid.
QDate leggiAl(const QString &testo)
{
    return ledger::LeggiData(schedules::NormalizzaData(testo));
}

EsitoScaglioni avviso(MessaggioScaglioni id, const QString &testo)
{
    EsitoScaglioni e;
    e.tipo = EsitoScaglioni::Tipo::Avviso;
    e.id = id;
    e.testo = testo;
    return e;
}

EsitoScaglioni domanda(MessaggioScaglioni id, const QString &testo)
{
    EsitoScaglioni e = avviso(id, testo);
    e.tipo = EsitoScaglioni::Tipo::Domanda;
    return e;
}

} // namespace

// M3 puts both a and b in its question, M6 puts a in its text; the other messages ignore them.
QString TestoMessaggioScaglioni(MessaggioScaglioni id, const QString &a, const QString &b)
{
    switch (id) {
    case MessaggioScaglioni::Nessuno:
        return {};
    case MessaggioScaglioni::M1_NessunaSelezione:
        return QStringLiteral("E' necessario selezionare uno scaglione");
    case MessaggioScaglioni::M2_PeriodoIntermedio:
        return QStringLiteral("Non è possibile cancellare un inserimento intermedio.") + CR
               + QStringLiteral("E' possibile cancellare solo l'ultimo periodo");
    case MessaggioScaglioni::M3_ConfermaCancellazione:
        return QStringLiteral("Si conferma l'eliminazione degli scaglioni") + CR
               + QStringLiteral("indicati per il periodo ") + a + QStringLiteral(" - ") + b + u'?';
    case MessaggioScaglioni::M4_ConfermaCancellaTutto:
        return QStringLiteral("Si conferma l'eliminazione di tutti gli scaglioni?");
    case MessaggioScaglioni::M5_DataFinaleVuota:
        return QStringLiteral("La data finale del periodo") + CR + QStringLiteral("di riferimento non può essere vuota");
    case MessaggioScaglioni::M6_OltreDataFinale:
        return QStringList{QStringLiteral("E' stata indicata come data finale dello"),
                           QStringLiteral("scaglione quella del ") + a + QStringLiteral(", che è"),
                           QStringLiteral("posteriore a quella indicata come \"data finale\""),
                           QStringLiteral("nella scheda di inserimento dei dati giuridici"),
                           QStringLiteral("della pratica."),
                           QStringLiteral("Si vuole spostare in avanti la \"data finale\" della pratica?")}
            .join(CR);
    case MessaggioScaglioni::M7_FinePrimaDellInizio:
        return QStringLiteral("La data finale del periodo") + CR
               + QStringLiteral("non può essere anteriore alla data iniziale");
    case MessaggioScaglioni::DataNonValida:
        return QStringLiteral("La data è in un formato non valido");
    }
    return {};
}

QString TestoImportoScaglione(num::Currency importo, ValutaScaglione valuta, const QString &strSimboloEuro)
{
    if (valuta == ValutaScaglione::Lire)
        return QStringLiteral("L. ") + num::formatNumber(importo.toDouble(), QStringLiteral("#,##0"));
    return strSimboloEuro + QStringLiteral(". ") + num::formatNumber(importo.toDouble(), QStringLiteral("#,##0.00"));
}

QString TestoTassoScaglione(num::Currency tasso)
{
    return num::formatNumber(tasso.toDouble(), QStringLiteral("##0.00"));
}

EditorScaglioni::EditorScaglioni(const QDate &datDataInizio, const QDate &datDataFine,
                                 const std::vector<RigaScaglioneArchivio> &salvate)
    : m_datDataInizio(datDataInizio), m_datDataFine(datDataFine)
{
    // The bands of a period must be adjacent, because the grouping below compares each row with
    // the one before it. End date and identifier settle the order of rows that share a start.
    std::vector<RigaScaglioneArchivio> ordinate = salvate;
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaScaglioneArchivio &a, const RigaScaglioneArchivio &b) {
        if (a.DataInizio != b.DataInizio)
            return a.DataInizio < b.DataInizio;
        if (a.DataFine != b.DataFine)
            return a.DataFine < b.DataFine;
        return a.IDScaglione < b.IDScaglione;
    });
    for (size_t i = 0; i < ordinate.size(); ++i) {
        const RigaScaglioneArchivio &s = ordinate[i];
        RigaListaScaglioni r;
        r.IDScaglione = s.IDScaglione;
        // A change of start date opens a period: starts of 01-01-2001, 01-01-2001 and 01-07-2001
        // give true, false, true.
        r.primaRiga = i == 0 || s.DataInizio != ordinate[i - 1].DataInizio;
        r.dal = s.DataInizio;
        r.al = s.DataFine;
        r.minimo = s.ImportoMinimo;
        r.massimo = s.ImportoMassimo;
        r.tasso = s.Tasso;
        // Whatever is not "E" is read as Lire, an empty text included.
        r.valuta = s.Valuta == QStringLiteral("E") ? ValutaScaglione::Euro : ValutaScaglione::Lire;
        m_righe.push_back(r);
    }
    // The day after the later of the two dates: a case start of 01-01-2005 and a latest end of
    // 30-06-2004 give 02-01-2005.
    m_dal = m_righe.empty() ? m_datDataInizio : std::max(m_datDataInizio, ultimaFine()).addDays(1);
    // This call also gives band 1 its first minimum, so it is needed even when Euro, the default,
    // is chosen. A missing start date gives Euro.
    ScegliValuta(m_dal.isValid() && m_dal < dataInizioEuroScaglioni() ? ValutaScaglione::Lire : ValutaScaglione::Euro);
}

// The step between one band's maximum and the next minimum. Currency counts ten-thousandths, so
// 100 units are 0,01.
num::Currency EditorScaglioni::unita() const
{
    return m_valuta == ValutaScaglione::Euro ? num::Currency::fromUnits(100) : num::Currency::fromWhole(1);
}

// Without decimals the threshold rounds up to 1.000.000.000.000, which is still not below
// kSogliaAperto, so prossimoMinimo recognises the open maximum in both currencies.
num::Currency EditorScaglioni::massimoAperto() const
{
    return arrotonda(kSogliaAperto, decimali());
}

// Scans the whole list instead of reading the last row, because Prosegui appends a modified period
// at the end even when later periods precede it. With no valid end the result is an invalid date.
QDate EditorScaglioni::ultimaFine() const
{
    QDate fine;
    for (const RigaListaScaglioni &r : m_righe)
        if (r.al.isValid() && (!fine.isValid() || r.al > fine))
            fine = r.al;
    return fine;
}

// Walks up from any band row to the one that opens its period; riga must be a valid index.
int EditorScaglioni::primaDelPeriodo(int riga) const
{
    while (riga > 0 && !m_righe[size_t(riga)].primaRiga)
        --riga;
    return riga;
}

// Counts up to the next period's first row, and at most kBande rows, as many as the entry area
// holds.
int EditorScaglioni::righeDelPeriodo(int primo) const
{
    int n = 1;
    while (primo + n < int(m_righe.size()) && !m_righe[size_t(primo + n)].primaRiga && n < kBande)
        ++n;
    return n;
}

// Leaves m_selezione and m_primaRigaPeriodo alone although both are row indices; the callers deal
// with them afterwards.
void EditorScaglioni::rimuoviPeriodo(int primo, int quante)
{
    m_righe.erase(m_righe.begin() + primo, m_righe.begin() + primo + quante);
}

// Sets the minimum of band k + 1 from the maximum of band k, so k = 4 has nothing to update. A
// maximum of 1.000 gives 1.000,01 in Euro and 1.001 in Lire; a maximum of 0 or an open one gives
// 0.
void EditorScaglioni::prossimoMinimo(int k)
{
    if (k < 1 || k >= kBande)
        return;
    const num::Currency massimo = m_bande[size_t(k - 1)].massimo;
    BandaScaglione &dopo = m_bande[size_t(k)];
    dopo.minimo = massimo > num::Currency{} && massimo < kSogliaAperto ? arrotonda(massimo, decimali()) + unita()
                                                                        : num::Currency{};
}

void EditorScaglioni::Seleziona(int riga)
{
    m_selezione = riga >= 0 && riga < int(m_righe.size()) ? riga : -1;
}

void EditorScaglioni::ImpostaAl(const QString &testo)
{
    m_al = testo;
}

EsitoScaglioni EditorScaglioni::VerificaAl(std::optional<bool> rispostaM6)
{
    if (vuota(m_al))
        return {};
    // The normalised text replaces the typed one even if the date is then refused.
    m_al = schedules::NormalizzaData(m_al);
    QDate fine = ledger::LeggiData(m_al);
    if (!fine.isValid()) {
        EsitoScaglioni e = avviso(MessaggioScaglioni::DataNonValida, TestoMessaggioScaglioni(MessaggioScaglioni::DataNonValida));
        e.fuocoAl = true;
        return e;
    }
    if (!rispostaM6 && m_datDataFine.isValid() && m_datDataFine < fine) {
        EsitoScaglioni e = domanda(MessaggioScaglioni::M6_OltreDataFinale,
                                   TestoMessaggioScaglioni(MessaggioScaglioni::M6_OltreDataFinale, m_al));
        e.dataProposta = fine;
        return e;
    }
    // After a No the case's end replaces the typed date. The test against the start comes later
    // because the replacement can fail it: with a start of 01-01-2010 and a case ending
    // 31-12-2009, No leads to M7.
    if (rispostaM6 && !*rispostaM6 && m_datDataFine.isValid()) {
        fine = m_datDataFine;
        m_al = ledger::TestoData(fine);
    }
    if (m_dal.isValid() && m_dal > fine) {
        EsitoScaglioni e = avviso(MessaggioScaglioni::M7_FinePrimaDellInizio,
                                  TestoMessaggioScaglioni(MessaggioScaglioni::M7_FinePrimaDellInizio));
        e.fuocoAl = true;
        return e;
    }
    return {};
}

// The order of the maxima is not tested here: Prosegui leaves out a band whose maximum is not
// above the previous one.
bool EditorScaglioni::ImpostaMassimo(int k, num::Currency valore)
{
    if (k < 1 || k > kBande || valore < num::Currency{} || valore > MassimoImporto())
        return false;
    m_bande[size_t(k - 1)].massimo = arrotonda(valore, decimali());
    prossimoMinimo(k);
    return true;
}

bool EditorScaglioni::ImpostaTasso(int k, num::Currency valore)
{
    if (k < 1 || k > kBande || valore < num::Currency{} || valore > TassoMassimo())
        return false;
    // Rates keep two decimals in either currency. A rate of 0 is accepted here but leaves the band
    // incomplete for Prosegui.
    m_bande[size_t(k - 1)].tasso = arrotonda(valore, 2);
    return true;
}

// Works as a toggle: switching off sets the maximum to 0, not to the amount typed before. An open
// band has to be the last one, so while it is on the later bands lose their maxima and are
// disabled.
void EditorScaglioni::SenzaMassimo(int k)
{
    if (k < 1 || k > kBande)
        return;
    BandaScaglione &b = m_bande[size_t(k - 1)];
    const bool attiva = !b.senzaMassimo;
    b.senzaMassimo = attiva;
    b.massimo = attiva ? massimoAperto() : num::Currency{};
    for (int j = k + 1; j <= kBande; ++j) {
        BandaScaglione &dopo = m_bande[size_t(j - 1)];
        if (attiva)
            dopo.massimo = num::Currency{};
        dopo.massimoAbilitato = dopo.tassoAbilitato = dopo.pulsanteAbilitato = !attiva;
    }
    // Earlier bands lose just the button, so none of them can be opened as well; their maxima and
    // rates stay editable.
    for (int j = 1; j < k; ++j)
        m_bande[size_t(j - 1)].pulsanteAbilitato = !attiva;
    for (int j = k; j < kBande; ++j)
        prossimoMinimo(j);
}

void EditorScaglioni::ScegliValuta(ValutaScaglione valuta)
{
    // Set first, because decimali and unita read it in the steps below. From Euro to Lire a
    // maximum of 1.000,50 becomes 1.001 and the next minimum 1.002.
    m_valuta = valuta;
    // Amounts typed are not converted; they keep what the boxes show with their new decimals.
    for (BandaScaglione &b : m_bande)
        b.massimo = arrotonda(b.massimo, decimali());
    m_bande[0].minimo = unita();
    for (int k = 1; k < kBande; ++k)
        prossimoMinimo(k);
}

// Reads the list to find the next start date, so it must follow any change to the rows. The
// currency and the selected row stay as they are.
void EditorScaglioni::reimposta()
{
    m_nuovoPeriodo = true;
    m_primaRigaPeriodo = -1;
    m_dal = m_righe.empty() ? m_datDataInizio : ultimaFine().addDays(1);
    m_al.clear();
    for (BandaScaglione &b : m_bande)
        b = BandaScaglione{};
    m_bande[0].minimo = unita();
}

// Modifica copies a period without removing it, so giving up a change loses nothing from the list.
void EditorScaglioni::Annulla()
{
    reimposta();
}

EsitoScaglioni EditorScaglioni::Prosegui()
{
    // Each band is judged against the one before it alone; the run of complete bands is cut
    // further down, when the rows are appended.
    std::array<bool, kBande> completa{};
    for (int k = 0; k < kBande; ++k) {
        const BandaScaglione &b = m_bande[size_t(k)];
        completa[size_t(k)] = b.massimo > num::Currency{} && b.tasso > num::Currency{}
                              && (k == 0 || b.massimo > m_bande[size_t(k - 1)].massimo);
    }
    if (completa[0]) {
        // The period's dates are checked before anything changes: the list never holds a period
        // without an end, or ending before it starts.
        if (vuota(m_al)) {
            EsitoScaglioni e = avviso(MessaggioScaglioni::M5_DataFinaleVuota,
                                      TestoMessaggioScaglioni(MessaggioScaglioni::M5_DataFinaleVuota));
            e.fuocoAl = true;
            return e;
        }
        const QDate fine = leggiAl(m_al);
        if (!fine.isValid() || (m_dal.isValid() && fine < m_dal)) {
            const MessaggioScaglioni id = fine.isValid() ? MessaggioScaglioni::M7_FinePrimaDellInizio
                                                         : MessaggioScaglioni::DataNonValida;
            EsitoScaglioni e = avviso(id, TestoMessaggioScaglioni(id));
            e.fuocoAl = true;
            return e;
        }
    }
    // Old rows go while m_primaRigaPeriodo still points at them. No row has been touched before
    // this, so a refusal above leaves the list intact.
    if (!m_nuovoPeriodo && m_primaRigaPeriodo >= 0 && m_primaRigaPeriodo < int(m_righe.size()))
        rimuoviPeriodo(m_primaRigaPeriodo, righeDelPeriodo(m_primaRigaPeriodo));
    if (completa[0]) {
        const QDate fine = leggiAl(m_al);
        // Stops at the first incomplete band: maxima of 1.000, 500 and 2.000, all with rates, give
        // true, false, true, and just band 1 is listed.
        for (int k = 0; k < kBande && completa[size_t(k)]; ++k) {
            const BandaScaglione &b = m_bande[size_t(k)];
            RigaListaScaglioni r;
            r.primaRiga = k == 0;
            r.dal = m_dal;
            r.al = fine;
            r.minimo = b.minimo;
            r.massimo = b.massimo;
            r.tasso = b.tasso;
            r.valuta = m_valuta;
            m_righe.push_back(r);
        }
    }
    if (m_selezione >= int(m_righe.size()))
        m_selezione = -1;
    // Runs last, because the rows above still need m_dal, m_al and the bands, and the next start
    // must take the new end into account.
    reimposta();
    return {};
}

// nullopt means that a row is selected and the caller goes on; otherwise the caller returns the
// outcome as it is.
std::optional<EsitoScaglioni> EditorScaglioni::senzaSelezione() const
{
    if (m_righe.empty())
        return EsitoScaglioni{};
    if (m_selezione >= 0)
        return std::nullopt;
    EsitoScaglioni e = avviso(MessaggioScaglioni::M1_NessunaSelezione,
                              TestoMessaggioScaglioni(MessaggioScaglioni::M1_NessunaSelezione));
    e.fuocoLista = true;
    return e;
}

EsitoScaglioni EditorScaglioni::Modifica()
{
    if (const std::optional<EsitoScaglioni> e = senzaSelezione())
        return *e;
    const int primo = primaDelPeriodo(m_selezione);
    const int n = righeDelPeriodo(primo);
    // From here on Prosegui replaces these rows instead of just adding a period.
    m_nuovoPeriodo = false;
    m_primaRigaPeriodo = primo;
    m_selezione = primo;
    const RigaListaScaglioni &prima = m_righe[size_t(primo)];
    m_dal = prima.dal;
    m_al = ledger::TestoData(prima.al);
    // The currency first: its new minimum of band 1 is then overwritten by the period's own.
    ScegliValuta(prima.valuta);
    for (int k = 1; k <= kBande; ++k) {
        BandaScaglione &b = m_bande[size_t(k - 1)];
        if (k <= n) {
            const RigaListaScaglioni &r = m_righe[size_t(primo + k - 1)];
            b.minimo = r.minimo;
            b.massimo = r.massimo;
            b.tasso = r.tasso;
        } else {
            b.massimo = num::Currency{};
            b.tasso = num::Currency{};
        }
        // For a listed band the next pass overwrites this minimum with the stored one. It counts
        // for the first band past the period: after a last maximum of 5.000 Euro that band starts
        // at 5.000,01.
        prossimoMinimo(k);
    }
    return {};
}

EsitoScaglioni EditorScaglioni::Cancella(std::optional<bool> conferma)
{
    if (const std::optional<EsitoScaglioni> e = senzaSelezione())
        return *e;
    const int primo = primaDelPeriodo(m_selezione);
    const int n = righeDelPeriodo(primo);
    // Only the period at the end of the list can be deleted. Otherwise the selection moves to the
    // last row, which belongs to that period.
    if (primo + n != int(m_righe.size())) {
        m_selezione = int(m_righe.size()) - 1;
        return avviso(MessaggioScaglioni::M2_PeriodoIntermedio,
                      TestoMessaggioScaglioni(MessaggioScaglioni::M2_PeriodoIntermedio));
    }
    if (!conferma) {
        const RigaListaScaglioni &r = m_righe[size_t(primo)];
        return domanda(MessaggioScaglioni::M3_ConfermaCancellazione,
                       TestoMessaggioScaglioni(MessaggioScaglioni::M3_ConfermaCancellazione, ledger::TestoData(r.dal),
                                               ledger::TestoData(r.al)));
    }
    if (!*conferma)
        return {};
    // A different period may be under modification while the last one is deleted. Its rows come
    // earlier, so its index stays valid and the entry area is kept.
    const bool modificato = !m_nuovoPeriodo && primo == m_primaRigaPeriodo;
    rimuoviPeriodo(primo, n);
    m_selezione = int(m_righe.size()) - 1;
    // A new period is reset too, since its proposed start may depend on the end date just removed.
    if (m_nuovoPeriodo || modificato)
        reimposta();
    return {};
}

EsitoScaglioni EditorScaglioni::CancellaTutto(std::optional<bool> conferma)
{
    if (m_righe.empty())
        return {};
    if (!conferma)
        return domanda(MessaggioScaglioni::M4_ConfermaCancellaTutto,
                       TestoMessaggioScaglioni(MessaggioScaglioni::M4_ConfermaCancellaTutto));
    if (!*conferma)
        return {};
    m_righe.clear();
    m_selezione = -1;
    reimposta();
    return {};
}

EsitoScaglioni EditorScaglioni::Termina()
{
    return Prosegui();
}

std::vector<RigaScaglioneArchivio> EditorScaglioni::RigheDaSalvare(const QString &chiave, bool bTassoDebitore) const
{
    std::vector<RigaScaglioneArchivio> out;
    QDate dal, al;
    for (const RigaListaScaglioni &r : m_righe) {
        // A band row takes the dates of its period's first row.
        if (r.primaRiga || !dal.isValid()) {
            dal = r.dal;
            al = r.al;
        }
        RigaScaglioneArchivio s;
        s.Chiave = chiave;
        s.DataInizio = dal;
        s.DataFine = al;
        s.ImportoMinimo = r.minimo;
        s.ImportoMassimo = r.massimo;
        const bool lire = r.valuta == ValutaScaglione::Lire;
        // The plain fields keep the row's own currency, while the E fields are in Euro for both
        // and equal the plain ones when the row is in Euro.
        s.ImportoMinimoE = lire ? inEuro(r.minimo) : r.minimo;
        s.ImportoMassimoE = lire ? inEuro(r.massimo) : r.massimo;
        s.Tasso = r.tasso;
        s.Valuta = lire ? QStringLiteral("L") : QStringLiteral("E");
        s.TassoDebitore = bTassoDebitore;
        out.push_back(s);
    }
    return out;
}

} // namespace case_form
