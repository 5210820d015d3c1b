/*
 * Holds the open case for its window and assembles what the tabs, the saving and the prints need.
 * The constructor takes or loads the reference data, sets a rate source over them and builds the
 * wizard on that source. Results enter through ImpostaRisultati, which fills both the shared case
 * and the model's own m_esito, and leave through AzzeraRisultati; m_bRisultatiValidi separates the
 * two states. The methods that return texts and structures build them again at each call from the
 * case, the wizard's inputs and those results, so a caller holds a snapshot and must ask again
 * after a change.
 */
#include "case_form/ModelloPratica.h"

#include "case_form/CasoAperto.h"
#include "case_form/ContestoPratica.h"

#include "case_entry/CaricaPratica.h"
#include "case_entry/PannelliDatiGiuridici.h"
#include "case_entry/RiepilogoDati.h"
#include "case_entry/TestataPratica.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"
#include "ledger/TassoRicavato.h"

#include "foundation/Preferenze.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/TestiPratica.h"

namespace case_form {
namespace {

// The rates of the rate panels over the reference data the model holds now (they are loaded
// again after the bracket editor).
class FonteTassiModello : public case_entry::FonteTassi
{
public:
    // Takes the model's shared pointer by reference, so it must be given the member itself and not
    // a temporary or a local copy, which would leave m_ref dangling.
    explicit FonteTassiModello(const std::shared_ptr<const ledger::DatiRiferimento> &ref) : m_ref(ref) {}
    float TassoAllaData(schedules::Lato lato, ledger::SceltaTassoLato &scelta, const QDate &data) const override
    {
        // A source is built over *m_ref at each call, here and in the methods below, so nothing
        // from an earlier set of reference data is kept.
        return case_entry::FonteTassiRiferimento(*m_ref).TassoAllaData(lato, scelta, data);
    }
    float EuriborAllaData(schedules::Lato lato, const QDate &data, const ledger::OpzioniEuribor &opzioni) const override
    {
        return case_entry::FonteTassiRiferimento(*m_ref).EuriborAllaData(lato, data, opzioni);
    }
    std::optional<QDate> UltimoIndice(int serie) const override
    {
        return case_entry::FonteTassiRiferimento(*m_ref).UltimoIndice(serie);
    }
    bool SenzaTasso(const ledger::SceltaTassoLato &scelta, const QDate &data) const override
    {
        return case_entry::FonteTassiRiferimento(*m_ref).SenzaTasso(scelta, data);
    }

private:
    // A reference to the pointer, not a copy: when RicaricaRiferimenti assigns a new set, the next
    // call reads it without rebuilding the wizard. The model's pointer must outlive this object.
    const std::shared_ptr<const ledger::DatiRiferimento> &m_ref;
};

// Gives "12/2010", or "12/2010-3" when the progressive number is 3; a progressive of 1 is left
// out.
QString numero(const ledger::SchedaPratica &p)
{
    QString s = QString::number(p.Numero) + u'/' + QString::number(p.Anno);
    if (p.ProgressivoPratica != 1)
        s += u'-' + QString::number(p.ProgressivoPratica);
    return s;
}

QString testo(const case_entry::RigaRiepilogo &r) { return r.TestoDaRegistrare(); }

const QString kNessunDebitore = QStringLiteral("-- Non si applicano interessi debitori --");

} // namespace

// The returned loader keeps a reference to g, so g must live as long as the loader can be called.
// The opening request is not used.
CaricatorePratica CaricatoreArchivio(const StatoGlobale &g)
{
    return [&g](case_entry::ControlloreDatiGiuridici &w, const AperturaPratica &) {
        case_entry::CaricaPratica(w, g);
        w.ingressi().righeCategorie = case_entry::LeggiCategorie(g.dbArchivio);
    };
}

ModelloPratica::ModelloPratica(StatoGlobale &g, case_entry::CasoAperto &caso, RichiesteCaso &richieste,
                               std::optional<case_entry::TabellaPannelli> corpi,
                               std::shared_ptr<const ledger::DatiRiferimento> riferimenti)
    : m_g(g), m_caso(caso), m_richieste(richieste), m_riferimenti(std::move(riferimenti))
{
    // Data passed by the caller are used as they are; the archive is read just when none were
    // given. The pointer must be set before the wizard gets a rate source that dereferences it.
    if (!m_riferimenti)
        m_riferimenti = std::make_shared<const ledger::DatiRiferimento>(ledger::CaricaDatiRiferimento(g.dbArchivio, g.datDataLimite));
    m_tassi = std::make_unique<FonteTassiModello>(m_riferimenti);
    // The wizard receives *m_tassi, so the source has to exist first. Without corpi the standard
    // panels are used.
    m_wizard = std::make_unique<case_entry::ControlloreDatiGiuridici>(
        caso, case_entry::AmbienteDa(g), *m_tassi, richieste,
        corpi ? std::move(*corpi) : case_entry::PannelliDatiGiuridici());
    situazione = SituazioneIniziale(g.bCalcoloTassoUsura);

    // While the window holds the case, the bracket editor (also from F8) and the final-date
    // correction work on it.
    ImpostaCasoAperto([this]() -> std::optional<CasoPerScaglioni> {
        // Runs each time the open case is asked for, so the key and dates are those of that
        // moment. A date not entered is passed as a null QDate.
        CasoPerScaglioni c;
        c.strChiave = pratica().Chiave;
        c.datDataInizio = ingressi().txtDataInizio.value_or(QDate());
        c.datDataFine = ingressi().txtDataFine.value_or(QDate());
        c.ScriviDataFinale = [this](const QString &testoData) {
            // For a text that is no valid date the wizard gets nullopt, while the movements get
            // the invalid QDate itself.
            const QDate d = ledger::LeggiData(testoData);
            m_richieste.LeggiControlli();
            m_richieste.MostraWizard(wizard().CambiaDataFine(d.isValid() ? std::optional<QDate>(d) : std::nullopt));
            m_movimenti.ImpostaDataFinale(d);
        };
        return c;
    });
}

// Removes the callback registered by the constructor, which captures this and would otherwise
// outlive the model.
ModelloPratica::~ModelloPratica() { ImpostaCasoAperto({}); }

// Puts a new set in place of the old one instead of changing it; whoever still shares the old
// pointer keeps reading unchanged data.
void ModelloPratica::RicaricaRiferimenti()
{
    m_riferimenti = std::make_shared<const ledger::DatiRiferimento>(ledger::CaricaDatiRiferimento(m_g.dbArchivio, m_g.datDataLimite));
}

QString ModelloPratica::Caption() const
{
    QString s = QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. ") + numero(pratica());
    if (bCalcoloTassoUsura())
        s += QStringLiteral(" - Calcolo del tasso (di usura)");
    return s;
}

QString ModelloPratica::NumeroPratica() const { return u' ' + numero(pratica()); }

// Returns the creditor's description first, then the debtor's. The usury-rate calculation is
// tested before the interest flag, so it shows a fixed creditor rate whatever that flag says.
std::pair<QString, QString> ModelloPratica::TassiApplicati() const
{
    if (bCalcoloTassoUsura())
        return {QStringLiteral("Fisso"), kNessunDebitore};
    const case_entry::MembriPratica &m = membri();
    if (!m.bInteressi) {
        const QString nessuno = QStringLiteral("-- Non c'è calcolo di interessi --");
        return {nessuno, nessuno};
    }
    const auto &righe = wizard().stato().righe;
    // The arguments are positions in the wizard's summary rows: rate type, form, and the specific
    // kind. The type "Legale" decides alone; after the two tests on the form, whatever remains is
    // described as brackets.
    const auto regola = [&](int tipo, int forma, int speciale) {
        if (testo(righe[size_t(tipo)]) == QStringLiteral("Legale"))
            return QStringLiteral("Legale");
        const QString f = testo(righe[size_t(forma)]);
        // A late-payment rate skips the fixed/variable question: its kind is the rate type answer,
        // not the user's brackets.
        if (f == QStringLiteral("Variabile") || (f.isEmpty() && !testo(righe[size_t(speciale)]).isEmpty()))
            return testo(righe[size_t(speciale)]);
        return f.startsWith(QStringLiteral("Fisso")) ? QStringLiteral("Fisso") : QStringLiteral("Variabile a scaglioni");
    };
    const QString creditore = regola(15, 16, 17);
    QString debitore;
    // Tested before bTassoDebitore, so a legal debtor rate is named even when that flag is off.
    if (testo(righe[23]) == QStringLiteral("Legale"))
        debitore = QStringLiteral("Legale");
    else if (m.bTassoDebitore)
        debitore = regola(23, 24, 25);
    else
        debitore = kNessunDebitore;
    return {creditore, debitore};
}

ContestoGriglia ModelloPratica::ContestoGrigliaPratica() const
{
    const auto [creditore, debitore] = TassiApplicati();
    ContestoGriglia c = ContestoDaPratica(membri(), ingressi(), bCalcoloTassoUsura(), ambiente().strSimboloEuro,
                                          creditore, debitore);
    // Set from the inputs after the context is built: 0 for Lire, 1 for Euro.
    c.intValuta = ingressi().Lire() ? 0 : 1;
    return c;
}

namespace {

constexpr int kSerieFOI = 0;
constexpr int kSerieScalaMobile = 1;

// The last day an index stands for: the end of its month; no index stands for no day.
QDate UltimoGiornoIndice(const ledger::IndiceDisponibile &i)
{
    // A null date sorts before any valid one, so a series without an index counts as already ended
    // in the comparison made by UltimoIndiceRiepilogo.
    if (i.dblValore <= 0)
        return {};
    // The index carries its month by name, so the number is found by comparing the twelve names.
    // February 2004 gives 29-02-2004; a name that matches none gives a null date.
    for (int m = 1; m <= 12; ++m)
        if (ledger::NomeMeseIndice(m) == i.strMese) {
            const QDate primo(i.intAnnoIndice, m, 1);
            return primo.addDays(primo.daysInMonth() - 1);
        }
    return {};
}

} // namespace

// Finds the latest index for the end date and, for the sliding scale, may add a second text in
// strSeguito. If the last index is that of March 1990, an end of 31-03-1990 adds nothing, while
// 01-04-1990 adds the cost-of-living index.
num::IndiceRiepilogo UltimoIndiceRiepilogo(const ledger::DatiRiferimento &ref, const QDate &fine, int serie)
{
    const ledger::IndiceDisponibile u = ledger::UltimoIndiceDisponibile(ref, fine, serie);
    num::IndiceRiepilogo ultimo{u.strMese, u.intAnnoIndice, u.dblValore, {}};
    // The sliding scale ends with its last index: the periods after it (all of them from 1998)
    // are revalued on the cost-of-living series, whose latest index is named too.
    if (serie == kSerieScalaMobile && fine > UltimoGiornoIndice(u)) {
        const ledger::IndiceDisponibile f = ledger::UltimoIndiceDisponibile(ref, fine, kSerieFOI);
        ultimo.strSeguito = (u.dblValore > 0 ? QStringLiteral("; periodi successivi sugli indici FOI: ")
                                             : QStringLiteral("; periodi sugli indici FOI: "))
                            + (f.dblValore > 0 ? f.strMese + u' ' + QString::number(f.intAnnoIndice) + QStringLiteral(" = ")
                                                     + num::toGeneralText(f.dblValore)
                                               : QStringLiteral("nessun indice disponibile"));
    }
    return ultimo;
}

// Without an end date the index part stays blank, and the rest of the summary is still written.
QString ModelloPratica::TestoRiepilogo() const
{
    num::IndiceRiepilogo ultimo;
    if (ingressi().txtDataFine) {
        try {
            ultimo = UltimoIndiceRiepilogo(*m_riferimenti, *ingressi().txtDataFine, membri().intIndiciDaUtilizzare);
        } catch (const ledger::ErroreMotore &) {
            // A series the case cannot name has no latest index to show.
        }
    }
    return num::TestoRiepilogoPratica(case_entry::RiepilogoPraticaAperta(pratica(), wizard().stato(), ultimo));
}

// The order of the tests matters: a failed search wins over any rate held. A stored TassoUsura
// above 0 is enough to show the rate without a new search, but the figure shown is the creditor's
// agreed rate.
QString ModelloPratica::EtichettaTassoRicavato() const
{
    if (bTassoNonRicavato)
        return ledger::EtichettaTassoNonRicavato();
    // A case that holds no implied rate (a new one) shows none until a search finds one.
    if (!bTassoRicavato && pratica().TassoUsura <= num::Currency{})
        return ledger::EtichettaTassoNonCalcolato();
    return ledger::EtichettaTassoRicavato(membri().creditore.curTassoConvenzionale);
}

// True when either date is after the limit; a date equal to the limit is still covered. Missing or
// invalid dates are ignored, and without a valid limit the answer is false.
bool ModelloPratica::FuoriCopertura() const
{
    const QDate limite = m_g.datDataLimite;
    if (!limite.isValid())
        return false;
    const auto oltre = [&](const std::optional<QDate> &d) { return d && d->isValid() && *d > limite; };
    return oltre(ingressi().txtDataInizio) || oltre(ingressi().txtDataFine);
}

// ContaScaglioni is called just when bytTassoFisso is 2; for other values the answer is false
// without counting.
bool ModelloPratica::ScaglioniMancanti(case_entry::Lato lato)
{
    return membri().lato(lato).bytTassoFisso == 2 && m_richieste.ContaScaglioni(pratica().Chiave, lato) == 0;
}

// The date is tested twice because the optional can hold a QDate that is itself invalid.
bool ModelloPratica::CapitaleEDataInizio() const
{
    return ingressi().txtCapitale > 0 && ingressi().txtDataInizio.has_value() && ingressi().txtDataInizio->isValid();
}

IngressiSituazione ModelloPratica::IngressiSituazioneContabile() const
{
    IngressiSituazione in;
    in.txtDataFine = ledger::TestoData(ingressi().txtDataFine.value_or(QDate()));
    in.bLire = ingressi().Lire();
    in.txtPrecetto = ingressi().txtPrecetto;
    RiportaRisultati(in, m_caso.arrRisultati, pratica().VerificaUsura, pratica().SuperamentoSoglia);
    in.MaggiorDanno = pratica().MaggiorDanno;
    in.TassoUsura = pratica().TassoUsura;
    in.bCalcoloTassoUsura = bCalcoloTassoUsura();
    // m_esito counts only while the results are valid; otherwise the text keeps its default.
    if (m_bRisultatiValidi)
        in.strTassoNonRicavato = m_esito.effetti.tassoNonRicavato.value_or(QString());
    in.strSimboloEuro = ambiente().strSimboloEuro;
    return in;
}

// Values come from three places: the case record, the members derived for the calculation and the
// wizard's inputs. They are copied, so the context does not follow later changes.
ContestoDettaglio ModelloPratica::ContestoDettaglioMovimento() const
{
    const case_entry::MembriPratica &m = membri();
    ContestoDettaglio c;
    c.MesiDi30GG = pratica().MesiDi30GG;
    c.VerificaUsura = pratica().VerificaUsura;
    c.SuperamentoSoglia = pratica().SuperamentoSoglia;
    c.MaggiorDanno = pratica().MaggiorDanno;
    c.bTas_Rimborsi = m.creditore.bTas_Rimborsi;
    c.bRivalutazioneSuCapitale = m.bRivalutazioneSuCapitale;
    c.bCalcoloSuCapitaleRivalutato = m.bCalcoloSuCapitaleRivalutato;
    c.bRivalutazioneViaVia = m.bRivalutazioneViaVia;
    c.intMetodo = m.intMetodo;
    c.bTas_Prim = m.creditore.bTas_Prim;
    c.bLire = ingressi().Lire();
    c.strSimboloEuro = ambiente().strSimboloEuro;
    return c;
}

DatiRegistrazione ModelloPratica::DatiDaRegistrare() const
{
    DatiRegistrazione d;
    d.pratica = pratica();
    d.bTas_Euribor = membri().creditore.bTas_Euribor;
    d.bTas_Euribor_Deb = membri().debitore.bTas_Euribor;
    d.EuriborPratica = m_caso.EuriborPratica;
    d.EuriborPratica_Deb = m_caso.EuriborPratica_Deb;
    // The user's rows are taken from the movements as they stand now, not from the calculated
    // results.
    d.righeUtente = m_movimenti.RigheScal();
    d.ultimaModificaLetta = ultimaModificaLetta;
    return d;
}

void ModelloPratica::ImpostaRisultati(ledger::EsitoConteggio esito)
{
    // The shared case gets its copies before esito is moved into m_esito; after the move the
    // parameter's contents can no longer be relied on.
    m_caso.arrRisultati = esito.arrRisultati;
    m_caso.totali = esito.totali;
    m_esito = std::move(esito);
    m_bRisultatiValidi = true;
}

// Clears the shared case as well as m_esito, so that neither keeps figures of the earlier
// calculation, and makes DatiStampa return nothing.
void ModelloPratica::AzzeraRisultati()
{
    m_caso.arrRisultati.azzera();
    m_caso.totali = {};
    m_esito = {};
    m_bRisultatiValidi = false;
}

// Returns nullopt until ImpostaRisultati has run, and again after AzzeraRisultati.
std::optional<case_reports::DatiStampaPratica> ModelloPratica::DatiStampa() const
{
    if (!m_bRisultatiValidi)
        return std::nullopt;
    case_reports::DatiStampaPratica s;
    s.esito = m_esito;
    // Rows and totals come from the shared case and replace those in m_esito, so the print shows
    // what the case holds now; the other parts of the outcome stay as calculated.
    s.esito.arrRisultati = m_caso.arrRisultati;
    s.esito.totali = m_caso.totali;
    s.pratica = case_reports::CampiPratica::da(pratica());
    // The dates of the inputs replace those copied from the case record, and the print's own date
    // fields below repeat them.
    s.pratica.DataInizio = ingressi().txtDataInizio.value_or(QDate());
    s.pratica.DataFine = ingressi().txtDataFine.value_or(QDate());
    for (int i = 0; i <= 6; ++i) {
        s.txtImporto << situazione.txtImporto[size_t(i)];
        s.txtImportoE << situazione.txtImportoE[size_t(i)];
    }
    s.lblDiCui = situazione.lblDiCui;
    s.bValutaEuro = !ingressi().Lire();
    s.txtDataInizio = s.pratica.DataInizio;
    s.txtDataFine = s.pratica.DataFine;
    s.bTas_Rimborsi = membri().creditore.bTas_Rimborsi;
    s.bMaggiorDanno = membri().bMaggiorDanno;
    s.bCalcoloTassoUsura = bCalcoloTassoUsura();
    s.strSimboloEuro = ambiente().strSimboloEuro;
    s.datDataLimite = m_g.datDataLimite;
    s.oggi = ambiente().oggi;

    s.strTestoRiepilogo = TestoRiepilogo();
    s.strTitolo = m_g.strTitoloVersione;
    const IdentitaUtente u = LeggiUtente(m_g);
    s.strRigaUtente = u.Nome + QStringLiteral(" - ") + u.Società;
    // The data for finding the implied rate are added just for the usury-rate calculation. A year
    // length of 0 counts as not set and becomes 365 days.
    if (bCalcoloTassoUsura())
        s.tassoDaRicavare = ledger::DatiTassoRicavatoDaMovimenti(
            ingressi().txtCapitale, ingressi().Lire(), ingressi().txtDataInizio.value_or(QDate()),
            membri().bPrimoGiornoProduttivo, membri().intGiorniInAnno ? membri().intGiorniInAnno : 365,
            m_movimenti.RigheScal());
    return s;
}

} // namespace case_form
