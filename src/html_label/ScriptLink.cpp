/*
 * Splits the text of a script link into a name and text arguments, and runs the operation
 * registered under that name. mParseVBCall only reads text and touches no shared state.
 * ScriptOperations holds the table that add fills and that contains and mCallParentMethod search,
 * all three by the same trimmed, lower-case key. An operation must therefore be added before a
 * call can reach it.
 */
#include "html_label/ScriptLink.h"

#include "html_label/Blanks.h"

#include <algorithm>
#include <stdexcept>

namespace html {

namespace {

struct LoneQuote : std::runtime_error
{
    LoneQuote() : std::runtime_error("lone quotation mark") {}
};

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// Trimmed, and out of matching quotation marks; a lone mark cannot lose both.
QString unquoted(const QString &piece)
{
    const QString p = trimBlanks(piece);
    if (!p.isEmpty() && isQuote(p.front()) && p.back() == p.front()) {
        if (p.size() < 2)
            throw LoneQuote();
        return p.mid(1, p.size() - 2);
    }
    return p;
}

} // namespace

ScriptCall mParseVBCall(const QString &text)
{
    ScriptCall call;
    bool named = false;
    QString piece;
    // Creates the list on first use, so a call without arguments keeps it absent rather than
    // empty.
    auto append = [&call](const QString &argument) {
        if (!call.arguments)
            call.arguments = QStringList();
        call.arguments->append(argument);
    };
    try {
        for (QChar c : text) {
            if (!named) {
                if (c == u'(' || c == u' ') {
                    call.name = trimBlanks(piece);
                    piece.clear();
                    // A blank or parenthesis before any name is dropped, and the search for the
                    // name goes on.
                    named = !call.name.isEmpty();
                } else {
                    piece += c;
                }
                continue;
            }
            if (c == u')' || c == u',') {
                // A lone mark begins and ends with itself: it counts as closed.
                const bool openQuote = !piece.isEmpty() && isQuote(piece.front()) && piece.back() != piece.front();
                // Inside an open quotation the separator is text: at the comma of "a,b" the piece
                // is "a, whose ends differ, so the comma stays.
                if (openQuote) {
                    piece += c;
                    continue;
                }
                const QString argument = unquoted(piece);
                if (!argument.isEmpty())
                    append(argument);
                piece.clear();
                continue;
            }
            piece += c;
        }
        if (trimBlanks(piece).isEmpty())
            return call;
        if (!named) {
            call.name = trimBlanks(piece);
            return call;
        }
        // Reached when no separator closed the last argument, as with the 2 of "Apri 1, 2".
        append(unquoted(piece));
    } catch (const LoneQuote &) {
        // The call goes on with what was found before.
    }
    return call;
}

void ScriptOperations::add(const QString &name, Operation operation, int minArguments, int maxArguments)
{
    const QString key = name.trimmed().toLower();
    if (!operation) {
        m_operations.remove(key);
        return;
    }
    minArguments = std::clamp(minArguments, 0, 8);
    // The minimum is settled first because std::clamp needs its lower bound not above its upper: 5
    // and 2 become 5 and 5.
    maxArguments = std::clamp(maxArguments, minArguments, 8);
    m_operations.insert(key, Entry{std::move(operation), minArguments, maxArguments});
}

bool ScriptOperations::contains(const QString &name) const
{
    return m_operations.contains(name.trimmed().toLower());
}

bool ScriptOperations::mCallParentMethod(const QString &name, const std::optional<QStringList> &arguments) const
{
    const auto it = m_operations.constFind(name.trimmed().toLower());
    if (it == m_operations.constEnd() || name.trimmed().isEmpty())
        return false;
    QStringList given;
    // A longer list leaves given empty, so the call then runs only if the operation accepts zero
    // arguments.
    if (arguments && arguments->size() <= 8)
        given = *arguments;
    if (given.size() < it->minArguments || given.size() > it->maxArguments)
        return false;
    try {
        it->operation(given);
    } catch (...) {
        // The operation's own failure: the label stays usable.
    }
    // True also after the operation threw: it did run.
    return true;
}

} // namespace html
