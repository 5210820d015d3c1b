/*
 * Checks the dates, capital and rate typed for a quick calculation, computes the revaluation and
 * the interest from them, and turns both into display texts. The checks hand back refusals as
 * values, while the calculation throws ledger::ErroreMotore when its dates or index data cannot
 * support a figure. The code here keeps no state between calls: the input record, the reference
 * data and the result are passed along as arguments. The calculation expects a record that has
 * passed the check, since it tests the option and the dates again but not the capital or a missing
 * conventional rate. The display step needs the same input record as well as the result, because
 * the result does not carry the capital or the interest kind.
 */
#include "quick_revaluation/RivalutazioneRapida.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"
#include "schedules/CampiData.h"
#include "schedules/InteressiPeriodo.h"

namespace quick_revaluation {
namespace {

// Art. 11 D.Lgs. 9-10-2002 n. 231: the late-payment rate applies to contracts made from
// 08-08-2002 on.
QDate dataInizioMoraCommerciale() { return QDate(2002, 8, 8); }

// Joins the pieces with line breaks and adds none after the last. The literals are decoded as
// UTF-8 because several messages hold accented letters.
QString righe(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *s : l)
        r << QString::fromUtf8(s);
    return r.join(u'\n');
}

// Names all four fields whichever one is missing; the caller points to the actual gap through the
// Campo it puts in the refusal.
QString messaggioCampiObbligatori()
{
    return righe({"I campi sottoindicati sono obbligatori:", "-- Data da cui far decorrere il calcolo", "-- Data finale",
                  "-- Somma da rivalutare", "-- Tasso di interesse convenzionale"});
}

// Shared by ControllaDataFine and VerificaRivalutazioneRapida, so leaving the field and pressing
// the button give the same wording.
QString messaggioOrdineDate()
{
    return righe({"La data finale del calcolo non può", "essere antecedente alla data iniziale"});
}

QString messaggioRegolaNormativa()
{
    return righe({"La data di decorrenza iniziale impostata dall'utente non è",
                  "giuridicamente compatibile con il calcolo della mora", "commerciale.",
                  "Infatti l'art. 11 del d.lg. 9 ottobre 2002, n. 231 (G.U.",
                  "23 ottobre 2002, n. 249) esclude la applicabilità del tasso",
                  "di mora commerciale per le obbligazioni anteriori al giorno", "8 agosto 2002.",
                  "Si consiglia di impostare nuovamente gli elementi del calcolo.", "", "REGOLA NORMATIVA",
                  "Art. 11, d.lg. 231/2002", "Norme transitorie finali. - 1. Le disposizioni del presente",
                  "decreto non si applicano ai contratti conclusi prima dell'8", "agosto 2002.",
                  "2. Sono fatte salve le vigenti disposizioni del codice civile e",
                  "delle leggi speciali che contengono una disciplina più", "favorevole per il creditore.",
                  "... omissis ..."});
}

// The caller decides bSvuota: true when the field still holds a readable but unusable date, false
// when normalising has already reduced the text to the empty mask.
Rifiuto avvisoDate(const QDate &datDataLimite, Campo campo, bool bSvuota)
{
    return {Rifiuto::Tipo::AvvisoDate, ledger::TestoAvvisoDateRivalutazione(datDataLimite), campo, bSvuota};
}


// The index of a series at a date, refused when the series does not cover the date: nothing
// published at or before it, or the month of the date missing while later months are there (a
// hole in the table, which would silently take an earlier month). A date after the latest
// published month takes that month: the result then says the indices are not current.
ledger::IndiceDisponibile indiceCoperto(const ledger::DatiRiferimento &ref, const QDate &data, int serie)
{
    // The lookup may answer with an earlier month than the one asked for, so the value alone does
    // not prove coverage; the month and year it reports are compared below.
    const ledger::IndiceDisponibile i = ledger::UltimoIndiceDisponibile(ref, data, serie);
    bool coperto = i.dblValore > 0;
    // An exact match of year and month needs no further test. Otherwise the answer is an earlier
    // month, acceptable only if it is also the newest of the series.
    if (coperto && !(i.intAnnoIndice == data.year() && i.strMese == ledger::NomeMeseIndice(data.month()))) {
        const std::optional<int> ultimoAnno = ref.ultimoAnno(serie);
        // Asking for 31 December of the last year on file yields the newest month of the series.
        // Example: for a date in May 2020 answered with March 2020, the date is covered if March
        // 2020 is the newest month, and refused if June 2020 is on file, because April and May are
        // then a gap.
        const ledger::IndiceDisponibile ultimo =
            ledger::UltimoIndiceDisponibile(ref, QDate(ultimoAnno.value_or(data.year()), 12, 31), serie);
        coperto = ultimo.intAnnoIndice == i.intAnnoIndice && ultimo.strMese == i.strMese;
    }
    if (!coperto)
        throw ledger::ErroreMotore(
            QStringLiteral("Gli indici ISTAT \"%1\" non coprono la data %2:\n"
                           "la rivalutazione non può essere calcolata.\n"
                           "Completare la tabella degli indici oppure scegliere un'altra serie.")
                .arg(NomeIndice(serie), ledger::TestoData(data)));
    return i;
}

// Stands in for a table lookup when no revaluation is wanted. The value 1 goes with the
// coefficients of 1 set by the caller, the month and year let the period label print as usual, and
// bAggiornato is true so that no warning about old indices appears.
ledger::IndiceDisponibile indiceNeutro(const QDate &data)
{
    ledger::IndiceDisponibile i;
    i.dblValore = 1;
    i.intAnnoIndice = data.year();
    i.strMese = ledger::NomeMeseIndice(data.month());
    i.bAggiornato = true;
    return i;
}

// A Lire amount rounded to whole Lire the way its box shows it.
double lireIntere(double v) { return num::formatAndReadBack(v, QStringLiteral("#,##0")); }

// Formats for display only. Amounts that must be whole Lire in later sums go through lireIntere
// instead.
QString lire(double v) { return num::formatNumber(v, QStringLiteral("#,##0")); }

QString periodo(const ledger::IndiceDisponibile &i)
{
    return QStringLiteral("(") + i.strMese + u' ' + QString::number(i.intAnnoIndice) + u')';
}

QString percentuale(double p) { return QStringLiteral("(+") + num::toGeneralText(p) + QStringLiteral("%)"); }

} // namespace

