/*
 * Shows the copies recorded in the archive's "Salvataggi" table and lets the user restore one,
 * search a folder for more, or drop a row. ApriRipristino opens the window only when no other
 * station is connected; the constructor fills the list through CaricaSalvataggi, and the commands
 * then act on the selected row, whose hidden first column holds the id. A search keeps the window
 * alive by processing events, so m_ricerca and m_interrotta carry the wish to close from reject or
 * closeEvent into the running loop. A restore first settles interrupted copies, then finds the
 * file, opens it, checks it and only then touches the archive.
 */
#include "archive/ui/frmRestore.h"

#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/Salvataggio.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace archive;

namespace {

// Thrown through the search when the window closes under it.
struct RicercaInterrotta
{
};

// The key under which the window's position is stored and read back; changing it would forget the
// saved position.
const QString kNomeFinestra = QStringLiteral("frmRestore");

// This word is part of the folder name "Backup ..." that the search looks for: changing it would
// leave the copies in existing folders unfound.
QString parolaEdizione(const StatoGlobale &g)
{
    return g.bEdizioneUsura ? QStringLiteral("Velsor Vadez") : QStringLiteral("Velsor Interessi e Rivalutazione");
}

} // namespace

// Builds the widgets first and loads the rows afterwards, because CaricaSalvataggi fills the model
// and selects a row in the list. The position comes last, once the layout exists.
frmRestore::frmRestore(StatoGlobale &g, QWidget *parent) : QDialog(parent), m_g(g)
{
    setObjectName(kNomeFinestra);
    setWindowTitle(QStringLiteral("Ripristino dell'archivio delle pratiche"));
    setWindowIcon(finestre::IconaEdizione(g));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));

    Label1 = new QLabel(QStringLiteral("Di seguito sono elencate le cartelle nelle quali sono stati precedentemente "
                                       "effettuati i salvataggi:"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_modello = new QStandardItemModel(0, 5, this);
    m_modello->setHorizontalHeaderLabels(
        {QStringLiteral("IDBackup"), QStringLiteral("Data"), QStringLiteral("Percorso"), QStringLiteral("Pratiche"),
         QStringLiteral("Versione")});
    grdSalvataggi = new QTableView(this);
    grdSalvataggi->setObjectName(QStringLiteral("grdSalvataggi"));
    grdSalvataggi->setModel(m_modello);
    // Hidden but needed: deleting and restoring read the id from this column, and a reload finds a
    // row again by it.
    grdSalvataggi->setColumnHidden(0, true);
    grdSalvataggi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSalvataggi->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSalvataggi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSalvataggi->verticalHeader()->hide();
    grdSalvataggi->horizontalHeader()->setStretchLastSection(false);
    grdSalvataggi->setWordWrap(false);
    // Lets eventFilter see the list's own resizes and fit the columns to them.
    grdSalvataggi->installEventFilter(this);

    lblAttendere = new QLabel(QStringLiteral("Attendere, prego... - E' in corso la ricerca di archivi precedentemente salvati"),
                              this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    QFont grassetto(QStringLiteral("Arial"));
    grassetto.setPointSizeF(9.75);
    grassetto.setBold(true);
    lblAttendere->setFont(grassetto);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere2 = new QLabel(
        QStringLiteral("L'operazione potrebbe richiedere molto tempo. Cliccare sul pulsante Chiudi per interrompere"), this);
    lblAttendere2->setObjectName(QStringLiteral("lblAttendere2"));
    lblAttendere2->setAlignment(Qt::AlignCenter);
    // Hidden, yet their room kept: the buttons do not move when a search shows them.
    for (QLabel *l : {lblAttendere, lblAttendere2}) {
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
        l->hide();
    }

    // The numbers are those cmdMenu_Click switches on, not the order on screen, which is that of
    // this array. There is no button 2, so cmdMenu[2] is never filled here.
    const struct
    {
        int indice;
        const char *testo;
    } pulsanti[] = {{3, "Ricerca c&opia backup"}, {0, "&Ripristina"}, {4, "C&ancella"}, {1, "C&hiudi"}};
    auto *riga = new QHBoxLayout;
    for (const auto &p : pulsanti) {
        auto *b = new QPushButton(QString::fromUtf8(p.testo), this);
        b->setObjectName(QStringLiteral("cmdMenu%1").arg(p.indice));
        // Otherwise Enter in the dialog could press one of these buttons, and with it start a
        // restore or a deletion.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        cmdMenu[p.indice] = b;
        // Copied so that the lambda holds a value: p refers to an array that is gone once the
        // constructor ends.
        const int i = p.indice;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
        riga->addWidget(b);
        if (p.indice == 4)
            riga->addSpacing(12);
    }
    cmdMenu[4]->setToolTip(QStringLiteral(" Eliminare le righe del prospetto "));

    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(grdSalvataggi, 1);
    l->addWidget(lblAttendere);
    l->addWidget(lblAttendere2);
    l->addLayout(riga);

    CaricaSalvataggi();
    aggiornaPulsanti();
    Label1->setVisible(m_modello->rowCount() > 0);

    if (!RipristinaPosizioneFinestra(*this, kNomeFinestra, MemoriaFinestreProgramma())) {
        // Without a saved position the window takes 84% of the screen's width and about 68% of its
        // height: on 1920 by 1080 that is 1612 by 730 pixels.
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
        resize(int(10080.0 * schermo.width() / 12000.0), int(6090.0 * schermo.height() / 9000.0));
        CentraFinestra(*this);
    }
}

// Restore and delete need a row to act on. The search button is left to the code around it, since
// it is disabled only while a search runs.
void frmRestore::aggiornaPulsanti()
{
    const bool righe = m_modello->rowCount() > 0;
    cmdMenu[0]->setEnabled(righe);
    cmdMenu[4]->setEnabled(righe);
}

void frmRestore::cmdMenu_Click(int index)
{
    switch (index) {
    case 0: RipristinaPratiche(); break;
    case 1: reject(); break;
    case 3: CercaCopieSalvate(); break;
    case 4: EliminaSalvataggio(); break;
    default: break;
    }
}

// A window shown again may be moved again, so its next closing has to store the position once
// more.
void frmRestore::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_posizioneSalvata = false;
}

void frmRestore::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    larghezzeColonne();
}

