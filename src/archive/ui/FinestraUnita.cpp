/*
 * Runs a modal drive list that refreshes itself on a timer and leaves the meaning of OK to the
 * derived window. The constructor fills the rows once before it starts the timer, so a derived
 * constructor already finds them in righe(). On OK the derived class calls unitaScelta, which
 * checks the selected row against those same rows. Closing goes through done, which stops the
 * timer and saves the placement.
 */
#include "archive/ui/FinestraUnita.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"

#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace archive::ui {

FinestraUnita::FinestraUnita(const QString &nome, const QString &titolo, const QIcon &icona, QWidget *parent, Elenco elenco)
    : QDialog(parent), m_nome(nome), m_elenco(std::move(elenco))
{
    setObjectName(nome);
    setWindowTitle(titolo);
    setWindowIcon(icona);
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    if (!m_elenco)
        m_elenco = [](QStringList &r) { return ElencaUnitaRimovibili(r); };

    lstUnità = new QListWidget(this);
    lstUnità->setObjectName(QStringLiteral("lstUnità"));
    lblUnità = new QLabel(QStringLiteral("Nessuna unità removibile rilevata"), this);
    lblUnità->setObjectName(QStringLiteral("lblUnità"));
    lblUnità->setAlignment(Qt::AlignCenter);
    lblUnità->setWordWrap(true);
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(15.75);
    lblUnità->setFont(grande);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdOK->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);

    auto *l = new QGridLayout(this);
    // The list and the label share the same cells; Aggiorna shows exactly one of them.
    l->addWidget(lstUnità, 0, 0, 3, 1);
    l->addWidget(lblUnità, 0, 0, 3, 1);
    l->addWidget(cmdOK, 0, 1);
    l->addWidget(cmdAnnulla, 1, 1);
    l->setRowStretch(2, 1);
    l->setColumnStretch(0, 1);

    // The lambda puts off the virtual call until the click, when the derived object is complete;
    // cmdOK_Click is pure virtual here and must not be called from this constructor.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(lstUnità, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &FinestraUnita::Aggiorna);

    Aggiorna();
    Timer1.start();
    if (!RipristinaPosizioneFinestra(*this, nome, MemoriaFinestreProgramma())) {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
        // The size follows the screen, with a floor of 420 by 170. On 1920 x 1080 it gives 988 by
        // 298; on 800 x 600 the products are 412 and 166, so the floor applies.
        resize(std::max(420, int(6180.0 * schermo.width() / 12000.0)), std::max(170, int(2490.0 * schermo.height() / 9000.0)));
        CentraFinestra(*this);
    }
}

void FinestraUnita::Aggiorna()
{
    // When the refresh returns false the shown rows and the selection stay. When it returns true
    // the list is rebuilt with no row selected, so a choice made earlier has to be made again.
    if (m_elenco(m_righe)) {
        lstUnità->clear();
        for (const QString &r : m_righe)
            lstUnità->addItem(QString(r).replace('\t', QStringLiteral("    ")));
        lstUnità->setCurrentRow(-1);
        lstUnità->clearSelection();
    }
    lstUnità->setVisible(!m_righe.isEmpty());
    lblUnità->setVisible(m_righe.isEmpty());
}

QString FinestraUnita::unitaScelta()
{
    // A current row counts only while it is selected; otherwise -1 goes to ScegliUnita as no
    // choice.
    const int i = lstUnità->selectedItems().isEmpty() ? -1 : lstUnità->currentRow();
    const SceltaUnita s = ScegliUnita(m_righe, i);
    if (!s.rifiuto.isEmpty()) {
        MsgAttenzione(Righe(s.rifiuto));
        lstUnità->setFocus();
    }
    return s.radice;
}

void FinestraUnita::done(int r)
{
    // Stopped first, so that no refresh touches the list while the window closes. Accepting and
    // rejecting both end here.
    Timer1.stop();
    SalvaPosizioneFinestra(*this, m_nome, MemoriaFinestreProgramma());
    QDialog::done(r);
}

} // namespace archive::ui