// Also acts as the range check for options: a number outside 0 to 7 throws, and
// CalcolaRivalutazioneRapida calls it for that effect alone.
QString DidascaliaIndice(int intIndice)
{
    switch (intIndice) {
    case 0:
        return QStringLiteral("c.d. c&osto della vita (famiglie operai ed impiegati: FOI)");
    case 1:
        return QStringLiteral("Indici scala &mobile-sindacali (fino al 31/12/1997)");
    case 2:
        return QStringLiteral("Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)");
    case 3:
        return QStringLiteral("Prezzi alla produzione di prodotti industriali");
    case 4:
        return QStringLiteral("Costo delle costruzioni residenziali");
    case 5:
        return QStringLiteral("c.d. costo della vita (famiglie operai ed impiegati: FOI) Prov. Bolzano");
    case 6:
        return QStringLiteral("Prezzi al consumo Prov. Bolzano");
    case 7:
        return QStringLiteral("&Nessun calcolo di rivalutazione monetaria");
    default:
        throw ledger::ErroreMotore(QStringLiteral("Opzione dell'indice non valida: %1.").arg(intIndice));
    }
}

// Removes every ampersand, so a caption that needed a literal one would lose it here. An invalid
// option throws, as in DidascaliaIndice.
QString NomeIndice(int intIndice) { return DidascaliaIndice(intIndice).remove(u'&'); }

// The single place that ties an interest kind to its ledger entry. EMora, PuntiMora and
// MoraAllaData all rest on it, so a new late-payment kind must be added here or it is treated as
// an ordinary one.
int VoceMora(TipoInteresse interesse)
{
    switch (interesse) {
    case TipoInteresse::MoraPiu7: return ledger::kVoceMora7;
    case TipoInteresse::MoraPiu9: return ledger::kVoceMora9;
    case TipoInteresse::MoraPiu8: return ledger::kVoceMora8;
    case TipoInteresse::MoraPiu10: return ledger::kVoceMora10;
    default: return -1;
    }
}

