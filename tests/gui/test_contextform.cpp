#include "gui/contextform.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentsCase
{
    bool recursive;
    const char* compiler;
    const char* text;
    const char* arguments;
};

TEST(ContextArguments, OptionWordsComeBeforeTheTextAsTyped)
{
    const ArgumentsCase cases[] = {
        {true, "AUTO", "", ""},
        {false, "MSVC80", "-O2", " -fxmllocalscope --gcc-compiler MSVC80 -O2"},
        {true, "CUSTOM", "", " --gcc-compiler CUSTOM"},
        {false, "AUTO", "", " -fxmllocalscope"},
        {true, "AUTO", "-O2", " -O2"},
        // The user's own leading blank stays beside the one put in front.
        {true, "AUTO", " -g", "  -g"},
        // Only the exact "AUTO" adds no compiler word.
        {true, "auto", "", " --gcc-compiler auto"},
        // Never split, trimmed or checked.
        {true, "AUTO", "-DX=\"a b\" ;$(rm)", " -DX=\"a b\" ;$(rm)"},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(std::string(c.compiler) + " [" + c.text + "]");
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
    EXPECT_EQ(context.additional, " -fxmllocalscope --gcc-compiler MSVC71 -O2");
    // The form keeps the text as typed.
    EXPECT_EQ(form.entries.additional, "-O2");
}

} // namespace
