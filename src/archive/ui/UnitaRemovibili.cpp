#include "archive/ui/UnitaRemovibili.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/FinestraUnita.h"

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

    const archive::ui::ControlliUnita c = archive::ui::CreaControlliUnita(*this);
    lstUnità = c.lstUnità;
    lblUnità = c.lblUnità;
    cmdOK = c.cmdOK;
    cmdAnnulla = c.cmdAnnulla;

    connect(cmdOK, &QPushButton::clicked, this, &UnitaRemovibili::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &UnitaRemovibili::cmdAnnulla_Click);
    connect(lstUnità, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &UnitaRemovibili::Aggiorna);

    Aggiorna();
    Timer1.start();
    archive::ui::PosizionaFinestraUnita(*this, kNome);
}

void UnitaRemovibili::Aggiorna()
{
    archive::ui::MostraUnita({lstUnità, lblUnità, cmdOK, cmdAnnulla}, m_righe, m_elenco(m_righe));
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
