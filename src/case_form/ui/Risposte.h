#pragma once

#include <QString>

class QWidget;

// The two kinds of box the payments tab and the bracket editor show besides the program's
// notices: both go through the desktop, so tests answer them.
namespace case_form {

// Yes and No, No preselected, the question icon, the program's title.
bool DomandaSiNo(const QString &testo, QWidget *parent = nullptr);
// An information box captioned "Attenzione" with OK (the cumulation warnings).
void InformazioneAttenzione(const QString &testo, QWidget *parent = nullptr);

} // namespace case_form
