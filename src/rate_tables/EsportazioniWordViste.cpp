/*
 * Types the ISTAT index series and the Euribor fixings of a year into their Word templates. Each
 * body first turns its rows into lists of cell texts, then goes to the bookmarks in turn, typing
 * the titles and passing the tables to one shared routine. The export functions wrap these bodies
 * with template, header and footer and leave the rest to EseguiEsportazioneWord. Every row must
 * supply as many cells as its table has columns, because the routine only ever steps to the next
 * cell.
 */
#include "rate_tables/EsportazioniWordViste.h"

namespace rate_tables {

namespace {

// Types the rows from the cell the cursor is in, one cell after the other.
void scriviTabella(AutomazioneWord &word, const QList<QStringList> &righe)
{
    // Knows nothing of columns: a row ends where the template's table wraps. An empty list types
    // nothing and leaves the cursor where it was.
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QStringList &celle = righe.at(i);
        for (qsizetype c = 0; c < celle.size(); ++c) {
            word.WordScriviTesto(celle.at(c));
            // True only for the final cell of the final row. Two years of thirteen cells take 25
            // moves; one more would add an empty row to the Word table.
            const bool ultima = i + 1 == righe.size() && c + 1 == celle.size();
            if (!ultima)
                word.WordCellaSuccessiva(1);
        }
    }
}

EsportazioneWord esportazione(const QString &modello, const TestiPaginaWord &pagina)
{
    EsportazioneWord e;
    e.strModello = modello;
    e.strIntestazione = pagina.strIntestazione;
    e.strPiePagina = pagina.strPiePagina;
    return e;
}

} // namespace

void CorpoWordIndici(AutomazioneWord &word, const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                     const QList<CoefficienteRaccordo> &coefficienti)
{
    QList<QStringList> righe;
    righe.reserve(anni.size());
    for (const AnnoIndici &a : anni) {
        // The year comes first, then the months in array order, which gives the thirteen cells of
        // a row.
        QStringList celle{QString::number(a.Anno)};
        for (double v : a.mesi)
            celle << TestoIndice(v);
        righe << celle;
    }
    QList<QStringList> coeff;
    coeff.reserve(coefficienti.size());
    for (const CoefficienteRaccordo &c : coefficienti)
        coeff << TestiCoefficiente(c);

    word.WordVaiASegnalibro(QStringLiteral("indice"));
    word.WordScriviTesto(strTitoloSerie);
    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    scriviTabella(word, righe);
    // The title is typed twice because the coefficient table has a heading of its own.
    word.WordVaiASegnalibro(QStringLiteral("indice2"));
    word.WordScriviTesto(strTitoloSerie);
    word.WordVaiASegnalibro(QStringLiteral("inizio2"));
    scriviTabella(word, coeff);
}

EsitoEsportazioneWord EsportaIndiciWord(AutomazioneWord &word, const TestiPaginaWord &pagina,
                                        const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                                        const QList<CoefficienteRaccordo> &coefficienti)
{
    return EseguiEsportazioneWord(word, esportazione(QStringLiteral("Indici ISTAT.dot"), pagina),
                                  [&](AutomazioneWord &w) { CorpoWordIndici(w, strTitoloSerie, anni, coefficienti); });
}

void CorpoWordEuribor(AutomazioneWord &word, int intAnno, const QList<FixingEuribor> &righe)
{
    QList<QStringList> celle;
    celle.reserve(righe.size());
    for (const FixingEuribor &f : righe) {
        QStringList r{TestoData(f.Data)};
        // A missing rate still adds its empty text; skipping it would shift the later rates, and
        // all following rows, to the left.
        for (const std::optional<double> &t : f.tassi)
            r << TestoTassoEuribor(t);
        celle << r;
    }
    // The year and the table have separate bookmarks, so the cursor is placed anew before the rows
    // are typed.
    word.WordVaiASegnalibro(QStringLiteral("anno"));
    word.WordScriviTesto(QString::number(intAnno));
    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    scriviTabella(word, celle);
}

EsitoEsportazioneWord EsportaEuriborWord(AutomazioneWord &word, const TestiPaginaWord &pagina, int intAnno,
                                         const QList<FixingEuribor> &righe)
{
    return EseguiEsportazioneWord(word, esportazione(QStringLiteral("Euribor.dot"), pagina),
                                  [&](AutomazioneWord &w) { CorpoWordEuribor(w, intAnno, righe); });
}

} // namespace rate_tables
