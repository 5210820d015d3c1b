/*
 * Runs the import dialog: it checks the folder, hands the work to EseguiImportazione and turns the
 * outcome into counts or a message. The run reports back through the callbacks built by
 * osservatore, which write the progress lines by index. Because those callbacks let events
 * through, m_inCorso marks the run, and the close button, Esc, the close box and done all test it.
 * The shared flag bImportaDatiAperto is raised by construction and showing, and lowered by done
 * and the destructor.
 */
#include "archive_lists/ui/ImportaDati.h"

#include "archive_lists/ui/SfogliaDirectory.h"
#include "archive_lists/ui/VelsorExeTrovati.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace archive_lists {

namespace {

constexpr int kArgomentoGuida = 2238;
const QColor kRossoScuro(0xC0, 0, 0);

QLabel *contatore(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    // A light green box over a grey shadow shifted down and right.
    l->setStyleSheet(QStringLiteral("QLabel { background: #80FF80; border-right: 3px solid #808080; "
                                    "border-bottom: 3px solid #808080; padding: 4px; }"));
    return l;
}

} // namespace

ImportaDati::ImportaDati(StatoGlobale &g, QWidget *parent) : QDialog(parent), m_g(g)
{
    m_g.bImportaDatiAperto = true;
    setObjectName(QStringLiteral("ImportaDati"));
    setWindowTitle(QStringLiteral("Importazione dei dati da una versione precedente"));
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // The default source is only a recipe: the settings are opened when Importa calls it. It can
    // be replaced before then, and an empty function makes the run receive null.
    impostazioniPrecedenti = [] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kApplicazionePrecedente);
    };

    auto *label1 = new QLabel(QStringLiteral("Percorso della versione precedente:"), this);
    txtPercorsoPrecedente = new QLineEdit(this);
    txtPercorsoPrecedente->setObjectName(QStringLiteral("txtPercorsoPrecedente"));
    label1->setBuddy(txtPercorsoPrecedente);
    SelezionaTestoAlFuoco(txtPercorsoPrecedente);
    txtPercorsoPrecedente->installEventFilter(this);
    cmdSfoglia = new QPushButton(QStringLiteral("&Sfoglia..."), this);
    cmdSfoglia->setObjectName(QStringLiteral("cmdSfoglia"));
    // Without autoDefault, QDialog does not pick this button for an Enter pressed elsewhere;
    // keyPressEvent decides what Enter does.
    cmdSfoglia->setAutoDefault(false);
    connect(cmdSfoglia, &QPushButton::clicked, this, &ImportaDati::Sfoglia);

    const char *didascalie[4] = {"DATI.DBF", "SCALTOT.DBF", "DATI", "MOVIMENTI"};
    FrameDOS = new QGroupBox(QStringLiteral(" Files da importare "), this);
    FrameWin = new QGroupBox(QStringLiteral(" Tabelle da importare "), this);
    for (int n = 0; n < 4; ++n) {
        QGroupBox *frame = n < 2 ? FrameDOS : FrameWin;
        // The first line of each frame creates the grid and the second finds it. The cast holds
        // because no other kind of layout is given to these frames.
        auto *griglia = frame->layout() ? static_cast<QGridLayout *>(frame->layout()) : new QGridLayout(frame);
        imgSpunta[n] = new QLabel(frame);
        imgSpunta[n]->setFixedSize(20, 20);
        imgSpunta[n]->setVisible(false);
        Label[n] = new QLabel(QString::fromLatin1(didascalie[n]), frame);
        ProgressBar[n] = new QProgressBar(frame);
        ProgressBar[n]->setRange(0, kFineBarra);
        ProgressBar[n]->setValue(0);
        ProgressBar[n]->setTextVisible(false);
        lblPercentuale[n] = new QLabel(frame);
        lblPercentuale[n]->setMinimumWidth(40);
        lblPercentuale[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPercentuale[n]->setVisible(false);
        const int r = n % 2;
        griglia->addWidget(imgSpunta[n], r, 0);
        griglia->addWidget(Label[n], r, 1);
        griglia->addWidget(ProgressBar[n], r, 2);
        griglia->addWidget(lblPercentuale[n], r, 3);
        griglia->setColumnStretch(2, 1);
        griglia->setColumnMinimumWidth(1, 110);
    }

    Label2 = new QLabel(QStringLiteral("ATTENZIONE: Durante l'importazione dei dati, le pratiche della versione "
                                       "precedente sovrascriveranno le pratiche con lo stesso numero, se già presenti."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setMargin(6);
    Label2->setStyleSheet(QStringLiteral("QLabel { background: #C0FFFF; }"));

    cmdMenu[0] = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Imp&orta"), this);
    cmdMenu[1] = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("C&hiudi"), this);
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        cmdMenu[i]->setAutoDefault(false);
        cmdMenu[i]->setMinimumSize(97, 55);
    }
    connect(cmdMenu[0], &QPushButton::clicked, this, &ImportaDati::Importa);
    connect(cmdMenu[1], &QPushButton::clicked, this, [this] {
        if (!m_inCorso)
            done(QDialog::Rejected);
    });

    frmPratiche = new QFrame(this);
    frmPratiche->setObjectName(QStringLiteral("frmPratiche"));
    lblPraticheInserite = contatore(frmPratiche, "lblPraticheInserite");
    lblPraticheModificate = contatore(frmPratiche, "lblPraticheModificate");
    auto *contatori = new QHBoxLayout(frmPratiche);
    contatori->addWidget(lblPraticheInserite);
    contatori->addWidget(lblPraticheModificate);
    frmPratiche->setVisible(false);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *percorso = new QHBoxLayout;
    percorso->addWidget(label1);
    percorso->addWidget(txtPercorsoPrecedente, 1);
    percorso->addWidget(cmdSfoglia);
    auto *sotto = new QHBoxLayout;
    sotto->addWidget(Label2, 1);
    sotto->addWidget(cmdMenu[0]);
    sotto->addWidget(cmdMenu[1]);
    auto *v = new QVBoxLayout(this);
    v->addLayout(percorso);
    v->addWidget(FrameDOS);
    v->addWidget(FrameWin);
    v->addLayout(sotto);
    v->addWidget(frmPratiche);
    v->addStretch(1);
    v->addWidget(StatusBar);
    setMouseTracking(true);
    InoltraTastiFunzione(this);
}

