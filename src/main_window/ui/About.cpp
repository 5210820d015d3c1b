/*
 * Shows a small status window while the start-up sequence runs, then turns the same dialog into
 * the full start screen. Carica must come first: it installs the layout, runs the sequence with
 * wrapped callbacks and, unless told to end, lets costruisci fill that layout before returning
 * with the dialog hidden. From then on the buttons and Escape go through premi, which accepts the
 * first time and merely hides the window later. The user name is read again whenever the window
 * becomes active.
 */
#include "main_window/ui/About.h"

#include "foundation/db/Database.h"
#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QVBoxLayout>

#include <functional>

namespace {

QLabel *etichetta(const QString &testo, QWidget *parent, double punti = 9.75, bool grassetto = true)
{
    auto *l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    return l;
}

} // namespace

About::About(StatoGlobale &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint), m_g(g)
{
    // Posiziona and SalvaPosizione are both given this name, so it must be set before either is
    // called.
    setObjectName(QStringLiteral("About"));
}

avvio::EsitoSequenza About::Carica(const avvio::OpzioniSequenza &opzioni)
{
    setWindowIcon(finestre::IconaEdizione(m_g));
    setWindowTitle(m_g.strTitoloVersione + QStringLiteral(" - Brenval, sistemi per il diritto"));
    // While the start-up works (a first start after a restore can take seconds), the screen says
    // what it is doing; its full contents need what the start-up finds.
    auto *v = new QVBoxLayout(this);
    m_lblStato = etichetta(QStringLiteral("Avvio del programma in corso..."), this, 9.75, false);
    m_lblStato->setObjectName(QStringLiteral("lblStato"));
    m_lblStato->setMinimumWidth(460);
    v->addWidget(m_lblStato);
    adjustSize();
    CentraFinestra(*this);
    show();
    // Lets the window appear before the sequence occupies this thread. User input is held back, so
    // no click or key reaches the dialog while it is half built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A copy, because the callbacks are replaced by wrappers. These hold opzioni and the dialog by
    // reference or pointer, so they are good only until Carica returns.
    avvio::OpzioniSequenza o = opzioni;
    o.avanzamento = [this, &opzioni](const QString &testo) {
        if (opzioni.avanzamento)
            opzioni.avanzamento(testo);
        // An unchanged text skips the event loop as well; the caller's own callback has already
        // been told.
        if (m_lblStato->text() == testo)
            return;
        m_lblStato->setText(testo);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The question over an archive in use comes above the start screen, which stays on top.
    if (opzioni.riprova)
        o.riprova = [this, &opzioni](const QString &testo) {
            hide();
            const bool ancora = opzioni.riprova(testo);
            if (ancora) {
                show();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            return ancora;
        };
    // A wait for the archive another station holds shows the busy pointer and says so on the
    // screen, as the main window does in its status bar. Told from inside the engine: nothing
    // here may use the database or run the event loop. The observer in force before hears too.
    struct AttesaArchivio
    {
        About &about;
        // Read when attesa is built, before the new observer goes in, so it holds the earlier one,
        // to be called in turn and put back at the end.
        std::function<void(bool)> prima = db::lockWaitObserver();
        QString testoPrima;
        bool inAttesa = false;
        void operator()(bool attesa)
        {
            // Only the dialog's own thread may touch its widgets. The comparison with inAttesa
            // ignores repeated signals, so each override cursor is matched by one restore.
            if (QThread::currentThread() == about.thread() && attesa != inAttesa && about.m_lblStato) {
                inAttesa = attesa;
                if (attesa) {
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    testoPrima = about.m_lblStato->text();
                    about.m_lblStato->setText(avvio::TestoAttesaArchivio());
                } else {
                    QApplication::restoreOverrideCursor();
                    about.m_lblStato->setText(testoPrima);
                }
                // A plain update would wait for the event loop; repaint draws the new text at
                // once.
                about.m_lblStato->repaint();
            }
            if (prima)
                prima(attesa);
        }
    };
    AttesaArchivio attesa{*this};
    db::setLockWaitObserver([&attesa](bool a) { attesa(a); });
    // Gone before `attesa`, on every way out.
    const auto fine = qScopeGuard([&attesa] {
        // A wait still open here, for instance after an exception, would otherwise leave the busy
        // pointer on.
        if (attesa.inAttesa)
            QApplication::restoreOverrideCursor();
        db::setLockWaitObserver(attesa.prima);
    });
    avvio::EsitoSequenza esito;
    try {
        esito = avvio::EseguiSequenzaAvvio(m_g, o);
    } catch (...) {
        hide();
        throw;
    }
    // Shown again by its caller, modal and whole.
    hide();
    delete m_lblStato;
    // The observer stays installed until Carica returns and tests this pointer, so it must not
    // keep the address of the deleted label.
    m_lblStato = nullptr;
    // On this way out costruisci has not run, so the dialog has no buttons, index row or user
    // label.
    if (esito.bTerminaPerCud)
        return esito;
    // The icon lies in the resources, whose folder the start-up has only now found. Given to the
    // application, it also marks the windows that have no parent (help, early message boxes).
    const QIcon icona = finestre::IconaEdizione(m_g);
    if (!icona.isNull()) {
        setWindowIcon(icona);
        QApplication::setWindowIcon(icona);
    }
    costruisci();
    m_riga->Imposta(esito.riga);
    aggiornaUtente();
    finestre::Posiziona(*this, objectName(), 0.9, 0.85);
    return esito;
}

void About::costruisci()
{
    const bool u = m_g.bEdizioneUsura;
    // Relies on Carica having installed a QVBoxLayout; without one the cast gives null and the
    // first addWidget fails.
    auto *v = qobject_cast<QVBoxLayout *>(layout());
    v->addWidget(finestre::CreaIntestazione(m_g, finestre::DimensioniDesktop().width(), this));
    auto *titolo = new QLabel(u ? QStringLiteral("Velsor: un \"tocco istantaneo\" per ricavare il tasso di interesse praticato")
                                : QStringLiteral("Velsor: un \"tocco istantaneo\" per rivalutare"),
                              this);
    titolo->setObjectName(QStringLiteral("Label3"));
    titolo->setAlignment(Qt::AlignCenter);
    QFont ft(QStringLiteral("Times New Roman"));
    ft.setPointSizeF(14.25);
    ft.setBold(true);
    ft.setItalic(true);
    titolo->setFont(ft);
    v->addWidget(titolo);
    v->addWidget(etichetta(QStringLiteral("Sistema informatico di consulenza giuridica"), this));
    auto *l7 = etichetta(u ? QStringLiteral("CALCOLO PER RICAVARE IL TASSO DI USURA")
                           : QStringLiteral("CALCOLO DELLA RIVALUTAZIONE MONETARIA ED INTERESSI"),
                         this);
    l7->setObjectName(QStringLiteral("Label7"));
    v->addWidget(l7);
    v->addWidget(etichetta(QStringLiteral("Programma e banche dati a cura della redazione Brenval"), this));
    v->addWidget(etichetta(QStringLiteral("Opera protetta dalla legge sul diritto d'autore: ne è vietata la riproduzione "
                                          "non autorizzata"),
                           this));
    m_cmdNovita = new QPushButton(QStringLiteral("Clicca qui per vedere le nuove funzionalità del programma"), this);
    m_cmdNovita->setObjectName(QStringLiteral("cmdFunzionalità"));
    // Keeps Enter on the accept button even when this one has the focus; an auto-default button
    // would take over as the default.
    m_cmdNovita->setAutoDefault(false);
    v->addWidget(m_cmdNovita, 0, Qt::AlignHCenter);
    v->addWidget(etichetta(QStringLiteral("Gli indici ISTAT, i tassi ed il programma possono essere "
                                          "aggiornati via Internet"),
                           this));
    m_riga = new finestre::RigaIndici(this);
    v->addWidget(m_riga);
    auto *cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    cornice->setFrameShadow(QFrame::Sunken);
    auto *vc = new QVBoxLayout(cornice);
    m_lblUtente = etichetta(QStringLiteral("UTENTE"), cornice);
    m_lblUtente->setObjectName(QStringLiteral("lblUtente"));
    vc->addWidget(m_lblUtente);
    v->addWidget(cornice, 0, Qt::AlignHCenter);
    auto *l6 = etichetta(QStringLiteral("Nessuna responsabilità per danni diretti o indiretti potrà derivare all'Autore o "
                                        "all'Editore da eventuali malfunzionamenti o errori che potessero essere "
                                        "riscontrati nell'utilizzo del programma."),
                         this, 8.25, false);
    l6->setObjectName(QStringLiteral("Label6"));
    v->addWidget(l6);
    m_cmdAccetto = new QPushButton(QStringLiteral("&Accetto e proseguo"), this);
    m_cmdAccetto->setObjectName(QStringLiteral("cmdMenu0"));
    m_cmdAccetto->setDefault(true);
    v->addWidget(m_cmdAccetto, 0, Qt::AlignHCenter);
    connect(m_cmdAccetto, &QPushButton::clicked, this, &About::premi);
    connect(m_cmdNovita, &QPushButton::clicked, this, [this] {
        // Set before premi, which emits accettato, so the choice is already recorded when that
        // signal goes out.
        bMostraNovita = true;
        premi();
    });
}

void About::aggiornaUtente()
{
    // The window can become active during Carica, before costruisci has made the label.
    if (!m_lblUtente)
        return;
    const QString nome = m_g.Impostazioni()->value(QStringLiteral("Utente/Nome")).toString();
    // An empty setting leaves the text already shown, at first "UTENTE".
    if (!nome.isEmpty())
        m_lblUtente->setText(num::DecodificaTesto(nome));
}

void About::premi()
{
    finestre::SalvaPosizione(*this, objectName());
    // The first press ends the dialog with Accepted and then announces it. m_primo is cleared
    // beforehand, so whatever accettato sets off finds the dialog in its later state, with an
    // "&OK" button that only hides it.
    if (m_primo) {
        m_primo = false;
        m_cmdAccetto->setText(QStringLiteral("&OK"));
        done(QDialog::Accepted);
        Q_EMIT accettato();
    } else {
        hide();
    }
}

void About::RipristinaDimensioni()
{
    const QSize d = finestre::DimensioniDesktop();
    // 11100 x 8805 twips on a 12000 x 9000 twip screen.
    const int w = int(d.width() * 11100.0 / 12000.0), h = int(d.height() * 8805.0 / 9000.0);
    // On a 1920 x 1080 desktop this gives 1776 x 1056 (1056.6 cut down), placed at 72, 12, so the
    // dialog is centred.
    resize(w, h);
    move((d.width() - w) / 2, (d.height() - h) / 2);
}

void About::changeEvent(QEvent *e)
{
    // Picks up a name changed in the settings while another window was in front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        aggiornaUtente();
    QDialog::changeEvent(e);
}

void About::closeEvent(QCloseEvent *e)
{
    // Closing from the title bar does not pass through premi, so the position is saved here as
    // well.
    finestre::SalvaPosizione(*this, objectName());
    QDialog::closeEvent(e);
}

void About::keyPressEvent(QKeyEvent *e)
{
    // The accept button is both the default and the cancel button.
    if (e->key() == Qt::Key_Escape && m_cmdAccetto) {
        // QDialog would reject on Escape; premi makes the key count as acceptance the first time.
        // Until the button exists the key takes the QDialog route.
        premi();
        return;
    }
    QDialog::keyPressEvent(e);
}
