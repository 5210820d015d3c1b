/*
 * Shows one of two information sheets, on the legal data or on the payments, as a dialog with an
 * HTML text, a "do not show again" box and two buttons. Four small functions map the sheet to its
 * text, caption, preference name and manual topic, and the dialog draws on them. Both buttons end
 * in chiudi, which marks the sheet as closed, saves its position and accepts; before that,
 * closeEvent turns close requests away. The box writes its preference at once on each click,
 * independently of how the sheet is left.
 */
#include "case_form/ui/SchedeInformative.h"

#include "html_label/ui/HTMLLabel.h"

#include "main_window/ui/ComuneFinestre.h"

#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace case_form {

// Anything other than DatiGiuridici gets the payments text, and the functions below choose the
// same way. A further sheet would need its own case in each of them, as well as in the
// constructor, or it would appear as the payments one.
QString DocumentoSchedaInformativa(SchedaInformativa scheda)
{
    if (scheda == SchedaInformativa::DatiGiuridici)
        return QStringLiteral(
            "<html><body>"
            "Questa sezione del programma consente di <b>ricavare</b> il tasso di interesse (di \"usura\") "
            "effettivamente praticato, quando non è espressamente indicato.<br>"
            "È sufficiente conoscere il capitale prestato, anche in date diverse, e i pagamenti effettuati, "
            "oppure soltanto quelli pretesi o promessi.<br>"
            "<ul>Il calcolo si svolge in due fasi:"
            "<li>1) in questa prima scheda l'utente inserisce <b>il capitale iniziale</b>, "
            "<b>la data dell'erogazione</b> e <b>la data \"finale\"</b> alla quale si vuole portare il "
            "conteggio. Non servono altri dati.</li>"
            "<li>2) nella seconda scheda l'utente inserisce i <b>pagamenti</b> effettuati e/o gli "
            "<b>importi ancora pretesi in restituzione</b> dal creditore per estinguere il debito, con "
            "le relative date;</li>"
            "<li>2-bis) nella seconda scheda l'utente può inserire anche <b>nuovi \"capitali\"</b> "
            "erogati in date successive alla prima.</li>"
            "</ul>"
            "<p><b>N.B.</b>: L'utente <b>non può inserire il tasso</b>, proprio in quanto "
            "il tasso non è conosciuto e costituisce il risultato a cui si vuole arrivare.</p>"
            "A questo punto è sufficiente <b>premere il pulsante (di colore giallo)</b> e il programma "
            "esegue in pochi istanti migliaia di calcoli per trovare il <b>tasso annuale di interesse "
            "praticato</b> effettivamente applicato; si potrà così verificare se tale tasso rientra nel "
            "\"tasso soglia\" della legge antiusura.<br>"
            "I conteggi dettagliati e i prospetti si potranno visualizzare e stampare nelle schede seguenti."
            "</body></html>");
    return QStringLiteral(
        "<html><body>"
        "In questa scheda l'utente deve inserire <b>tutti i pagamenti</b> che il debitore "
        "<b>ha effettuato</b>, con le relative date, <b>ed anche</b> i pagamenti che il debitore "
        "dovrebbe effettuare in futuro secondo la pretesa del creditore.<br>"
        "L'utente può inserire anche <b>nuove somme mutuate</b> in date successive, che si "
        "aggiungono al capitale iniziale.<br>"
        "Non vi è limite alla quantità di movimenti contabili da inserire.<br>"
        "<ul>Per ciascun movimento contabile l'utente deve inserire:"
        "<li>1) LA DATA</li>"
        "<li>2) L'IMPORTO</li>"
        "<li>3) se si tratta di PAGAMENTO o NUOVO CAPITALE AGGIUNTO<br>"
        "Nei procedimenti giudiziari i dati di ciascun movimento sono quelli risultanti dagli atti "
        "di causa o dagli accertamenti bancari.</li>"
        "</ul>"
        "<p>Talvolta la vittima dell'usura non ha terminato di pagare (ad esempio dopo la denuncia "
        "e il sequestro delle cambiali in scadenza): per ricavare il tasso anche con rate non "
        "pagate si inserisce la somma che l'usuraio pretendeva ancora o che gli era stata promessa "
        "come se fosse un pagamento, alla data in cui si sarebbe dovuta pagare; l'edizione per "
        "l'usura accetta anche date future.</p>"
        "<p>Quando l'utente ha terminato l'inserimento di tali dati contabili "
        "deve premere un apposito pulsante giallo posto nella parte "
        "inferiore della scheda.</p>"
        "</body></html>");
}

QString CaptionSchedaInformativa(SchedaInformativa scheda)
{
    return scheda == SchedaInformativa::DatiGiuridici
               ? QStringLiteral("Inserimento dei dati giuridici - Informazioni")
               : QStringLiteral("Inserimento dei pagamenti e/o nuovi capitali - Informazioni");
}

// The name under which the box's choice is stored, one for each sheet, so hiding one leaves the
// other alone. Under a changed name, choices already saved would no longer be found.
QString PreferenzaSchedaInformativa(SchedaInformativa scheda)
{
    return scheda == SchedaInformativa::DatiGiuridici ? QStringLiteral("InfoInsDatiGiuridiciUsura")
                                                      : QStringLiteral("InfoInsPagamentiUsura");
}

// The topic opened by the "Approfondire l'argomento" button, different for each sheet.
int ArgomentoSchedaInformativa(SchedaInformativa scheda) { return scheda == SchedaInformativa::DatiGiuridici ? 2287 : 2288; }

