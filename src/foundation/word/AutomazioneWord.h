#pragma once

#include "foundation/word/Document.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// The program's Word documents, made by our own DOCX filler instead of a word processor driven
// by automation. The operations keep the names and the cursor semantics every export is written
// against; what changes is the end of an export: where the word processor left the new document
// open and unsaved, here each export's document is saved under a new name in the documents
// folder and handed to the desktop's default handler (WordMostraDocumento). A document that
// fails half-way is discarded, never saved, and nothing already shown is ever touched.

// Result of the presence test: here, "the templates folder is readable and the documents
// folder writable".
struct InfoWord {
    bool Presente = false;
    QString Versione;
};

struct ImpostazioniWord {
    QString strCartellaModelli;   // the templates folder
    QString strCartellaDocumenti; // where every export's new document is saved
    // Opens a saved document with the desktop's default handler; false when it could not.
    // Windows pass QDesktopServices::openUrl; tests pass a recorder.
    std::function<bool(const QString &percorso)> ApriDocumento;
};

class AutomazioneWord
{
public:
    explicit AutomazioneWord(ImpostazioniWord impostazioni);

    const ImpostazioniWord &Impostazioni() const { return m_impostazioni; }

    InfoWord WordPresente() const;
    // Makes sure the documents folder exists; throws word::Error(OutputFolder) when it cannot.
    bool WordAvvia();
    // Drops the document being built (bSalva True shows it instead). Saved documents stay.
    void WordChiudi(bool bSalva = false);

    // A bare file name, with or without a leading separator, is looked up in the templates
    // folder; "\" separators are taken as "/".
    void WordNuovoDocumento(const QString &strModello);
    void WordIntestazione(bool bAttiva);
    void WordPiePagina(bool bAttiva);
    void WordScriviTesto(const QString &strTesto);
    void WordNuovoParagrafo();
    void WordVaiASegnalibro(const QString &strSegnalibro);
    bool WordTrovaTesto(const QString &strTesto);
    void WordCellaSuccessiva(int n);
    void WordSaliRighe(int n);
    void WordFineDocumento();
    void WordInterruzionePagina();
    void WordCancellaSelezione();
    void WordGrassetto(bool bValore);
    void WordImpostaCarattere(const QString &strCarattere, float sngDimensione);
    void WordAllineaASinistra();
    void WordInserisciGlossario(const QString &strVoce);
    // The file is read at its first insertion into the document being built.
    void WordInserisciFile(const QString &strFile);

    // The word processor's option "typing replaces the selection", on by default; it holds for
    // every document, as the option did.
    bool ReplaceSelection() const { return m_replaceSelection; }
    void SetReplaceSelection(bool bValore);

    // The name of the next document saved, without the date and time (e.g. "Riepilogo pratica
    // 12-2025"); empty: the template's name. Cleared by WordNuovoDocumento.
    void ImpostaNomeDocumento(const QString &strNome) { m_nomeDocumento = strNome; }

    // Saves the document being built as a new .docx in the documents folder, named with the
    // date and time ("Riepilogo pratica 12-2025 271220261130.docx", then "... (2).docx" for a
    // second in the same minute): a name already taken is never written over. Opens it and
    // returns its path; *bAperto tells whether the desktop could open it. Throws
    // word::Error(SaveFailed), keeping the document in hand.
    QString WordMostraDocumento(bool *bAperto = nullptr);

    bool DocumentoInCorso() const { return m_documento.has_value(); }
    word::Document &Documento();

private:
    QString percorsoModello(const QString &strFile) const;

    ImpostazioniWord m_impostazioni;
    std::optional<word::Document> m_documento;
    // Files inserted into the document being built, read once each (the analytic report's block
    // goes in once per period).
    std::map<QString, word::Document::Fragment> m_fileInseriti;
    QString m_nomeModello;
    QString m_nomeDocumento;
    bool m_replaceSelection = true;
};

// What an export hands to the shared protocol.
struct EsportazioneWord {
    QString strModello;          // file name in the templates folder, e.g. "Riepilogo.dot"
    bool bTestPresenza = true;   // the case reports skip the presence test
    QString strIntestazione;     // TestoIntestazioneWord(...)
    QString strPiePagina;        // TestoPiePaginaWord(...)
    // The wait window Attendere of the exports that use it: called with true after the
    // presence test, before the start, and with false when the export ends, whichever way.
    std::function<void(bool bMostra)> mostraAttesa;
    // The saved document's name before its date and time; empty: the template's.
    QString strNomeDocumento;
};

struct EsitoEsportazioneWord {
    enum class Stato {
        Completata,          // saved and handed to the desktop; when bAperto is false,
                             // strMessaggio says where it was saved (for MsgAttenzione)
        WordNonDisponibile,  // show strMessaggio with MsgAttenzione
        Interrotta,          // WordAvvia answered False: nothing to show
        Annullata,           // show strMessaggio with MsgErrore; nothing was saved
    };
    Stato stato = Stato::Completata;
    QString strMessaggio;
    QString strDocumento;
    bool bAperto = false;
};

// "strTitoloProdotto v1.2.2": the version numbers plain, without leading zeros.
QString TestoIntestazioneWord(const QString &strTitoloProdotto, int major, int minor, int revision);
// "Nome - Società" of the registered user.
QString TestoPiePaginaWord(const QString &strNome, const QString &strSocieta);
QString MessaggioWordNonDisponibile();
QString MessaggioErroreWord(int numero, const QString &descrizione);

// The export protocol: presence test (unless skipped), start, new document from the template,
// header, footer, then `corpo` fills the body; at the end the document is saved and opened. Any
// failure inside gives Annullata with the message to show, and the half-filled document is
// dropped. The "typing replaces the selection" option is put back however the export ends.
EsitoEsportazioneWord EseguiEsportazioneWord(AutomazioneWord &word, const EsportazioneWord &esportazione,
                                            const std::function<void(AutomazioneWord &)> &corpo);
