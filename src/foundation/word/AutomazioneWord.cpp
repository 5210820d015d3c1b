/*
 * Fills .docx documents in memory and writes them to the documents folder, without driving an
 * installed word processor. One document at a time is open: WordNuovoDocumento creates it from a
 * template, the writing methods pass through Documento to reach it, and WordMostraDocumento saves
 * and closes it. The insertion point and the selection belong to the document, so the order of the
 * calls decides where text lands. EseguiEsportazioneWord runs the whole sequence and turns errors
 * into a status and a message for the user.
 */
#include "foundation/word/AutomazioneWord.h"

#include "foundation/files/WholeFile.h"
#include "foundation/numeric/Orologio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

AutomazioneWord::AutomazioneWord(ImpostazioniWord impostazioni) : m_impostazioni(std::move(impostazioni)) {}

// Checks the two folders and not the single templates, so a template missing from a readable
// folder does not show here. A failed check returns the default info, and Versione names the file
// format, not a program.
InfoWord AutomazioneWord::WordPresente() const
{
    InfoWord info;
    const QFileInfo modelli(m_impostazioni.strCartellaModelli);
    if (!modelli.isDir() || !modelli.isReadable())
        return info;
    const QString documenti = m_impostazioni.strCartellaDocumenti;
    // The order of the tests matters: an empty setting is refused before makePrivateFolder is
    // called with it, and writability is tested once that call has succeeded.
    if (documenti.isEmpty() || !files::makePrivateFolder(documenti) || !QFileInfo(documenti).isWritable())
        return info;
    info.Presente = true;
    info.Versione = QStringLiteral("Office Open XML");
    return info;
}

// Repeats the documents folder check of WordPresente, but throws, so that the user gets the
// folder's name. An export that skips the presence test thus still stops before any document is
// built.
bool AutomazioneWord::WordAvvia()
{
    const QString documenti = m_impostazioni.strCartellaDocumenti;
    if (documenti.isEmpty() || !files::makePrivateFolder(documenti) || !QFileInfo(documenti).isWritable())
        throw word::Error(word::ErrorCode::OutputFolder,
                          QStringLiteral("Impossibile scrivere nella cartella dei documenti \"%1\".").arg(documenti));
    return true;
}

// Saving goes through WordMostraDocumento, so it also offers the file to ApriDocumento. If the
// save throws, the reset below is not reached and the document stays open. With no document open
// the call does nothing.
void AutomazioneWord::WordChiudi(bool bSalva)
{
    if (bSalva && m_documento)
        WordMostraDocumento();
    m_documento.reset();
}

// Turns a template name, possibly written with backslashes, into a path. An existing absolute path
// is kept; "\lettera.docx" or "lettera.docx" is looked for in the templates folder;
// "altri/lettera.docx" comes back as it is, still relative.
QString AutomazioneWord::percorsoModello(const QString &strFile) const
{
    QString percorso = strFile;
    percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(percorso);
    if (info.isAbsolute() && info.exists())
        return percorso;
    QString nome = percorso;
    // A leading slash can make a bare file name look absolute. It is dropped from a copy, so a
    // path that also names a folder is returned below with its slash.
    while (nome.startsWith(QLatin1Char('/')))
        nome.remove(0, 1);
    if (!nome.contains(QLatin1Char('/')))
        return QDir(m_impostazioni.strCartellaModelli).filePath(nome);
    return percorso;
}

void AutomazioneWord::WordNuovoDocumento(const QString &strModello)
{
    const QString percorso = percorsoModello(strModello);
    // Built in a local first: if the template cannot be read, the exception leaves the open
    // document, its name and the fragments already read as they were.
    word::Document documento = word::Document::fromTemplate(percorso);
    documento.setReplaceSelection(m_replaceSelection);
    m_documento.emplace(std::move(documento));
    // Fragments are kept for one document, so a file changed on disk is read again for the next
    // one.
    m_fileInseriti.clear();
    m_nomeModello = QFileInfo(percorso).completeBaseName();
    // The name given to the previous document must not pass to this one. ImpostaNomeDocumento
    // therefore has to be called after this method, not before.
    m_nomeDocumento.clear();
}

// The single way to the open document for the methods below: with none open they throw word::Error
// here and do not act on nothing.
word::Document &AutomazioneWord::Documento()
{
    if (!m_documento)
        throw word::Error(word::ErrorCode::Other, QStringLiteral("Nessun documento aperto."));
    return *m_documento;
}

// Switching off returns to the main text, whichever part was being edited. Text written before
// that call still goes into the header.
void AutomazioneWord::WordIntestazione(bool bAttiva)
{
    if (bAttiva)
        Documento().editHeader();
    else
        Documento().editMain();
}

