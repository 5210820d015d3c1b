#pragma once

// The removable drive for archive copies (preference UnitàBackup), chosen among the rows of the
// removable-drive list (RigaUnitaRimovibile: root, tab, kind, tab, "Scrivibile" or "NON
// scrivibile").

#include "foundation/db/Database.h"

#include <QString>
#include <QStringList>

namespace archive {

// The drive of the selected row (riga, -1 for none), or why it cannot be chosen: no row selected
// ("E' necessario selezionare un'unità"), a drive that cannot be written ("Non è possibile
// selezionare un'unità" CR "sulla quale non è possibile scrivere").
struct SceltaUnita
{
    QString radice;
    QString rifiuto;
};
SceltaUnita ScegliUnita(const QStringList &righe, int riga);

QString LeggiUnitaBackup(const db::Database &archivio);
// Stores the drive in Preferenze; throws db::Error when it cannot.
void RegistraUnitaBackup(const db::Database &archivio, const QString &radice);

} // namespace archive
