#pragma once

// Qt's own texts (the buttons of the standard message boxes, the folder and file dialogs, the
// context menus of the text fields) in Italian whatever the machine's language: the program
// speaks Italian throughout.

class QCoreApplication;

// Installs Qt's Italian translation on the application; false when it is not installed on this
// machine (the texts then stay in English).
bool CaricaTraduzioniQt(QCoreApplication &app);