void AutomazioneWord::WordPiePagina(bool bAttiva)
{
    if (bAttiva)
        Documento().editFooter();
    else
        Documento().editMain();
}

void AutomazioneWord::WordScriviTesto(const QString &strTesto) { Documento().typeText(strTesto); }
void AutomazioneWord::WordNuovoParagrafo() { Documento().typeParagraph(); }
void AutomazioneWord::WordVaiASegnalibro(const QString &strSegnalibro) { Documento().goToBookmark(strSegnalibro); }
bool AutomazioneWord::WordTrovaTesto(const QString &strTesto) { return Documento().find(strTesto); }
void AutomazioneWord::WordCellaSuccessiva(int n) { Documento().moveToNextCell(n); }
void AutomazioneWord::WordSaliRighe(int n) { Documento().moveUpLines(n); }
void AutomazioneWord::WordFineDocumento() { Documento().moveToEnd(); }
void AutomazioneWord::WordInterruzionePagina() { Documento().insertPageBreak(); }
void AutomazioneWord::WordCancellaSelezione() { Documento().deleteSelection(); }
void AutomazioneWord::WordGrassetto(bool bValore) { Documento().setBold(bValore); }

void AutomazioneWord::WordImpostaCarattere(const QString &strCarattere, float sngDimensione)
{
    Documento().setFont(strCarattere, static_cast<double>(sngDimensione));
}

void AutomazioneWord::WordAllineaASinistra() { Documento().setAlignment(word::Alignment::Left); }
void AutomazioneWord::WordInserisciGlossario(const QString &strVoce) { Documento().insertAutoText(strVoce); }
void AutomazioneWord::WordInserisciFile(const QString &strFile)
{
    // Taken first, so that with no document open the error comes before any file is read.
    word::Document &documento = Documento();
    const QString percorso = percorsoModello(strFile);
    // Keyed by the resolved path, so two spellings that lead to the same template share one
    // reading. If readFragment throws, nothing is stored and a later call tries again.
    auto it = m_fileInseriti.find(percorso);
    if (it == m_fileInseriti.end())
        it = m_fileInseriti.emplace(percorso, word::Document::readFragment(percorso)).first;
    documento.insertFragment(it->second);
}

// The value is remembered even with no document open, and WordNuovoDocumento applies it to each
// new one.
void AutomazioneWord::SetReplaceSelection(bool bValore)
{
    m_replaceSelection = bValore;
    if (m_documento)
        m_documento->setReplaceSelection(bValore);
}

