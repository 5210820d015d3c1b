/*
 * Assembles the Italian wording of a quick revaluation as one string, from the inputs and the
 * result's already formatted texts. The interest type first fixes the rate's name and the clause
 * that explains it; amounts, dates and the percentage are then prepared once and shared by the
 * paragraphs. The interest part is written in every case, the revaluation part only when an index
 * was chosen and its amount exists, and the rent part only on top of the revaluation part.
 */
#include "quick_revaluation/TestoMotivazione.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Calendario.h"

namespace quick_revaluation {
namespace {

const QString kACapo = QStringLiteral("\r\n");

// A box's Euro text read back and written again; an empty box gives an empty amount.
QString euro(const QString &simbolo, const QString &testo)
{
    // The box texts are Italian-formatted strings, so they are parsed before being written afresh
    // with two decimals. Text that cannot be parsed is treated like an empty box: the symbol and a
    // space come out, with no figure after them.
    const std::optional<double> v = num::parseItalianNumber(testo);
    return simbolo + u' ' + (testo.isEmpty() || !v ? QString() : num::formatNumber(*v, QStringLiteral("#,##0.00")));
}

// Overload for a plain number, used for the capital, which comes from the inputs and not from a
// result box.
QString euro(const QString &simbolo, double v) { return simbolo + u' ' + num::formatNumber(v, QStringLiteral("#,##0.00")); }

// Drops every round bracket, not just an outer pair: "(12,5%)" becomes "12,5%", which can stand
// inside a sentence. The parameter is a copy, so the caller's text keeps its brackets.
QString senzaParentesi(QString s) { return s.remove(u'(').remove(u')'); }

} // namespace

QString TestoMotivazione(const DatiRivalutazioneRapida &dati, const TestiRisultato &t, const QString &simbolo)
{
    QString nomeTasso, clausola;
    switch (dati.interesse) {
    case TipoInteresse::Legale:
        nomeTasso = QStringLiteral("legale");
        clausola = QStringLiteral("considerando i tassi legali pubblicati con D.M. e succedutisi nel periodo");
        break;
    case TipoInteresse::Convenzionale:
        nomeTasso = QStringLiteral("convenzionale");
        // A missing agreed rate is written as zero; it does not stop the text.
        clausola = QStringLiteral("considerando il tasso convenuto del ") +
                   num::formatNumber(dati.dblTassoConvenzionale.value_or(0), QStringLiteral("##0.00")) +
                   QStringLiteral("% annuo");
        break;
    default:
        // Types other than legal and conventional land here. mid(1) cuts the first letter of the
        // name and "di m" supplies it in lower case for mid-sentence use, so this reads well only
        // for names that begin with M.
        nomeTasso = QStringLiteral("di m") + NomeMoraCommerciale(dati.interesse, true).mid(1);
        clausola = QStringLiteral("considerando i tassi pubblicati semestralmente dalla BCE");
        break;
    }
    const QString capitale = euro(simbolo, dati.dblSommaEuro);
    const QString inizio = ledger::TestoData(dati.datDataInizio);
    const QString fine = ledger::TestoData(dati.datDataFine);
    const QString percentuale = senzaParentesi(t.lblPercRivalutazione);
    // `due` ends the line and leaves one blank line; `quattro` leaves three and sets one part off
    // from the next.
    const QString due = kACapo + kACapo;
    const QString quattro = due + due;

    // A part whose figures the calculation did not give is left out: an empty amount pasted into a
    // filed text would read as a figure nobody computed.
    const bool rivalutazione = dati.intIndice != kNessunaRivalutazione && !t.txtRivalutazioneE.isEmpty();
    // The rent part also quotes the full revaluation percentage, so it depends on the revaluation
    // being present as well as on its own amount and percentage.
    const bool equoCanone = rivalutazione && !t.txtRivalutazioneEquoCanoneE.isEmpty() && !t.lblPercEC.isEmpty();

    QString s;
    if (rivalutazione) {
        s += QStringLiteral("RIVALUTAZIONE") + due;
        s += QStringLiteral("Sulla somma capitale di ") + capitale + QStringLiteral(" va calcolata la ") +
             QStringLiteral("rivalutazione monetaria secondo gli indici ISTAT ") + NomeIndice(dati.intIndice) + u' ' +
             QStringLiteral("dal ") + inizio + QStringLiteral(" al ") + fine +
             QStringLiteral("; tale rivalutazione è pari ad ") + euro(simbolo, t.txtRivalutazioneE) +
             QStringLiteral(" corrispondente in percentuale al ") + percentuale + u' ' +
             QStringLiteral("della somma capitale (indice iniziale = ") + t.txtIndiceInizio +
             QStringLiteral(" - indice finale = ") + t.txtIndiceFine + QStringLiteral(" - ") +
             QStringLiteral("coefficiente di raccordo = ") + t.txtCoeffCorrezione + QStringLiteral(").") + due;
        s += QStringLiteral("In totale la somma capitale e la rivalutazione maturata ammontano, alla data del ") + fine +
             QStringLiteral(", ad ") + euro(simbolo, t.txtSommaRivalutataE) + u'.' + quattro;
    }

    // No condition guards this part: with no interest amount the sentences still appear, with the
    // currency symbol alone where the figure would be.
    s += QStringLiteral("INTERESSI") + due;
    s += QStringLiteral("Sulla somma capitale di ") + capitale + QStringLiteral(" vanno calcolati ") +
         QStringLiteral("gli interessi al tasso ") + nomeTasso + QStringLiteral(" dal ") + inizio + QStringLiteral(" al ") +
         fine + QStringLiteral(". ") + QStringLiteral("Tali interessi, ") + clausola + QStringLiteral(", ") +
         QStringLiteral("ammontano ad ") + euro(simbolo, t.txtIntLegSuCapitaleE) + u'.' + due;
    s += QStringLiteral("In totale la somma capitale e gli interessi maturati alla data del ") + fine + u' ' +
         QStringLiteral("sono pari a complessivi ") + euro(simbolo, t.txtSommaCapitaleInteressiE) + u'.' + quattro;
    if (!equoCanone)
        return s;

    s += QStringLiteral("EQUO CANONE NON ABITATIVO") + due +
         QStringLiteral("La disciplina dell'articolo 32 della legge n. 392/1978 prevede che l'aggiornamento ISTAT "
                        "dev'essere ") +
         QStringLiteral("previsto con apposita clausola e non può operare in misura superiore al 75% della variazione "
                        "ISTAT.") +
         due;
    // The full variation is quoted here and the reduced one in the next paragraph. Both are taken
    // from the result as they stand; a full 20% would go with a reduced 15%.
    s += QStringLiteral("Sulla base della pubblicazione dei dati ISTAT sulla \"Gazzetta Ufficiale\" la variazione ") +
         QStringLiteral("percentuale della data ") + inizio + QStringLiteral(" rispetto al ") + fine +
         QStringLiteral(" risulta ") + QStringLiteral("complessivamente (per l'intero) pari al ") + percentuale + u'.' +
         kACapo;
    s += QStringLiteral("Il canone di locazione (uso non abitativo) che alla data del ") + inizio + u' ' +
         QStringLiteral("era di ") + capitale + QStringLiteral(" viene rivalutato nella misura ") +
         QStringLiteral("ridotta del 75% della intera variazione ISTAT intervenuta. Di conseguenza il canone base viene "
                        "rivalutato ") +
         QStringLiteral("del ") + senzaParentesi(t.lblPercEC) +
         QStringLiteral(" (il 75% dell'intera variazione ISTAT) ed in termini ") +
         QStringLiteral("monetari il canone rivalutato è pari a complessivi ") +
         euro(simbolo, t.txtRivalutazioneEquoCanoneE) + u'.' + kACapo;
    return s;
}

} // namespace quick_revaluation
