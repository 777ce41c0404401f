/*
 * Checks how a context form becomes arguments and parse contexts. contextArguments joins the
 * recursive flag, the compiler choice and the typed text; it is checked against the shared
 * argumentsCases table and one extra case. parseContextOf copies includes and defines in their
 * order and stores those arguments. presetContextOf copies the same lists but keeps only the typed
 * text. The compiler choice list is also pinned, with AUTO first.
 */
#include "gui/contextform.h"

#include "gui/contextarguments.h"

#include <gtest/gtest.h>

namespace {

TEST(ContextArguments, OptionWordsComeBeforeTheTextAsTyped)
{
    std::vector<ArgumentsCase> cases = argumentsCases();
    // Only the exact "AUTO" adds no compiler word.
    cases.push_back({true, "auto", "", " --gcc-compiler auto"});
    for (const ArgumentsCase& c : cases) {
        // One test walks every case, so this names the compiler and text of a failing case.
        SCOPED_TRACE(c.compiler + " [" + c.text + "]");
        EXPECT_EQ(contextArguments(c.recursive, c.compiler, c.text), c.arguments);
    }
}

TEST(ContextArguments, TheFirstCompilerChoiceIsAuto)
{
    const std::vector<std::string> choices(contextCompilerChoices,
                                           contextCompilerChoices + contextCompilerChoiceCount);
    EXPECT_EQ(choices, (std::vector<std::string>{"AUTO", "MSVC60", "MSVC71", "MSVC80", "CUSTOM"}));
}

TEST(ParseContextOf, KeepsTheListsInOrderAndPutsTheOptionsInTheArguments)
{
    qelContextForm form;
    form.entries.includes = {"b", "a"};
    form.entries.defines = {"X=1", "-DY"};
    form.entries.additional = "-O2";
    form.recursive = false;
    form.compiler = "MSVC71";
    const qelParseContext context = parseContextOf(form);
    EXPECT_EQ(context.includes, form.entries.includes);
    EXPECT_EQ(context.defines, form.entries.defines);
    // With recursive false, the scope option comes first, then the compiler word, then the typed
    // text.
    EXPECT_EQ(context.additional, " -fxmllocalscope --gcc-compiler MSVC71 -O2");
    // The form keeps the text as typed.
    EXPECT_EQ(form.entries.additional, "-O2");
}

// Stored presets hold the arguments text after one blank, and show it with that blank again.
TEST(PresetContextOf, PutsOneBlankBeforeTheTextAndNoOptionWords)
{
    const struct
    {
        const char* text;
        const char* additional;
    } cases[] = {
        {"", ""},
        {"-O2", " -O2"},
        {" -O2", "  -O2"}, // loaded from a preset, saved again
        {"-DX=\"a b\"", " -DX=\"a b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qelContextForm form;
        form.entries.includes = {"b", "a"};
        form.entries.defines = {"X=1"};
        form.entries.additional = c.text;
        form.recursive = false;
        form.compiler = "MSVC71";
        // Recursive and compiler are ignored here, so the stored text gets no option words. Empty
        // text stays empty, and any other text gets one more leading blank.
        const qelParseContext context = presetContextOf(form);
        EXPECT_EQ(context.includes, form.entries.includes);
        EXPECT_EQ(context.defines, form.entries.defines);
        EXPECT_EQ(context.additional, c.additional);
    }
}

} // namespace
