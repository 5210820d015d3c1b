/*
 * Writes rate and usury rows into Word templates. Each export fills an EsportazioneWord with
 * template, header and footer, then hands it to EseguiEsportazioneWord with a callback that types
 * the body at bookmarks or "_" placeholders. Usury rows are first split into quarters, which go
 * either into separate documents or one after the other into a single one. With several documents,
 * a failure undoes the whole batch. The cursor carries the position between calls, so the order of
 * moves and typing decides which cell a text lands in.
 */
#include "rate_tables/EsportazioniWord.h"

#include "foundation/files/WholeFile.h"
#include "foundation/numeric/Formati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rate_tables {

namespace {

// Named once for both usury exports and for the error raised when a placeholder is missing, so the
// message names the template in use.
const QString kModelloUsura = QStringLiteral("Vadez.dot");

// Dates of the quarter as a short date.
QString dataBreve(const QDate &d) { return num::formatDate(d, QStringLiteral("dd/mm/yyyy")); }

// Sets only the three fields common to the exports; callers add a document name or turn off the
// presence test afterwards, and the rest keeps its defaults.
EsportazioneWord esportazione(const QString &modello, const TestiPaginaWord &pagina)
{
    EsportazioneWord e;
    e.strModello = modello;
    e.strIntestazione = pagina.strIntestazione;
    e.strPiePagina = pagina.strPiePagina;
    return e;
}

// A usury document is named by the quarters it holds, whichever edition writes it.
QString nomeUsura(const QList<RigaUsura> &primo, const QList<RigaUsura> &ultimo)
{
    // Both groups must hold a row, since first() needs one. The rows of a group share both dates,
    // so its first row speaks for the whole group.
    return QStringLiteral("Tassi di usura %1 - %2").arg(TestoData(primo.first().PeriodoDal), TestoData(ultimo.first().PeriodoAl));
}

// Gives the first free path in the folder: "X.docx", then "X (2).docx", "X (3).docx". An empty
// extension serves for folder names.
QString nomeUnico(const QDir &dove, const QString &base, const QString &estensione)
{
    QString p = dove.filePath(base + estensione);
    for (int n = 2; QFileInfo::exists(p); ++n)
        p = dove.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(estensione));
    return p;
}

} // namespace

QString ModelloWordTassi(const TipoTasso &tipo)
{
    // CorpoWordTassi picks its columns by the same flag: four cells a row for the yield template,
    // three for the other. The two choices must stay in step or the cells run out of line.
    return tipo.bRendimento ? QStringLiteral("Rendistato.dot") : QStringLiteral("Tassi.dot");
}

// Only the list that matches tipo.bRendimento is read; the other is ignored.
void CorpoWordTassi(AutomazioneWord &word, const TipoTasso &tipo, const QList<RigaTasso> &tassi,
                    const QList<RigaRendimento> &rendimenti, const std::optional<QString> &strNormativa)
{
    word.WordVaiASegnalibro(QStringLiteral("tasso"));
    word.WordGrassetto(true);
    word.WordScriviTesto(tipo.strNome.toUpper());
    word.WordGrassetto(false);
    // An empty note still adds the two paragraphs and the font change; only nullopt leaves the
    // title alone.
    if (strNormativa) {
        word.WordNuovoParagrafo();
        word.WordNuovoParagrafo();
        word.WordAllineaASinistra();
        word.WordImpostaCarattere(QStringLiteral("Arial"), 10);
        word.WordScriviTesto(*strNormativa);
    }
    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    // The rows become plain text first, so one loop can type tables of three or four columns.
    QList<QStringList> righe;
    if (tipo.bRendimento) {
        for (const RigaRendimento &r : rendimenti)
            righe.append({TestoData(r.Data), TestoLordo(r.Lordo), TestoImposta(r.Imposta), TestoNetto(r.Netto)});
    } else {
        for (const RigaTasso &r : tassi)
            righe.append({TestoData(r.Data), TestoTasso(r.Tasso), r.Causale});
    }
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QStringList &celle = righe.at(i);
        for (qsizetype c = 0; c < celle.size(); ++c) {
            word.WordScriviTesto(celle.at(c));
            if (c + 1 < celle.size())
                word.WordCellaSuccessiva(1);
        }
        // One more move leads from the last cell of a row to the first of the next. Two rows of
        // three cells take five moves, 2 + 1 + 2; a sixth, from the last cell of the table, would
        // make Word add an empty row.
        if (i + 1 < righe.size())
            word.WordCellaSuccessiva(1);
    }
}

EsitoEsportazioneWord EsportaTassiWord(AutomazioneWord &word, const TestiPaginaWord &pagina, const TipoTasso &tipo,
                                       const QList<RigaTasso> &tassi, const QList<RigaRendimento> &rendimenti,
                                       const std::optional<QString> &strNormativa)
{
    // The body holds the arguments by reference, so it has to run before this call returns.
    return EseguiEsportazioneWord(word, esportazione(ModelloWordTassi(tipo), pagina),
                                  [&](AutomazioneWord &w) { CorpoWordTassi(w, tipo, tassi, rendimenti, strNormativa); });
}

