#include "archive/ui/Pref_Backup.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"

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
    l->addWidget(lstUnità, 0, 0, 3, 1);
    l->addWidget(lblUnità, 0, 0, 3, 1);
    l->addWidget(cmdOK, 0, 1);
    l->addWidget(cmdAnnulla, 1, 1);
    l->setRowStretch(2, 1);
    l->setColumnStretch(0, 1);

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
    if (!RipristinaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma())) {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
        resize(std::max(420, int(6180.0 * schermo.width() / 12000.0)), std::max(170, int(2490.0 * schermo.height() / 9000.0)));
        CentraFinestra(*this);
    }
}

void Pref_Backup::Aggiorna()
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