// Only watches: the event goes on to the base class, and the list still handles its resize.
bool frmRestore::eventFilter(QObject *o, QEvent *e)
{
    // The list takes its width from the layout after the window's own resize.
    if (o == grdSalvataggi && e->type() == QEvent::Resize)
        larghezzeColonne();
    return QDialog::eventFilter(o, e);
}

// Shares out the list's width by fixed fractions: at 1000 pixels the date gets 185, the path 589
// and the number of cases 82. The version column has the rest less a fixed allowance, but at least
// 40 pixels, so it stays visible in a narrow window. The list and its header take the label's font
// size at the same time.
void frmRestore::larghezzeColonne()
{
    const double w = grdSalvataggi->width();
    const double c1 = w * 0.1857585, c2 = w * 0.5898053, c3 = w * 0.0820263;
    grdSalvataggi->setColumnWidth(1, int(c1));
    grdSalvataggi->setColumnWidth(2, int(c2));
    grdSalvataggi->setColumnWidth(3, int(c3));
    grdSalvataggi->setColumnWidth(4, std::max(40, int(w - c1 - c2 - c3 - 600.0 / kTwipPerPixel)));
    QFont f = grdSalvataggi->font();
    f.setPointSizeF(Label1->font().pointSizeF());
    grdSalvataggi->setFont(f);
    grdSalvataggi->horizontalHeader()->setFont(f);
}

// Runs once for each showing. Closing by the frame reaches it twice, since QDialog's closeEvent
// calls reject on a visible window, and the flag stops the second pass.
void frmRestore::salvaPosizione()
{
    if (m_posizioneSalvata)
        return;
    m_posizioneSalvata = true;
    SalvaPosizioneFinestra(*this, kNomeFinestra, MemoriaFinestreProgramma());
}

void frmRestore::reject()
{
    // Closing ends a search that is running; the handler that runs it sees the flag.
    if (m_ricerca)
        m_interrotta = true;
    // Stored before the base class hides the window, while its geometry is still the one the user
    // sees.
    salvaPosizione();
    QDialog::reject();
}

