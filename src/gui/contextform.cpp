/*
 * Turns a dialog form into parse contexts. The recursive and compiler settings become front-end
 * words placed in front of the typed arguments: as chosen for a parse, and as neutral defaults for
 * a preset, which makes them drop out.
 */
#include "gui/contextform.h"

const char* const contextCompilerChoices[contextCompilerChoiceCount] = {"AUTO", "MSVC60", "MSVC71",
                                                                        "MSVC80", "CUSTOM"};

std::string contextArguments(bool recursive, const std::string& compiler, const std::string& text)
{
    std::string arguments;
    // Example: recursive off, compiler "MSVC71" and text "-O2" give " -fxmllocalscope
    // --gcc-compiler MSVC71 -O2".
    if (!recursive)
        arguments += " -fxmllocalscope";
    if (compiler != contextCompilerChoices[0])
        arguments += " --gcc-compiler " + compiler;
    // Taken as typed: a text that starts with a blank gets a second one.
    if (!text.empty())
        arguments += " " + text;
    return arguments;
}

qelParseContext parseContextOf(const qelContextForm& form)
{
    qelParseContext context = form.entries;
    context.additional = contextArguments(form.recursive, form.compiler, form.entries.additional);
    return context;
}

qelParseContext presetContextOf(const qelContextForm& form)
{
    qelParseContext context = form.entries;
    // With true and the first choice, both option conditions fail, so only the blank and the text
    // remain.
    context.additional = contextArguments(true, contextCompilerChoices[0], form.entries.additional);
    return context;
}
