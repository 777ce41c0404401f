#include "unsafearguments.h"

#include <cstddef>
#include <cstring>

namespace {

// What an argument would do that gccfe does not let it do.
enum class Risk
{
    none,
    writesFiles,
    runsCode,
    otherTool,
    forwards,       // hands its value on to clang's driver or front end, which is checked
    readsArguments, // refused
    changesReading, // refused
};

// How an option carries its value, as in clang's option table.
enum class Form
{
    flag,              // -MD
    joined,            // -fplugin=x.so: the spelling is a prefix
    separate,          // -load x.so
    joinedOrSeparate,  // -MFx.d or -MF x.d
    joinedAndSeparate, // -Xarch_host -MD, -plugin-arg-name value
};

struct UnsafeOption
{
    const char* spelling;
    Form form;
    Risk risk;
};

// clang 14's options, of its driver and of its front end (reached through -Xclang), that
// write, load, run or forward. Code generation, linking and assembling never happen in a
// parse, but their options are dropped too: what they would write is not gccfe's to allow.
const UnsafeOption unsafeOptions[] = {
    // Outputs and dependency files. -o's joined form takes in the few other options that begin
    // with -o too (-object, -objcxx-isystem), which no parse of C or C++ needs.
    {"-o", Form::joinedOrSeparate, Risk::writesFiles},
    {"--output", Form::separate, Risk::writesFiles},
    {"--output=", Form::joined, Risk::writesFiles},
    {"-M", Form::flag, Risk::writesFiles},
    {"-MM", Form::flag, Risk::writesFiles},
    {"-MD", Form::flag, Risk::writesFiles},
    {"-MMD", Form::flag, Risk::writesFiles},
    {"-MG", Form::flag, Risk::writesFiles},
    {"-MP", Form::flag, Risk::writesFiles},
    {"-MV", Form::flag, Risk::writesFiles},
    {"-MF", Form::joinedOrSeparate, Risk::writesFiles},
    {"-MJ", Form::joinedOrSeparate, Risk::writesFiles},
    {"-MT", Form::joinedOrSeparate, Risk::writesFiles},
    {"-MQ", Form::joinedOrSeparate, Risk::writesFiles},
    {"--dependencies", Form::flag, Risk::writesFiles},
    {"--user-dependencies", Form::flag, Risk::writesFiles},
    {"--write-dependencies", Form::flag, Risk::writesFiles},
    {"--write-user-dependencies", Form::flag, Risk::writesFiles},
    {"--print-missing-file-dependencies", Form::flag, Risk::writesFiles},
    {"-dependency-file", Form::separate, Risk::writesFiles},
    {"-dependency-dot", Form::separate, Risk::writesFiles},
    {"-module-dependency-dir", Form::separate, Risk::writesFiles},
    {"-header-include-file", Form::separate, Risk::writesFiles},
    {"-gen-cdb-fragment-path", Form::separate, Risk::writesFiles},
    // Diagnostics, statistics, traces and crash reports kept in files.
    {"-serialize-diagnostics", Form::separate, Risk::writesFiles},
    {"--serialize-diagnostics", Form::separate, Risk::writesFiles},
    {"-serialize-diagnostic-file", Form::separate, Risk::writesFiles},
    {"-diagnostic-log-file", Form::separate, Risk::writesFiles},
    {"-save-temps", Form::flag, Risk::writesFiles},
    {"-save-temps=", Form::joined, Risk::writesFiles},
    {"--save-temps", Form::flag, Risk::writesFiles},
    {"--save-temps=", Form::joined, Risk::writesFiles},
    {"-save-stats", Form::flag, Risk::writesFiles},
    {"-save-stats=", Form::joined, Risk::writesFiles},
    {"--save-stats", Form::flag, Risk::writesFiles},
    {"--save-stats=", Form::joined, Risk::writesFiles},
    {"-stats-file=", Form::joined, Risk::writesFiles},
    {"-fproc-stat-report=", Form::joined, Risk::writesFiles},
    {"-ftime-trace", Form::flag, Risk::writesFiles},
    {"-templight-dump", Form::flag, Risk::writesFiles},
    {"-fcrash-diagnostics-dir=", Form::joined, Risk::writesFiles},
    {"-gen-reproducer", Form::flag, Risk::writesFiles},
    // Modules, precompiled headers and other compiler outputs. The module maps, found or named,
    // turn includes into imports (with -std=c++20, -fmodules-ts), which clang builds into a
    // module cache, by default in the user's home; without them headers are read as text.
    // clangArguments turns implicit module builds off besides.
    {"-fmodules", Form::flag, Risk::writesFiles},
    {"-fcxx-modules", Form::flag, Risk::writesFiles},
    {"-fimplicit-modules", Form::flag, Risk::writesFiles},
    {"-fimplicit-module-maps", Form::flag, Risk::writesFiles},
    {"-fmodule-map-file=", Form::joined, Risk::writesFiles},
    {"-fmodules-cache-path=", Form::joined, Risk::writesFiles},
    // Apple's clang writes an index store there; clang 14 would read the directory as a source.
    {"-index-store-path", Form::separate, Risk::writesFiles},
    {"--precompile", Form::flag, Risk::writesFiles},
    {"-emit-", Form::joined, Risk::writesFiles},
    {"--emit-static-lib", Form::flag, Risk::writesFiles},
    {"-pch-through-hdrstop-create", Form::flag, Risk::writesFiles},
    {"--analyze", Form::flag, Risk::writesFiles},
    {"--analyzer-output", Form::joinedOrSeparate, Risk::writesFiles},
    // Rewriters and migrators, which change sources or write new ones.
    {"-fixit", Form::flag, Risk::writesFiles},
    {"-fixit=", Form::joined, Risk::writesFiles},
    {"-fixit-recompile", Form::flag, Risk::writesFiles},
    {"-fixit-to-temporary", Form::flag, Risk::writesFiles},
    {"-rewrite-objc", Form::flag, Risk::writesFiles},
    {"-rewrite-legacy-objc", Form::flag, Risk::writesFiles},
    {"-rewrite-macros", Form::flag, Risk::writesFiles},
    {"-rewrite-test", Form::flag, Risk::writesFiles},
    {"-migrate", Form::flag, Risk::writesFiles},
    {"--migrate", Form::flag, Risk::writesFiles},
    {"-mt-migrate-directory", Form::separate, Risk::writesFiles},
    {"-ccc-arcmt-modify", Form::flag, Risk::writesFiles},
    {"-ccc-arcmt-migrate", Form::separate, Risk::writesFiles},
    {"-ccc-objcmt-migrate", Form::separate, Risk::writesFiles},
    {"-arcmt-modify", Form::flag, Risk::writesFiles},
    {"-arcmt-migrate", Form::flag, Risk::writesFiles},
    {"-arcmt-action=", Form::joined, Risk::writesFiles},
    {"-arcmt-migrate-report-output", Form::separate, Risk::writesFiles},
    {"-objcmt-", Form::joined, Risk::writesFiles},
    // Code generation: optimisation records, split debug information, profiles, coverage.
    {"-fsave-optimization-record", Form::flag, Risk::writesFiles},
    {"-fsave-optimization-record=", Form::joined, Risk::writesFiles},
    {"-foptimization-record-file=", Form::joined, Risk::writesFiles},
    {"-opt-record-file", Form::separate, Risk::writesFiles},
    {"-fstack-usage", Form::flag, Risk::writesFiles},
    {"-gsplit-dwarf", Form::flag, Risk::writesFiles},
    {"-gsplit-dwarf=", Form::joined, Risk::writesFiles},
    {"-split-dwarf-output", Form::separate, Risk::writesFiles},
    {"-ftest-coverage", Form::flag, Risk::writesFiles},
    {"-fprofile-arcs", Form::flag, Risk::writesFiles},
    {"-coverage", Form::flag, Risk::writesFiles},
    {"--coverage", Form::flag, Risk::writesFiles},
    {"-coverage-notes-file", Form::separate, Risk::writesFiles},
    {"-coverage-notes-file=", Form::joined, Risk::writesFiles},
    {"-coverage-data-file", Form::separate, Risk::writesFiles},
    {"-coverage-data-file=", Form::joined, Risk::writesFiles},
    {"-fprofile-generate", Form::flag, Risk::writesFiles},
    {"-fprofile-generate=", Form::joined, Risk::writesFiles},
    {"-fprofile-instr-generate", Form::flag, Risk::writesFiles},
    {"-fprofile-instr-generate=", Form::joined, Risk::writesFiles},
    {"-fcs-profile-generate", Form::flag, Risk::writesFiles},
    {"-fcs-profile-generate=", Form::joined, Risk::writesFiles},
    {"-fprofile-instrument=", Form::joined, Risk::writesFiles},
    {"-fprofile-instrument-path=", Form::joined, Risk::writesFiles},
    {"-fmemory-profile", Form::flag, Risk::writesFiles},
    {"-fmemory-profile=", Form::joined, Risk::writesFiles},
    // Plugins, and the programs that the driver runs: the GPU detection of OpenMP
    // offloading runs a tool that these options name or let it find in their directories.
    {"-fplugin=", Form::joined, Risk::runsCode},
    {"-fplugin-arg-", Form::joined, Risk::runsCode},
    {"-fpass-plugin=", Form::joined, Risk::runsCode},
    {"--hipspv-pass-plugin=", Form::joined, Risk::runsCode},
    {"-load", Form::separate, Risk::runsCode},
    {"-plugin", Form::separate, Risk::runsCode},
    {"-add-plugin", Form::separate, Risk::runsCode},
    {"-plugin-arg-", Form::joinedAndSeparate, Risk::runsCode},
    {"-fopenmp-targets=", Form::joined, Risk::runsCode},
    {"--amdgpu-arch-tool=", Form::joined, Risk::runsCode},
    {"-B", Form::joinedOrSeparate, Risk::runsCode},
    {"--prefix", Form::separate, Risk::runsCode},
    {"--prefix=", Form::joined, Risk::runsCode},
    {"-ccc-install-dir", Form::separate, Risk::runsCode},
    // Arguments for the linker, the assembler, the analyzer, GPU tools and LLVM itself.
    {"-Wl,", Form::joined, Risk::otherTool},
    {"-Xlinker", Form::separate, Risk::otherTool},
    {"--for-linker", Form::separate, Risk::otherTool},
    {"--for-linker=", Form::joined, Risk::otherTool},
    {"-Wa,", Form::joined, Risk::otherTool},
    {"-Xassembler", Form::separate, Risk::otherTool},
    {"-Xanalyzer", Form::separate, Risk::otherTool},
    {"-Xcuda-fatbinary", Form::separate, Risk::otherTool},
    {"-Xcuda-ptxas", Form::separate, Risk::otherTool},
    {"-mllvm", Form::separate, Risk::otherTool},
    // Arguments handed on to clang's own driver or front end.
    {"-Xclang", Form::separate, Risk::forwards},
    {"-Xpreprocessor", Form::separate, Risk::forwards},
    {"-Wp,", Form::joined, Risk::forwards},
    {"-Xarch_", Form::joinedAndSeparate, Risk::forwards},
    {"-Xopenmp-target", Form::separate, Risk::forwards},
    {"-Xopenmp-target=", Form::joinedAndSeparate, Risk::forwards},
    // Arguments from elsewhere, and another way of reading them.
    {"@", Form::joined, Risk::readsArguments},
    {"--config", Form::separate, Risk::readsArguments},
    {"--config-system-dir=", Form::joined, Risk::readsArguments},
    {"--config-user-dir=", Form::joined, Risk::readsArguments},
    {"--driver-mode=", Form::joined, Risk::changesReading},
};

const char* reason(Risk risk)
{
    switch (risk) {
    case Risk::writesFiles:
        return "it makes clang write files";
    case Risk::runsCode:
        return "it makes clang load or run code";
    case Risk::otherTool:
        return "it passes arguments to another tool, which could write files";
    case Risk::readsArguments:
        return "gccfe reads no arguments from files";
    case Risk::changesReading:
        return "it changes how clang reads the arguments";
    default:
        return "";
    }
}

// Whether the word is the option, and whether the word after it is then the option's value.
bool matches(const UnsafeOption& option, const std::string& word, bool& takesNext)
{
    const Form form = option.form;
    const bool exact = word == option.spelling;
    const bool joinable =
        form == Form::joined || form == Form::joinedOrSeparate || form == Form::joinedAndSeparate;
    takesNext = form == Form::separate || form == Form::joinedAndSeparate ||
                (form == Form::joinedOrSeparate && exact);
    return exact ||
           (joinable && word.compare(0, std::strlen(option.spelling), option.spelling) == 0);
}

// The unsafe option that the word is; null for any other word.
const UnsafeOption* findOption(const std::string& word, bool& takesNext)
{
    for (const UnsafeOption& option : unsafeOptions)
        if (matches(option, word, takesNext))
            return &option;
    takesNext = false;
    return nullptr;
}

Risk riskOfWord(const std::string& word, bool& takesNext);

// -Wp,-MD,deps.d: the risk of the first unsafe word of the list.
Risk riskOfList(const std::string& list)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        bool takesNext = false;
        const Risk risk = riskOfWord(list.substr(start, comma - start), takesNext);
        if (risk != Risk::none || comma == std::string::npos)
            return risk;
        start = comma + 1;
    }
}