void frmRestore::closeEvent(QCloseEvent *e)
{
    if (m_ricerca)
        m_interrotta = true;
    salvaPosizione();
    QDialog::closeEvent(e);
}

// Answers -1 unless exactly one row is selected; the commands then ask for a selection instead of
// taking the current row.
int frmRestore::rigaSelezionata() const
{
    const QModelIndexList s = grdSalvataggi->selectionModel()->selectedRows();
    return s.size() == 1 ? s.first().row() : -1;
}

// A row out of range is ignored, so callers may pass 0 for an empty list or -1 after the last row
// has gone.
void frmRestore::selezionaRiga(int r)
{
    // The row the list shows as current is the row the commands act on: selected, not only current.
    if (r >= 0 && r < m_modello->rowCount())
        grdSalvataggi->selectRow(r);
}

// This station counts as one of those connected, so two or more means another is at work. The
// copies then stay as they are, without a message.
void frmRestore::sistemaCopieInterrotte()
{
    // Another station may be making the copy the note stands for.
    if (ContaUtentiCollegati(m_g) >= 2)
        return;
    CompletaCopieInterrotte(m_g.dbArchivio);
}

// Reloads the list from the table. The old rows are removed only once the new ones have been read,
// so an error or an empty answer leaves the list as it was.
void frmRestore::CaricaSalvataggi()
{
    // A copy cut short is settled before its folder's rows are listed: they then name its files.
    sistemaCopieInterrotte();
    try {
        Backup objBackup;
        objBackup.setTable(QStringLiteral("Salvataggi"));
        objBackup.setDbPassword(m_g.PasswordArchivio());
        objBackup.setDB(m_g.dbArchivio);
        objBackup.setCollatingOrder(QStringLiteral("DESC"));
        const QStringList righe = objBackup.getBackups();
        if (!objBackup.ok()) {
            MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + objBackup.errorMessage()));
            return;
        }
        if (!objBackup.found())
            return;
        m_modello->removeRows(0, m_modello->rowCount());
        for (const QString &r : righe) {
            QList<QStandardItem *> celle;
            // The fields arrive in the order of the column headings: the id must land in column 0
            // and the path in column 2, where the other methods read them.
            for (const QString &c : r.split('|'))
                celle << new QStandardItem(c);
            m_modello->appendRow(celle);
        }
        // Something is selected after every load, so the commands work at once; a caller that
        // wants another row selects it afterwards.
        selezionaRiga(0);
    } catch (const std::exception &e) {
        MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + QString::fromUtf8(e.what())));
    }
}

bool frmRestore::SalvataggioRegistrato(const QString &cartella) const
{
    Backup objBackup;
    objBackup.setTable(QStringLiteral("Salvataggi"));
    objBackup.setDB(m_g.dbArchivio);
    return objBackup.registrato(cartella);
}

