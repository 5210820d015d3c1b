/*
 * Shows the finished cases in a grid and archives the ones the user picks. Loading fills the model
 * from the archive; the Cancella button and the Delete key both lead to the same method, which
 * asks for the selection, has the cases archived and removes their rows from the model without
 * reading the list again. The opening function reuses a window that is already open, so there is
 * one grid to keep in step with the archive.
 */
#include "archive_lists/ui/EliminaPratiche.h"

#include "archive_lists/EliminazionePratiche.h"
#include "archive_lists/ui/ModelloPratiche.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace archive_lists {

namespace {

const QString kNome = QStringLiteral("EliminaPratiche");
constexpr int kArgomentoGuida = 2238;

// The palette is changed on a copy and set back, because the label's own palette can only be read.
// The object name lets the label be found by name.
QLabel *nota(QWidget *parent, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

} // namespace

EliminaPratiche::EliminaPratiche(StatoGlobale &g, QWidget *parent) : FinestraElenco(g, kNome, kArgomentoGuida, parent)
{
    setWindowTitle(QStringLiteral("Selezione delle pratiche da eliminare"));
    ImpostaPosizionePredefinita(0.9, 0.767, 815);

    m_modello = new ModelloPratiche(ModelloPratiche::Disposizione::Esaurite, this);
    grdRisultato = NuovaGrigliaPratiche(this, m_modello);
    // Clicks on the header do nothing, so the rows keep the order in which they were loaded, by
    // number.
    grdRisultato->horizontalHeader()->setSectionsClickable(false);
    AdattaColonne(*grdRisultato, *m_modello);

    Label1 = nota(this, "Label1",
                  QStringLiteral("Per eliminare una pratica, fare click con il pulsante sinistro del mouse sulla riga "
                                 "corrispondente e poi fare click sul pulsante Cancella."));
    Label2 = nota(this, "Label2",
                  QStringLiteral("Per eliminare più pratiche, tenere premuto il tasto CTRL e fare click con il pulsante "
                                 "sinistro del mouse sulle righe corrispondenti. Infine rilasciare il tasto CTRL e fare "
                                 "click sul pulsante Cancella."));

    cmdMenu[0] = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("&Cancella"), this);
    cmdMenu[1] = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("C&hiudi"), this);
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        // Keeps Enter from pressing a button that merely has the focus or comes first, which
        // matters most for Cancella.
        cmdMenu[i]->setAutoDefault(false);
        cmdMenu[i]->setMinimumSize(92, 48);
    }
    connect(cmdMenu[0], &QPushButton::clicked, this, &EliminaPratiche::Cancella);
    connect(cmdMenu[1], &QPushButton::clicked, this, &EliminaPratiche::Chiudi);

    auto *note = new QVBoxLayout;
    note->addWidget(Label1);
    note->addWidget(Label2);
    auto *riga = new QHBoxLayout;
    riga->addWidget(CreaPulsanteAiuto(), 0, Qt::AlignBottom);
    // The notes alone stretch, so they take the spare width and wrap while the buttons keep their
    // size at the bottom edge.
    riga->addLayout(note, 1);
    riga->addWidget(cmdMenu[0], 0, Qt::AlignBottom);
    riga->addWidget(cmdMenu[1], 0, Qt::AlignBottom);
    auto *v = new QVBoxLayout(this);
    v->addWidget(grdRisultato, 1);
    v->addLayout(riga);
}

void EliminaPratiche::Caricamento()
{
    // Repeats until the read succeeds or the user declines to retry. The list is read in full
    // before Imposta is called, so a failed read leaves the model as it was.
    for (;;) {
        try {
            m_modello->Imposta(
                CaricaElencoPratiche(m_g.dbArchivio, strCriterio, OrdinamentoElenco::Numero, FonteMovimenti::ColonnaMovimenti));
            break;
        } catch (const db::Error &e) {
            if (!RiprovaLettura(e))
                break;
        }
    }
    // No row is selected at first.
    grdRisultato->setFocus();
}

void EliminaPratiche::Cancella()
{
    // From the top of the list down, whatever order they were picked in.
    const std::optional<PraticheScelte> scelte =
        PraticheDaCancellare(this, *grdRisultato, *m_modello, kMsgSelezionareAlmenoUnaPratica, true);
    if (!scelte)
        return;
    CursoreClessidra();
    const EsitoRimozione esito = ArchiviaPraticheEsaurite(m_g.dbArchivio, scelte->pratiche);
    CursoreNormale();
    // Relies on righe and pratiche being in the same order, and on the cases being handled from
    // the front. If five are chosen and the fourth fails, eseguite is 3: the first three rows go
    // and the last two stay. The rows are removed before the error is shown, so the grid behind
    // the message already matches the archive.
    m_modello->Rimuovi(scelte->righe.mid(0, esito.eseguite));
    if (esito.errore)
        MsgErrore(*esito.errore);
}

// Qt offers a key first as ShortcutOverride and then as KeyPress. Accepting the first keeps a
// shortcut on Delete from taking the key; only the second deletes, so one press acts once. With
// Ctrl, Alt or Shift held the key goes on to the base class. The keypad modifier is not tested, so
// Delete on the numeric keypad works as well.
bool EliminaPratiche::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdRisultato && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0) {
            if (e->type() == QEvent::KeyPress)
                Cancella();
            e->accept();
            return true;
        }
    }
    return FinestraElenco::eventFilter(o, e);
}



// Looks for an open window by its name before creating one; either way it is then shown in the
// area, and the caller gets the window in use.
EliminaPratiche *MostraEliminaPratiche(QMdiArea *area, StatoGlobale &g)
{
    EliminaPratiche *f = FinestraElenco::Aperta<EliminaPratiche>(area, kNome);
    if (!f)
        f = new EliminaPratiche(g);
    f->MostraFiglia(area);
    return f;
}

} // namespace archive_lists
