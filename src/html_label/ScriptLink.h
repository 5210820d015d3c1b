#pragma once

// Script links: a link whose target begins "VB:" (any letter case) names an operation of the
// window that hosts the label, with text arguments: "VB:Apri(1,2)", "VB:Apri 1, 2", "VB:Apri".
//
// Only operations the host has registered by name can be called; the lookup ignores letter case.
// A name the host never registered, or a number of arguments the operation does not take, does
// nothing. No method is ever looked up by a name written in the document.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace html {

struct ScriptCall
{
    QString name;
    // Absent when the target held no argument at all (which is not an empty list).
    std::optional<QStringList> arguments;
    bool operator==(const ScriptCall &) const = default;
};

// Splits the target after "VB:" into a name and text arguments, given either in parentheses and
// separated by commas or after a blank and separated by commas. Empty arguments between
// separators vanish ("Apri(1,,2)" gives 1 and 2); an argument in matching quotation marks loses
// them and may then hold commas. A blank between the name and "(" makes the parenthesis part of
// the first argument ("Apri (1)" gives "(1"). A lone quotation mark ends the parse with the
// arguments found before it. Nothing is converted: every argument is text.
ScriptCall mParseVBCall(const QString &text);

class ScriptOperations
{
public:
    using Operation = std::function<void(const QStringList &arguments)>;

    // An operation taking from minArguments to maxArguments texts (at most 8); registering a
    // name again replaces it, an empty operation takes it back.
    void add(const QString &name, Operation operation, int minArguments = 0, int maxArguments = 8);
    bool contains(const QString &name) const;

    // Calls the named operation: with no arguments when the list is absent or holds more than
    // eight, else with them. A failure inside the operation ends the call silently. Answers
    // whether an operation ran.
    bool mCallParentMethod(const QString &name, const std::optional<QStringList> &arguments) const;

private:
    struct Entry
    {
        Operation operation;
        int minArguments = 0;
        int maxArguments = 8;
    };
    QHash<QString, Entry> m_operations; // by lower-case name
};

} // namespace html
