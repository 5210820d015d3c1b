/*
 * Searches the local disks for an earlier installation and lets the user choose when there are
 * several. Both TrovaCartellaVersione functions run their search inside conAttesa(), which shows a
 * wait window and gives the search two callbacks, and then pass the outcome to risultato(). That
 * answers an empty text for no hit, the folder itself for one, and opens the chooser for more. The
 * chooser writes into a string it holds by reference, so closing it without a choice leaves the
 * starting value.
 */
#include "archive_lists/ui/VelsorExeTrovati.h"

#include "archive_lists/RicercaInstallazione.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive_lists {

VelsorExeTrovati::VelsorExeTrovati(const StatoGlobale &g, QString &frmChiamante, QWidget *parent)
    : QDialog(parent), m_chiamante(frmChiamante)
{
    setObjectName(QStringLiteral("VelsorExeTrovati"));
    setWindowTitle(g.strTitoloVersione);
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *l1 = new QLabel(QStringLiteral("I files di una versione precedente sono stati trovati nelle seguenti directory:"),
                          this);
    l1->setWordWrap(true);
    lstDir = new QListWidget(this);
    lstDir->setObjectName(QStringLiteral("lstDir"));
    // Entries take their alphabetical place whatever order AggiungiVoci() receives them in.
    lstDir->setSortingEnabled(true);
    auto *l2 = new QLabel(QStringLiteral("Selezionare la directory di Velsor e fare click su Conferma"), this);
    QPalette p = l2->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l2->setPalette(p);
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu0"));
    cmdConferma->setDefault(true);
    connect(cmdConferma, &QPushButton::clicked, this, &VelsorExeTrovati::Conferma);
    // The slot ignores the item the signal carries and reads the current one, which the double
    // click has just set.
    connect(lstDir, &QListWidget::itemDoubleClicked, this, &VelsorExeTrovati::Conferma);
    auto *v = new QVBoxLayout(this);
    v->addWidget(l1);
    v->addWidget(lstDir, 1);
    v->addWidget(l2);
    v->addWidget(cmdConferma, 0, Qt::AlignRight);
    InoltraTastiFunzione(this);
}

void VelsorExeTrovati::AggiungiVoci(const QStringList &voci) { lstDir->addItems(voci); }

void VelsorExeTrovati::Conferma()
{
    QListWidgetItem *i = lstDir->currentItem();
    // A row can be current without being selected, for instance after Ctrl+click has deselected
    // it, so both are tested.
    if (!i || !i->isSelected()) {
        MsgAttenzione(QStringLiteral("E' necessario selezionare una directory"));
        lstDir->setFocus();
        return;
    }
    m_chiamante = i->text();
    accept();
}

void VelsorExeTrovati::keyPressEvent(QKeyEvent *e)
{
    // Esc means nothing here: only a choice, or the close box, ends the chooser.
    if (e->key() == Qt::Key_Escape) {
        // Returning before the base class is what keeps QDialog from closing on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VelsorExeTrovati::showEvent(QShowEvent *e)
{
    if (!m_posizionata) {
        m_posizionata = true;
        // Its placement is never stored: the stored one of an earlier run, or its default.
        finestre::Posiziona(*this, objectName(), 0.4025, 0.47);
        // A caller may still have the wait pointer on when the chooser opens for a choice.
        CursoreNormale();
    }
    QDialog::showEvent(e);
}

// risposta starts as attuale and only Conferma() overwrites it, so the dialog's result code need
// not be looked at.
QString ScegliInstallazione(const StatoGlobale &g, const QStringList &voci, const QString &attuale, QWidget *parent)
{
    QString risposta = attuale;
    VelsorExeTrovati scelta(g, risposta, parent);
    scelta.AggiungiVoci(voci);
    desktop::current().execDialog(scelta);
    return risposta;
}

namespace {

// The wait window over a disk search; its "Annulla" stops the search.
EsitoRicerca conAttesa(QWidget *parent, const std::function<EsitoRicerca(const ControlloRicerca &)> &cerca)
{
    // A range of 0 to 0 gives a moving bar without a percentage, as the length of the search is
    // not known.
    QProgressDialog attesa(QStringLiteral("Scansione dei dischi fissi in corso - Si prega di attendere..."),
                           QStringLiteral("&Annulla"), 0, 0, parent);
    attesa.setObjectName(QStringLiteral("frmSplash"));
    // The search lets events through while it runs; modality keeps the user from working in the
    // other windows meanwhile.
    attesa.setWindowModality(Qt::ApplicationModal);
    // By default QProgressDialog waits a few seconds before it appears.
    attesa.setMinimumDuration(0);
    attesa.show();
    CursoreClessidra();
    QElapsedTimer ultimo;
    ultimo.start();
    ControlloRicerca c;
    c.eventi = [&] {
        // Often enough to repaint and take the click on "Annulla", not at every entry.
        if (ultimo.elapsed() >= 50) {
            QApplication::processEvents();
            ultimo.restart();
        }
    };
    // Both callbacks refer to local variables, so they are valid only during the call to cerca().
    c.annullata = [&] { return attesa.wasCanceled(); };
    EsitoRicerca e = cerca(c);
    CursoreNormale();
    // A stopped search may have found something already; that is dropped, so risultato() answers
    // an empty text.
    if (attesa.wasCanceled())
        e = {};
    return e;
}

QString risultato(const StatoGlobale &g, const EsitoRicerca &e, const QString &attuale, QWidget *parent)
{
    if (e.trovate.isEmpty())
        return {};
    // A single hit is answered without asking, and attuale plays no part.
    if (e.trovate.size() == 1)
        return e.unica;
    return ScegliInstallazione(g, e.scelte, attuale, parent);
}

} // namespace

QString TrovaCartellaVersione13(const StatoGlobale &g, const QString &sottoPercorso, const QString &attuale,
                                QWidget *parent)
{
    const EsitoRicerca e = conAttesa(parent, [&](const ControlloRicerca &c) {
        // Not a recursion: the arguments select the overload that takes the roots and the search
        // control.
        return archive_lists::TrovaCartellaVersione13(RadiciLocali(), sottoPercorso, c);
    });
    return risultato(g, e, attuale, parent);
}

QString TrovaCartellaVersione14(const StatoGlobale &g, const QString &modello, bool bEscludiVersione14,
                                const QString &attuale, QWidget *parent)
{
    const EsitoRicerca e = conAttesa(parent, [&](const ControlloRicerca &c) {
        // The same scheme, with the pattern and the exclusion flag passed on to the search
        // unchanged.
        return archive_lists::TrovaCartellaVersione14(RadiciLocali(), modello, bEscludiVersione14, c);
    });
    return risultato(g, e, attuale, parent);
}

} // namespace archive_lists