// Asks for a folder, searches it and records the copies found there. The loop returns to the
// folder question when none was given and the user does not want to stop, or when the search found
// nothing; the other outcomes leave the method.
void frmRestore::CercaCopieSalvate()
{
    Backup objBackup;
    objBackup.setTable(QStringLiteral("Salvataggi"));
    objBackup.setDbPassword(m_g.PasswordArchivio());
    objBackup.setDB(m_g.dbArchivio);
    const QString parola = parolaEdizione(m_g);
    for (;;) {
        objBackup.selectBaseFolder(ui::SceltaCartellaCorrente(objBackup.cartellaMemorizzata()),
                                   QString::fromUtf8(kTitoloCartellaRicerca));
        if (objBackup.baseFolder().isEmpty()) {
            const int r = MsgPersonalizzato(QStringLiteral("Non è stata indicata la cartella nella quale cercare i dati salvati.\r"
                                                           "Si vuole annullare la procedura?"),
                                            m_g.strTitoloVersione, kIconaDomanda, true, 0, false,
                                            {QStringLiteral(" Sì "), QStringLiteral("  No  ")});
            // 0 is the first button, "Sì": the user confirms giving up.
            if (r == 0)
                return;
            continue;
        }
        lblAttendere->show();
        lblAttendere2->show();
        // Close stays enabled, as it is the way to stop the search; the other three would start a
        // second command inside this one.
        for (int i : {3, 0, 4})
            cmdMenu[i]->setEnabled(false);
        repaint();
        // Set before the search starts: the events handled inside it can bring a click on Close,
        // and reject raises m_interrotta only while this is on.
        m_ricerca = true;
        m_interrotta = false;
        QStringList trovate;
        bool interrotta = false;
        try {
            // The callback lets the window react while the search runs, then checks whether that
            // closed it. It returns nothing, so the exception is what carries the stop out of
            // CercaFile.
            trovate = CercaFile(objBackup.baseFolder(), QStringLiteral("Backup ") + parola + '/' + m_g.strNomeDatabase, [this] {
                QCoreApplication::processEvents();
                if (m_interrotta)
                    throw RicercaInterrotta{};
            });
        } catch (const RicercaInterrotta &) {
            interrotta = true;
        }
        // Cleared on both paths, so a later closing is no longer taken for an interruption.
        m_ricerca = false;
        if (interrotta)
            return; // the window is closing: nothing of this search is logged
        // Keeps the two labels' texts as they are now, so it has to be made before the check below
        // replaces them; the next search then starts with the original wording.
        const auto fineAttesa = [this, testi = std::pair{lblAttendere->text(), lblAttendere2->text()}] {
            lblAttendere->hide();
            lblAttendere2->hide();
            lblAttendere->setText(testi.first);
            lblAttendere2->setText(testi.second);
            cmdMenu[3]->setEnabled(true);
            aggiornaPulsanti();
            repaint();
        };
        if (trovate.isEmpty()) {
            fineAttesa();
            MsgInformazione(ui::Righe(QStringLiteral("Non sono stati trovati archivi precedentemente salvati\r"
                                                     "nella cartella indicata (%1)")
                                          .arg(objBackup.baseFolder())));
            continue;
        }
        // CercaFile answers the folder that holds the copy folder.
        QStringList cartelle;
        // "D:/Copie" gives "D:/Copie/Backup Velsor Vadez", while a drive root such as "D:/"
        // already ends with the separator and gets no second one.
        for (const QString &f : trovate)
            cartelle << (f.endsWith('/') ? f : f + '/') + QStringLiteral("Backup ") + parola;
        objBackup.setBackupFile(m_g.strNomeDatabase);
        // Each file found is opened and checked, which for a file of the earlier format runs a
        // trial read that may take a while: the window says so under the busy cursor.
        lblAttendere->setText(QStringLiteral("Attendere, prego... - E' in corso il controllo degli archivi trovati"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QList<Backup::CopiaTrovata> esito = objBackup.registraCopieTrovate(
            cartelle, m_g.bEdizioneUsura, QStringLiteral(VELSOR_VERSION), [this](const QString &file) {
                // No events are processed during the check, so the label is painted at once; an
                // ordinary update would wait until the end.
                lblAttendere2->setText(QStringLiteral("Controllo del file %1").arg(file));
                repaint();
            });
        QApplication::restoreOverrideCursor();
        fineAttesa();
        if (!objBackup.ok()) {
            MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + objBackup.errorMessage()));
        } else {
            // A copy not recorded and without a reason is one already listed. When some files are
            // refused, only they are reported, and new copies among the rest show up in the
            // reloaded list. With nothing refused and nothing new the user is told so; new copies
            // alone need no message.
            QStringList rifiutate;
            bool nuove = false;
            for (const Backup::CopiaTrovata &c : esito) {
                if (!c.registrata && !c.motivo.isEmpty())
                    rifiutate << c.motivo;
                nuove = nuove || c.registrata;
            }
            if (!rifiutate.isEmpty())
                MsgAttenzione(ui::Righe(QStringLiteral("I seguenti file non sono salvataggi ripristinabili e non sono stati "
                                                       "registrati:\r")
                                        + rifiutate.join('\r')));
            else if (!nuove)
                MsgInformazione(ui::Righe(QStringLiteral("Nella cartella indicata (%1) non sono stati trovati salvataggi\r"
                                                         "diversi da quelli già elencati")
                                              .arg(objBackup.baseFolder())));
        }
        // Done after an error too, so the list shows whatever is in the table by now. The buttons
        // follow again, because fineAttesa set them from the old rows.
        CaricaSalvataggi();
        aggiornaPulsanti();
        // Hidden by the constructor when the list started empty.
        Label1->show();
        return;
    }
}

