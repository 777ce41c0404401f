#ifndef RAVO_GUI_CONTEXTFORM_H
#define RAVO_GUI_CONTEXTFORM_H

#include "pipeline/parsecontext.h"

#include <string>

// The compiler settings that the context dialog offers, in order; the first one adds no
// compiler word to the arguments.
constexpr int contextCompilerChoiceCount = 5;
extern const char* const contextCompilerChoices[contextCompilerChoiceCount];

// What the context dialog's controls hold. The two options are settings of the dialog, not
// text: they become front-end words only in the context that a parse runs with, so that the
// arguments text and the presets never hold them.
struct qelContextForm
{
    // The lists top to bottom; additional is the arguments text exactly as typed.
    qelParseContext entries;
    bool recursive = true;         // "Recursive output"
    std::string compiler = "AUTO"; // one of contextCompilerChoices
};

// The front end's additional arguments: " -fxmllocalscope" when the output is not recursive,
// " --gcc-compiler " and the compiler unless it is "AUTO", then " " and the arguments text
// when there is one, each part only under its condition.
std::string contextArguments(bool recursive, const std::string& compiler, const std::string& text);

// The context that a parse runs with: the form's lists, and its arguments with the option
// words in front.
qelParseContext parseContextOf(const qelContextForm& form);

// The context that a preset holds: the form's lists, and its arguments text after one
// leading blank, as the arguments of a parse hold it, but without the option words. Loaded
// again, the text shows with that blank.
qelParseContext presetContextOf(const qelContextForm& form);

#endif
