#pragma once

#include <QString>

class QWidget;

// The program's manual and the two legal guides, as pages bundled with the program and shown in
// a help window of ours.
//
// Each help file is a folder under the resources' "Guida" folder ("Manuale", "Dottrina",
// "Giurisprudenza") holding "index.html", the table of contents, and one page per topic number
// ("2297.html"). A file is missing when its "index.html" is: then the user is told
// "Non trovo il file "<place>"" (its place under the resources, "Guida/Dottrina/index.html") and
// nothing opens. The window-type names ("Main", "main") callers pass are accepted and have no
// effect. In the usury edition the manual's contents are "index_vadez.html" when the folder has it.

inline constexpr char kManuale[] = "Manuale";
inline constexpr char kDottrina[] = "Dottrina";
inline constexpr char kGiurisprudenza[] = "Giurisprudenza";

// The contents page of a help file, whether or not it exists.
QString PercorsoFileGuida(const QString &strNomeFile);
// The page of a topic, or the contents when the topic has no page of its own.
QString PaginaArgomento(const QString &strNomeFile, int lngArgomento);

// The manual's contents page; empty, after the missing-file warning, when it is not there.
QString PercorsoManuale(const QString &strTipoFinestra);
void MostraSommarioManuale(const QString &strTipoFinestra);
void MostraArgomentoManuale(QWidget *proprietario, const QString &strTipoFinestra, int lngArgomento);
void ApriGuidaDottrina(QWidget *finestra);
void ApriGuidaGiurisprudenza(QWidget *finestra);

namespace help {

// The one help window: opening a page while it is open brings it forward with that page.
// Null when it is not open.
QWidget *viewer();
// The page the help window shows (for tests); empty when it is not open.
QString currentPage();

} // namespace help
