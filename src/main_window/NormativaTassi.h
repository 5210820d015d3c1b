#pragma once

#include <QStringList>

// The fourteen legal notes of the statutory rate kinds, indexed like TabellaTassi (8, Euribor,
// is empty), plus the empty last slot of every name table: what the main window's load puts in
// arrNormativaTassi for the rate views to show, print and export.
QStringList NormativaTassi();
