#pragma once

#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <functional>
#include <ostream>

// A desktop with no user: each dialog is shown (not exec'd), handed to `answer`, and closed as
// cancelled if the answer left it open.
class FakeDesktop : public desktop::Desktop
{
public:
    std::function<void(QDialog &)> answer;
    int dialogs = 0;
    int beeps = 0;
    QStringList started;
    QStringList onPath; // names findProgram knows
    QStringList noOpener; // file suffixes no program shows ("docx", "pdf")

    int execDialog(QDialog &dialog) override
    {
        ++dialogs;
        dialog.setResult(0);
        dialog.show();
        if (answer)
            answer(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    void beep() override { ++beeps; }
    bool startProgram(const QString &program) override
    {
        started << program;
        return !program.isEmpty();
    }
    QString findProgram(const QStringList &names) override
    {
        for (const QString &n : names)
            if (onPath.contains(n))
                return "/usr/bin/" + n;
        return {};
    }
    bool canOpen(const QString &suffix) override { return !noOpener.contains(suffix); }
};

inline void pressKey(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
