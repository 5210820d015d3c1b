/*
 * Turns a row of the tab-separated drive list into a root or a refusal text, and keeps a chosen
 * root among the archive's preferences; choosing stores nothing, so the caller saves the root.
 */
#include "archive/UnitaBackup.h"

#include "foundation/Preferenze.h"

namespace archive {

namespace {
const QString kCampo = QStringLiteral("UnitàBackup");
}

SceltaUnita ScegliUnita(const QStringList &righe, int riga)
{
    SceltaUnita s;
    if (riga < 0 || riga >= righe.size()) {
        s.rifiuto = QStringLiteral("E' necessario selezionare un'unità");
        return s;
    }
    if (righe.at(riga).section('\t', 2, 2) == QLatin1String("NON scrivibile")) {
        s.rifiuto = QStringLiteral("Non è possibile selezionare un'unità\rsulla quale non è possibile scrivere");
        return s;
    }
    s.radice = righe.at(riga).section('\t', 0, 0);
    return s;
}

QString LeggiUnitaBackup(const db::Database &archivio)
{
    // A Null preference comes back as an empty string, so callers need only one test.
    const QVariant v = LeggiPreferenza(archivio, kCampo, QString());
    return v.isNull() ? QString() : v.toString();
}

void RegistraUnitaBackup(const db::Database &archivio, const QString &radice)
{
    ScriviPreferenza(archivio, kCampo, radice);
}

} // namespace archive
