/*
 * Builds a report into one Document, then shows, prints, copies or saves that same Document
 * without building it again. The constructor creates and connects the controls, runs the builder,
 * and only then gives the document to the preview and picks zoom and page. The page buttons change
 * m_intPaginaCorrente and pass it to the label and the preview; a page change inside the preview
 * comes back by signal and updates the number and label. The commands reach the user through
 * virtual methods, which hold the dialogs, and callbacks in the options supply placement, help,
 * keys and error display.
 */
#include "foundation/report/ui/AnteprimaProspetto.h"

#include "foundation/files/WholeFile.h"

#include "foundation/report/ExportNames.h"
#include "foundation/report/Renderer.h"
#include "foundation/report/RtfWriter.h"
#include "foundation/report/ui/PreviewWidget.h"
#include "foundation/report/ui/SalvaFile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton *pulsante(QWidget *parent, const char *name, const QString &text,
                      QStyle::StandardPixmap icon, const QString &tip = QString())
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    // Push buttons in a QDialog are auto-default, so Enter could click one of them while the focus
    // is on another control.
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

std::pair<int, int> paginaDaStampare(bool intervalloScelto, int daPagina, int aPagina,
                                     int pageCount)
{
    // Without a chosen range, or with a range that starts below 1 or runs backwards, the whole
    // document is printed.
    if (!intervalloScelto || daPagina < 1 || aPagina < daPagina)
        return {1, pageCount};
    // Both ends are cut to the last page: a range of 3 to 9 in a document of 5 pages becomes 3 to
    // 5.
    return {std::min(daPagina, pageCount), std::min(aPagina, pageCount)};
}

OpzioniAnteprima opzioniIstanza(const report::IstanzaAnteprima &istanza)
{
    OpzioniAnteprima o;
    o.strNomeFinestra = istanza.strNome;
    o.strCaption = istanza.strCaption;
    o.strPrefisso = istanza.strPrefisso;
    o.bStampaIntervallo = istanza.bStampaIntervallo;
    o.bSenzaTastiAccesso = istanza.bSenzaTastiAccesso;
    return o;
}

// The order is part of the contract: zoomMode pairs its table with these positions, and
// primaPaginaALarghezzaPagina selects position 1. An entry added or moved here must be matched in
// both.
const QStringList &AnteprimaProspetto::vociZoom()
{
    static const QStringList voci{
        QStringLiteral("Pagina intera"), QStringLiteral("Larghezza pagina"),
        QStringLiteral("Pagine affiancate"), QStringLiteral("Miniature"), QStringLiteral("150%"),
        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
        QStringLiteral("25%")};
    return voci;
}

int AnteprimaProspetto::zoomMode(const QString &entry)
{
    // One value for each entry of vociZoom, in the same order; applicaZoom casts it to
    // PreviewWidget::ZoomMode. "Miniature" is at position 3 and gives 1, while the five
    // percentages all give 0 and differ only by zoomPercent.
    static const int modes[] = {3, 4, 2, 1, 0, 0, 0, 0, 0};
    const auto i = vociZoom().indexOf(entry);
    return i < 0 ? -1 : modes[i];
}

int AnteprimaProspetto::zoomPercent(const QString &entry)
{
    // The named entries carry no percentage and give -1, which applicaZoom takes as nothing to
    // set; "75%" loses its last character and gives 75.
    if (!entry.endsWith(QLatin1Char('%')))
        return -1;
    return entry.chopped(1).toInt();
}

