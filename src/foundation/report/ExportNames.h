#pragma once

// Names and folders of the reports saved to a file from the preview window.

#include <QDateTime>
#include <QString>

namespace report {

// The report's prefix followed by the time as "ddmmyyyyhhnn" (hours 00-23, nothing between the
// parts): "Riepilogo " at 03-03-2009 14:05 gives "Riepilogo 030320091405".
QString nomeFileSuggerito(const QString &prefisso, const QDateTime &quando);

// "Prospetti/Esportati" under the given data folder.
QString cartellaEsportati(const QString &cartellaDati);

} // namespace report