// The EMora test keeps the -1 of the other kinds from reaching ledger::PuntiMora.
int PuntiMora(TipoInteresse interesse) { return EMora(interesse) ? ledger::PuntiMora(VoceMora(interesse)) : 0; }

// Goes from kind to ledger entry, lets the ledger pick the entry for the start date, then searches
// back for the kind that maps to that entry.
TipoInteresse MoraAllaData(TipoInteresse interesse, const QDate &inizio)
{
    if (!EMora(interesse))
        return interesse;
    const int voce = ledger::VoceMoraAllaData(VoceMora(interesse), inizio);
    // The cast relies on the enum values running from 0 without gaps and on kNumeroTipiInteresse
    // matching them; a kind beyond that count would not be found.
    for (int i = 0; i < kNumeroTipiInteresse; ++i)
        if (VoceMora(static_cast<TipoInteresse>(i)) == voce)
            return static_cast<TipoInteresse>(i);
    // Reached when no kind maps to the entry the ledger chose; the user's kind is then kept.
    return interesse;
}

namespace {
// Decides only the wording about transactions from 2013; the points come from PuntiMora.
bool dal2013(TipoInteresse interesse)
{
    return interesse == TipoInteresse::MoraPiu8 || interesse == TipoInteresse::MoraPiu10;
}
} // namespace

QString DidascaliaTipoInteresse(TipoInteresse interesse)
{
    switch (interesse) {
    case TipoInteresse::Legale: return QStringLiteral("Legale");
    case TipoInteresse::Convenzionale: return QStringLiteral("Convenzionale");
    default: break;
    }
    // Reached by the late-payment kinds alone, since the two others have returned above. The line
    // break is part of the caption.
    return (dal2013(interesse) ? QStringLiteral("mora commerc. dal 2013") : QStringLiteral("mora commerc."))
           + QStringLiteral("\n(D.Lgs 231/02) +%1 punti").arg(PuntiMora(interesse));
}

QString NomeMoraCommerciale(TipoInteresse interesse, bool minuscolo)
{
    if (!EMora(interesse))
        return {};
    const QString legge = minuscolo ? QStringLiteral("d.lgs. 231/2002") : QStringLiteral("D.Lgs. 231/2002");
    const QString transazioni = dal2013(interesse) ? QStringLiteral(", transazioni dal 01-01-2013") : QString();
    return QStringLiteral("Mora commerciale (") + legge + transazioni
           + QStringLiteral(") + %1 punti").arg(PuntiMora(interesse));
}

// A null date means that the series sets no lower limit, which is how IndiciAbilitati reads it.
QDate DataInizioSerie(int intIndice)
{
    switch (intIndice) {
    case 2:
        return QDate(1977, 1, 1);
    case 3:
        return QDate(1989, 1, 1);
    case 4:
        return QDate(1967, 1, 1);
    case 5:
        return QDate(1957, 1, 1);
    case 6:
        return QDate(1981, 1, 1);
    default:
        return {};
    }
}

// With a start in 1980 and an end in 1990, options 2, 4 and 5 are enabled, while 3 (from 1989) and
// 6 (from 1981) are not, because the start precedes them. A null QDate sorts before every valid
// one, so a missing date disables options 2 to 6.
std::array<bool, kNumeroOpzioniIndice> IndiciAbilitati(const QDate &inizio, const QDate &fine)
{
    std::array<bool, kNumeroOpzioniIndice> out{};
    for (int k = 0; k < kNumeroOpzioniIndice; ++k) {
        const QDate d = DataInizioSerie(k);
        out[static_cast<size_t>(k)] = !d.isValid() || (inizio >= d && fine >= d);
    }
    return out;
}