void ImportaDati::showEvent(QShowEvent *e)
{
    // Raised again here because done lowers it, and the same object may be shown a second time.
    m_g.bImportaDatiAperto = true;
    // First showing only: a later one keeps the path typed and the window's place. The public
    // members must therefore be set before it.
    if (!m_posizionata) {
        m_posizionata = true;
        txtPercorsoPrecedente->setText(strPercorsoPrecedente);
        // A value other than 0 or 1 hides both frames.
        FrameDOS->setVisible(intTipoVersionePrecedente == 0);
        FrameWin->setVisible(intTipoVersionePrecedente == 1);
        finestre::Posiziona(*this, objectName(), 0.6, 0.6);
    }
    QDialog::showEvent(e);
}

// Leaves the line with a full bar but "0%" in dark red, whatever progress it had reached.
void ImportaDati::segnaFallita(int linea)
{
    ProgressBar[linea]->setValue(kFineBarra);
    lblPercentuale[linea]->setText(QStringLiteral("0%"));
    for (QLabel *l : {lblPercentuale[linea], Label[linea]}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kRossoScuro);
        l->setPalette(p);
    }
    lblPercentuale[linea]->setVisible(true);
    imgSpunta[linea]->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(18, 18));
    // Keeps the outcome as text next to the picture; completata writes "OK" in the same property.
    imgSpunta[linea]->setProperty("esito", QStringLiteral("KO"));
    imgSpunta[linea]->setVisible(true);
}