// Takes the row out of the table and then out of the list; the files of the copy stay on the disk,
// as the question tells the user.
void frmRestore::EliminaSalvataggio()
{
    if (m_modello->rowCount() == 0)
        return;
    const int r = rigaSelezionata();
    if (r < 0) {
        MsgAttenzione(QStringLiteral("E' necessario selezionare un salvataggio"));
        grdSalvataggi->setFocus();
        return;
    }
    if (!ui::SiNo(QStringLiteral("Si conferma l'eliminazione del salvataggio selezionato?\r\r(Verrà eliminata solo la riga di "
                                 "questa tabella. Per\reliminare fisicamente i file relativi a questo salvataggio\r"
                                 "procedere manualmente)"),
                  m_g.strTitoloVersione))
        return;
    try {
        Backup objBackup;
        objBackup.setTable(QStringLiteral("Salvataggi"));
        objBackup.setDB(m_g.dbArchivio);
        objBackup.deleteBackup(qint32(m_modello->item(r, 0)->text().toLongLong()));
        if (!objBackup.ok()) {
            MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + objBackup.errorMessage()));
            return;
        }
    } catch (const std::exception &e) {
        MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + QString::fromUtf8(e.what())));
        return;
    }
    // Reached only when the table has lost the row, so the list never drops one that is still
    // recorded.
    m_modello->removeRow(r);
    // Selects the row that moved up, or the new last one: deleting row 3 of four leaves rows 0 to
    // 2, and min(3, 2) picks 2. After the only row the result is -1, which selects nothing.
    selezionaRiga(std::min(r, m_modello->rowCount() - 1));
    cmdMenu[3]->setEnabled(true);
    aggiornaPulsanti();
}

