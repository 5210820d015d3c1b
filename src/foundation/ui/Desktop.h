#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace desktop {

// What the windows ask of the desktop: run a dialog modally, sound the beep, start an accessory
// program. The program uses the real desktop; a test puts its own in place (ScopedDesktop) to
// answer dialogs without a user, count beeps and see which program would start.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Shows the dialog modally and returns its result code (QDialog::exec).
    virtual int execDialog(QDialog &dialog);
    virtual void beep();
    // Starts a program found on the PATH by its exact name, with no arguments and no shell.
    virtual bool startProgram(const QString &program);
    // The first of the names that is an executable on the PATH; empty when none is.
    virtual QString findProgram(const QStringList &names);
    // Whether the desktop has a program to show a file with that suffix ("docx", "pdf"): its
    // opener is installed and names an application for the file's type. Asked before a document
    // is handed over, so that a machine with nothing to show it gets another way.
    virtual bool canOpen(const QString &suffix);
};

Desktop &current();

// Puts a desktop in place for the lifetime of the object (tests).
class ScopedDesktop
{
public:
    explicit ScopedDesktop(Desktop &replacement);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop &) = delete;
    ScopedDesktop &operator=(const ScopedDesktop &) = delete;

private:
    Desktop *m_previous;
};

} // namespace desktop
