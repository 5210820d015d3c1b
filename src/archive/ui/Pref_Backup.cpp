/*
 * Lets the user pick the drive for archive copies and stores it when OK is pressed. The base
 * window lists the drives and checks the choice; this class preselects the stored drive and writes
 * the new one, closing only after the write has succeeded.
 */
#include "archive/ui/Pref_Backup.h"

#include "archive/UnitaBackup.h"
#include "archive/ui/Dialoghi.h"

#include "foundation/Errore.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QListWidget>
#include <QPushButton>

Pref_Backup::Pref_Backup(StatoGlobale &g, QWidget *parent, Elenco elenco)
    : FinestraUnita(QStringLiteral("Pref_Backup"), QStringLiteral("Unità di salvataggio"), finestre::IconaEdizione(g), parent,
                    std::move(elenco)),
      m_g(g)
{
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The drive stored now, when it is listed.
    QString attuale;
    try {
        // A failed read leaves attuale empty: the window still opens, with no row selected.
        attuale = archive::LeggiUnitaBackup(g.dbArchivio);
    } catch (const std::exception &) {
    }
    // Runs after the base constructor has filled the rows. The drive root is the part of a row
    // before its first tab, and it must equal the stored text exactly.
    for (int i = 0; i < righe().size(); ++i)
        if (!attuale.isEmpty() && righe().at(i).section('\t', 0, 0) == attuale)
            lstUnità->setCurrentRow(i);
}

void Pref_Backup::cmdOK_Click()
{
    // An empty root means the refusal has already been shown, so there is nothing more to tell.
    const QString radice = unitaScelta();
    if (radice.isEmpty())
        return;
    try {
        archive::RegistraUnitaBackup(m_g.dbArchivio, radice);
    } catch (const Errore &e) {
        MsgAttenzione(archive::ui::Righe(QStringLiteral("Impossibile registrare l'unità di salvataggio:\r") + e.messaggio()));
        return;
    } catch (const db::Error &e) {
        MsgAttenzione(archive::ui::Righe(QStringLiteral("Impossibile registrare l'unità di salvataggio:\r") + e.message()));
        return;
    }
    accept();
}

namespace archive::ui {

void MostraPrefBackup(StatoGlobale &g, QWidget *parent)
{
    Pref_Backup f(g, parent);
    finestre::Esegui(f);
}

void ApriPrefBackup(StatoGlobale &g, QWidget *parent) { MostraPrefBackup(g, parent); }

} // namespace archive::ui