// The callbacks capture this dialog, so it must outlive the run. Importa uses them within a single
// call, while m_inCorso blocks closing.
OsservatoreImportazione ImportaDati::osservatore()
{
    // Shared because the eventi callback still needs the timer after this method returns, and
    // copies of the callback must count from the same moment.
    auto ultimo = std::make_shared<QElapsedTimer>();
    OsservatoreImportazione o;
    o.inizio = [this](int l) {
        ProgressBar[l]->setValue(0);
        lblPercentuale[l]->setText(QStringLiteral("0%"));
        lblPercentuale[l]->setVisible(true);
    };
    // The two values are separate: barra is on the bar's scale, which ends at kFineBarra, while
    // percentuale is printed as it comes.
    o.avanzamento = [this](int l, int barra, int percentuale) {
        ProgressBar[l]->setValue(barra);
        lblPercentuale[l]->setText(QString::number(percentuale) + u'%');
    };
    o.stato = [this](const QString &t) { StatusBar->showMessage(t); };
    o.completata = [this](int l) {
        imgSpunta[l]->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(18, 18));
        imgSpunta[l]->setProperty("esito", QStringLiteral("OK"));
        imgSpunta[l]->setVisible(true);
    };
    o.fallita = [this](int l) { segnaFallita(l); };
    o.errore = [this](const QString &titolo, const QString &testo) {
        // Importa has set the hourglass by now; the message box needs the normal pointer.
        CursoreNormale();
        QMessageBox box(QMessageBox::Critical, titolo, testo, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("ErroreImportazione"));
        // Shown as plain text, so that a "<" in an error message is not read as markup.
        box.setTextFormat(Qt::PlainText);
        desktop::current().execDialog(box);
    };
    o.eventi = [ultimo] {
        // The lines repaint and the window answers, without a repaint at every record.
        if (!ultimo->isValid() || ultimo->elapsed() >= 40) {
            // The first call gets here because the timer is not yet valid; after that a call 30 ms
            // later is skipped and one at 45 ms passes. Clicks and keys are held back and
            // delivered after the run, but other events, such as a repaint, are handled in the
            // middle of it.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ultimo->restart();
        }
    };
    return o;
}

void ImportaDati::Importa()
{
    // Events are processed during the run, so a second call can arrive before the first has ended.
    if (m_inCorso)
        return;
    const CartellaPrecedente c = VerificaCartellaPrecedente(m_g, txtPercorsoPrecedente->text());
    // Writes the checked folder back, so the field shows the one the run will read. An empty entry
    // leaves the field as it is.
    if (!c.vuota)
        txtPercorsoPrecedente->setText(c.cartella);
    // A refusal comes back as the text to show. Nothing has been disabled yet, so this way out has
    // nothing to restore.
    if (c.rifiuto) {
        MsgAttenzione(*c.rifiuto);
        txtPercorsoPrecedente->setFocus();
        return;
    }
    m_inCorso = true;
    for (QPushButton *b : {cmdMenu[0], cmdMenu[1], cmdSfoglia})
        b->setEnabled(false);
    txtPercorsoPrecedente->setReadOnly(true);
    // Takes away the counts of an earlier run, so they cannot be read as those of this one.
    frmPratiche->setVisible(false);
    CursoreClessidra();
    // Owned here because the run gets only the bare pointer: the object has to live until
    // EseguiImportazione returns.
    std::unique_ptr<QSettings> precedenti = impostazioniPrecedenti ? impostazioniPrecedenti() : nullptr;
    const EsitoImportazione e = EseguiImportazione(m_g, c.cartella, osservatore(), precedenti.get(), adesso);
    CursoreNormale();
    // Lowered before the messages below; while it is up, done does nothing and the window cannot
    // close.
    m_inCorso = false;
    txtPercorsoPrecedente->setReadOnly(false);
    // Closing and browsing come back after every outcome; "Imp&orta" is decided case by case
    // below.
    cmdMenu[1]->setEnabled(true);
    cmdSfoglia->setEnabled(true);
    switch (e.stato) {
    case EsitoImportazione::Stato::Rifiutata:
        cmdMenu[0]->setEnabled(true);
        MsgAttenzione(e.messaggio);
        if (e.focusPercorso)
            txtPercorsoPrecedente->setFocus();
        break;
    case EsitoImportazione::Stato::NessunaPratica:
        // With no case found the command comes back, so another folder can be tried in the same
        // window.
        cmdMenu[0]->setEnabled(true);
        MsgAttenzione(e.messaggio);
        break;
    case EsitoImportazione::Stato::Eseguita:
        // A failed cases pass shows no counts: its changes were undone.
        if (e.dati) {
            lblPraticheInserite->setText(QStringLiteral("Pratiche importate: ") + QString::number(e.dati->intPraticheImportate));
            lblPraticheModificate->setText(QStringLiteral("Pratiche modificate: ")
                                           + QString::number(e.dati->intPraticheModificate));
            frmPratiche->setVisible(true);
        }
        cmdMenu[0]->setEnabled(false);
        // Possible only because the close button was enabled above: a disabled widget does not
        // take the focus.
        cmdMenu[1]->setFocus();
        break;
    }
}

