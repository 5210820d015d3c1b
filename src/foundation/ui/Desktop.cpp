#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QDialog>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace desktop {

namespace {
Desktop g_real;
Desktop *g_current = &g_real;
} // namespace

int Desktop::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

void Desktop::beep()
{
    QApplication::beep();
}

bool Desktop::startProgram(const QString &program)
{
    // Only a full path found by findProgram gets here; nothing of it comes from settings or input.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {});
}

QString Desktop::findProgram(const QStringList &names)
{
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool Desktop::canOpen(const QString &suffix)
{
    // The desktop's handler is reached through xdg-open; without it nothing is ever opened.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true; // nothing tells the applications apart: the opener is tried
    const QString tipo = QMimeDatabase().mimeTypeForFile(QStringLiteral("documento.") + suffix,
                                                         QMimeDatabase::MatchExtension).name();
    QProcess domanda;
    domanda.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), tipo});
    if (!domanda.waitForFinished(5000)) {
        domanda.kill();
        domanda.waitForFinished(1000);
        return true; // no answer is no proof that nothing opens it
    }
    return domanda.exitStatus() == QProcess::NormalExit && domanda.exitCode() == 0
           && !domanda.readAllStandardOutput().trimmed().isEmpty();
}

Desktop &current()
{
    return *g_current;
}

ScopedDesktop::ScopedDesktop(Desktop &replacement) : m_previous(g_current)
{
    g_current = &replacement;
}

ScopedDesktop::~ScopedDesktop()
{
    g_current = m_previous;
}

} // namespace desktop
