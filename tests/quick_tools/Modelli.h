#pragma once

// The Word templates built from their readable sources, as the exports find them.

#include "foundation/word/TemplateWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace quicktest {

// The sources in the checkout (this file's folder is tests/quick_tools), else the copy beside
// the tests.
inline QString sorgentiModelli()
{
    const QString checkout = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/templates");
    if (QFileInfo(checkout).isDir())
        return QDir::cleanPath(checkout);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/templates");
}

inline void costruisciModelli(const QString &cartella) { word::buildTemplates(sorgentiModelli(), cartella); }

} // namespace quicktest