AnteprimaProspetto::AnteprimaProspetto(OpzioniAnteprima opzioni, CreaProspetto builder,
                                       QWidget *parent)
    : QDialog(parent), m_opzioni(std::move(opzioni))
{
    // The options were moved into m_opzioni, so from here on the member is read, not the
    // parameter.
    setObjectName(m_opzioni.strNomeFinestra);
    if (!m_opzioni.icona.isNull())
        setWindowIcon(m_opzioni.icona);
    setWindowTitle(m_opzioni.strCaption);
    setModal(true);
    // No minimise button: the window is modal over its opener.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    setFont(f);

    auto *primo = pulsante(this, "cmdPrimo", QString(), QStyle::SP_MediaSkipBackward,
                           QStringLiteral("Prima pagina"));
    auto *precedente = pulsante(this, "cmdPrecedente", QString(), QStyle::SP_MediaSeekBackward,
                                QStringLiteral("Pagina precedente"));
    auto *successivo = pulsante(this, "cmdSuccessivo", QString(), QStyle::SP_MediaSeekForward,
                                QStringLiteral("Pagina successiva"));
    auto *ultimo = pulsante(this, "cmdUltimo", QString(), QStyle::SP_MediaSkipForward,
                            QStringLiteral("Ultima pagina"));
    m_lblPagina = new QLabel(QStringLiteral("Pagina ? di ?"), this);
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    m_lblPagina->setAlignment(Qt::AlignCenter);
    m_lblPagina->setFrameShape(QFrame::Box);
    m_lblPagina->setBackgroundRole(QPalette::Base);
    m_lblPagina->setAutoFillBackground(true);

    auto *label1 = new QLabel(QStringLiteral("&Zoom:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_cboZoom = new QComboBox(this);
    m_cboZoom->setObjectName(QStringLiteral("cboZoom"));
    m_cboZoom->setEditable(false);
    m_cboZoom->addItems(vociZoom());
    // Filling the list selects its first entry; -1 leaves none chosen until the end of the
    // constructor selects the page width.
    m_cboZoom->setCurrentIndex(-1);
    // The buddy makes the label's access key, Alt+Z, move the focus to the list.
    label1->setBuddy(m_cboZoom);

    // Only the print and copy buttons depend on this option; the other buttons keep their access
    // keys in every instance.
    const bool tasti = !m_opzioni.bSenzaTastiAccesso;
    auto *stampa = pulsante(this, "cmdStampa",
                            tasti ? QStringLiteral("&Stampa") : QStringLiteral("Stampa"),
                            QStyle::SP_FileIcon);
    auto *copia = pulsante(this, "cmdCopia",
                           tasti ? QStringLiteral("C&opia negli appunti")
                                 : QStringLiteral("Copia negli appunti"),
                           QStyle::SP_FileDialogContentsView);
    auto *salva = pulsante(this, "cmdSalva", QStringLiteral("S&alva su file"),
                           QStyle::SP_DialogSaveButton, QStringLiteral("Salva in formato RTF"));
    auto *salvaPdf = pulsante(this, "cmdSalvaPdf", QStringLiteral("Salva in &PDF"),
                              QStyle::SP_DialogSaveButton);
    auto *chiudi = pulsante(this, "cmdChiudi", QStringLiteral("C&hiudi"),
                            QStyle::SP_DialogCloseButton);

    m_vp = new report::PreviewWidget(this);
    m_vp->setObjectName(QStringLiteral("vp"));

    auto *pagine = new QGridLayout;
    pagine->setSpacing(0);
    pagine->addWidget(primo, 0, 0);
    pagine->addWidget(precedente, 0, 1);
    pagine->addWidget(successivo, 0, 2);
    pagine->addWidget(ultimo, 0, 3);
    pagine->addWidget(m_lblPagina, 1, 0, 1, 4);
    auto *zoom = new QVBoxLayout;
    zoom->addWidget(label1);
    zoom->addWidget(m_cboZoom);
    auto *barra = new QHBoxLayout;
    barra->addLayout(pagine);
    barra->addSpacing(40);
    barra->addLayout(zoom);
    barra->addStretch(1);
    for (QPushButton *b : {stampa, copia, salva, salvaPdf, chiudi}) {
        b->setMinimumHeight(48);
        barra->addWidget(b);
    }
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 0);
    main->addLayout(barra);
    main->addWidget(m_vp, 1);

    connect(primo, &QPushButton::clicked, this, &AnteprimaProspetto::cmdPrimo);
    connect(precedente, &QPushButton::clicked, this, &AnteprimaProspetto::cmdPrecedente);
    connect(successivo, &QPushButton::clicked, this, &AnteprimaProspetto::cmdSuccessivo);
    connect(ultimo, &QPushButton::clicked, this, &AnteprimaProspetto::cmdUltimo);
    connect(stampa, &QPushButton::clicked, this, &AnteprimaProspetto::cmdStampa);
    connect(copia, &QPushButton::clicked, this, &AnteprimaProspetto::cmdCopia);
    connect(salva, &QPushButton::clicked, this, [this] { cmdSalva(Formato::Rtf); });
    connect(salvaPdf, &QPushButton::clicked, this, [this] { cmdSalva(Formato::Pdf); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the list is filled and reset, so those steps do not reach applicaZoom while
    // the preview has no document. It must come before primaPaginaALarghezzaPagina, which relies
    // on this signal to apply the zoom.
    connect(m_cboZoom, &QComboBox::currentIndexChanged, this, &AnteprimaProspetto::applicaZoom);
    // A page change made inside the preview moves the label, not the page again.
    connect(m_vp, &report::PreviewWidget::currentPageChanged, this, [this](int page) {
        m_intPaginaCorrente = page;
        aggiornaEtichetta();
    });
    // Key preview: the function keys act whichever control has the focus.
    installEventFilter(this);
    // This covers the widgets that exist now, the preview's own children included, so it has to
    // follow the creation of every control. A widget added later would need the filter installed
    // separately.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Load: the report is complete, on page 1 at page width, before the window is first shown.
    if (builder) {
        // The hourglass while the builder works, put back however it ends.
        struct Clessidra
        {
            Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Clessidra() { QApplication::restoreOverrideCursor(); }
        } clessidra;
        // If the builder throws, the constructor is left before the preview has received a pointer
        // to m_document. The destructor of this class does not run in that case, so nothing would
        // take the pointer back.
        builder(m_document);
    }
    // Reached with no pages when there is no builder or when it wrote nothing; the document is
    // then started and ended here before the preview gets it.
    if (m_document.pageCount() == 0) {
        m_document.startDoc();
        m_document.endDoc();
    }
    // The preview receives a pointer to a member of this window, which the destructor must
    // withdraw.
    m_vp->setDocument(&m_document);
    primaPaginaALarghezzaPagina();
    posizioneIniziale();
}

// Used at load and after each save. Selecting the entry applies the zoom through the list's change
// signal; the page is set after the zoom, and the label last.
void AnteprimaProspetto::primaPaginaALarghezzaPagina()
{
    if (m_cboZoom->currentIndex() == 1)
        applicaZoom(1); // the entry is already chosen: no change signal would come
    else
        m_cboZoom->setCurrentIndex(1);
    m_intPaginaCorrente = 1;
    mostraPagina();
    aggiornaEtichetta();
}

AnteprimaProspetto::~AnteprimaProspetto()
{
    // Members are destroyed before the QWidget base deletes its children, so m_document goes first
    // and the preview a little later. Without this line the preview would be left with a pointer
    // to a destroyed document.
    m_vp->setDocument(nullptr);
}

QString AnteprimaProspetto::testoEtichetta() const { return m_lblPagina->text(); }

void AnteprimaProspetto::aggiornaEtichetta()
{
    m_lblPagina->setText(QStringLiteral("Pagina %1 di %2")
                             .arg(m_intPaginaCorrente)
                             .arg(m_document.pageCount()));
}

// The preview counts pages from 1, like m_intPaginaCorrente.
void AnteprimaProspetto::mostraPagina() { m_vp->setCurrentPage(m_intPaginaCorrente); }

void AnteprimaProspetto::cmdPrimo()
{
    m_intPaginaCorrente = 1;
    aggiornaEtichetta();
    mostraPagina();
}

void AnteprimaProspetto::cmdPrecedente()
{
    // On page 1 the number stays as it is, but the label and the preview are still set again.
    if (m_intPaginaCorrente > 1)
        --m_intPaginaCorrente;
    aggiornaEtichetta();
    mostraPagina();
}

void AnteprimaProspetto::cmdSuccessivo()
{
    // The page count is the upper limit, so the number never passes the last page here.
    if (m_intPaginaCorrente < m_document.pageCount())
        ++m_intPaginaCorrente;
    aggiornaEtichetta();
    mostraPagina();
}

void AnteprimaProspetto::cmdUltimo()
{
    m_intPaginaCorrente = m_document.pageCount();
    aggiornaEtichetta();
    mostraPagina();
}

void AnteprimaProspetto::applicaZoom(int index)
{
    // The list reports -1 when no entry is selected.
    if (index < 0 || index >= vociZoom().size())
        return;
    const QString entry = vociZoom().at(index);
    // The mode is set for every entry and the percentage only where there is one: "150%" sets mode
    // 0 and then 150, "Miniature" sets mode 1 and stops there.
    m_vp->setZoomMode(static_cast<report::PreviewWidget::ZoomMode>(zoomMode(entry)));
    if (const int percent = zoomPercent(entry); percent > 0)
        m_vp->setZoomPercent(percent);
}

bool AnteprimaProspetto::chiediStampante(QPrinter &printer, int pageCount)
{
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount);
    // Clearing the single flag leaves the dialog's other options as Qt set them. The choices are
    // stored in the printer object, where cmdStampa reads the range afterwards.
    if (m_opzioni.bStampaIntervallo)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    else
        dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

void AnteprimaProspetto::cmdStampa()
{
    QPrinter printer(QPrinter::HighResolution);
    // With full page on, painting starts at the corner of the paper and not at the corner of the
    // printable area.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    const int n = m_document.pageCount();
    if (!chiediStampante(printer, n))
        return;
    // The range counts only if the instance offers it and the user chose it in the dialog;
    // otherwise fromPage and toPage are ignored and pages 1 to n are printed.
    const auto [from, to] =
        paginaDaStampare(m_opzioni.bStampaIntervallo && printer.printRange() == QPrinter::PageRange,
                         printer.fromPage(), printer.toPage(), n);
    QString error;
    if (!report::paintPages(printer, m_document, from, to, &error))
        mostraErrore(QStringLiteral("La stampa non è riuscita:\n%1").arg(error));
}

void AnteprimaProspetto::cmdCopia()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Copies only the page in view. pageText counts from 0 and the preview from 1, so page 1 is
    // asked for as 0.
    clipboard->setText(m_document.pageText(m_vp->currentPage() - 1));
}

QString AnteprimaProspetto::chiediNomeFile(const QString &suggerito, const QString &cartella)
{
    SalvaFile dialog(this);
    dialog.strNomeFileSuggerito = suggerito;
    dialog.strPercorsoIniziale = cartella;
    dialog.tastiFunzione = m_opzioni.tastiFunzione;
    dialog.msgAttenzione = m_opzioni.msgAttenzione;
    dialog.caricaPosizione = m_opzioni.caricaPosizioneSalva;
    dialog.salvaPosizione = m_opzioni.salvaPosizioneSalva;
    dialog.mostraGuida = m_opzioni.mostraGuidaSalva;
    // The result of exec is not used: an empty name is what tells salvaSuFile that the user
    // cancelled.
    dialog.exec();
    return dialog.strNomeFile();
}

bool AnteprimaProspetto::chiediSovrascrittura(const QString &path)
{
    const QString text = QStringLiteral("Il file\n\"%1\" già esiste.\nLo sovrascrivo?").arg(path);
    // No is the default button, and any answer other than Yes keeps the existing file.
    return QMessageBox::question(this, m_opzioni.strTitoloVersione, text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void AnteprimaProspetto::mostraErrore(const QString &text)
{
    // The opener's error box replaces both the beep and the message box.
    if (m_opzioni.msgErrore) {
        m_opzioni.msgErrore(text);
        return;
    }
    QApplication::beep();
    QMessageBox::critical(this, m_opzioni.strTitoloVersione, text);
}

void AnteprimaProspetto::cmdSalva(Formato formato)
{
    salvaSuFile(formato);
    // However the save ended (cancelled too), the preview is back on page 1 at page width, as
    // it was when a save built the report anew.
    primaPaginaALarghezzaPagina();
}

void AnteprimaProspetto::salvaSuFile(Formato formato)
{
    const QString extension = formato == Formato::Rtf ? QStringLiteral(".rtf")
                                                      : QStringLiteral(".pdf");
    if (!m_opzioni.strCartellaEsportati.isEmpty())
        files::makePrivateFolder(m_opzioni.strCartellaEsportati); // a failure shows at the saving
    // The loop repeats only when the user refuses to overwrite. Cancelling, success and a failed
    // write all leave it, so after an error the user has to give the command again.
    for (;;) {
        strNomeFile.clear();
        strNomeFile = chiediNomeFile(
            report::nomeFileSuggerito(m_opzioni.strPrefisso, QDateTime::currentDateTime()),
            m_opzioni.strCartellaEsportati);
        if (strNomeFile.isEmpty())
            return;
        // The dialog's name has no extension, so the existence check must use the full path:
        // "Riepilogo 1" saved as PDF is looked for as "Riepilogo 1.pdf". strNomeFile itself keeps
        // the short form.
        const QString path = strNomeFile + extension;
        if (QFileInfo::exists(path) && !chiediSovrascrittura(path))
            continue; // another name, proposed with the time of this moment
        QString error;
        const bool ok = formato == Formato::Rtf ? report::writeRtf(m_document, path, &error)
                                                : report::writePdf(m_document, path, &error,
                                                                   {m_opzioni.strCaption, m_opzioni.strTitoloVersione});
        if (!ok)
            mostraErrore(
                QStringLiteral("Impossibile salvare il file \"%1\":\n%2").arg(path, error));
        return;
    }
}

void AnteprimaProspetto::posizioneIniziale()
{
    // A callback that answers false, or no callback, leads to the default placement below.
    if (m_opzioni.caricaPosizione && m_opzioni.caricaPosizione(*this))
        return;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        resize(s.width(), int(s.height() * 0.933));
        // height() is read after the resize. On an available area 1000 pixels high the window gets
        // 933 and starts (1000 - 933) / 2 = 33 pixels down; the width is already full, so x is the
        // area's left edge.
        move(s.x(), s.y() + (s.height() - height()) / 2);
    }
}

bool AnteprimaProspetto::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // F1 is consumed even when the instance has no help, so no control acts on it. Stopping it
        // at the first widget also keeps it from travelling up to the parents and opening the help
        // again. Its release is not stopped and can reach tastiFunzione.
        if (key->key() == Qt::Key_F1) {
            if (m_opzioni.mostraGuida)
                m_opzioni.mostraGuida();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Once per key, where it happened; the key still reaches the control (a button clicks
        // on the release of Space).
        QWidget *focus = QApplication::focusWidget();
        // A release that a control ignores is passed on to its parents, which carry this same
        // filter. For a key released on cmdStampa, the button matches the focus and counts, while
        // the window seeing the same key does not. The window counts only when it has the focus
        // itself or no widget has it.
        const bool here = watched == focus || (watched == this && (!focus || focus == this));
        auto *key = static_cast<QKeyEvent *>(event);
        if (here && !key->isAutoRepeat() && m_opzioni.tastiFunzione)
            m_opzioni.tastiFunzione(*this, *key);
    }
    return QDialog::eventFilter(watched, event);
}

void AnteprimaProspetto::done(int result)
{
    // The Chiudi button, Esc and the title bar's close button all end here through reject. The
    // placement is stored before QDialog::done hides the window, while its geometry is still that
    // of the shown window.
    if (m_opzioni.salvaPosizione)
        m_opzioni.salvaPosizione(*this);
    QDialog::done(result);
}
