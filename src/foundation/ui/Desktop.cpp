#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QDialog>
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
