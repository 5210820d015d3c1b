/*
 * Turns the answer given on one wizard panel into everything that depends on it: the window's
 * members, the case record, the summary row, the remembered code and any notices.
 * ScriviValorePannello copies the current state into a ScritturaPannello, and Lavoro reads the
 * controls and writes to those copies, so the caller's objects stay unchanged until it applies the
 * result. Panels build on earlier ones. The rate list sets the base rate, the sign decides how the
 * points count, the points change the rate and the minimum then bounds it, so they must be
 * recorded in that order.
 */
#include "case_entry/ScriviValorePannello.h"

#include "case_entry/Parametri.h"
#include "case_entry/TipoTasso.h"

#include "foundation/numeric/Formati.h"

namespace case_entry {
namespace {

using num::Currency;

// Members hold points and minimum as float while the case record holds Currency; the conversion
// goes through here so that both sides of a comparison or sum are Currency.
Currency valuta(float f) { return Currency::fromDouble(double(f)); }
// Rates are shown with three decimals, points and minimum (due, below) with two.
QString tre(Currency c) { return num::formatNumber(c.toDouble(), QStringLiteral("##0.000")); }
QString due(float f) { return num::formatNumber(double(f), QStringLiteral("##0.00")); }

// "0 when T": the code of a yes/no answer held by its member.
int codice01(bool vero) { return vero ? 0 : 1; }

// The work on one answer. It owns nothing: it holds references to the inputs and to the result
// being filled, so it must not outlive the call that creates it.
struct Lavoro
{
    const IngressiPannelli &in;
    const ledger::PraticaAperta &caso;
    const AmbienteWizard &amb;
    const FonteTassi &tassi;
    ScritturaPannello &s;

    // Shortcuts into the result, not to the caller's data. They are initialised from s, so they
    // have to stay declared after it.
    MembriPratica &m = s.membri;
    ledger::SchedaPratica &pc = s.pratica;
    RigaRiepilogo &riga = s.riga;

    // Leaving out the full text clears it. The row starts as a copy of the previous one, so a long
    // form from an earlier answer would otherwise stay beside the new short text.
    void testo(const QString &t, const QString &completo = {})
    {
        riga.valore = t;
        riga.valoreCompleto = completo;
    }

