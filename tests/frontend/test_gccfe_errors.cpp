// gccfe on bad input and with its options: exit codes, messages and what is written.
#include "gccferun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include <cstdlib>

namespace {

// One invocation that gccfe must reject with exit code 2 before it writes any structure file.
struct BadInputCase
{
    // Suffix of the generated test name; it must be unique within the array and made of letters
    // and digits only.
    const char* name;
    // Passed to gccfe as they stand. Bare file names such as "source.cpp" name files that the
    // test's setup writes into the scratch directory.
    std::vector<std::string> arguments;
    // A piece of the expected message. It is looked for anywhere in the standard error output, so
    // a short piece such as "not '0'" is enough to tell the cases apart.
    const char* message;
};

// Writes a seven-byte file, two bytes of which are NUL, that is not C or C++ source.
void writeBinary(const ScratchDirectory& directory)
{
    // The explicit length 7 is needed because the literal holds NUL bytes, and construction from a
    // plain pointer would stop at the first one. The literal is split after "\x7f" because a hex
    // escape takes every hex digit that follows it, and "E" is a hex digit.
    writeWholeFile(directory.file("binary.cpp"), std::string("\x7f"
                                                             "ELF\0\0\x01",
                                                             7));
}

// Every case below shares one setup, so all of these files exist in every run. The ordering rules
// show in the data. "BinaryBeforeClangOptions" still gets the binary-file message even though an
// unknown clang option comes first, so the source is checked before clang sees the options. In
// "LocalScopeOfAFileWithoutSyntax", "-include" takes "source.cpp" as its argument, which leaves
// "defines.c" as the source. "HeaderNameThatIsNotUtf8" expects the odd byte written as the four
// characters \xe9, while the empty-file case expects the raw byte itself.
const BadInputCase badInputCases[] = {
    {"NoArguments", {}, "no source file given"},
    {"MissingFile", {"/nonexistent/missing.cpp"}, "cannot open '/nonexistent/missing.cpp'"},
    {"Directory", {"."}, "cannot read '.'"},
    {"BinaryFile", {"binary.cpp"}, "is not a C or C++ source file"},
    {"BinaryBeforeClangOptions", {"-fno-such-option", "binary.cpp"}, "is not a C or C++"},
    {"UnknownClangOption",
     {"-fno-such-option", "source.cpp"},
     "unknown argument: '-fno-such-option'"},
    {"IncludeWithoutDirectory", {"-I", "source.cpp"}, "missing argument to '-I'"},
    {"DefineWithoutName", {"-D", "source.cpp"}, "missing argument to '-D'"},
    {"CompilerWithoutName",
     {"--gcc-compiler", "source.cpp"},
     "missing argument to '--gcc-compiler'"},
    {"OptionInsteadOfSource", {"source.cpp", "-fxmllocalscope"}, "must be the source file"},
    {"MemoryLimitWithoutNumber",
     {"--memory-limit", "source.cpp"},
     "missing argument to '--memory-limit'"},
    {"MemoryLimitNotANumber",
     {"--memory-limit", "lots", "source.cpp"},
     "'--memory-limit' needs a whole number of MB, not 'lots'"},
    {"MemoryLimitZero", {"--memory-limit", "0", "source.cpp"}, "not '0'"},
    {"MemoryLimitWithUnit", {"--memory-limit", "512M", "source.cpp"}, "not '512M'"},
    {"DeviceAsSource", {"/dev/zero"}, "'/dev/zero' holds nothing to show"},
    {"EmptyFile", {"empty.cpp"}, "'empty.cpp' holds nothing to show"},
    {"OnlyMacroDefinitions", {"defines.c"}, "'defines.c' holds nothing to show"},
    {"HeaderNameThatIsNotUtf8", {"latin1.cpp"}, "/caf\\xe9.h\" is not valid UTF-8"},
    // Nothing to show comes first: the name would not matter for a file that is not written.
    {"EmptyFileWhoseNameIsNotUtf8", {"vid\xe9.cpp"}, "'vid\xe9.cpp' holds nothing to show"},
    {"LocalScopeOfAFileWithoutSyntax",
     {"-fxmllocalscope", "-include", "source.cpp", "defines.c"},
     "'defines.c' holds nothing to show"},
};

// Empty fixture; it exists only to bind BadInputCase as the parameter type.
class GccfeBadInput : public ::testing::TestWithParam<BadInputCase>
{
};

// For each case, checks the exit code, the message and that no structure file is left.
TEST_P(GccfeBadInput, ExitsWithTwoAMessageAndNoStructureFile)
{
    // The setup writes every file that any case names, so no case depends on files written for
    // another case.
    GccfeRun run(GetParam().arguments, [](const ScratchDirectory& directory) {
        writeBinary(directory);
        writeWholeFile(directory.file("source.cpp"), "int x;\n");
        writeWholeFile(directory.file("empty.cpp"), "");
        writeWholeFile(directory.file("defines.c"), "#define LIMIT 10\n#undef LIMIT\n");
        // The header really exists under its odd name. Because of that, the failure for latin1.cpp
        // comes from the name that would have to be written, not from a missing include.
        writeWholeFile(directory.file("caf\xe9.h"), "int cafe;\n");
        writeWholeFile(directory.file("latin1.cpp"), "#include \"caf\xe9.h\"\n");
        // An empty file whose name holds a byte that is not valid UTF-8. Its case expects the
        // empty-file message to win over the name problem.
        writeWholeFile(directory.file("vid\xe9.cpp"), "");
    });
    // Exit code 2 marks refused input or options; the tests below expect 1 for errors in the
    // source.
    EXPECT_EQ(run.exitCode, 2);
    // find returns npos when the piece is absent. Streaming run.errors prints the whole standard
    // error output when the check fails.
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_FALSE(run.wroteStructure);
}

// Names each case after its name field; gtest rejects duplicate names or names with other
// characters.
INSTANTIATE_TEST_SUITE_P(Cases, GccfeBadInput, ::testing::ValuesIn(badInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// XML cannot hold such a name, however it is escaped: the unit fails with one message that
// names the file, its odd bytes shown as \xNN, and leaves nothing behind.
TEST(GccfeErrors, AHeaderNameThatXmlCannotHoldIsNamedInTheMessage)
{
    // Each case pairs a header name written to disk with how the message must show it and the
    // reason the message gives.
    struct
    {
        const char* name;
        const char* shown;
        const char* fault;
    } const cases[] = {
        {"caf\xe9.h", "caf\\xe9.h", "is not valid UTF-8"},
        {"bell\x07.h", "bell\\x07.h", "holds a character that XML cannot hold"},
    };
    // Each pass of the loop builds its own GccfeRun, and so its own scratch directory, so the two
    // headers never meet.
    for (const auto& header : cases) {
        GccfeRun run({"source.cpp"}, [&](const ScratchDirectory& directory) {
            // Only the header's name matters here; its content is ordinary.
            writeWholeFile(directory.file(header.name), "int cafe;\n");
            writeWholeFile(directory.file("source.cpp"),
                           std::string("#include \"") + header.name + "\"\nint x;\n");
        });
        // The message names the header by its full resolved path, so the expectation is built from
        // the canonical scratch path. A path that goes through a symbolic link would not match.
        const std::string directory = std::filesystem::canonical(run.directory.path()).string();
        EXPECT_EQ(run.exitCode, 2);
        // Compared whole, including the single trailing newline, so any extra line of output fails
        // the check.
        EXPECT_EQ(run.errors, "gccfe: error: cannot write \"structure.xml\": the file name \"" +
                                  directory + "/" + header.shown + "\" " + header.fault + "\n");
        EXPECT_FALSE(run.wroteStructure);
        // directory_iterator skips "." and "..". The count of 3 is source.cpp, the header and
        // error.log; a structure file or a temporary one left behind would make it 4.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                                std::filesystem::directory_iterator()),
                  3) << "only the two sources and error.log";
    }
}

// A syntax error is exit code 1, yet the structure file is still written and loads.
TEST(GccfeErrors, SyntaxErrorExitsWithOneAndStillWritesWhatWasParsed)
{
    GccfeRun run({frontendFixture("broken.cpp")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("broken.cpp:9:15: error: expected expression"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("1 error generated."), std::string::npos) << run.errors;
    ASSERT_TRUE(run.wroteStructure);
    // An empty loadError means the written structure file was read back without complaint.
    ASSERT_EQ(run.loadError, "");
    int functions = 0;
    // Only direct children of the syntax root are counted; a definition nested deeper would not
    // add to the three.
    for (int i = 0; i < run.structure.syntaxRoot->child_count; ++i)
        functions +=
            xml_attr_equals(run.structure.syntaxRoot->children[i], "type", "function_definition");
    EXPECT_EQ(functions, 3);
}

// A damaged source written to broken.cpp in the scratch directory.
struct BrokenCase
{
    const char* name;
    const char* source;
};

// Damaged sources that clang recovers from with odd or missing positions.
const BrokenCase brokenCases[] = {
    {"DoWhileWithUnbalancedParenthesis", "int f(int t)\n{\n    do {\n        t++;\n    } while "
                                         "(g(t < 10);\n    return t;\n}\n"},
    {"UnterminatedBlockComment", "int x;\n/* never closed\nint y;\n"},
    {"UnterminatedString", "const char* s = \"open;\nint z;\n"},
    {"MissingClosingBraces", "namespace n {\nstruct S {\n    void f() {\n        if (1) {\n"},
    {"StrayClosingBrace", "int a;\n}\nint b;\n"},
    {"ClassWithoutSemicolon", "class C { int m; }\nint after;\n"},
    {"CaseWithoutValue", "int f(int v)\n{\n    switch (v) {\n    case :\n        return 1;\n    "
                         "}\n    return 0;\n}\n"},
};

// Empty fixture binding BrokenCase as the parameter type.
class GccfeBroken : public ::testing::TestWithParam<BrokenCase>
{
};

// Each damaged source must give exit code 1 and still a structure that passes
// expectSoundStructure.
TEST_P(GccfeBroken, ExitsWithOneAndWritesASoundStructure)
{
    GccfeRun run({"broken.cpp"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("broken.cpp"), GetParam().source);
    });
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    expectSoundStructure(run);
}

INSTANTIATE_TEST_SUITE_P(Cases, GccfeBroken, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty functions each use the undeclared x, which is more errors than clang's default limit of
// 20. Hitting that limit must still count as a source error.
TEST(GccfeErrors, TooManyErrorsIsStillASourceErrorNotAUsageError)
{
    GccfeRun run({"many.cpp"}, [](const ScratchDirectory& directory) {
        std::string source;
        for (int i = 0; i < 30; ++i)
            source += "int f" + std::to_string(i) + "() { return x; }\n";
        writeWholeFile(directory.file("many.cpp"), source);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("too many errors emitted"), std::string::npos) << run.errors;
    // The structure is written even though clang stopped reporting.
    EXPECT_TRUE(run.wroteStructure);
}

// The old file is 100000 'x' bytes, far longer than the new output. If gccfe wrote over it without
// cutting it short, a tail of x's would remain and "xxx" would be found.
TEST(GccfeErrors, ReplacesAnOldStructureFileWhole)
{
    GccfeRun run({"source.cpp"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("source.cpp"), "int x;\n");
        writeWholeFile(directory.file("structure.xml"), std::string(100000, 'x'));
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.loadError, "");
    EXPECT_EQ(readWholeFile(run.directory.file("structure.xml")).find("xxx"), std::string::npos);
}

// gccfe runs itself a second time to have clang say why a parse failed, marked by a variable
// of its environment: the same variable left in a user's environment changes no run.
TEST(GccfeErrors, AnExplainingMarkerInTheEnvironmentChangesNoRun)
{
    // Set before both runs so that each gccfe process starts with the variable present.
    setenv("GCCFE_EXPLAIN_FAILED_PARSE", "1", 1);
    // A source that parses must still succeed with the marker set.
    GccfeRun parsed({"source.cpp"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("source.cpp"), "int x;\n");
    });
    // clang rejects -std=c++17 for a C file, so this parse fails and its explanation must still
    // come out as usual.
    GccfeRun failed({"-std=c++17", "source.c"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("source.c"), "int x;\n");
    });
    // Removed before any check, so the variable cannot reach other tests in this process.
    unsetenv("GCCFE_EXPLAIN_FAILED_PARSE");
    EXPECT_EQ(parsed.exitCode, 0) << parsed.errors;
    EXPECT_TRUE(parsed.wroteStructure);
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_NE(failed.errors.find("error: invalid argument '-std=c++17' not allowed with 'C'"),
              std::string::npos)
        << failed.errors;
}

// gccfe options with the exit code they must lead to; a structure file is expected in every case.
struct OptionCase
{
    const char* name;
    std::vector<std::string> arguments;
    // 0 when the option reached clang as meant, 1 when the source fails without it.
    int exitCode;
};

// feature.cpp needs FEATURE defined and "outer.h" found; msvc.cpp needs __int64.
const OptionCase optionCases[] = {
    {"DefineJoined", {"-DFEATURE", "-I" + frontendFixture(""), "feature.cpp"}, 0},
    {"DefineSeparate", {"-D", "FEATURE", "-I", frontendFixture(""), "feature.cpp"}, 0},
    {"DefineMissing", {"-I", frontendFixture(""), "feature.cpp"}, 1},
    {"MicrosoftCompiler", {"--gcc-compiler", "MSVC80", frontendFixture("msvc.cpp")}, 0},
    {"OtherCompiler", {"--gcc-compiler", "CUSTOM", frontendFixture("msvc.cpp")}, 1},
    {"ClangOptionPassedOn", {"-fms-extensions", frontendFixture("msvc.cpp")}, 0},
    // Forwarded arguments that neither write nor load anything reach clang.
    {"DefineForTheFrontEnd", {"-Xclang", "-DFEATURE", "-I", frontendFixture(""), "feature.cpp"}, 0},
    {"DefineInAPreprocessorList", {"-Wp,-DFEATURE", "-I", frontendFixture(""), "feature.cpp"}, 0},
    {"DefineForTheHost", {"-Xarch_host", "-DFEATURE", "-I", frontendFixture(""), "feature.cpp"}, 0},
    {"ClangOptionForTheFrontEnd", {"-Xclang", "-fms-extensions", frontendFixture("msvc.cpp")}, 0},
};

// Empty fixture binding OptionCase as the parameter type.
class GccfeOptions : public ::testing::TestWithParam<OptionCase>
{
};

// A structure is expected even for the cases that exit with 1.
TEST_P(GccfeOptions, ReachClang)
{
    GccfeRun run(GetParam().arguments, [](const ScratchDirectory& directory) {
        // The file reaches its #error only when FEATURE is not defined, and it cannot be read
        // without outer.h.
        writeWholeFile(directory.file("feature.cpp"),
                       "#include \"outer.h\"\n#ifndef FEATURE\n#error no feature\n#endif\n");
    });
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    EXPECT_TRUE(run.wroteStructure);
}

// Names each case after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, GccfeOptions, ::testing::ValuesIn(optionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
