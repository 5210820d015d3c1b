#pragma once

// Printing and exporting a quick tool's result: the page frame's lines and the Word export with
// its messages. The preview windows open through MostraAnteprimaProgramma.

#include "foundation/Globali.h"
#include "foundation/ui/StampeProgramma.h"
#include "quick_tools/Prospetti.h"

#include <functional>

class AutomazioneWord;
class QWidget;

namespace report {
class Document;
}

// The page frame's lines: title and version, the registered user and company.
quick_tools::CorniceProspetto CorniceProgramma(const StatoGlobale &g);

// The Word export from a template of the templates folder; the outcome is told to the user
// (Word not available, failure, a document that could not be opened). True when a document was
// saved. apri opens the saved document with the desktop.
bool EseguiWord(StatoGlobale &g, const QString &modello, bool bAttesa, const std::function<bool(const QString &)> &apri,
                const std::function<void(AutomazioneWord &)> &corpo);