// Works on the text in two stages, first whether it can be read as a date, then whether the date
// is in range. Only a text that passes both can ask for the index options to be refreshed.
EsitoControlloData ControllaDataInizio(const QString &testo, const QString &testoDataFine,
                                       const QDate &datInizioIndici, const QDate &datDataLimite)
{
    EsitoControlloData out;
    out.strTesto = testo;
    // An untouched mask is no error when leaving the field; the missing date is caught later by
    // VerificaRivalutazioneRapida.
    if (testo == schedules::kMascheraDataVuota)
        return out;
    out.strTesto = schedules::NormalizzaData(testo);
    // Normalising gives back the empty mask for a text it cannot read. The field text is then
    // already empty, hence false for bSvuota.
    if (out.strTesto == schedules::kMascheraDataVuota) {
        out.rifiuto = avvisoDate(datDataLimite, Campo::DataInizio, false);
        return out;
    }
    const QDate d = ledger::LeggiData(out.strTesto);
    // A null datDataLimite lifts the upper bound. Without the isValid test every start date would
    // count as later than the null limit and be refused.
    if (d < datInizioIndici || (datDataLimite.isValid() && d > datDataLimite)) {
        out.strTesto = schedules::kMascheraDataVuota;
        out.rifiuto = avvisoDate(datDataLimite, Campo::DataInizio, true);
        return out;
    }
    // The other field may still hold raw text, so it is normalised before it is read.
    out.bAggiornaIndici = ledger::LeggiData(schedules::NormalizzaData(testoDataFine)).isValid();
    return out;
}

EsitoControlloData ControllaDataFine(const QString &testo, const QString &testoDataInizio,
                                     const QDate &datDataLimite)
{
    EsitoControlloData out;
    out.strTesto = testo;
    if (testo == schedules::kMascheraDataVuota)
        return out;
    out.strTesto = schedules::NormalizzaData(testo);
    if (out.strTesto == schedules::kMascheraDataVuota) {
        out.rifiuto = avvisoDate(datDataLimite, Campo::DataFine, false);
        return out;
    }
    const QDate inizio = ledger::LeggiData(schedules::NormalizzaData(testoDataInizio));
    // Without a readable start date there is no order to check and no pair of dates for the index
    // options, so the final date is accepted as it is.
    if (!inizio.isValid())
        return out;
    // The normalised date stays in the field, unlike an out-of-range start date, so the user can
    // correct it. Equal dates pass.
    if (inizio > ledger::LeggiData(out.strTesto)) {
        out.rifiuto = Rifiuto{Rifiuto::Tipo::Attenzione, messaggioOrdineDate(), Campo::DataFine, false};
        return out;
    }
    out.bAggiornaIndici = true;
    return out;
}

QString MessaggioTassoMancante() { return QStringLiteral("E' necessario indicare il tasso d'interesse"); }

// Returns at the first failure, so the order of the tests decides which message the user sees. The
// first two tests skip missing dates, which the required-field test then reports.
std::optional<Rifiuto> VerificaRivalutazioneRapida(const DatiRivalutazioneRapida &dati)
{
    const QDate &inizio = dati.datDataInizio;
    const QDate &fine = dati.datDataFine;
    // Repeats the range rule of ControllaDataInizio. Only the start is held to datDataLimite; a
    // later final date goes through and is left to RichiedeAvvisoCopertura.
    if (inizio.isValid() &&
        (inizio < dati.datInizioIndici || (dati.datDataLimite.isValid() && inizio > dati.datDataLimite)))
        return avvisoDate(dati.datDataLimite, Campo::DataInizio, true);
    if (inizio.isValid() && fine.isValid() && inizio > fine)
        return Rifiuto{Rifiuto::Tipo::Attenzione, messaggioOrdineDate(), Campo::DataFine, false};

    // Tests whether a rate was given, not its value: an explicit 0 % is accepted, while an empty
    // rate is refused.
    const bool mancaTasso = dati.interesse == TipoInteresse::Convenzionale && !dati.dblTassoConvenzionale;
    // Holds the first gap in the order start, end, capital, rate, so that the focus lands there
    // although the message lists all the fields.
    std::optional<Campo> primo;
    if (!inizio.isValid())
        primo = Campo::DataInizio;
    else if (!fine.isValid())
        primo = Campo::DataFine;
    else if (dati.dblSommaLire <= 0)
        primo = Campo::Somma;
    else if (mancaTasso)
        primo = Campo::TassoConvenzionale;
    if (primo)
        return Rifiuto{Rifiuto::Tipo::Attenzione, messaggioCampiObbligatori(), *primo, false};

    // The start is known to be valid at this point. A start on 07-08-2002 is refused and one on
    // 08-08-2002 passes.
    if (EMora(dati.interesse) && inizio < dataInizioMoraCommerciale())
        return Rifiuto{Rifiuto::Tipo::RegolaNormativa, messaggioRegolaNormativa(), Campo::DataInizio, false};
    return std::nullopt;
}