SchedaInformativaUsura::SchedaInformativaUsura(const StatoGlobale &g, SchedaInformativa scheda, QWidget *parent)
    : QDialog(parent), m_g(g), m_scheda(scheda)
{
    // More than a label: chiudi passes this name to SalvaPosizione, so each sheet saves its
    // position under its own name.
    setObjectName(scheda == SchedaInformativa::DatiGiuridici ? QStringLiteral("TU_InformazioniInserimentoDatiGiuridici")
                                                             : QStringLiteral("TU_InformazioniInserimentoPagamenti"));
    setWindowTitle(CaptionSchedaInformativa(scheda));
    setWindowIcon(finestre::IconaEdizione(g));
    // A fixed frame with a caption and nothing to close it by.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);

    auto *l = new QVBoxLayout(this);
    HTMLLabel1 = new HTMLLabel(this);
    HTMLLabel1->setObjectName(QStringLiteral("HTMLLabel1"));
    HTMLLabel1->setAppearance(0);
    HTMLLabel1->setBorderStyle(0);
    HTMLLabel1->setBackColor(html::kSystemButtonFace);
    HTMLLabel1->setEnableAnchors(false);
    // With scrolling off, text that does not fit cannot be reached, so a longer document calls for
    // a larger minimum size below.
    HTMLLabel1->setEnableScroll(false);
    HTMLLabel1->setEnableTooltips(false);
    HTMLLabel1->setDefaultFontName(QStringLiteral("Arial"));
    HTMLLabel1->setDefaultFontSize(10);
    // 7740 x 6915 (legal data) or 7005 (payments) twips.
    HTMLLabel1->setMinimumSize(7740 / kTwipPerPixel, (scheda == SchedaInformativa::DatiGiuridici ? 6915 : 7005) / kTwipPerPixel);
    HTMLLabel1->setDocumentHTML(DocumentoSchedaInformativa(scheda));
    // The stretch gives the text all the spare height; the box and the buttons keep theirs.
    l->addWidget(HTMLLabel1, 1);

    chkNonVisualizzare = new QCheckBox(QStringLiteral("Non visualizzare più in futuro questa scheda"), this);
    chkNonVisualizzare->setObjectName(QStringLiteral("chkNonVisualizzare"));
    l->addWidget(chkNonVisualizzare);
    // clicked answers to the user, not to setChecked, so setting the box from code would not write
    // the preference.
    connect(chkNonVisualizzare, &QCheckBox::clicked, this, &SchedaInformativaUsura::chkNonVisualizzare_Click);

    auto *pulsanti = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("Approfondire l'argomento"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdProsegui = new QPushButton(QStringLiteral("Proseguire nel conteggio"), this);
    cmdProsegui->setObjectName(QStringLiteral("cmdProsegui"));
    // Enter proceeds with the calculation unless another button has the focus.
    cmdProsegui->setDefault(true);
    pulsanti->addWidget(cmdHelp);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdProsegui);
    l->addLayout(pulsanti);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // The sheet closes: the manual stays with the window that opened it.
        MostraArgomentoManuale(parentWidget() ? parentWidget() : this, QStringLiteral("main"),
                               ArgomentoSchedaInformativa(m_scheda));
        // Called after the manual has been requested, since it ends the dialog.
        chiudi();
    });
    connect(cmdProsegui, &QPushButton::clicked, this, &SchedaInformativaUsura::chiudi);

    // 8010 x 8820 twips, centred on the screen.
    resize(8010 / kTwipPerPixel, 8820 / kTwipPerPixel);
    // The size is set first because the centring uses it: on a desktop 1000 pixels wide, a sheet
    // 500 wide starts at x = 250.
    const QSize schermo = finestre::DimensioniDesktop();
    move((schermo.width() - width()) / 2, (schermo.height() - height()) / 2);
}

// Runs on every click, in both directions, so clearing the box again before leaving restores the
// showing of the sheet.
void SchedaInformativaUsura::chkNonVisualizzare_Click()
{
    // Shown when the box is clear.
    try {
        // The stored value means "show", the opposite of the box: ticked writes false, cleared
        // writes true.
        ScriviPreferenza(m_g.dbArchivio, PreferenzaSchedaInformativa(m_scheda), !chkNonVisualizzare->isChecked());
    } catch (const db::Error &e) {
        // Both kinds of failure are caught here because Qt does not support exceptions leaving a
        // slot. The user gets a message, the box keeps its new state and the sheet stays usable.
        // Two handlers are needed as the two types give their text through different methods.
        MsgErrore(QStringLiteral("Impossibile salvare la preferenza: ") + e.message());
    } catch (const Errore &e) {
        MsgErrore(QStringLiteral("Impossibile salvare la preferenza: ") + e.messaggio());
    }
}

// The common way out of both buttons. The flag goes up first, so that a close event arriving while
// the dialog is being accepted is let through by closeEvent; the position is saved before accept()
// hides the window.
void SchedaInformativaUsura::chiudi()
{
    m_chiusa = true;
    finestre::SalvaPosizione(*this, objectName());
    accept();
}

void SchedaInformativaUsura::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The label is refreshed after every size change, so it has to be created before the first
    // resize event is delivered.
    HTMLLabel1->Refresh(false);
}

// Ignoring the event keeps the window open when something other than chiudi asks to close it.
// QDialog's own handler is not called: it would reject a dialog still visible, replacing the
// accepted result.
void SchedaInformativaUsura::closeEvent(QCloseEvent *e)
{
    if (!m_chiusa)
        e->ignore();
}

// Shows the sheet without looking at the preference, so a caller that wants to respect "do not
// show again" must check it first. The dialog's result is not passed back.
void MostraSchedaInformativa(const StatoGlobale &g, SchedaInformativa scheda, QWidget *parent)
{
    // Lives on the stack: it is destroyed when Esegui returns, and thereby leaves its parent's
    // list of children.
    SchedaInformativaUsura s(g, scheda, parent);
    finestre::Esegui(s);
}

} // namespace case_form