void ImportaDati::Sfoglia()
{
    ApriSfogliaDirectory(m_g, *txtPercorsoPrecedente, this);
}

QString ImportaDati::CercaVersionePrecedente(const QString &sottoPercorso)
{
    // The last folder goes in with the search, and the answer replaces it. The path field is not
    // touched: showEvent copies this member into it at the first showing only.
    strPercorsoPrecedente = TrovaCartellaVersione13(m_g, sottoPercorso, strPercorsoPrecedente, this);
    return strPercorsoPrecedente;
}

QString ImportaDati::CercaCartellaVersionePrecedente(const QString &modello)
{
    strPercorsoPrecedente = TrovaCartellaVersione14(m_g, modello, false, strPercorsoPrecedente, this);
    return strPercorsoPrecedente;
}

void ImportaDati::keyPressEvent(QKeyEvent *e)
{
    const bool semplice = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
    if (semplice && e->key() == Qt::Key_F1) {
        e->accept();
        MostraArgomentoManuale(this, QStringLiteral("Main"), kArgomentoGuida);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the focused button and nothing else. It is accepted even when no button
        // has the focus, so QDialog never gets to press a default one.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled())
            b->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter in the path field moves to the next control, as Tab would. Returning true keeps the key
// from the field and from keyPressEvent.
bool ImportaDati::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPercorsoPrecedente && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Covers a window destroyed without passing through done.
ImportaDati::~ImportaDati() { m_g.bImportaDatiAperto = false; }

void ImportaDati::reject()
{
    // Esc: "C&hiudi", but never while a pass runs.
    if (m_inCorso)
        return;
    // QDialog's reject calls done, so Esc stores the placement as the button does.
    QDialog::reject();
}

void ImportaDati::closeEvent(QCloseEvent *e)
{
    // The event must be ignored explicitly, since close events arrive accepted. Otherwise
    // QDialog's handler goes on to reject, and from there to done.
    if (m_inCorso) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// The common end of the button, Esc and the close box. The placement is stored first, while the
// window is still on screen, and the flag is lowered before QDialog::done announces the result.
void ImportaDati::done(int r)
{
    if (m_inCorso)
        return;
    finestre::SalvaPosizione(*this, objectName());
    m_g.bImportaDatiAperto = false;
    QDialog::done(r);
}

void ProponiImportazioneDati(StatoGlobale &g, QWidget *parent)
{
    // Any text in this setting ends the offer; its content is not examined.
    if (!g.Impostazioni()->value(QStringLiteral("Installazione/Importazione dati")).toString().isEmpty())
        return;
    // A "no" records nothing here, so the question returns at the next call while the setting is
    // empty.
    if (!MsgDomandaSiNo(QStringLiteral("Si vogliono importare i dati dalla versione precedente?"), false, parent))
        return;
    // A local object is enough because the dialog runs modally. No path is set, so the field
    // starts empty, and the default type shows the frame of tables.
    ImportaDati finestra(g, parent);
    desktop::current().execDialog(finestra);
}

} // namespace archive_lists