bool RichiedeAvvisoCopertura(const DatiRivalutazioneRapida &dati)
{
    // The validity test on the limit matters: a null limit sorts before any valid final date and
    // would otherwise raise the notice each time.
    return !dati.bCalcoloTassoUsura && dati.datDataLimite.isValid() && dati.datDataFine.isValid()
           && dati.datDataFine > dati.datDataLimite;
}

RisultatoRivalutazioneRapida CalcolaRivalutazioneRapida(const ledger::DatiRiferimento &ref,
                                                        const DatiRivalutazioneRapida &dati)
{
    // The returned caption is discarded; the call is made so that an invalid option fails with the
    // same message as elsewhere.
    if (dati.intIndice < 0 || dati.intIndice >= kNumeroOpzioniIndice)
        DidascaliaIndice(dati.intIndice); // throws
    const QDate &inizio = dati.datDataInizio;
    const QDate &fine = dati.datDataFine;
    // Guards the lookups and interest routines below against a record that skipped
    // VerificaRivalutazioneRapida. A start equal to the end is allowed.
    if (!inizio.isValid() || !fine.isValid() || inizio > fine)
        throw ledger::ErroreMotore(QStringLiteral("Date del calcolo non valide."));
    const QDate fineScalaMobile = ledger::dataFineScalaMobile();
    const double capitale = dati.dblSommaLire;

    RisultatoRivalutazioneRapida r;
    // The series actually used can differ from the option chosen, so the steps below read
    // r.intIndice. A sliding-scale start on 01-03-1998 switches to the cost of living, while one
    // on 15-06-1995 stays on the sliding scale.
    r.intIndice = dati.intIndice == kScalaMobile && inizio >= fineScalaMobile ? kCostoVita : dati.intIndice;
    // Tested on the series after the switch above, so the chain applies only when the period truly
    // crosses the end of the sliding scale. A final date exactly on that day needs no chain.
    const bool catena = r.intIndice == kScalaMobile && fine > fineScalaMobile;
    r.bNotaScalaMobile = catena;

    // No index table is read here, so this option works for dates that no series covers.
    if (r.intIndice == kNessunaRivalutazione) {
        r.indiceInizio = indiceNeutro(inizio);
        r.indiceFine = indiceNeutro(fine);
        r.dblCoefficienteCorrezione = 1;
        r.dblCoefficienteRivalutazione = 1;
    } else {
        if (catena) {
            // Every index the chain at 31-12-1997 reads must be there.
            r.indiceInizio = indiceCoperto(ref, inizio, kScalaMobile);
            // These two results are dropped: the calls only throw if either series lacks the day
            // on which the chain passes from one to the other.
            indiceCoperto(ref, fineScalaMobile, kScalaMobile);
            indiceCoperto(ref, fineScalaMobile, kCostoVita);
            r.indiceFine = indiceCoperto(ref, fine, kCostoVita);
        } else {
            r.indiceInizio = indiceCoperto(ref, inizio, r.intIndice);
            r.indiceFine = indiceCoperto(ref, fine, r.intIndice);
        }
        // Comes after the coverage checks, so a gap in the tables is reported by indiceCoperto
        // before any coefficient is worked out.
        r.dblCoefficienteCorrezione = ledger::LeggiCoefficienteDiCorrezione(ref, inizio, fine, r.intIndice);
        const ledger::CoefficienteRivalutazioneCalcolato c =
            ledger::CoefficienteRivalutazione(ref, inizio, fine, r.intIndice);
        // A notice from the ledger is treated as a failure here, so the value that comes with it
        // is not used.
        if (!c.avviso.isEmpty())
            throw ledger::ErroreMotore(c.avviso);
        r.dblCoefficienteRivalutazione = c.valore;
    }

    r.dblPercentuale = ledger::PercentualeRivalutazione(r.dblCoefficienteRivalutazione);
    // Includes a sliding-scale choice that was switched to the cost of living, but not a chained
    // one, where r.intIndice is still the sliding scale.
    if (r.intIndice == kCostoVita) {
        r.dblPercentuale75 = ledger::PercentualeRivalutazione75(r.indiceInizio.dblValore, r.indiceFine.dblValore,
                                                                r.dblCoefficienteCorrezione);
        // The ledger may give no 75 % figure. The amount and the sum are set together with the
        // percentage, and the display step relies on finding them all or none.
        if (r.dblPercentuale75) {
            r.dblRivalutazione75 = lireIntere(capitale / 100.0 * *r.dblPercentuale75);
            r.dblSommaRivalutata75 = capitale + *r.dblRivalutazione75;
        }
    }
    // The amount is rounded before it is added, so the sum equals the capital plus the amount
    // shown. On 10.000.000 Lire at 12,34567 % the amount is 1.234.567 and the sum 11.234.567.
    r.dblRivalutazione = lireIntere(capitale / 100.0 * r.dblPercentuale);
    r.dblSommaRivalutata = capitale + r.dblRivalutazione;

    // Interest on the capital, never on the revalued sum. The capital and the rate go on as
    // doubles: a Single would turn 123.456.789 Lire into 123.456.792. Before the first row of a
    // rate history no rate applies (0): no case's conventional rate is borrowed.
    const QString da = ledger::TestoData(inizio);
    const QString a = ledger::TestoData(fine);
    const bool primo = dati.bGiornoInizialeProduttivo;
    schedules::InteressiCalcolati interessi;
    // There is no default branch: a kind added to the enum without a case here would leave the
    // interest at its initial value.
    switch (dati.interesse) {
    case TipoInteresse::Legale:
        interessi = schedules::InteressiLegaliPeriodo(ref, da, a, capitale, primo, num::Currency());
        break;
    case TipoInteresse::Convenzionale:
        // The fallback to 0 only matters for callers that did not run the check, which refuses an
        // absent conventional rate.
        interessi = schedules::InteresseSemplice(da, a, capitale, dati.dblTassoConvenzionale.value_or(0), primo);
        break;
    case TipoInteresse::MoraPiu7:
    case TipoInteresse::MoraPiu9:
    case TipoInteresse::MoraPiu8:
    case TipoInteresse::MoraPiu10:
        // Passes the points of the chosen kind as they are; the kind is not replaced here by the
        // one that MoraAllaData would propose for the start date.
        interessi = schedules::InteressiMoraPeriodo(ref, da, a, capitale, PuntiMora(dati.interesse), primo,
                                                    num::Currency());
        break;
    }
    r.dblInteressi = interessi.interessi;
    const schedules::DettaglioInteressi &det = interessi.dettaglio;
    // The upper bound is included in the loop, and the four arrays are read at the same index, one
    // entry for each period.
    for (int i = 2; i <= det.limiteSuperiore(); ++i) {
        const auto k = static_cast<size_t>(i);
        // A period of no days (a rate that starts the day after the final date, or the start
        // day when it bears none) shows nothing; a rate of 0 % is a period like any other.
        if (det.arrDalPeriodo[k].isValid() && det.arrGiorniPeriodo[k] > 0)
            r.periodi.push_back({det.arrDalPeriodo[k], det.arrAlPeriodo[k], det.arrTassiPeriodo[k], det.arrGiorniPeriodo[k]});
    }
    // Only the end index decides whether the result counts as current; the start index has no part
    // in it.
    r.bIndiceAggiornato = r.indiceFine.bAggiornato;
    return r;
}

