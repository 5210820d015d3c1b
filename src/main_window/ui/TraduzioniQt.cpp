/*
 * Hands the translator to the application only once its catalogue has loaded; a failed load
 * deletes it at once and returns false.
 */
#include "main_window/ui/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool CaricaTraduzioniQt(QCoreApplication &app)
{
    auto *traduttore = new QTranslator(&app);
    if (!traduttore->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return false;
    }
    return QCoreApplication::installTranslator(traduttore);
}
