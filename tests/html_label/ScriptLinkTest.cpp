/*
 * Checks the two halves of running a script link: splitting the target text into a name and
 * arguments, then calling the operation registered under that name. The parser's result feeds the
 * dispatcher directly, and the dispatcher's bool tells whether an operation was found and accepted
 * the call. The operations append what they receive to a shared list, which shows the arguments
 * that really arrived.
 */
#include "html_label/ScriptLink.h"

#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace html;

namespace {

TEST(HtmlScriptLink, Parse)
{
    struct Case
    {
        const char *target; // after "VB:"
        const char *name;
        // No arguments is nullopt, not an empty list, so "Apri()" and "Apri" compare equal.
        std::optional<QStringList> arguments;
    };
    const Case cases[] = {
        {"Apri", "Apri", std::nullopt},
        {"Apri()", "Apri", std::nullopt},                 // the empty piece adds nothing
        {"Apri(1,2)", "Apri", QStringList{"1", "2"}},
        {"Apri 1, 2", "Apri", QStringList{"1", "2"}},     // blank form
        {" Apri(1)", "Apri", QStringList{"1"}},           // blanks before the name
        {"Apri (1)", "Apri", QStringList{"(1"}},          // the parenthesis joins the argument
        {"Apri(1,,2)", "Apri", QStringList{"1", "2"}},    // empty arguments vanish
        {"Apri(\"a,b\",'c')", "Apri", QStringList{"a,b", "c"}},
        // The blank after the first comma hides the opening quotation mark.
        {"Apri(1, \"a,b\")", "Apri", QStringList{"1", "\"a", "b\""}},
        {"Apri(1) x", "Apri", QStringList{"1", "x"}},
        {"Apri 1,\"\"", "Apri", QStringList{"1", ""}},    // the last argument is kept even empty
        {"Apri(1,\",2)", "Apri", QStringList{"1"}},       // a lone quotation mark ends the parse
        {"", "", std::nullopt},
    };
    for (const Case &c : cases) {
        const ScriptCall call = mParseVBCall(QString::fromUtf8(c.target));
        EXPECT_EQ(call.name, QString::fromUtf8(c.name)) << c.target;
        EXPECT_EQ(call.arguments, c.arguments) << c.target;
    }
}

TEST(HtmlScriptLink, OnlyRegisteredOperationsRun)
{
    ScriptOperations ops;
    QList<QStringList> calls;
    ops.add(QStringLiteral("Apri"), [&calls](const QStringList &a) { calls.append(a); });
    // With 2, 2 the operation refuses Due(1) and accepts Due(1,2).
    ops.add(QStringLiteral("Due"), [&calls](const QStringList &a) { calls.append(a); }, 2, 2);
    ops.add(QStringLiteral("Guasto"), [](const QStringList &) { throw std::runtime_error("broken"); });

    auto run = [&ops](const char *target) {
        const ScriptCall c = mParseVBCall(QString::fromUtf8(target));
        return ops.mCallParentMethod(c.name, c.arguments);
    };
    EXPECT_TRUE(run("apri(1,2)")) << "letter case is ignored";
    EXPECT_TRUE(run("Apri 1,2,3,4,5,6,7,8,9")) << "nine arguments: called with none";
    EXPECT_TRUE(run("Apri"));
    // The second entry comes from the nine-argument call, the third from the bare name, whose
    // nullopt arrives as an empty list. The comparison stands before Due(1,2), which appends to
    // the same list.
    EXPECT_EQ(calls, (QList<QStringList>{{"1", "2"}, {}, {}}));
    EXPECT_FALSE(run("Chiudi(1)")) << "never registered";
    EXPECT_FALSE(run("Due(1)")) << "the operation takes two";
    EXPECT_TRUE(run("Due(1,2)"));
    // True here means the operation was called, not that it succeeded.
    EXPECT_TRUE(run("Guasto")) << "its own failure is swallowed";
    EXPECT_FALSE(run(""));
    // Adding an empty operation under a known name removes the entry; asking for "APRI" shows that
    // no spelling of it is left.
    ops.add(QStringLiteral("Apri"), {});
    EXPECT_FALSE(ops.contains(QStringLiteral("APRI")));
}

} // namespace