QString TestoNotaScalaMobile()
{
    return QStringLiteral("N.B.: Fino al 31 dicembre 1997 la rivalutazione è calcolata con gli indici della "
                          "\"scala mobile\"; dal 1° gennaio 1998 (L. 449/97) è calcolata automaticamente con i "
                          "diversi indici del \"costo della vita\" (la rivalutazione indicata è quella complessiva)");
}

// Names the month actually used and its value, so the user can see how far the table reaches.
// TestiRisultatoRivalutazione passes the end index.
QString TestoAvvisoIndice(const ledger::IndiceDisponibile &f)
{
    return QStringLiteral("ATTENZIONE\nE' necessario aggiornare gli indici ISTAT\n(ultimo indice disponibile: ") +
           f.strMese + u' ' + QString::number(f.intAnnoIndice) + QStringLiteral(" = ") + num::toGeneralText(f.dblValore) +
           u')';
}

QString DidascaliaInteressi(TipoInteresse interesse)
{
    return interesse == TipoInteresse::Convenzionale ? QStringLiteral("Interessi convenzionali sul capitale")
                                                     : QStringLiteral("Interessi sul capitale");
}

QString DidascaliaCapitaleInteressi(TipoInteresse interesse)
{
    return interesse == TipoInteresse::Convenzionale ? QStringLiteral("Capitale + interessi convenzionali maturati")
                                                     : QStringLiteral("Capitale + interessi maturati");
}