    // Lire are shown without decimals and euro with two, following the currency selected now; the
    // amount itself is not converted.
    QString importo(double valore) const
    {
        const bool lire = in.Lire();
        return (lire ? QStringLiteral("L. ") : amb.strSimboloEuro + QStringLiteral(". "))
               + num::formatNumber(valore, lire ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
    }

    // A credit type also answers questions that are then not asked: types 2 to 5 and 7 choose
    // index series 1 and the legal rate for the creditor, and types 3 and 5 also switch on the
    // greater damage and add a notice.
    void tipoCredito()
    {
        m.intTipoCredito = in.optCredito.OpzioneSelezionata();
        s.codice = m.intTipoCredito;
        pc.TipoCredito = m.intTipoCredito;
        // type: money, value, Lavoro1, Lavoro2, Previd1, Previd2, SenzaVincoli
        const auto flag = [&](bool valuta, bool valore, bool l1, bool l2, bool p1, bool p2, bool sv) {
            // All seven flags are assigned at each call, so going from type 2 to type 0 also drops
            // bLavoro1 instead of leaving two credit types raised.
            m.bCreditoDiValuta = valuta;
            m.bCreditoDiValore = valore;
            m.bLavoro1 = l1;
            m.bLavoro2 = l2;
            m.bPrevid1 = p1;
            m.bPrevid2 = p2;
            m.bSenzaVincoli = sv;
        };
        switch (m.intTipoCredito) {
        case 0:
            flag(true, false, false, false, false, false, false);
            m.intIndiciDaUtilizzare = 0;
            testo(QStringLiteral("Credito di valuta"));
            break;
        case 1:
            flag(false, true, false, false, false, false, false);
            m.intIndiciDaUtilizzare = 0;
            testo(QStringLiteral("Credito di valore"));
            break;
        case 2:
            flag(false, true, true, false, false, false, false);
            m.intIndiciDaUtilizzare = 1;
            m.creditore.bInteresseLegale = true;
            // The row gets a shortened text and valoreCompleto the whole one, including the date
            // limit that tells this type from type 3.
            testo(QStringLiteral("Credito di lavoro (rapporti pubblici) maturato..."),
                  QStringLiteral("Credito di lavoro (rapporti pubblici) maturato entro il 31-12-1994"));
            break;
        case 3:
            flag(true, false, false, true, false, false, false);
            m.intIndiciDaUtilizzare = 1;
            m.creditore.bInteresseLegale = true;
            m.bMaggiorDanno = true;
            testo(QStringLiteral("Credito di lavoro (rapporti pubblici) maturato..."),
                  QStringLiteral("Credito di lavoro (rapporti pubblici) maturato dal 1-1-1995"));
            // The notice is only queued in the result; showing it is left to the caller.
            s.avvisi << TestoAvvisoLavoroPubblico();
            break;
        case 4:
            flag(false, true, false, false, true, false, false);
            m.intIndiciDaUtilizzare = 1;
            m.creditore.bInteresseLegale = true;
            testo(QStringLiteral("Credito previdenziale maturato entro..."),
                  QStringLiteral("Credito previdenziale maturato entro il 31-12-1991"));
            break;
        case 5:
            flag(true, false, false, false, false, true, false);
            m.intIndiciDaUtilizzare = 1;
            m.creditore.bInteresseLegale = true;
            m.bMaggiorDanno = true;
            testo(QStringLiteral("Credito previdenziale maturato dal 31-12-1991"),
                  QStringLiteral("Credito previdenziale maturato dal 31-12-1991"));
            s.avvisi << TestoAvvisoPrevidenziale();
            break;
        case 6:
            // The values the replay's reset gives: without them the walk and the replay could
            // take different panels after "Senza vincoli".
            flag(true, false, false, false, false, false, true);
            m.intIndiciDaUtilizzare = 0;
            testo(QStringLiteral("Senza vincoli"));
            break;
        case 7:
            // The same flags as type 2, so only intTipoCredito tells private from public
            // employment afterwards.
            flag(false, true, true, false, false, false, false);
            m.intIndiciDaUtilizzare = 1;
            m.creditore.bInteresseLegale = true;
            testo(QStringLiteral("Credito di lavoro derivante da rapporti privati"));
            break;
        default:
            testo({});
            break;
        }
        // The series and the legal rate stand for the questions a credit type is not asked.
        pc.IndiciDaUtilizzare = m.intIndiciDaUtilizzare;
        // This only raises the flag. For types 0, 1 and 6 the record keeps its value until
        // tipoTasso writes it, true or false, from the answer to panel 15.
        if (m.intTipoCredito >= 2 && m.intTipoCredito != 6)
            pc.InteresseLegale = true;
    }

    // Option 0 is interest alone; options 1 to 3 are the greater damage measured by revaluation,
    // Rendistato or BOT yields. Each choice also fixes the revaluation members, which are then
    // copied to the record.
    void soloInteressi()
    {
        const int o = in.optSoloInteressi.OpzioneSelezionata();
        s.codice = o;
        if (o == 0) {
            m.bMaggiorDanno = m.bRivalutazioneSuCapitale = m.bRivalutazioneEInteressi = false;
            m.bRendistato = m.bRendimento_BOT = false;
            m.bInteressi = true;
            m.bCalcoloSuCapitaleRivalutato = false;
            testo(QStringLiteral("Solo interessi"));
        } else if (o >= 1 && o <= 3) {
            m.bMaggiorDanno = true;
            // Option 1 leaves both yield flags false, which is how plain revaluation is told from
            // the two yields.
            m.bRendistato = o == 2;
            m.bRendimento_BOT = o == 3;
            m.bRivalutazioneSuCapitale = m.bRivalutazioneSoloSuCapitale = m.bRivalutazioneEInteressi = true;
            m.bInteressi = true;
            m.bCalcoloSuCapitaleRivalutato = false;
            m.creditore.sngPunti = 0;
            m.bRivalutazioneViaVia = false;
            m.intPeriodoRivalutazione = 0;
            static const char *const testi[] = {"Maggior danno (1224 c.c.) (rivalutazione)",
                                                "Maggior danno (1224 c.c.) (RENDISTATO)",
                                                "Maggior danno (1224 c.c.) (RENDIMENTO BOT)"};
            // The branch admits only 1 to 3, so the index runs from 0 to 2: option 2 takes the
            // RENDISTATO text.
            testo(QString::fromUtf8(testi[o - 1]));
        } else {
            testo({});
        }
        // Copied from the members and not from the option, so with a selection outside 0 to 3 the
        // record simply repeats what the members already held.
        pc.MaggiorDanno = m.bMaggiorDanno;
        pc.Rendistato = m.bRendistato;
        pc.Rendimento_BOT = m.bRendimento_BOT;
        // A money debt is not asked the revaluation questions this answer settles: the case
        // record takes them from here, as the engine reads them from it.
        if (o >= 0 && o <= 3) {
            pc.RivalutazioneSuCapitale = m.bRivalutazioneSuCapitale;
            pc.RivalutazioneEInteressi = m.bRivalutazioneEInteressi;
            pc.CalcoloSuCapitaleRivalutato = m.bCalcoloSuCapitaleRivalutato;
        }
        // Option 0 sets none of these members, so copying them then would write values left by an
        // earlier answer as if they had been chosen now.
        if (o >= 1 && o <= 3) {
            pc.RivalutazioneSoloSuCapitale = m.bRivalutazioneSoloSuCapitale;
            pc.RivalutazioneViaVia = m.bRivalutazioneViaVia;
            pc.PeriodoRivalutazione = m.intPeriodoRivalutazione;
            pc.VariazioneTasso = valuta(m.creditore.sngPunti);
        }
    }

    // Records legal, conventional or late-payment rate for either side. The legal rate drops the
    // special kinds, points and minimum; the conventional one leaves them for the panels that
    // follow.
    void tipoTasso(Lato l)
    {
        MembriLato &ml = m.lato(l);
        const int o = in.lato(l).optTipoTasso.OpzioneSelezionata();
        s.codice = o;
        if (o == 0) {
            ml.bInteresseLegale = true;
            ml.AzzeraTipiTasso();
            ml.sngPunti = 0;
            ml.sngTassoMinimo = 0;
            testo(QStringLiteral("Legale"));
        } else if (o == 1) {
            ml.bInteresseLegale = false;
            testo(QStringLiteral("Convenzionale"));
        } else if (o == 2) {
            ml.bInteresseLegale = false;
            // The kinds are reset before bTas_Mora is raised; in the opposite order the reset
            // could take the new flag down again.
            ml.AzzeraTipiTasso();
            ml.bTas_Mora = true;
            // The fixed-or-variable panel is skipped for late payment, so its answer is given
            // here: the rate list is offered only while bytTassoFisso is 0.
            ml.bytTassoFisso = 0;
            testo(QStringLiteral("Mora (D.Lgs. n. 231/2002)"));
        } else {
            testo({});
        }
        // The record has separate fields for each side. A selection that matches no option leaves
        // bInteresseLegale as it was, and that value is what is stored.
        if (l == Lato::Creditore) {
            pc.InteresseLegale = ml.bInteresseLegale;
            pc.TipoTasso = o;
        } else {
            pc.InteresseLegale_Deb = ml.bInteresseLegale;
            pc.TipoTasso_Deb = o;
        }
    }

    // Option 1 is a fixed rate and option 2 the brackets; both drop the special kinds and store
    // the typed rate in the record. Option 0 stores no rate, because tipoSpeciale supplies it once
    // a list entry is chosen.
    void fissoVariabile(Lato l)
    {
        MembriLato &ml = m.lato(l);
        const IngressiLato &il = in.lato(l);
        const int o = il.optTassoVF.OpzioneSelezionata();
        Currency &convenzionale = l == Lato::Creditore ? pc.TassoConvenzionale : pc.TassoConvenzionale_Deb;
        if (o == 0) {
            ml.bytTassoFisso = 0;
            testo(QStringLiteral("Variabile"));
        } else if (o == 1 || o == 2) {
            ml.bytTassoFisso = std::uint8_t(o);
            ml.AzzeraTipiTasso();
            convenzionale = il.txtTassoConvenzionale;
            testo(o == 1 ? QStringLiteral("Fisso (") + tre(il.txtTassoConvenzionale) + u')'
                         : QStringLiteral("Variabile a scaglioni"));
        } else {
            testo({});
        }
        // Taken from the member, not from the selection: if no option matches, the code and the
        // record keep the kind already in force instead of an index outside 0 to 2.
        s.codice = int(ml.bytTassoFisso);
        (l == Lato::Creditore ? pc.TassoFisso : pc.TassoFisso_Deb) = ml.bytTassoFisso;
    }

    // Finds the rate at the start date for the chosen list entry. It comes from the typed value
    // for a free rate, from the Euribor lookup with the side's options, or from the rate tables
    // for the other kinds.
    void tipoSpeciale(Lato l)
    {
        MembriLato &ml = m.lato(l);
        const IngressiLato &il = in.lato(l);
        const ledger::OpzioniEuribor &euribor = l == Lato::Creditore ? caso.EuriborPratica : caso.EuriborPratica_Deb;
        ml.intTassoSpeciale = il.lstTasso;
        // Must come before the branches below, which pick the source of the rate by the kind
        // flags, and before the rate is appended to the row's text.
        ImpostaTipoTasso(ml, riga, ml.intTassoSpeciale, euribor);
        riga.valoreCompleto.clear();
        // Without a start date the lookups receive an invalid QDate.
        const QDate inizio = in.txtDataInizio.value_or(QDate());
        Currency tasso;
        if (ml.bTassoLibero) {
            tasso = il.txtTassoConvenzionale;
        } else if (ml.bTas_Euribor) {
            tasso = valuta(tassi.EuriborAllaData(l, inizio, euribor));
        } else {
            // The lookup works on a copy of the flags. Only bInteresseLegale is taken back from
            // it, as it stands after the call.
            ledger::SceltaTassoLato scelta = SceltaTasso(ml, ml.intTassoSpeciale, euribor);
            tasso = valuta(tassi.TassoAllaData(l, scelta, inizio));
            ml.bInteresseLegale = scelta.bInteresseLegale;
        }
        // Replaces the rate together with any points or minimum applied earlier, so punti and
        // minimo start again from the bare rate. For a late-payment entry of 7 points over a bare
        // rate of 2.5, the row shows 2.5 + 7 = 9.5 while this member stays 2.5.
        ml.curTassoConvenzionale = tasso;
        // A late-payment entry: the rate it applies at the start, not the bare ECB rate it adds
        // its points to (the side's rate stays the table's, as the schedules read it).
        if (const int punti = ledger::PuntiMora(ml.intTassoSpeciale))
            riga.valore += QStringLiteral(" (BCE ") + tre(tasso) + QStringLiteral(" + %1 = ").arg(punti)
                           + tre(tasso + Currency::fromDouble(punti)) + u')';
        else
            riga.valore += QStringLiteral(" (") + tre(tasso) + u')';
        // A value of 255 goes to the record as -1 and leaves the remembered code empty, so no list
        // entry is selected from it later.
        const int codice = ml.intTassoSpeciale == 255 ? -1 : ml.intTassoSpeciale;
        s.codice = codice == -1 ? ValorePannello{} : ValorePannello{codice};
        if (l == Lato::Creditore) {
            pc.TassoConvenzionale = tasso;
            pc.TassoDaUtilizzare = codice;
        } else {
            pc.TassoConvenzionale_Deb = tasso;
            pc.TassoDaUtilizzare_Deb = codice;
            // Only the debtor side sets this label. A free rate gives an empty text, which differs
            // from leaving lbl_Deb without a value as the creditor side does.
            if (ml.bTassoLibero)
                s.lbl_Deb = QString();
            else
                s.lbl_Deb = RigaTassoVoce(amb.arrNomiTassi, ml.intTassoSpeciale, inizio, tasso.toDouble());
        }
    }

    // Stores only the direction, 0, 1 or 2. The amount is left alone until punti reads the
    // direction and applies it.
    void segno(Lato l)
    {
        MembriLato &ml = m.lato(l);
        // A sign never chosen (no option selected: one past the last) is the standard rate, as
        // the panel presets it; never "Diminuito" with the points taken off.
        const int scelta = in.lato(l).optSegnoTasso.OpzioneSelezionata();
        const int o = scelta >= 0 && scelta <= 2 ? scelta : 0;
        ml.intSegnoTasso = o;
        testo(o == 0 ? QStringLiteral("Standard") : o == 1 ? QStringLiteral("Aumentato") : QStringLiteral("Diminuito"));
        s.codice = o;
        (l == Lato::Creditore ? pc.TipoVariazioneTasso : pc.TipoVariazioneTasso_Deb) = o;
    }

    // Gives the typed points their sign and adds them to the rate. With sign 2, points 1.5 and a
    // rate of 4, sngPunti becomes -1.5 and the rate 2.5; with sign 0 the typed number is ignored.
    void punti(Lato l)
    {
        MembriLato &ml = m.lato(l);
        const float p = float(in.lato(l).txtPunti.toDouble());
        ml.sngPunti = ml.intSegnoTasso == 0 ? 0.0f : ml.intSegnoTasso == 1 ? p : -p;
        // The rate must not contain the previous points here, or they would count twice. The
        // points panel takes them off and zeroes sngPunti before it is shown.
        ml.curTassoConvenzionale += valuta(ml.sngPunti);
        testo(due(ml.sngPunti));
        // The code and the record both keep the signed value, so the direction can be read from it
        // without the sign panel.
        s.codice = ml.sngPunti;
        (l == Lato::Creditore ? pc.VariazioneTasso : pc.VariazioneTasso_Deb) = valuta(ml.sngPunti);
    }

    // Raises the rate to the minimum if it is lower, so it has to follow the points: a rate of 2.5
    // with a minimum of 3 becomes 3, and one of 4 stays 4.
    void minimo(Lato l)
    {
        MembriLato &ml = m.lato(l);
        ml.sngTassoMinimo = float(in.lato(l).txtTassoMin.toDouble());
        // A minimum of 0 still acts on a negative rate: -0.5 would become 0. The record's
        // TassoConvenzionale is not changed by this step.
        if (ml.curTassoConvenzionale < valuta(ml.sngTassoMinimo))
            ml.curTassoConvenzionale = valuta(ml.sngTassoMinimo);
        testo(due(ml.sngTassoMinimo));
        s.codice = ml.sngTassoMinimo;
        (l == Lato::Creditore ? pc.TassoMinimo : pc.TassoMinimo_Deb) = valuta(ml.sngTassoMinimo);
    }

    // The record stores the category's number, while the remembered code is its name.
    void categoria()
    {
        // With no category selected the record gets -1, the row is empty and no code is set.
        if (!in.grdCategorie) {
            testo({});
            pc.CategoriaOperazione = -1;
            return;
        }
        const QString nome = in.grdCategorie->Categoria;
        // A name of 45 characters is shown as its first 40 and three dots; one of exactly 40 is
        // shown whole. The full name is kept beside it in both cases.
        testo(nome.size() > 40 ? nome.left(40) + QStringLiteral("...") : nome, nome);
        s.codice = nome;
        pc.CategoriaOperazione = in.grdCategorie->IDCategoria;
    }

    // Dispatches on the panel number, which must match the number the panel is registered under.
    // Codes are mostly option indexes, so a panel shown again can select the same option.
    void esegui(int i)
    {
        switch (i) {
        case 0:
            testo(importo(in.txtCapitale));
            s.codice = in.txtCapitale;
            // The record keeps both currencies for a capital in lire: 1,000,000 lire also give
            // 516.4569 euro at the fixed conversion rate.
            if (in.Lire()) {
                pc.Capitale = in.txtCapitale;
                pc.CapitaleE = num::roundHalfEven(num::lireToEuro(pc.Capitale), 5);
                pc.Euro = false;
            } else {
                // No lire equivalent is computed for a euro amount; the zero goes with Euro =
                // true, which tells which field holds the amount as entered.
                pc.Capitale = 0;
                pc.CapitaleE = in.txtCapitale;
                pc.Euro = true;
            }
            break;
        case 1:
            testo(importo(in.txtPrecetto));
            s.codice = in.txtPrecetto;
            // Follows the same rule as the capital but leaves pc.Euro alone, since that flag is
            // set with the capital on panel 0.
            if (in.Lire()) {
                pc.Precetto = in.txtPrecetto;
                pc.PrecettoE = num::roundHalfEven(num::lireToEuro(pc.Precetto), 5);
            } else {
                pc.Precetto = 0;
                pc.PrecettoE = in.txtPrecetto;
            }
            break;
        case 2:
        case 3: {
            // Both dates share this body. A missing date gives an empty text and an invalid QDate
            // as code, while the record receives the empty optional itself.
            const std::optional<QDate> &d = i == 2 ? in.txtDataInizio : in.txtDataFine;
            testo(d ? num::formatDate(*d) : QString());
            s.codice = d.value_or(QDate());
            (i == 2 ? pc.DataInizio : pc.DataFine) = d;
            break;
        }
        case 4: tipoCredito(); break;
        case 5:
            // Anything other than the first option counts as not productive, including no choice
            // at all.
            m.bPrimoGiornoProduttivo = in.optProduttivo.scelta == 0;
            testo(m.bPrimoGiornoProduttivo ? QStringLiteral("Produttivo di interessi")
                                           : QStringLiteral("NON produttivo di interessi"));
            // The first option is the affirmative one, so true is remembered as 0 and false as 1.
            s.codice = codice01(m.bPrimoGiornoProduttivo);
            pc.PrimoGiornoProduttivo = m.bPrimoGiornoProduttivo;
            break;
        case 6: soloInteressi(); break;
        case 7:
            if (in.optRivSuCapitale.OpzioneSelezionata() == 0) {
                m.bRivalutazioneSuCapitale = true;
            } else {
                m.bRivalutazioneSuCapitale = false;
                // Without revaluation interest is switched on, because the rate panels are skipped
                // while bInteressi is false.
                m.bInteressi = true;
                // There is no revalued capital left to calculate on, so an earlier choice of it is
                // withdrawn from the members here and from the record below.
                m.bCalcoloSuCapitaleRivalutato = false;
                pc.CalcoloSuCapitaleRivalutato = false;
            }
            testo(m.bRivalutazioneSuCapitale ? QStringLiteral("Sì") : QStringLiteral("No"));
            s.codice = codice01(m.bRivalutazioneSuCapitale);
            pc.RivalutazioneSuCapitale = m.bRivalutazioneSuCapitale;
            break;
        case 8:
            // Any selection but the first means capital and accessories.
            m.bRivalutazioneSoloSuCapitale = in.optRivSuCosa.OpzioneSelezionata() == 0;
            testo(m.bRivalutazioneSoloSuCapitale ? QStringLiteral("Solo capitale") : QStringLiteral("Capitale + Accessori"));
            s.codice = codice01(m.bRivalutazioneSoloSuCapitale);
            pc.RivalutazioneSoloSuCapitale = m.bRivalutazioneSoloSuCapitale;
            break;
        case 9:
            m.intIndiciDaUtilizzare = in.optIndice.OpzioneSelezionata();
            // An index without a name gives an empty row, yet it is still stored as code and in
            // the record.
            testo(NomeSerieIndici(m.intIndiciDaUtilizzare));
            s.codice = m.intIndiciDaUtilizzare;
            pc.IndiciDaUtilizzare = m.intIndiciDaUtilizzare;
            break;
        case 10:
            if (in.optRivPiuInteressi.OpzioneSelezionata() == 0) {
                m.bRivalutazioneEInteressi = m.bInteressi = true;
            } else {
                // Lowering bInteressi makes the rate panels of both sides skip themselves, so the
                // creditor's rate is settled here instead: zero, fixed, with no special kind and
                // no compounding.
                m.bRivalutazioneEInteressi = m.bInteressi = false;
                m.creditore.curTassoConvenzionale = Currency{};
                m.creditore.bytTassoFisso = 1;
                m.creditore.AzzeraTipiTasso();
                m.intAnatocismo = 0;
                // No interest: the rate questions are not asked, the rate is a fixed 0.
                pc.TassoConvenzionale = Currency{};
                pc.TassoFisso = 1;
                pc.Anatocismo = 0;
            }
            testo(m.bRivalutazioneEInteressi ? QStringLiteral("Rivalutazione + interessi")
                                             : QStringLiteral("Solo rivalutazione monetaria, senza interessi"));
            s.codice = codice01(m.bRivalutazioneEInteressi);
            pc.RivalutazioneEInteressi = m.bRivalutazioneEInteressi;
            break;
        case 11:
            // Here the second option is the true one, unlike the yes/no panels.
            m.bCalcoloSuCapitaleRivalutato = in.optCapitalePuro.OpzioneSelezionata() == 1;
            testo(m.bCalcoloSuCapitaleRivalutato ? QStringLiteral("Sul capitale rivalutato")
                                                 : QStringLiteral("Sul capitale puro"));
            // The code is therefore written directly as 1 for true; codice01 would remember the
            // opposite option.
            s.codice = m.bCalcoloSuCapitaleRivalutato ? 1 : 0;
            pc.CalcoloSuCapitaleRivalutato = m.bCalcoloSuCapitaleRivalutato;
            break;
        case 12:
            m.bRivalutazioneViaVia = in.optTipoRivalutazione.OpzioneSelezionata() == 1;
            testo(m.bRivalutazioneViaVia ? QStringLiteral("Via-via") : QStringLiteral("Integrale"));
            s.codice = m.bRivalutazioneViaVia ? 1 : 0;
            pc.RivalutazioneViaVia = m.bRivalutazioneViaVia;
            break;
        case 13:
            m.intMetodo = in.optMetodo.OpzioneSelezionata();
            // Only 0 is named as the absolute method; every other selection is shown as the split
            // one, while the raw index is stored.
            testo(m.intMetodo == 0 ? QStringLiteral("Assoluto") : QStringLiteral("Frazionato"));
            s.codice = m.intMetodo;
            pc.Metodo = m.intMetodo;
            break;
        case 14:
            m.intPeriodoRivalutazione = in.optMetodoRivalutazione.OpzioneSelezionata();
            testo(m.intPeriodoRivalutazione == 0   ? QStringLiteral("Annualmente")
                  : m.intPeriodoRivalutazione == 1 ? QStringLiteral("Mensilmente")
                                                   : QStringLiteral("Dopo 365 giorni"));
            s.codice = m.intPeriodoRivalutazione;
            pc.PeriodoRivalutazione = m.intPeriodoRivalutazione;
            break;
        case 15: tipoTasso(Lato::Creditore); break;
        case 16: fissoVariabile(Lato::Creditore); break;
        case 17: tipoSpeciale(Lato::Creditore); break;
        case 18:
            m.bDecorrenzaGiornoSuccessivoCambio = in.optDecorrenzaInteressi.scelta == 0;
            testo(m.bDecorrenzaGiornoSuccessivoCambio ? QStringLiteral("Giorno successivo al cambio del tasso")
                                                      : QStringLiteral("Stesso giorno del cambio del tasso"));
            s.codice = codice01(m.bDecorrenzaGiornoSuccessivoCambio);
            pc.DecorrenzaGiornoSuccessivoCambio = m.bDecorrenzaGiornoSuccessivoCambio;
            break;
        case 19: segno(Lato::Creditore); break;
        case 20: punti(Lato::Creditore); break;
        case 21: minimo(Lato::Creditore); break;
        case 22:
            // Decides whether panels 23 to 28 are asked at all, so it has to be recorded before
            // them.
            m.bTassoDebitore = in.optTassoDebitore.scelta == 0;
            testo(m.bTassoDebitore ? QStringLiteral("Sì") : QStringLiteral("No"));
            s.codice = codice01(m.bTassoDebitore);
            pc.TassoDebitore = m.bTassoDebitore;
            break;
        case 23: tipoTasso(Lato::Debitore); break;
        case 24: fissoVariabile(Lato::Debitore); break;
        case 25: tipoSpeciale(Lato::Debitore); break;
        case 26: segno(Lato::Debitore); break;
        case 27: punti(Lato::Debitore); break;
        case 28: minimo(Lato::Debitore); break;
        case 29:
            // Members and record hold the number of days, not the option: the second option stores
            // 360 and is remembered as code 1.
            m.intGiorniInAnno = in.optGiorniInAnno.OpzioneSelezionata() == 0 ? 365 : 360;
            testo(QString::number(m.intGiorniInAnno));
            s.codice = m.intGiorniInAnno == 365 ? 0 : 1;
            pc.GiorniInAnno = m.intGiorniInAnno;
            break;
        case 30:
            m.bMesiDi30Giorni = in.optMesi30Giorni.OpzioneSelezionata() == 0;
            testo(m.bMesiDi30Giorni ? QStringLiteral("Mesi tutti di 30 gg. convenzionali (360/360)")
                                    : QStringLiteral("Mesi con numero gg. come da calendario"));
            s.codice = codice01(m.bMesiDi30Giorni);
            pc.MesiDi30GG = m.bMesiDi30Giorni;
            break;
        case 31:
            m.intAnatocismo = in.optCapit.OpzioneSelezionata();
            // Options 1 to 3 compound the interest. Option 0 and a selection past 3 do not, though
            // the index itself is still stored.
            m.bCapitalizzazione = m.intAnatocismo >= 1 && m.intAnatocismo <= 3;
            testo(amb.arrAnatocismo.value(m.intAnatocismo));
            s.codice = m.intAnatocismo;
            pc.Anatocismo = m.intAnatocismo;
            break;
        case 32:
            // Panels 33 and 34 depend on this answer: while it is false, ScriviValorePannello
            // returns before writing theirs.
            m.bTassoUsura = in.optTassoUsura.scelta == 0;
            testo(m.bTassoUsura ? QStringLiteral("Sì") : QStringLiteral("No"));
            s.codice = codice01(m.bTassoUsura);
            pc.VerificaUsura = m.bTassoUsura;
            break;
        case 33: {
            const int codice = in.optSuperamentoSoglia.scelta == 0 ? 0 : 1;
            testo(codice == 0 ? QStringLiteral("Mostra solo un avviso")
                              : QStringLiteral("Sost. tasso-soglia a tasso convenzionale"));
            s.codice = codice;
            pc.SuperamentoSoglia = codice;
            break;
        }
        case 34: categoria(); break;
        // An unknown number changes neither members, record nor text; the caller still marks the
        // row as answered and visible.
        default: break;
        }
    }
};

} // namespace

// Queued by credit type 3. It points to the next question because that type has already switched
// on the greater damage, and to the unconstrained type, number 6, for those who want the other
// rules.
QString TestoAvvisoLavoroPubblico()
{
    return QStringLiteral(
        "Per i crediti da lavoro subordinato derivante da rapporti di \"pubblico impiego\"  maturati dal 1-1-1995 in "
        "poi si applica la regola del computo della rivalutazione solo se ecceda la misura degli interessi legali "
        "maturati (Legge 23 dicembre 1994, n. 724, art. 22, 36° comma).\n"
        "La norma non si applica più ai \"dipendenti privati\" in seguito alla dichiarazione di incostituzionalità "
        "della legge (Corte Cost., sent. 2 novembre 2000, n. 459) per i quali si applica il regime ordinario ex art. "
        "429 c.p.c..\n\n"
        "Alla domanda successiva impostare, poi, con calcolo dell'eventuale maggior danno.\n\n"
        "Se si volesse, invece, calcolare gli interessi e rivalutazione con le regole ex \n"
        "art. 429 c.p.c. occorre reimpostare la scelta del tipo di credito come \"senza vincoli - tutte le scelte sono "
        "possibili\"; in tal modo saranno possibili tutte le opzioni di rivalutazione ed interessi.");
}

// Queued by credit type 5, which switches on the greater damage in the same way as type 3.
QString TestoAvvisoPrevidenziale()
{
    return QStringLiteral(
        "Per i crediti previdenziali e assistenziali maturati dal 31-12-1991 in poi si applica la regola giuridica del "
        "divieto di cumulo tra interessi e rivalutazione (legge 30 dicembre 1991, n. 412 art. 16, 6° comma).\n"
        "In pratica il regime è quello di cui all'art. 1224, secondo comma cod. civ.\n\n"
        "Alla domanda successiva impostare, poi, con calcolo dell'eventuale maggior danno.\n\n"
        "Se si volesse, invece, calcolare gli interessi e rivalutazione con le regole ex art. 429 c.p.c. occorre "
        "reimpostare la scelta del tipo di credito come \"senza vincoli - tutte le scelte sono possibili\". in tal "
        "modo saranno possibili tutte le opzioni di rivalutazione ed interessi.");
}

// The position in the table is the series number stored in members and record, so entries may be
// added at the end but not reordered. Series 1, preset by the employment and social security
// types, is "Scala mobile".
QString NomeSerieIndici(int serie)
{
    static const char *const kSerie[] = {"Costo della vita", "Scala mobile", "Prezzi al consumo",
                                         "Prezzi produzione prodotti industriali", "Costo costruzioni residenziali",
                                         "Costo della vita Prov. BZ", "Prezzi al consumo Prov. BZ"};
    // The limit follows the table's size. Numbers below 0 or above 6 return an empty string
    // instead of reading outside it.
    return serie >= 0 && serie < int(std::size(kSerie)) ? QString::fromUtf8(kSerie[serie]) : QString();
}

// Works on copies and returns them, so nothing takes effect until the caller stores the result,
// and a later panel sees this answer only if it is passed the updated members and record.
ScritturaPannello ScriviValorePannello(int i, const MembriPratica &membri, const IngressiPannelli &ingressi,
                                       const ledger::PraticaAperta &caso, const RigaRiepilogo &riga,
                                       const AmbienteWizard &ambiente, const FonteTassi &tassi)
{
    ScritturaPannello s{membri, caso.PraticaCorrente, std::nullopt, riga, {}, std::nullopt};
    // Set before the early return below, so a usury panel with the check off still counts as
    // answered while its row keeps the text and visibility it came with.
    s.riga.risposto = true;
    // Panels 33 and 34 hold an answer only while the usury check is on.
    if ((i == 33 || i == 34) && !membri.bTassoUsura)
        return s;
    // Fills s through references for the length of this statement only. The row is made visible
    // afterwards, even if the answer's text came out empty.
    Lavoro{ingressi, caso, ambiente, tassi, s}.esegui(i);
    s.riga.valoreVisibile = true;
    return s;
}

} // namespace case_entry