// Compares each row only with the group before it and does not sort: quarters A, A, B, A give
// three groups. No group is ever empty, which is what lets the callers use first(); an empty list
// gives no groups.
QList<QList<RigaUsura>> RaggruppaPerTrimestre(const QList<RigaUsura> &righe)
{
    QList<QList<RigaUsura>> gruppi;
    for (const RigaUsura &r : righe) {
        // The isEmpty test must come first, because last() needs an existing group.
        if (gruppi.isEmpty() || gruppi.last().first().PeriodoDal != r.PeriodoDal
            || gruppi.last().first().PeriodoAl != r.PeriodoAl)
            gruppi.append(QList<RigaUsura>{});
        gruppi.last().append(r);
    }
    return gruppi;
}

// Callers turn on SetReplaceSelection beforehand, so that typed text takes the place of the "_"
// just found. The three searches must run in document order: first day, last day, first table
// cell.
void ScriviTrimestreWord(AutomazioneWord &word, const QList<RigaUsura> &righe, const QString &strSimboloEuro)
{
    if (righe.isEmpty())
        return;
    // A missing placeholder stops the export with an error instead of letting the text go in
    // wherever the cursor happens to be.
    const auto segnaposto = [&] {
        if (!word.WordTrovaTesto(QStringLiteral("_")))
            throw word::Error(word::ErrorCode::Other,
                              QStringLiteral("Il modello \"%1\" non contiene i segnaposto \"_\" attesi").arg(kModelloUsura));
    };
    segnaposto();
    word.WordScriviTesto(dataBreve(righe.first().PeriodoDal));
    segnaposto();
    word.WordScriviTesto(dataBreve(righe.first().PeriodoAl));
    // This search only brings the cursor into the first cell of the table; the category of the
    // first row is typed over the placeholder.
    segnaposto();
    QString ultimaCategoria;
    // Makes the first row count as a change even when its category is empty and so equals the
    // initial ultimaCategoria.
    bool prima = true;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const RigaUsura &r = righe.at(i);
        // Categories A, A, B come out as A, blank, B.
        if (prima || r.CategoriaOperazione != ultimaCategoria) {
            word.WordScriviTesto(r.CategoriaOperazione);
            ultimaCategoria = r.CategoriaOperazione;
            prima = false;
        } else {
            // The placeholder of the first cell must not survive a row without its category.
            word.WordCancellaSelezione();
        }
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(DescriviClasseImporto(r.ImportoMinimo, r.ImportoMassimo, r.ValutaOriginaria, strSimboloEuro));
        word.WordCellaSuccessiva(1);
        // A missing average is typed as empty text and the moves stay the same, so the threshold
        // keeps its column.
        word.WordScriviTesto(r.TassoMedio ? num::toGeneralTextSingle(*r.TassoMedio) : QString());
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(TestoSoglia(r));
        if (i + 1 < righe.size())
            word.WordCellaSuccessiva(1);
    }
}

