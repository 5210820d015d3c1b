#include "archive/ui/Pref_Backup.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/FinestraUnita.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kNome = QStringLiteral("Pref_Backup");
}

Pref_Backup::Pref_Backup(StatoGlobale &g, QWidget *parent, Elenco elenco) : QDialog(parent), m_g(g), m_elenco(std::move(elenco))
{
    setObjectName(kNome);
    setWindowTitle(QStringLiteral("Unità di salvataggio"));
    setWindowIcon(finestre::IconaEdizione(g));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    if (!m_elenco)
        m_elenco = [](QStringList &righe) { return ElencaUnitaRimovibili(righe); };

    const archive::ui::ControlliUnita c = archive::ui::CreaControlliUnita(*this);
    lstUnità = c.lstUnità;
    lblUnità = c.lblUnità;
    cmdOK = c.cmdOK;
    cmdAnnulla = c.cmdAnnulla;

    connect(cmdOK, &QPushButton::clicked, this, &Pref_Backup::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstUnità, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &Pref_Backup::Aggiorna);

    Aggiorna();
    // The drive stored now, when it is listed.
    QString attuale;
    try {
        attuale = archive::LeggiUnitaBackup(g.dbArchivio);
    } catch (const std::exception &) {
    }
    for (int i = 0; i < m_righe.size(); ++i)
        if (!attuale.isEmpty() && m_righe.at(i).section('\t', 0, 0) == attuale)
            lstUnità->setCurrentRow(i);
    Timer1.start();
    archive::ui::PosizionaFinestraUnita(*this, kNome);
}

void Pref_Backup::Aggiorna()
{
    archive::ui::MostraUnita({lstUnità, lblUnità, cmdOK, cmdAnnulla}, m_righe, m_elenco(m_righe));
}

void Pref_Backup::cmdOK_Click()
{
    const int i = lstUnità->selectedItems().isEmpty() ? -1 : lstUnità->currentRow();
    const archive::SceltaUnita s = archive::ScegliUnita(m_righe, i);
    if (!s.rifiuto.isEmpty()) {
        MsgAttenzione(archive::ui::Righe(s.rifiuto));
        lstUnità->setFocus();
        return;
    }
    try {
        archive::RegistraUnitaBackup(m_g.dbArchivio, s.radice);
    } catch (const Errore &e) {
        MsgAttenzione(archive::ui::Righe(QStringLiteral("Impossibile registrare l'unità di salvataggio:\r") + e.messaggio()));
        return;
    } catch (const db::Error &e) {
        MsgAttenzione(archive::ui::Righe(QStringLiteral("Impossibile registrare l'unità di salvataggio:\r") + e.message()));
        return;
    }
    accept();
}

void Pref_Backup::done(int r)
{
    Timer1.stop();
    SalvaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma());
    QDialog::done(r);
}

namespace archive::ui {

void MostraPrefBackup(StatoGlobale &g, QWidget *parent)
{
    Pref_Backup f(g, parent);
    finestre::Esegui(f);
}

void ApriPrefBackup(StatoGlobale &g, QWidget *parent) { MostraPrefBackup(g, parent); }

} // namespace archive::ui
