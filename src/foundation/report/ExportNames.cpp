#include "foundation/report/ExportNames.h"

#include <QDir>

namespace report {

QString nomeFileSuggerito(const QString &prefisso, const QDateTime &quando)
{
    // QDateTime::toString with a fixed pattern uses C-locale digits: no locale can change it.
    return prefisso + quando.toString(QStringLiteral("ddMMyyyyHHmm"));
}

QString cartellaEsportati(const QString &cartellaDati)
{
    return QDir(cartellaDati).filePath(QStringLiteral("Prospetti/Esportati"));
}

} // namespace report
