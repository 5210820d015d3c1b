#pragma once

// Texts the user asked to see in the desktop's text editor (the reasoned texts of the quick
// calculators): each goes into a file of a folder of its own for this run of the program, and
// the folder with everything in it is removed when the program ends. By then the editor has
// read the file, and the text is still on the clipboard; nothing is left behind in the system's
// temporary folder, which others may read.

#include <QString>

// Writes the text, whole or not at all, as "<folder of this run>/<strNome>" (only the owner may
// read it); percorso receives that path, also when the write fails (false, the reason in
// *errore).
bool ScriviTestoTemporaneo(const QString &strNome, const QByteArray &contenuto, QString &percorso,
                           QString *errore = nullptr);

// The folder of this run; empty until the first text is written.
QString CartellaTestiTemporanei();

// The question asked once a reasoned text is on the clipboard: whether to see it in the editor.
QString DomandaVisualizzaTesto();

// Removes the folder and its files now; the program's end calls it. A later text makes a new one.
void RimuoviTestiTemporanei();
