/*
 * Fills the Word template of a quick revaluation by driving Word through bookmarks and table
 * cells. The export entry point describes the document and passes the body as a callback; the body
 * types the single values at their bookmarks, then walks the result table and the rate table cell
 * by cell. Position is the only link between a value and its cell, so the order of the list and of
 * the moves must match the template.
 */
#include "quick_revaluation/WordRivalutazione.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "quick_revaluation/ProspettoRivalutazione.h"

namespace quick_revaluation {
namespace {

QString interesse(TipoInteresse t)
{
    switch (t) {
    case TipoInteresse::Legale:
        return QStringLiteral("Legale");
    case TipoInteresse::Convenzionale:
        return QStringLiteral("Convenzionale");
    default:
        return NomeMoraCommerciale(t);
    }
}

} // namespace

// Entries are matched to cells by position alone. The first row contributes three entries because
// the walk starts at its Euro cell, the other four rows contribute four each: 3 + 4 * 4 = 19.
// Dropping an empty entry would shift every later value by one cell.
QStringList CelleRisultatoWord(const TestiRisultato &t, const QString &s)
{
    return {
        ImportoEuroStampa(s, t.txtRivalutazioneE), ImportoLireStampa(t.txtRivalutazione), t.lblPercRivalutazione,
        QString(), ImportoEuroStampa(s, t.txtSommaRivalutataE), ImportoLireStampa(t.txtSommaRivalutata), QString(),
        QString(), ImportoEuroStampa(s, t.txtRivalutazioneEquoCanoneE), ImportoLireStampa(t.txtRivalutazioneEquoCanone), t.lblPercEC,
        QString(), ImportoEuroStampa(s, t.txtIntLegSuCapitaleE), ImportoLireStampa(t.txtIntLegSuCapitale), QString(),
        QString(), ImportoEuroStampa(s, t.txtSommaCapitaleInteressiE), ImportoLireStampa(t.txtSommaCapitaleInteressi), t.lblPercInt,
    };
}

void CorpoWordRivalutazione(AutomazioneWord &w, const DatiRivalutazioneRapida &dati, const TestiRisultato &t,
                            const QString &s)
{
    // Typing goes wherever the cursor stands, so the jump to the bookmark must come first.
    const auto segnalibro = [&w](const char *nome, const QString &testo) {
        w.WordVaiASegnalibro(QString::fromLatin1(nome));
        w.WordScriviTesto(testo);
    };
    const QString conv = dati.interesse == TipoInteresse::Convenzionale ? QStringLiteral("convenzionali") : QString();
    // "Aggiornare gli indici ISTAT! ..." says the same as the report's line.
    segnalibro("messaggio", AvvisoIndiciProspetto(t));
    segnalibro("datainiziale", t.lblDataInizio);
    segnalibro("datafinale", t.lblDataFine);
    segnalibro("sommaeuro", s + QStringLiteral(". ") + num::formatNumber(dati.dblSommaEuro, QStringLiteral("#,##0.00")));
    segnalibro("sommalire", QStringLiteral("L. ") + num::formatNumber(dati.dblSommaLire, QStringLiteral("#,##0")));
    segnalibro("interesse", interesse(dati.interesse));
    segnalibro("indice", dati.intIndice == kNessunaRivalutazione ? QStringLiteral("Non applicata rivalutazione monetaria")
                                                                   : NomeIndice(dati.intIndice));
    segnalibro("indiceinizio", t.txtIndiceInizio + u' ' + t.lblPeriodoInizio);
    segnalibro("indicefine", t.txtIndiceFine + u' ' + t.lblPeriodoFine);
    segnalibro("coefficiente", t.txtCoeffCorrezione);

    w.WordVaiASegnalibro(QStringLiteral("rivalutazione"));
    const QStringList celle = CelleRisultatoWord(t, s);
    // The move comes before every cell but the first, so 19 cells take 18 moves and the walk does
    // not step past the last one. Empty entries are still moved over, which leaves the template's
    // own captions as they are.
    for (int i = 0; i < celle.size(); ++i) {
        if (i > 0)
            w.WordCellaSuccessiva(1);
        if (!celle.at(i).isEmpty())
            w.WordScriviTesto(celle.at(i));
    }

    // Moving on from the last cell adds the next row.
    w.WordVaiASegnalibro(QStringLiteral("tassi"));
    // Moving at the start of each later row, and not at the end of each row, avoids a blank row at
    // the bottom: three periods fill 12 cells with 11 moves. value() yields an empty text where a
    // row is short.
    for (int r = 0; r < t.grdTassi.size(); ++r) {
        const QStringList &riga = t.grdTassi.at(r);
        if (r > 0)
            w.WordCellaSuccessiva(1);
        w.WordScriviTesto(riga.value(0));
        w.WordCellaSuccessiva(1);
        w.WordScriviTesto(riga.value(1));
        w.WordCellaSuccessiva(1);
        w.WordScriviTesto(riga.value(2) + u'%');
        w.WordCellaSuccessiva(1);
        w.WordScriviTesto(riga.value(3));
    }

    segnalibro("intcapitalepuro", conv);
    segnalibro("intcapitalerivalutato", conv);
}

EsitoEsportazioneWord EsportaRivalutazioneInWord(AutomazioneWord &word, const DatiRivalutazioneRapida &dati,
                                                const TestiRisultato &testi, const QString &strSimboloEuro,
                                                const QString &strTitolo, const QString &strRigaUtente)
{
    EsportazioneWord e;
    e.strModello = QString::fromLatin1(kModelloRivalutazione);
    e.strIntestazione = strTitolo;
    e.strPiePagina = strRigaUtente;
    // The callback captures its arguments by reference, so it is valid only while this call is
    // running.
    return EseguiEsportazioneWord(word, e, [&](AutomazioneWord &w) { CorpoWordRivalutazione(w, dati, testi, strSimboloEuro); });
}

} // namespace quick_revaluation
