#pragma once

// AnteprimaProspetto: the modal print-preview window every report printed without Word is shown
// in. It holds the built document, page buttons with the label "Pagina p di n", the zoom list,
// and the commands print, copy the page's text, save as RTF (and as PDF), close.
//
// Builder contract (CreaProspetto): the callback receives an empty report::Document and writes
// the whole report into it, page frame included (Document::drawPageFrame). It gets plain data
// captured by the caller, never this window: the window itself then selects "Larghezza pagina",
// shows page 1 and writes the label, the part of the contract a builder used to do by hand.
// The builder runs once, under the hourglass, before the window is shown; saving writes the
// document already built, then shows page 1 at page width, as a rebuild would have left it.
// Exceptions of the builder reach the opener, which reports them.
//
// One class serves every instance (StampaRiepilogo, StampaTassi ...): what differs is given in
// OpzioniAnteprima.

#include "foundation/report/Document.h"
#include "foundation/report/IstanzeAnteprima.h"

#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace report {
class PreviewWidget;
}

using CreaProspetto = std::function<void(report::Document &)>;

struct OpzioniAnteprima
{
    QString strNomeFinestra;     // the instance's name, for placement: "StampaRiepilogo"
    QString strCaption;          // "Stampa del riepilogo"
    QString strPrefisso;         // of the saved file's name: "Riepilogo "
    QString strCartellaEsportati; // proposed folder: report::cartellaEsportati(data folder)
    QString strTitoloVersione;   // caption of the overwrite question
    QIcon icona;                 // the edition's icon; null: the application's
    // StampaAnalitica prints the pages chosen in the printer dialog; the others print the whole
    // document and offer no page range.
    bool bStampaIntervallo = false;
    // StampaAmmortamento: "Stampa" and "Copia negli appunti", without access keys.
    bool bSenzaTastiAccesso = false;
    // Placement, help, function keys and error box of the program, when the opener has them:
    // caricaPosizione answers true when it applied a stored placement (RipristinaPosizioneFinestra),
    // false for the default one (the screen's width, 93.3 % of its height, centred).
    std::function<bool(QWidget &)> caricaPosizione;
    std::function<void(QWidget &)> salvaPosizione;
    std::function<void()> mostraGuida; // F1, for the instances with a help topic
    std::function<void(QWidget &, QKeyEvent &)> tastiFunzione;
    std::function<void(const QString &)> msgErrore; // MsgErrore; unset: a plain message box
    // Handed on to the save dialog SalvaFile.
    std::function<void(const QString &)> msgAttenzione;
    std::function<bool(QWidget &)> caricaPosizioneSalva;
    std::function<void(QWidget &)> salvaPosizioneSalva;
    std::function<void()> mostraGuidaSalva; // F1 in the save dialog (its own topic)
};

class AnteprimaProspetto : public QDialog
{
    Q_OBJECT
public:
    enum class Formato { Rtf, Pdf };

    // Builds the document at once (the window's load).
    AnteprimaProspetto(OpzioniAnteprima opzioni, CreaProspetto builder, QWidget *parent = nullptr);
    ~AnteprimaProspetto() override;

    const report::Document &documento() const { return m_document; }
    const OpzioniAnteprima &opzioni() const { return m_opzioni; }
    int intPaginaCorrente() const { return m_intPaginaCorrente; }
    QString testoEtichetta() const;
    report::PreviewWidget *vp() const { return m_vp; }

    // The path chosen in the last save dialog, without extension; empty when cancelled.
    QString strNomeFile;

    // The commands, as the buttons run them.
    void cmdPrimo();
    void cmdPrecedente();
    void cmdSuccessivo();
    void cmdUltimo();
    void cmdStampa();
    void cmdCopia();
    void cmdSalva(Formato formato);

    // What one zoom entry sets; -1 when the entry is not in the list.
    static int zoomMode(const QString &entry);
    static int zoomPercent(const QString &entry);
    static const QStringList &vociZoom();

protected:
    // Seams over the dialogs, so the commands can be run without a user.
    virtual QString chiediNomeFile(const QString &suggerito, const QString &cartella);
    virtual bool chiediSovrascrittura(const QString &path);
    virtual bool chiediStampante(QPrinter &printer, int pageCount);
    virtual void mostraErrore(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void aggiornaEtichetta();
    void mostraPagina();
    void primaPaginaALarghezzaPagina();
    void salvaSuFile(Formato formato);
    void applicaZoom(int index);
    void posizioneIniziale();

    OpzioniAnteprima m_opzioni;
    report::Document m_document;
    int m_intPaginaCorrente = 1;
    report::PreviewWidget *m_vp = nullptr;
    QLabel *m_lblPagina = nullptr;
    QComboBox *m_cboZoom = nullptr;
};

// The options one instance of the table gives (name, caption, prefix, printing, button texts);
// the opener adds the folder, the title, placement, help and keys.
OpzioniAnteprima opzioniIstanza(const report::IstanzaAnteprima &istanza);

// The pages to print after the printer dialog: the chosen range when the dialog was set to one
// (a range 1-1 prints page 1 alone), otherwise all of them.
std::pair<int, int> paginaDaStampare(bool intervalloScelto, int daPagina, int aPagina,
                                     int pageCount);
