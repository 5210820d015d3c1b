#pragma once

#include "foundation/Globali.h"

#include <QString>
#include <functional>

class QWidget;

namespace archive::ui {

// "Ripristina da vecchi salvataggi ante luglio 2008": gathers the copy from removable media
// (VecchioFormato.h), then restores it like a logged copy. The drive chooser is UnitaRemovibili,
// or the one a test puts in place.
void RipristinaVecchiSalvataggi(StatoGlobale &g, QWidget *parent);
void ImpostaSceltaUnita(std::function<QString()> scelta); // empty: the chooser again

} // namespace archive::ui
