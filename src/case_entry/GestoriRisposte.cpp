/*
 * Turns what the user does to an answer control into changes of the wizard's records. The
 * functions in gestori do the work directly on the controller they are given; the controller's
 * methods at the end wrap them in esegui, which makes each one a command with its view. Option
 * groups are found by control name, rates are looked up at the start date, and typed amounts,
 * rates and dates are checked before they reach the records. The start date is therefore the
 * shared input: without it a rate choice is kept but no rate is set. A refused text asks for the
 * focus back on its box and makes the method return false.
 */
#include "case_entry/GestoriRisposte.h"

#include "case_entry/Parametri.h"
#include "case_entry/TipoTasso.h"

#include "foundation/Globali.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/LimitiNumero.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"
#include "schedules/CampiData.h"

#include <QRegularExpression>

namespace case_entry {
namespace {

// The question icon of MsgPersonalizzato.
constexpr int kIconaDomanda = 2;

using num::Currency;

// The lookups answer in float while the records keep Currency, so every looked-up rate passes
// through here before it is stored or shown.
Currency valuta(float f) { return Currency::fromDouble(double(f)); }

QString nome(const char *base, Lato lato)
{
    return QString::fromLatin1(base) + (lato == Lato::Debitore ? QStringLiteral("_Deb") : QString());
}

// A date box's text holds nothing typed: only the mask's blanks and separators.
bool senzaCifre(const QString &testo)
{
    // One digit anywhere is enough to count as typed, so a half-filled date such as "1_-__-____"
    // is not taken for an empty box.
    for (const QChar c : testo)
        if (c.isDigit())
            return false;
    return true;
}

// The rate of the side's current kind at the start date, or nothing when there is no start date
// (the lookups want one). bInteresseLegale follows the lookup, as the kind decides it.
std::optional<float> tassoAllaData(ControlloreDatiGiuridici &w, Lato lato, MembriLato &ml, int voce)
{
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    if (!inizio || !inizio->isValid())
        return std::nullopt;
    // Each side has its own Euribor options in the case; taking the other side's would give a rate
    // for the wrong tenor or frequency without any error.
    const ledger::OpzioniEuribor &euribor = lato == Lato::Creditore ? w.caso().EuriborPratica : w.caso().EuriborPratica_Deb;
    // Euribor leaves here, before the general lookup, so bInteresseLegale keeps the value it had
    // on entry.
    if (ml.bTas_Euribor)
        return w.tassi().EuriborAllaData(lato, *inizio, euribor);
    ledger::SceltaTassoLato scelta = SceltaTasso(ml, voce, euribor);
    const float t = w.tassi().TassoAllaData(lato, scelta, *inizio);
    // The lookup may change its own copy of the choice; the flag is carried back so that the
    // side's record agrees with the rate returned.
    ml.bInteresseLegale = scelta.bInteresseLegale;
    return t;
}

// The rate line under the special-rate list.
QString rigaTassoScelto(ControlloreDatiGiuridici &w, Lato lato, int voce, Currency tasso)
{
    // The start date is dereferenced unchecked: call this only after tassoAllaData has given a
    // rate, which proves the date is present and valid.
    const QDate inizio = *w.ingressi().txtDataInizio;
    const QString valore = num::toGeneralText(tasso.toDouble()) + u'%';
    const QStringList &nomi = w.ambiente().arrNomiTassi;
    if (voce != kVoceEuribor)
        return RigaTassoVoce(nomi, voce, inizio, tasso.toDouble());
    const ledger::OpzioniEuribor &e = lato == Lato::Creditore ? w.caso().EuriborPratica : w.caso().EuriborPratica_Deb;
    if (e.strFrequenza == ledger::kFrequenzaMediaMensile)
        return QStringLiteral("Media ") + num::formatDate(inizio, QStringLiteral("mmmm")).toUpper() + u' '
               + QString::number(inizio.year()) + QStringLiteral(" Tasso Euribor: ") + valore;
    // The quarterly rule gets an empty line; the rate itself is still recorded by the caller.
    if (e.strFrequenza == ledger::kFrequenzaTrimestrale)
        return {};
    // The fixing the rate comes from: the last day of the month before for the last-day rule (the
    // rate in force at the start date), the first day of the start date's month otherwise.
    const QDate primo(inizio.year(), inizio.month(), 1);
    // For a start on 15-03-2020, primo is 01-03-2020: the last-day rule names 29-02-2020, the
    // other remaining rules 01-03-2020. Stepping back from the first of the month handles month
    // lengths and the turn of the year.
    const QDate fixing = e.strFrequenza == ledger::kFrequenzaUltimoGiorno ? primo.addDays(-1) : primo;
    return nomi.value(IndiceTabellaTassi(voce)) + QStringLiteral(" al ") + num::formatDate(fixing)
           + QStringLiteral(": ") + valore;
}

} // namespace

QString TestoDataInizialeAnteriore(const QDate &datInizioIndici)
{
    return QStringLiteral("La data iniziale non può essere\nanteriore al ") + num::formatDate(datInizioIndici);
}

QString TestoDataInizialeSuccessiva()
{
    return QStringLiteral("La data iniziale non può essere\nsuccessiva alla data finale");
}

QString TestoDomandaDataInizialeSuccessiva(const QDate &datDataFine)
{
    // Built on the plain refusal text so that the question and the refusal keep the same wording;
    // only the final date and the question are added.
    return TestoDataInizialeSuccessiva() + QStringLiteral(" (") + num::formatDate(datDataFine)
           + QStringLiteral(").\nSi vuole indicare una nuova data finale?");
}

QString TestoDataFinaleAntecedente()
{
    return QStringLiteral("La data finale non può essere\nantecedente alla data iniziale");
}

// Maps a control name to its group through pointers to members, so one table serves any
// IngressiPannelli. The pointer returned points into the record passed in and lives no longer than
// it; an unknown name gives nullptr, which callers must test. A new group has to be added here
// before it can be selected by name.
GruppoOpzioni *GruppoDaNome(IngressiPannelli &in, const QString &nome)
{
    static const struct
    {
        const char *nome;
        GruppoOpzioni IngressiPannelli::*gruppo;
    } kGruppi[] = {
        {"optValuta", &IngressiPannelli::optValuta},
        {"optCredito", &IngressiPannelli::optCredito},
        {"optProduttivo", &IngressiPannelli::optProduttivo},
        {"optSoloInteressi", &IngressiPannelli::optSoloInteressi},
        {"optRivSuCapitale", &IngressiPannelli::optRivSuCapitale},
        {"optRivSuCosa", &IngressiPannelli::optRivSuCosa},
        {"optIndice", &IngressiPannelli::optIndice},
        {"optRivPiuInteressi", &IngressiPannelli::optRivPiuInteressi},
        {"optCapitalePuro", &IngressiPannelli::optCapitalePuro},
        {"optTipoRivalutazione", &IngressiPannelli::optTipoRivalutazione},
        {"optMetodo", &IngressiPannelli::optMetodo},
        {"optMetodoRivalutazione", &IngressiPannelli::optMetodoRivalutazione},
        {"optDecorrenzaInteressi", &IngressiPannelli::optDecorrenzaInteressi},
        {"optTassoDebitore", &IngressiPannelli::optTassoDebitore},
        {"optGiorniInAnno", &IngressiPannelli::optGiorniInAnno},
        {"optMesi30Giorni", &IngressiPannelli::optMesi30Giorni},
        {"optCapit", &IngressiPannelli::optCapit},
        {"optTassoUsura", &IngressiPannelli::optTassoUsura},
        {"optSuperamentoSoglia", &IngressiPannelli::optSuperamentoSoglia},
    };
    for (const auto &g : kGruppi)
        if (nome == QLatin1String(g.nome))
            return &(in.*g.gruppo);
    static const struct
    {
        const char *nome;
        GruppoOpzioni IngressiLato::*gruppo;
    } kGruppiLato[] = {
        {"optTipoTasso", &IngressiLato::optTipoTasso},
        {"optTassoVF", &IngressiLato::optTassoVF},
        {"optSegnoTasso", &IngressiLato::optSegnoTasso},
    };
    // Groups that exist once per side: the bare name means the creditor, the same name with "_Deb"
    // the debtor, so "optTassoVF_Deb" reaches in.debitore.optTassoVF.
    for (const auto &g : kGruppiLato) {
        if (nome == QLatin1String(g.nome))
            return &(in.creditore.*g.gruppo);
        if (nome == QLatin1String(g.nome) + QStringLiteral("_Deb"))
            return &(in.debitore.*g.gruppo);
    }
    return nullptr;
}

std::optional<double> LeggiImporto(const QString &testo)
{
    const QString t = testo.trimmed();
    // An empty box is an amount of zero, not an error; nothing is returned only for text that does
    // not have the form of an amount.
    if (t.isEmpty())
        return 0.0;
    // Dots are accepted after the first digit without checking their grouping, and one comma may
    // open the decimals: "1.234,50", "12," and ",5" match, while "-5", "," and "1,2,3" do not.
    static const QRegularExpression forma(QStringLiteral("^[0-9][0-9.]*(,[0-9]*)?$|^,[0-9]+$"));
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    return num::parseItalianNumber(t);
}

std::optional<Currency> LeggiTasso(const QString &testo)
{
    QString t = testo.trimmed();
    // In a rate box the dot is a decimal mark, unlike in an amount: "1.234" becomes "1,234", a
    // little over one per cent. A text with both marks, such as "1.234,5", then has two commas and
    // is refused by the pattern.
    t.replace(u'.', u',');
    static const QRegularExpression forma(QStringLiteral("^([0-9]{0,6})(?:,([0-9]{0,4}))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // Both parts may be missing, so an empty text or a lone comma reads as zero.
    const qint64 interi = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    // The decimals are padded on the right to four digits and added as whole units, which avoids
    // any rounding through double: "4,5" gives 4 whole units of kScale plus 5000, "4,05" gives 4
    // plus 0500.
    const QString decimali = m.captured(2).leftJustified(4, u'0');
    return Currency::fromUnits(interi * Currency::kScale + decimali.toLongLong());
}

namespace gestori {

// A missing rate is written "--", so that it cannot be read as a rate of zero; a missing date
// leaves its place blank.
QString RigaTassoAnnuale(const std::optional<QDate> &inizio, std::optional<Currency> tasso, bool debitore)
{
    return QStringLiteral("Tasso annuale di interesse ") + (debitore ? QStringLiteral("debitore ") : QString())
           + QStringLiteral("al ") + (inizio ? num::formatDate(*inizio) : QString()) + QStringLiteral(": ")
           + (tasso ? num::formatNumber(tasso->toDouble(), QStringLiteral("##0.000")) : QStringLiteral("--"));
}

void ClicValuta(ControlloreDatiGiuridici &w, int i)
{
    // Index 0 is kept as 0 and every other index becomes 1.
    w.membri().intValuta = i == 0 ? 0 : 1;
    w.RichiediFuoco(QStringLiteral("txtCapitale"));
}

void ClicTipoTasso(ControlloreDatiGiuridici &w, Lato lato, int i)
{
    MembriLato &ml = w.membri().lato(lato);
    IngressiLato &il = w.ingressi().lato(lato);
    // Every kind, the yields and the free rate included: a kind left from an earlier list choice
    // would otherwise win the lookup below (the BOT yield comes before the late-payment rate).
    ml.bInteresseLegale = false;
    ml.AzzeraTipiTasso();
    // Stays empty for option 1, whose rate comes from the list, and when there is no start date.
    // The conventional rate is then left alone, except that option 1 sets the debtor's to zero.
    std::optional<Currency> tasso;
    if (i == 0 || i == 2)
        tasso = TassoOpzione(w, lato, i);
    // The flags are written after the lookup. TassoOpzione tries the option on a copy, so nothing
    // it does can disturb them.
    ml.bInteresseLegale = i == 0;
    ml.bTas_Mora = i == 2;
    il.lblTassoAnnuale = RigaTassoAnnuale(w.ingressi().txtDataInizio, tasso);
    // Option 0 sets the conventional rate on both sides; the late-payment rate of option 2 is
    // copied only for the debtor, below.
    if (i == 0 && tasso)
        ml.curTassoConvenzionale = *tasso;
    // The debtor side's conventional rate follows the option: none for other rates (the list sets
    // it), the late-payment rate shown.
    if (lato == Lato::Debitore) {
        if (i == 1)
            ml.curTassoConvenzionale = Currency{};
        else if (i == 2 && tasso)
            ml.curTassoConvenzionale = *tasso;
    }
}

void ClicTassoVF(ControlloreDatiGiuridici &w, Lato lato, int i)
{
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    // The label is rewritten for either option, since it carries the start date; only option 1
    // moves the focus to the rate box.
    w.ingressi().lato(lato).lblTasso1 =
        QStringLiteral("Tasso annuale di interesse dal ") + (inizio ? num::formatDate(*inizio) : QString());
    if (i == 1)
        w.RichiediFuoco(nome("txtTasso1", lato));
}

namespace {

void clic(ControlloreDatiGiuridici &w, GruppoOpzioni &g, const QString &gruppo, int i)
{
    // The choice is recorded before the group's own effects run. Groups not named below have no
    // further effect: their click is just this assignment.
    g.scelta = i;
    if (gruppo == QLatin1String("optValuta"))
        ClicValuta(w, i);
    else if (gruppo == QLatin1String("optTipoTasso"))
        ClicTipoTasso(w, Lato::Creditore, i);
    else if (gruppo == QLatin1String("optTipoTasso_Deb"))
        ClicTipoTasso(w, Lato::Debitore, i);
    else if (gruppo == QLatin1String("optTassoVF"))
        ClicTassoVF(w, Lato::Creditore, i);
    else if (gruppo == QLatin1String("optTassoVF_Deb"))
        ClicTassoVF(w, Lato::Debitore, i);
}

} // namespace

void SelezionaOpzione(ControlloreDatiGiuridici &w, const QString &gruppo, int i)
{
    // An unknown group or a disabled option changes nothing and gives no message.
    GruppoOpzioni *g = GruppoDaNome(w.ingressi(), gruppo);
    if (g && g->abilitata(i))
        clic(w, *g, gruppo, i);
}

void Preseleziona(ControlloreDatiGiuridici &w, const QString &gruppo, int i)
{
    GruppoOpzioni *g = GruppoDaNome(w.ingressi(), gruppo);
    // A preset may choose an option that is disabled for the user, but it must exist. An option
    // already selected is skipped, so its effects, such as a new rate lookup or a focus request,
    // do not run again.
    if (g && i >= 0 && i < g->numero() && g->scelta != i)
        clic(w, *g, gruppo, i);
}

std::optional<Currency> TassoOpzione(ControlloreDatiGiuridici &w, Lato lato, int opzione)
{
    // The lookup can change bInteresseLegale, so it works on a copy: the rate of an option can be
    // asked for without choosing it. The -1 passed below means that no list entry is involved.
    MembriLato prova = w.membri().lato(lato);
    prova.AzzeraTipiTasso();
    prova.bTas_Mora = opzione == 2;
    if (const std::optional<float> t = tassoAllaData(w, lato, prova, -1))
        return valuta(*t);
    return std::nullopt;
}

void SelezionaVoceTasso(ControlloreDatiGiuridici &w, Lato lato, int voce)
{
    IngressiLato &il = w.ingressi().lato(lato);
    // The bounds are tested first because voce then indexes the array of enabled entries; a
    // negative value would wrap in the cast.
    if (voce < 0 || voce >= kVociTasso || !il.lstTassoAbilitate[std::size_t(voce)])
        return;
    MembriLato &ml = w.membri().lato(lato);
    il.lstTasso = voce;
    const ledger::OpzioniEuribor &euribor = lato == Lato::Creditore ? w.caso().EuriborPratica : w.caso().EuriborPratica_Deb;
    // Must come before everything below: it sets the side's rate-kind flags from the entry, and
    // bTassoLibero and bTas_Euribor are read from them. Rows 17 and 25 are the summary lines of
    // the creditor and debtor rate lists.
    ImpostaTipoTasso(ml, w.stato().righe[lato == Lato::Creditore ? 17 : 25], voce, euribor);
    il.txtTassoConvenzionaleVisibile = ml.bTassoLibero;
    // The rate chosen is bare: the points of the later panel are added when it is recorded again.
    ml.sngPunti = 0;
    if (ml.bTassoLibero) {
        // The free rate starts from the side's conventional rate as it stands (the rate of the
        // entry chosen before, a saved case's rate); from 0 while the side's rate question has no
        // answer yet.
        il.lbl.clear();
        // Panels 15 and 23 hold the side's rate question. With an answer remembered there, an
        // existing rate of 6 is offered again in the box; without one, the box starts from 0.
        if (!IndiceRicordato(w.stato().arrValoriPannelli[lato == Lato::Creditore ? 15 : 23]))
            ml.curTassoConvenzionale = Currency{};
        il.txtTassoConvenzionale = ml.curTassoConvenzionale;
        w.RichiediFuoco(nome("txtTassoConvenzionale", lato));
        return;
    }
    std::optional<float> t;
    try {
        t = tassoAllaData(w, lato, ml, voce);
    } catch (const ledger::ErroreMotore &e) {
        // The rate cannot be read (Euribor options outside the program's lists): the choice stays,
        // without a rate, and "&Avanti" opens the options again. The replay stops on it instead.
        if (w.stato().bControlloInCorso)
            throw;
        w.richieste().Errore(e.messaggio());
        ml.curTassoConvenzionale = Currency{};
        il.lbl.clear();
        return;
    }
    // Without a start date the entry and its kind stay chosen, only the line is cleared, and the
    // conventional rate keeps its earlier value.
    if (!t) {
        il.lbl.clear();
        return;
    }
    ml.curTassoConvenzionale = valuta(*t);
    il.lbl = rigaTassoScelto(w, lato, voce, ml.curTassoConvenzionale);
    // A table without a rate at the start date answers 0: the line says so instead of "0%".
    const ledger::OpzioniEuribor &opzioni = lato == Lato::Creditore ? w.caso().EuriborPratica : w.caso().EuriborPratica_Deb;
    // Euribor past its tenor's fixings runs on the latest before them: the line names that rate.
    if (w.tassi().SenzaTasso(SceltaTasso(ml, voce, opzioni), *w.ingressi().txtDataInizio))
        il.lbl = NomeTabellaVoce(w.ambiente().arrNomiTassi, voce) + QStringLiteral(" al ") +
                 num::formatDate(*w.ingressi().txtDataInizio) +
                 (ml.bTas_Euribor ? QStringLiteral(": nessun tasso nella tabella a questa data (vale l'ultimo che la "
                                                   "tabella ha prima di essa: ")
                                        + num::toGeneralText(ml.curTassoConvenzionale.toDouble()) + QStringLiteral("%)")
                                  : QStringLiteral(": nessun tasso nella tabella a questa data (inserirlo da "
                                                   "\"Aggiornamento Indici e Tassi\")"));
}

void LasciaTasso1(ControlloreDatiGiuridici &w, Lato lato)
{
    IngressiLato &il = w.ingressi().lato(lato);
    // The fixed rate goes to the record and also to the free-rate box, so that the two boxes of
    // the side do not show different conventional rates.
    w.membri().lato(lato).curTassoConvenzionale = il.txtTasso1;
    il.txtTassoConvenzionale = il.txtTasso1;
}

void CambiaDataFine(ControlloreDatiGiuridici &w, const std::optional<QDate> &data)
{
    w.ingressi().txtDataFine = data;
    RigaRiepilogo &r = w.stato().righe[3];
    r.valore = data ? num::formatDate(*data) : QString();
    r.valoreCompleto.clear();
    w.stato().arrValoriPannelli[3] = data.value_or(QDate());
    w.caso().PraticaCorrente.DataFine = data;
}

} // namespace gestori

void ScegliStampa(const StatoGlobale &g, int i)
{
    // The index is not range-checked: 0 stores the first value, anything else the second.
    g.Impostazioni()->setValue(QStringLiteral("Preferenze/Stampa"), i == 0 ? QStringLiteral("Word") : QStringLiteral("VSPrint"));
}

// ---- the controller's handler commands ---------------------------------------------------------

VistaWizard ControlloreDatiGiuridici::SelezionaOpzione(const QString &gruppo, int i)
{
    return esegui([&] { gestori::SelezionaOpzione(*this, gruppo, i); });
}

VistaWizard ControlloreDatiGiuridici::ScegliValuta(int i)
{
    return SelezionaOpzione(QStringLiteral("optValuta"), i);
}

VistaWizard ControlloreDatiGiuridici::SelezionaVoceTasso(Lato lato, int voce)
{
    return esegui([&] { gestori::SelezionaVoceTasso(*this, lato, voce); });
}

VistaWizard ControlloreDatiGiuridici::LasciaTasso1(Lato lato)
{
    return esegui([&] { gestori::LasciaTasso1(*this, lato); });
}

bool ControlloreDatiGiuridici::LasciaImporto(const QString &campo, const QString &testo)
{
    // Set only as the last step of the command, so each early return leaves it false. The other
    // methods that return a bool follow the same pattern.
    bool accettato = false;
    esegui([&] {
        // The currency decides the decimals allowed, and with them the maximum: none for lire, two
        // otherwise. The currency must therefore be in the inputs before an amount is checked.
        const int decimali = m_ingressi.Lire() ? 0 : 2;
        const num::EsitoNumero e = num::VerificaNumero(testo, num::LimiteImporto(decimali, num::MassimoImporto(decimali)));
        if (!e.accettabile()) {
            // The box's own words for a text that is no amount; the rule's for one that does not fit.
            m_richieste.Attenzione(LeggiImporto(testo) ? e.messaggio : kMsgImportoNonValido);
            RichiediFuoco(campo);
            return;
        }
        if (campo == QLatin1String("txtCapitale"))
            m_ingressi.txtCapitale = e.valore;
        else if (campo == QLatin1String("txtPrecetto"))
            m_ingressi.txtPrecetto = e.valore;
        accettato = true;
    });
    return accettato;
}

namespace {

num::Currency *casellaTasso(IngressiPannelli &in, const QString &campo)
{
    const bool deb = campo.endsWith(QLatin1String("_Deb"));
    IngressiLato &l = in.lato(deb ? Lato::Debitore : Lato::Creditore);
    // Removes the four characters of "_Deb", so that "txtPunti_Deb" and "txtPunti" share one
    // comparison and differ only in the side chosen above.
    const QString base = deb ? campo.chopped(4) : campo;
    if (base == QLatin1String("txtTasso1"))
        return &l.txtTasso1;
    if (base == QLatin1String("txtTassoConvenzionale"))
        return &l.txtTassoConvenzionale;
    if (base == QLatin1String("txtPunti"))
        return &l.txtPunti;
    if (base == QLatin1String("txtTassoMin"))
        return &l.txtTassoMin;
    // Callers must test for this: a name that is no rate box has no record to write.
    return nullptr;
}

const num::LimiteNumero &limiteTassoPratica()
{
    // Built once and used by both TassoAccettato and LasciaTasso, so that the two judge the same
    // text by the same limit, with four decimals.
    static const num::LimiteNumero l = num::LimiteTasso(4, num::kMassimoTassoPratica);
    return l;
}

} // namespace

bool ControlloreDatiGiuridici::tassoGiaPreso(const QString &campo, Currency v) const
{
    // Confirmed in this box, or the rate the case already holds (a saved case reopened).
    const Currency *registrato = casellaTasso(const_cast<IngressiPannelli &>(m_ingressi), campo);
    // The cast only lets the const method use the shared finder; the record is read, not written.
    // The match is on the exact value, so a different high rate in the same box is asked about
    // again.
    return m_tassiConfermati.value(campo) == v || (registrato && *registrato == v);
}

std::optional<Currency> ControlloreDatiGiuridici::TassoAccettato(const QString &campo, const QString &testo) const
{
    const num::EsitoNumero e = num::VerificaNumero(testo, limiteTassoPratica());
    const Currency v = Currency::fromDouble(e.valore);
    // Never asks: a rate still to be confirmed gives nothing, and the question is left to
    // LasciaTasso.
    if (e.accettabile() || (e.stato == num::EsitoNumero::Stato::DaConfermare && tassoGiaPreso(campo, v)))
        return v;
    return std::nullopt;
}

bool ControlloreDatiGiuridici::LasciaTasso(const QString &campo, const QString &testo)
{
    bool accettato = false;
    esegui([&] {
        Currency *registrato = casellaTasso(m_ingressi, campo);
        if (!registrato)
            return;
        const num::EsitoNumero e = num::VerificaNumero(testo, limiteTassoPratica());
        const Currency v = Currency::fromDouble(e.valore);
        if (e.stato == num::EsitoNumero::Stato::Rifiutato) {
            m_richieste.Attenzione(e.messaggio);
            RichiediFuoco(campo);
            return;
        }
        // With 120 typed for the first time the question appears. Yes remembers 120 for this box
        // and records it, so leaving the box again with 120 is silent, while 130 asks again. No
        // records nothing and returns the focus.
        if (e.stato == num::EsitoNumero::Stato::DaConfermare && !tassoGiaPreso(campo, v)) {
            if (!m_richieste.Domanda(e.messaggio)) {
                RichiediFuoco(campo);
                return;
            }
            m_tassiConfermati.insert(campo, v);
        }
        *registrato = v;
        // The prefix also matches the debtor's box, but not "txtTassoConvenzionale". The record
        // must already hold the new rate, because LasciaTasso1 copies it from there.
        if (campo.startsWith(QLatin1String("txtTasso1")))
            gestori::LasciaTasso1(*this, campo.endsWith(QLatin1String("_Deb")) ? Lato::Debitore : Lato::Creditore);
        accettato = true;
    });
    return accettato;
}

bool ControlloreDatiGiuridici::ValidaDataInizio(const QString &testo)
{
    bool accettata = false;
    esegui([&] {
        const QString campo = QStringLiteral("txtDataInizio");
        const QString n = schedules::NormalizzaData(testo);
        // The normalised text is the empty mask both for an empty box and for a text that is no
        // date; the digits in the original text tell them apart. Empty is accepted and clears the
        // start, a bad date is refused and leaves the recorded one.
        if (n == schedules::kMascheraDataVuota) {
            if (senzaCifre(testo)) {
                m_ingressi.txtDataInizio.reset();
                accettata = true;
            } else {
                m_richieste.Attenzione(kMsgDataNonValida);
                RichiediFuoco(campo);
            }
            return;
        }
        // The dereference relies on NormalizzaData: whatever is not the empty mask is taken to be
        // a readable date.
        const QDate d = *num::parseDate(n);
        if (m_ambiente.datInizioIndici.isValid() && d < m_ambiente.datInizioIndici) {
            if (m_ambiente.bCalcoloTassoUsura)
                m_richieste.Attenzione(TestoDataInizialeAnteriore(m_ambiente.datInizioIndici));
            else
                m_richieste.Informazione(ledger::TestoAvvisoDateRivalutazione(m_ambiente.datDataLimite),
                                         m_ambiente.strTitoloVersione);
            // A start before the first index date is cleared from the record, unlike an unreadable
            // one, which leaves the earlier start in place.
            m_ingressi.txtDataInizio.reset();
            RichiediFuoco(campo);
            return;
        }
        // Equal dates pass. With a final date of 31-12-2019, a start on 31-12-2019 is accepted and
        // one on 01-01-2020 brings the question.
        if (m_ingressi.txtDataFine && *m_ingressi.txtDataFine < d) {
            // A case moved forward: the start typed stays either way. Yes takes it and leaves the
            // final date to be given again (the next panel asks it); No leaves it to be corrected.
            m_ingressi.txtDataInizio = d;
            if (m_richieste.Scelta(TestoDomandaDataInizialeSuccessiva(*m_ingressi.txtDataFine),
                                   m_ambiente.strTitoloVersione, kIconaDomanda,
                                   {QStringLiteral("Sì"), QStringLiteral("No")})
                != 0) {
                // Any answer but the first button counts as No, Esc included. The command ends
                // normally, so the start just written stays in the record although the method
                // returns false.
                RichiediFuoco(campo);
                return;
            }
            gestori::CambiaDataFine(*this, std::nullopt);
            accettata = true;
            return;
        }
        m_ingressi.txtDataInizio = d;
        accettata = true;
    });
    return accettata;
}

bool ControlloreDatiGiuridici::ValidaDataFine(const QString &testo)
{
    bool accettata = false;
    esegui([&] {
        const QString campo = QStringLiteral("txtDataFine");
        // Tested before normalising, so an emptied box clears the final date everywhere without a
        // message.
        if (senzaCifre(testo)) {
            gestori::CambiaDataFine(*this, std::nullopt);
            accettata = true;
            return;
        }
        const QString n = schedules::NormalizzaData(testo);
        if (n == schedules::kMascheraDataVuota) {
            m_richieste.Attenzione(kMsgDataNonValida);
            RichiediFuoco(campo);
            return;
        }
        const QDate d = *num::parseDate(n);
        if (m_ingressi.txtDataInizio && *m_ingressi.txtDataInizio > d) {
            m_richieste.Attenzione(TestoDataFinaleAntecedente());
            // A final date before the start is not kept and the earlier one is dropped too,
            // whereas an unreadable text above leaves the earlier date recorded. A final date
            // equal to the start is accepted.
            gestori::CambiaDataFine(*this, std::nullopt);
            RichiediFuoco(campo);
            return;
        }
        gestori::CambiaDataFine(*this, d);
        accettata = true;
    });
    return accettata;
}

VistaWizard ControlloreDatiGiuridici::CambiaDataFine(const std::optional<QDate> &data)
{
    return esegui([&] { gestori::CambiaDataFine(*this, data); });
}

VistaWizard ControlloreDatiGiuridici::ScegliCategoria(int riga)
{
    return esegui([&] {
        // A click outside the rows changes nothing, so the wizard is not reopened by it.
        if (riga < 0 || riga >= m_ingressi.righeCategorie.size())
            return;
        m_ingressi.grdCategorie = m_ingressi.righeCategorie.at(riga);
        // The panel is open again: the closing panel leaves the history, its line is unanswered.
        TogliPannelliDa(m_stato.arrPannelliVisitati, kNumeroPannelli);
        // The wizard goes back to its last question as if still unanswered: if the closing panel
        // was showing, the page moves back as well, and the end stays disabled until "&Avanti" has
        // recorded the new category.
        m_stato.intPannelloCorrente = kNumeroPannelli - 1;
        if (m_visibile == kPannelloFinale)
            m_visibile = kNumeroPannelli - 1;
        m_stato.righe[kNumeroPannelli - 1].Azzera();
        m_stato.bAvantiAbilitato = true;
        m_stato.bFineAbilitato = false;
    });
}

} // namespace case_entry