// Starts from the displayed text rather than the stored number, so both boxes describe the same
// rounded amount. For example "1.000.000" divided by 1936.27 is 516.4569 and gives 516,46. A
// non-empty text that cannot be read counts as 0.
QString EuroDaLire(const QString &testoLire)
{
    if (testoLire.isEmpty())
        return {};
    const double l = num::parseItalianNumber(testoLire).value_or(0);
    return num::formatNumber(num::roundHalfEven(num::lireToEuro(l), 2), QStringLiteral("###,###,##0.00"));
}

// The Lire texts must be filled before the Euro ones, which are derived from them near the end.
// The record must be the one the result was computed from, since the capital and the interest kind
// are taken from it.
TestiRisultato TestiRisultatoRivalutazione(const DatiRivalutazioneRapida &dati,
                                           const RisultatoRivalutazioneRapida &r, const QString &strSimboloEuro)
{
    TestiRisultato t;
    t.lblDataInizio = ledger::TestoData(dati.datDataInizio);
    t.lblDataFine = ledger::TestoData(dati.datDataFine);
    t.lblSomma = strSimboloEuro + QStringLiteral(". ") + num::formatNumber(dati.dblSommaEuro, QStringLiteral("#,##0.00")) +
                 QStringLiteral(" (L. ") + lire(dati.dblSommaLire) + u')';
    // Shows the option the user chose, which is not the series used when a late sliding-scale
    // start was switched to the cost of living.
    t.lblIndice = NomeIndice(dati.intIndice);
    switch (dati.interesse) {
    case TipoInteresse::Legale:
        t.lblInteresse = QStringLiteral("Legale");
        break;
    case TipoInteresse::Convenzionale:
        t.lblInteresse = QStringLiteral("Convenzionale al ") +
                         num::formatNumber(dati.dblTassoConvenzionale.value_or(0), QStringLiteral("##0.0000")) + u'%';
        break;
    // Covers the four late-payment kinds, for which NomeMoraCommerciale returns a name; for any
    // other kind it would return an empty text.
    default:
        t.lblInteresse = NomeMoraCommerciale(dati.interesse);
        break;
    }

    t.txtIndiceInizio = num::toGeneralText(r.indiceInizio.dblValore);
    t.lblPeriodoInizio = periodo(r.indiceInizio);
    t.txtIndiceFine = num::toGeneralText(r.indiceFine.dblValore);
    t.lblPeriodoFine = periodo(r.indiceFine);
    t.txtCoeffCorrezione = num::toGeneralText(r.dblCoefficienteCorrezione);
    t.bIndiciNonAggiornati = !r.bIndiceAggiornato;
    // The label stays empty when the indices are current, so its text and the flag always agree.
    if (t.bIndiciNonAggiornati)
        t.lblIndiceNonCorretto = TestoAvvisoIndice(r.indiceFine);

    t.bRivalutazioneDisattivata = r.intIndice == kNessunaRivalutazione;
    t.txtRivalutazione = lire(r.dblRivalutazione);
    t.lblPercRivalutazione = percentuale(r.dblPercentuale);
    t.txtSommaRivalutata = lire(r.dblSommaRivalutata);
    // Without a 75 % figure the Lire text stays empty, and EuroDaLire then leaves the Euro text
    // empty too instead of showing zero.
    if (r.dblSommaRivalutata75 && r.dblPercentuale75) {
        t.txtRivalutazioneEquoCanone = lire(*r.dblSommaRivalutata75);
        t.lblPercEC = percentuale(*r.dblPercentuale75);
    } else {
        t.bEquoCanoneDisattivato = true;
    }
    t.lblIntSuCapitalePuro = DidascaliaInteressi(dati.interesse);
    t.lblSommaCapitaleInteressi = DidascaliaCapitaleInteressi(dati.interesse);
    t.txtIntLegSuCapitale = lire(r.dblInteressi);
    // Interest as a share of the capital: 250.000 on 10.000.000 Lire gives 2,5000. The division
    // needs a capital above zero, which VerificaRivalutazioneRapida ensures.
    t.lblPercInt = QStringLiteral("(+") +
                   num::formatNumber(r.dblInteressi / dati.dblSommaLire * 100.0, QStringLiteral("##0.0000")) +
                   QStringLiteral("%)");
    // The interest is added unrounded, and rounding to whole Lire happens only when the total is
    // formatted.
    t.txtSommaCapitaleInteressi = lire(dati.dblSommaLire + r.dblInteressi);

    // Each Euro text is converted from its own Lire text, so a Euro total can differ by a cent
    // from the sum of the Euro amounts above it.
    t.txtRivalutazioneE = EuroDaLire(t.txtRivalutazione);
    t.txtSommaRivalutataE = EuroDaLire(t.txtSommaRivalutata);
    t.txtRivalutazioneEquoCanoneE = EuroDaLire(t.txtRivalutazioneEquoCanone);
    t.txtIntLegSuCapitaleE = EuroDaLire(t.txtIntLegSuCapitale);
    t.txtSommaCapitaleInteressiE = EuroDaLire(t.txtSommaCapitaleInteressi);

    // The cell order must match the columns Dal, Al, Tasso, Giorni. With no periods the grid stays
    // empty.
    for (const PeriodoTasso &p : r.periodi)
        t.grdTassi << QStringList{ledger::TestoData(p.dal), ledger::TestoData(p.al),
                                  num::FormattaValore(static_cast<double>(p.tasso), QStringLiteral("##0.0000")),
                                  num::FormattaValore(p.giorni, QStringLiteral("###,##0"))};

    t.Label9 = QStringLiteral("N.B.: Utilizzare la procedura \"calcolo completo\"\n"
                              "1) per imputazione di eventuali pagamenti;\n"
                              "2) per maturazione di nuovi capitali;\n"
                              "3) per calcolare interessi sulle somme via via rivalutate (S.Un. 1712/95);\n"
                              "4) per applicare tassi o indici ISTAT speciali.");
    return t;
}

namespace {
// Reads a displayed number back and writes it with another pattern. Text that cannot be parsed is
// returned unchanged rather than turned into zero, unlike in EuroDaLire.
QString riformatta(const QString &testo, const QString &pattern)
{
    if (testo.isEmpty())
        return {};
    const std::optional<double> v = num::parseItalianNumber(testo);
    return v ? num::formatNumber(*v, pattern) : testo;
}
} // namespace

QString ImportoEuroStampa(const QString &strSimboloEuro, const QString &testo)
{
    // The prefix is added even when the amount is empty.
    return strSimboloEuro + QStringLiteral(". ") + riformatta(testo, QStringLiteral("#,##0.00"));
}

QString ImportoLireStampa(const QString &testo) { return QStringLiteral("L. ") + riformatta(testo, QStringLiteral("#,##0")); }

} // namespace quick_revaluation