EsitoUsuraWord EsportaUsuraPerTrimestre(const ImpostazioniWord &impostazioni, const TestiPaginaWord &pagina,
                                        const QList<RigaUsura> &righe, const QString &strSimboloEuro,
                                        const QDateTime &adesso)
{
    using Stato = EsitoEsportazioneWord::Stato;
    EsitoUsuraWord esito;
    const QList<QList<RigaUsura>> trimestri = RaggruppaPerTrimestre(righe);
    // The inner callback keeps a reference to the quarter, so it must be given an element of
    // trimestri, which outlives each export, and not a temporary list.
    const auto corpo = [&strSimboloEuro](const QList<RigaUsura> &q) {
        return [&strSimboloEuro, &q](AutomazioneWord &w) {
            w.SetReplaceSelection(true);
            ScriviTrimestreWord(w, q, strSimboloEuro);
        };
    };
    // esito starts as Completata, so an empty list ends as a success with no documents.
    if (trimestri.isEmpty())
        return esito;
    // A single quarter needs no folder: its document is named up front and goes through the usual
    // save and open.
    if (trimestri.size() == 1) {
        AutomazioneWord word(impostazioni);
        EsportazioneWord u = esportazione(kModelloUsura, pagina);
        u.strNomeDocumento = nomeUsura(trimestri.first(), trimestri.first());
        const EsitoEsportazioneWord e = EseguiEsportazioneWord(word, u, corpo(trimestri.first()));
        esito.stato = e.stato;
        esito.strMessaggio = e.strMessaggio;
        if (!e.strDocumento.isEmpty())
            esito.documenti << e.strDocumento;
        return esito;
    }

    // Presence first, so that a missing templates folder leaves no empty folder behind.
    if (!AutomazioneWord(impostazioni).WordPresente().Presente) {
        esito.stato = Stato::WordNonDisponibile;
        esito.strMessaggio = MessaggioWordNonDisponibile();
        return esito;
    }
    const QDir documenti(impostazioni.strCartellaDocumenti);
    // The name goes down to the minute, so a second export within the same minute gets " (2)"
    // added.
    const QString cartella =
        nomeUnico(documenti, QStringLiteral("Tassi di usura ") + num::formatDateTime(adesso, QStringLiteral("ddmmyyyyhhnn")),
                  QString());
    QString motivo;
    if (!files::makePrivateFolder(cartella, &motivo)) {
        esito.stato = Stato::Annullata;
        esito.strMessaggio =
            MessaggioErroreWord(static_cast<int>(word::ErrorCode::OutputFolder),
                                QStringLiteral("Impossibile creare la cartella \"%1\": %2.").arg(cartella, motivo));
        return esito;
    }
    // Works on a copy, so the caller's settings still hold the opening function needed for the
    // folder at the end.
    ImpostazioniWord nellaCartella = impostazioni;
    nellaCartella.strCartellaDocumenti = cartella;
    nellaCartella.ApriDocumento = nullptr; // the folder is opened once, at the end
    // Clears the document list too, because the paths collected so far point into the folder just
    // removed.
    const auto fallita = [&](const QString &messaggio) {
        QDir(cartella).removeRecursively();
        esito.stato = Stato::Annullata;
        esito.strMessaggio = messaggio;
        esito.documenti.clear();
    };
    for (const QList<RigaUsura> &q : trimestri) {
        AutomazioneWord word(nellaCartella);
        EsportazioneWord e = esportazione(kModelloUsura, pagina);
        // Presence was tested once above for the whole batch.
        e.bTestPresenza = false;
        const EsitoEsportazioneWord r = EseguiEsportazioneWord(word, e, corpo(q));
        if (r.stato != Stato::Completata) {
            fallita(r.strMessaggio);
            // Must follow fallita, which sets Annullata and would overwrite the interrupted state.
            if (r.stato == Stato::Interrotta)
                esito.stato = Stato::Interrotta;
            return esito;
        }
        // The export ran without a name of its own, so the quarter's name is given here. A quarter
        // that returns later in the list, as in A, B, A, becomes "... (2).docx" and does not clash
        // with the first.
        const QString nome = nomeUnico(QDir(cartella), nomeUsura(q, q), QStringLiteral(".docx"));
        if (!QFile::rename(r.strDocumento, nome)) {
            fallita(MessaggioErroreWord(static_cast<int>(word::ErrorCode::SaveFailed),
                                        QStringLiteral("Impossibile salvare il documento \"%1\".").arg(nome)));
            return esito;
        }
        esito.documenti << nome;
    }
    esito.strCartella = cartella;
    // The documents are already saved at this point, so a folder that cannot be opened, or no
    // opening function at all, adds a message but leaves the state at Completata.
    if (!impostazioni.ApriDocumento || !impostazioni.ApriDocumento(cartella))
        esito.strMessaggio = QStringLiteral("I documenti sono stati salvati nella cartella \"%1\", ma non è stato "
                                            "possibile aprirla.")
                                 .arg(cartella);
    return esito;
}

EsitoEsportazioneWord EsportaUsuraInUnDocumento(AutomazioneWord &word, const TestiPaginaWord &pagina,
                                                const QList<RigaUsura> &righe, const QString &strSimboloEuro)
{
    const QList<QList<RigaUsura>> trimestri = RaggruppaPerTrimestre(righe);
    EsportazioneWord u = esportazione(kModelloUsura, pagina);
    // The name runs from the first day of the first group to the last day of the last group, in
    // list order. Without rows there is no group to ask, and the name keeps its default.
    if (!trimestri.isEmpty())
        u.strNomeDocumento = nomeUsura(trimestri.first(), trimestri.last());
    return EseguiEsportazioneWord(word, u, [&](AutomazioneWord &w) {
        w.SetReplaceSelection(true);
        for (qsizetype i = 0; i < trimestri.size(); ++i) {
            ScriviTrimestreWord(w, trimestri.at(i), strSimboloEuro);
            // Prepares the page for the next quarter, so three quarters get two breaks and no
            // blank page follows the last.
            if (i + 1 < trimestri.size()) {
                w.WordFineDocumento();
                w.WordInterruzionePagina();
                w.WordInserisciGlossario(QStringLiteral("tabella"));
                // Brings the cursor back above the placeholders of the inserted table, since
                // ScriviTrimestreWord looks for them after the cursor. The 5 depends on the layout
                // of the "tabella" entry and must change with it.
                w.WordSaliRighe(5);
            }
        }
    });
}

} // namespace rate_tables