// Saves under the name that was set, or else the template's, or else "Documento", followed by the
// time to the minute. A name "12/A" gives "12-A", a space, twelve digits and ".docx"; a second
// document in the same minute gets " (2)" before the extension. The return value is the path,
// whether or not the file could be opened for the user.
QString AutomazioneWord::WordMostraDocumento(bool *bAperto)
{
    word::Document &documento = Documento();
    const QDir cartella(m_impostazioni.strCartellaDocumenti);
    QString nome = !m_nomeDocumento.isEmpty() ? m_nomeDocumento
                   : !m_nomeModello.isEmpty() ? m_nomeModello
                                              : QStringLiteral("Documento");
    // A case's number may carry characters no file name can hold.
    for (QChar &c : nome)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            c = u'-';
    // A fixed pattern gives the same digits whatever the locale.
    const QString base = nome + u' ' + num::Adesso().toString(QStringLiteral("ddMMyyyyHHmm"));
    // The name is taken by creating the file, so that no other document, of this run or of
    // another, can be under it by the time the document is written.
    QString percorso;
    for (int n = 1;; ++n) {
        percorso = cartella.filePath(n == 1 ? base + QStringLiteral(".docx") : QStringLiteral("%1 (%2).docx").arg(base).arg(n));
        QFile riserva(percorso);
        // NewOnly fails when the file exists, so the test and the creation are one step. The file
        // object ends with each turn of the loop, so the file is closed again before save writes
        // to it.
        if (riserva.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // A failure with no such file present comes from something other than a taken name, such
        // as the folder, and another number would not help. The limit ends the search after a
        // thousand names.
        if (!riserva.exists() || n > 999)
            throw word::Error(word::ErrorCode::SaveFailed,
                              QStringLiteral("Impossibile creare il documento \"%1\": %2").arg(percorso, riserva.errorString()));
    }
    try {
        // If this throws, the document stays open, so the caller can try again or drop it with
        // WordChiudi(false).
        documento.save(percorso);
    } catch (...) {
        QFile::remove(percorso); // the empty file that held the name
        throw;
    }
    // From here the reference documento is no longer valid. The document is closed before
    // ApriDocumento runs, so a failed opening leaves the file saved and nothing open.
    m_documento.reset();
    const bool aperto = m_impostazioni.ApriDocumento && m_impostazioni.ApriDocumento(percorso);
    if (bAperto)
        *bAperto = aperto;
    return percorso;
}

QString TestoIntestazioneWord(const QString &strTitoloProdotto, int major, int minor, int revision)
{
    return QStringLiteral("%1 v%2.%3.%4").arg(strTitoloProdotto).arg(major).arg(minor).arg(revision);
}

QString TestoPiePaginaWord(const QString &strNome, const QString &strSocieta)
{
    return strNome + QStringLiteral(" - ") + strSocieta;
}

QString MessaggioWordNonDisponibile()
{
    // What "Word" needs here is no installed program: the templates to fill and a folder to write.
    return QStringList{QStringLiteral("Non è possibile creare il documento Word (.docx): mancano i"),
                       QStringLiteral("modelli dei prospetti o la cartella dei documenti non è"),
                       QStringLiteral("scrivibile; utilizzare la combinazione di tasti CTRL+S per"),
                       QStringLiteral("impostare le preferenze di stampa su \"Utilizza modello interno\".")}
        .join(QLatin1Char('\n'));
}

// The description goes in last, so a "%1" inside its text is not taken for a placeholder.
QString MessaggioErroreWord(int numero, const QString &descrizione)
{
    return QStringLiteral("La stampa sarà annullata a causa del seguente errore:\nErrore #%1 - %2")
        .arg(numero)
        .arg(descrizione);
}

// The presence test comes before the wait window, so a missing folder gives its message without
// the window appearing. After that, a word::Error or standard exception from any step, corpo
// included, becomes Annullata with a message and does not reach the caller.
EsitoEsportazioneWord EseguiEsportazioneWord(AutomazioneWord &word, const EsportazioneWord &esportazione,
                                            const std::function<void(AutomazioneWord &)> &corpo)
{
    using Stato = EsitoEsportazioneWord::Stato;
    EsitoEsportazioneWord esito;
    if (esportazione.bTestPresenza && !word.WordPresente().Presente) {
        esito.stato = Stato::WordNonDisponibile;
        esito.strMessaggio = MessaggioWordNonDisponibile();
        return esito;
    }

    // The wait window goes away however the export ends, an exception included.
    struct Attesa
    {
        const std::function<void(bool)> &mostra;
        explicit Attesa(const std::function<void(bool)> &m) : mostra(m)
        {
            if (mostra)
                mostra(true);
        }
        ~Attesa()
        {
            if (mostra)
                mostra(false);
        }
    } attesa(esportazione.mostraAttesa);

    // corpo may change this setting, which outlives the document, so the caller's value is kept
    // for the end.
    const bool replaceSelection = word.ReplaceSelection();
    // Drops the unfinished document without saving it, so the next export does not start with it
    // open.
    const auto annulla = [&](int numero, const QString &descrizione) {
        word.WordChiudi(false);
        esito.stato = Stato::Annullata;
        esito.strMessaggio = MessaggioErroreWord(numero, descrizione);
    };
    try {
        if (!word.WordAvvia()) {
            esito.stato = Stato::Interrotta;
        } else {
            word.WordNuovoDocumento(esportazione.strModello);
            // Has to follow WordNuovoDocumento, which clears the name.
            word.ImpostaNomeDocumento(esportazione.strNomeDocumento);
            word.WordIntestazione(true);
            word.WordScriviTesto(esportazione.strIntestazione);
            // Back to the main text before the footer; the same step after the footer makes corpo
            // start writing in the body.
            word.WordIntestazione(false);
            word.WordPiePagina(true);
            word.WordScriviTesto(esportazione.strPiePagina);
            word.WordPiePagina(false);
            if (corpo)
                corpo(word);
            // The wait window is still up while the file is saved and opened, since it goes away
            // when this function returns.
            esito.strDocumento = word.WordMostraDocumento(&esito.bAperto);
            esito.stato = Stato::Completata;
            // A saved document that did not open still counts as completed; the message tells the
            // user where to find it.
            if (!esito.bAperto)
                esito.strMessaggio = QStringLiteral("Il documento è stato salvato in \"%1\", ma non è stato possibile "
                                                    "aprirlo con il programma predefinito.")
                                         .arg(esito.strDocumento);
        }
    } catch (const word::Error &e) {
        // A word::Error brings its own number and description; the other exceptions are reported
        // under the code of ErrorCode::Other.
        annulla(e.number(), e.description());
    } catch (const std::exception &e) {
        annulla(static_cast<int>(word::ErrorCode::Other), QString::fromStdString(e.what()));
    }
    // Reached after success and after a handled error alike. It works with no document open, which
    // is the case in both.
    word.SetReplaceSelection(replaceSelection);
    return esito;
}