// Restores the selected copy. Each check ahead of the restore ends the method with a message, so
// the archive's cases are untouched until RipristinaCopia runs.
void frmRestore::RipristinaPratiche()
{
    if (m_modello->rowCount() == 0)
        return;
    const int r = rigaSelezionata();
    if (r < 0) {
        MsgAttenzione(QStringLiteral("E' necessario selezionare un backup"));
        grdSalvataggi->setFocus();
        return;
    }
    // A station may have connected since the window opened: the restore would change its cases.
    if (ContaUtentiCollegati(m_g) >= 2) {
        MsgAttenzione(ui::Righe(kTestoAltriUtenti));
        return;
    }
    // Read now because the list may be reloaded below, after which r can stand for another row;
    // the id still finds the right one.
    const qint32 id = qint32(m_modello->item(r, 0)->text().toLongLong());
    // The folder's drive may have come back since the list was made: a copy cut short there is
    // settled now, and the list shows the rows as they then are.
    sistemaCopieInterrotte();
    CopiaDelSalvataggio copiaRiga;
    try {
        copiaRiga = CercaCopiaDelSalvataggio(m_g.dbArchivio, QStringLiteral("Salvataggi"), id, m_g.strNomeDatabase);
    } catch (const std::exception &e) {
        MsgAttenzione(ui::Righe(QStringLiteral("Si è verificato il seguente errore:\r") + QString::fromUtf8(e.what())));
        return;
    }
    // Settling a copy can change the path stored for the row. The list is then read again and the
    // same copy selected by id, so the user sees the row that is being restored.
    if (copiaRiga.trovata && copiaRiga.percorso != m_modello->item(r, 2)->text()) {
        CaricaSalvataggi();
        for (int i = 0; i < m_modello->rowCount(); ++i)
            if (m_modello->item(i, 0)->text().toLongLong() == id)
                selezionaRiga(i);
    }
    // The list was reloaded only if the copy was found, so r is still valid when its own text is
    // used here.
    const QString percorso = copiaRiga.trovata ? copiaRiga.percorso : m_modello->item(r, 2)->text();
    // An unfinished copy leaves open which file belongs to the row, so nothing is restored; the
    // text adds that the folder is out of reach when that is the case.
    if (copiaRiga.inSospeso) {
        MsgAttenzione(ui::Righe(QStringLiteral("Il salvataggio nella cartella %1\rè stato interrotto e non è stato ancora "
                                               "completato%2:\rnon è possibile stabilire quale dei file di salvataggio "
                                               "corrisponda a questa riga.\rIl ripristino non viene eseguito.")
                                    .arg(copiaRiga.cartella,
                                         QFileInfo(copiaRiga.cartella).isDir() ? QString()
                                                                               : QStringLiteral(" (la cartella non è raggiungibile)"))));
        grdSalvataggi->setFocus();
        return;
    }
    if (copiaRiga.superata) {
        // The folder now leads to a later copy: restoring it would bring back another copy.
        MsgAttenzione(ui::Righe(QStringLiteral("Nella cartella %1\rè stato salvato in seguito un altro archivio: non è possibile "
                                               "stabilire\rquale dei file di salvataggio corrisponda a questa riga.\r"
                                               "Il ripristino non viene eseguito.")
                                    .arg(percorso)));
        grdSalvataggi->setFocus();
        return;
    }
    // Without an answer from the search, the row's path is taken as a folder and the database name
    // is added to it.
    const QString file = copiaRiga.trovata ? copiaRiga.file : percorso + '/' + m_g.strNomeDatabase;
    if (!QFileInfo(file).isFile()) {
        // The two are equal when the path names the file itself; otherwise it names a folder, and
        // the message speaks of that.
        MsgAttenzione(ui::Righe(file == percorso ? QStringLiteral("Il file di salvataggio %1\rnon esiste più").arg(file)
                                                 : QStringLiteral("Il percorso %1\rnon contiene alcun file di salvataggio").arg(percorso)));
        grdSalvataggi->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(file, m_g.PasswordArchivio());
        // Compares the copy with this edition, this program version and the number of cases kept
        // for the row. It stands before the restore, so a copy refused by an exception changes
        // nothing in the archive.
        ControllaCopia(*copia, {m_g.bEdizioneUsura, QStringLiteral(VELSOR_VERSION), copiaRiga.pratiche});
        RichiestaRipristino richiesta;
        richiesta.dataCopia = QFileInfo(file).lastModified();
        // Passed to the restore to ask whether to try again after an error. A yes sets the wait
        // cursor again for the new attempt; a no sets none.
        richiesta.riprova = [](const ErroreRipristino &e) {
            const bool si = ui::ErroreRipristinoRiprova(e);
            if (si)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            return si;
        };
        const EsitoRipristino esito = RipristinaCopia(m_g.dbArchivio, *copia, richiesta);
        // Taken off before any message, as in both handlers below, so the boxes do not open under
        // the busy cursor.
        QApplication::restoreOverrideCursor();
        if (!esito.eseguito) {
            MsgAttenzione(QStringLiteral("Il ripristino non è stato eseguito"));
            return;
        }
        // The restored archive can bring other preferences than those in use, so they are applied
        // before the user is told and goes on working.
        ui::ApplicaPreferenzeRipristinate(m_g);
        MsgInformazione(ui::Righe(TestoRipristinoEseguito(esito)));
    } catch (const Errore &e) {
        QApplication::restoreOverrideCursor();
        MsgAttenzione(ui::Righe(QStringLiteral("Il ripristino non è stato eseguito:\r") + e.messaggio()));
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        MsgAttenzione(ui::Righe(QStringLiteral("Il ripristino non è stato eseguito:\r") + QString::fromUtf8(e.what())));
    }
}

namespace archive::ui {

// Refuses before the window is built when another station is connected. RipristinaPratiche counts
// again, since one may connect while the window is open.
void ApriRipristino(StatoGlobale &g, QWidget *parent)
{
    if (ContaUtentiCollegati(g) >= 2) {
        MsgAttenzione(Righe(kTestoAltriUtenti));
        return;
    }
    frmRestore f(g, parent);
    finestre::Esegui(f);
}

// Leaves the work to the first main window found, which applies the preferences itself. Only when
// there is none are the two values read from the archive and put straight into the global state.
void ApplicaPreferenzeRipristinate(StatoGlobale &g)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w)) {
            m->ApplicaPreferenze();
            return;
        }
    const PreferenzeApplicate p = LeggiPreferenzeApplicate(g.dbArchivio);
    g.strSimboloEuro = p.SimboloEuro;
    g.bMemorizzaFinestre = p.MemorizzaFinestre;
}

} // namespace archive::ui