// What the word would do. -Xclang and its kind are safe in themselves: their value is the next
// word, looked at where it stands. -Wp, carries its words in itself.
Risk riskOfWord(const std::string& word, bool& takesNext)
{
    const UnsafeOption* option = findOption(word, takesNext);
    if (!option)
        return Risk::none;
    if (option->risk != Risk::forwards)
        return option->risk;
    return option->form == Form::joined ? riskOfList(word.substr(std::strlen(option->spelling)))
                                        : Risk::none;
}

// One argument as clang would read it: how many words it takes and what it would do.
struct Argument
{
    size_t words;
    Risk risk;
};

Argument readArgument(const std::vector<std::string>& arguments, size_t at)
{
    const size_t left = arguments.size() - at;
    bool takesNext = false;
    const UnsafeOption* option = findOption(arguments[at], takesNext);
    const bool forwardsNext = option && option->risk == Risk::forwards && takesNext;
    if (!forwardsNext) {
        const Risk risk = riskOfWord(arguments[at], takesNext);
        return {risk != Risk::none && takesNext && left > 1 ? 2u : 1u, risk};
    }
    if (left < 2)
        return {1, Risk::none};
    // -Xclang -load -Xclang x.so: the forwarded option's own value follows, forwarded too.
    const Risk risk = riskOfWord(arguments[at + 1], takesNext);
    if (risk != Risk::none && takesNext && left >= 4 && arguments[at + 2] == arguments[at])
        return {4, risk};
    return {2, risk};
}

} // namespace

bool feDropUnsafeArguments(std::vector<std::string>& arguments, std::vector<std::string>& warnings,
                           std::string& error)
{
    std::vector<std::string> kept;
    for (size_t at = 0; at < arguments.size();) {
        const Argument argument = readArgument(arguments, at);
        const auto first = arguments.begin() + static_cast<std::ptrdiff_t>(at);
        const auto last = first + static_cast<std::ptrdiff_t>(argument.words);
        at += argument.words;
        if (argument.risk == Risk::none) {
            kept.insert(kept.end(), first, last);
            continue;
        }
        std::string words = *first;
        for (auto word = first + 1; word != last; ++word)
            words += " " + *word;
        if (argument.risk == Risk::readsArguments || argument.risk == Risk::changesReading) {
            error = "'" + words + "' refused: " + reason(argument.risk);
            return false;
        }
        warnings.push_back("'" + words + "' dropped: " + reason(argument.risk));
    }
    arguments.swap(kept);
    return true;
}
