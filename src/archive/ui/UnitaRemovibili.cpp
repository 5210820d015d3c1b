#include "archive/ui/UnitaRemovibili.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"

#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kNome = QStringLiteral("UnitaRemovibili");
}

UnitaRemovibili::UnitaRemovibili(QWidget *parent, Elenco elenco) : QDialog(parent), m_elenco(std::move(elenco))
{
    setObjectName(kNome);
    setWindowTitle(QStringLiteral("Selezione unità"));
    setWindowIcon(finestre::IconaEdizione(Globali()));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    if (!m_elenco)
        m_elenco = [](QStringList &righe) { return ElencaUnitaRimovibili(righe); };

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

    auto *g = new QGridLayout(this);
    g->addWidget(lstUnità, 0, 0, 3, 1);
    g->addWidget(lblUnità, 0, 0, 3, 1);
    g->addWidget(cmdOK, 0, 1);
    g->addWidget(cmdAnnulla, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(0, 1);

    connect(cmdOK, &QPushButton::clicked, this, &UnitaRemovibili::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &UnitaRemovibili::cmdAnnulla_Click);
    connect(lstUnità, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &UnitaRemovibili::Aggiorna);

    Aggiorna();
    Timer1.start();
    if (!RipristinaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma())) {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
        resize(std::max(420, int(6180.0 * schermo.width() / 12000.0)), std::max(170, int(2490.0 * schermo.height() / 9000.0)));
        CentraFinestra(*this);
    }
}

void UnitaRemovibili::Aggiorna()
{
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

void UnitaRemovibili::cmdOK_Click()
{
    if (m_righe.isEmpty()) {
        strUnità.clear();
        accept();
        return;
    }
    const int i = lstUnità->selectedItems().isEmpty() ? -1 : lstUnità->currentRow();
    const archive::SceltaUnita s = archive::ScegliUnita(m_righe, i);
    if (!s.rifiuto.isEmpty()) {
        MsgAttenzione(archive::ui::Righe(s.rifiuto));
        lstUnità->setFocus();
        return;
    }
    strUnità = s.radice;
    accept();
}

void UnitaRemovibili::cmdAnnulla_Click()
{
    strUnità.clear();
    done(QDialog::Rejected);
}

void UnitaRemovibili::reject()
{
    // Esc is "&Annulla"; the frame's close box comes through closeEvent and answers nothing.
    cmdAnnulla_Click();
}

void UnitaRemovibili::closeEvent(QCloseEvent *e)
{
    // The frame's close box: the window goes, the caller's answer stays as it was.
    e->accept();
    done(QDialog::Rejected);
}

void UnitaRemovibili::done(int r)
{
    Timer1.stop();
    SalvaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma());
    QDialog::done(r);
}
