/*
 * Checks how the front-end runner turns a source path and a parse context into a command line and
 * an argument list, and how it runs the program. Parameterised tables pin the exact command text
 * and words, including how blanks and quotes split, and show that shell syntax stays text. Shell
 * scripts written into a scratch directory are set as the front-end program to check exit-status
 * mapping, status texts, the error log, standard input, where the program is found, and stopping a
 * process that is running or not yet started.
 */
#include "pipeline/childprocess.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsecontext.h"
#include "scratchdirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// One context and source path, with the exact command line and word list the runner must produce
// for them. When withContext is false, the runner gets no context at all.
struct CommandCase
{
    const char* name;
    bool withContext;
    std::vector<std::string> includes;
    std::vector<std::string> defines;
    std::string additional;
    std::string sourcePath;
    std::string commandLine;
    std::vector<std::string> arguments;
};

// Empty parts still leave their blanks: no context gives two blanks after gccfe, and an empty
// context gives four. Include paths turn backslashes into slashes and are quoted, the source keeps
// its backslashes, and standard error is sent to error.log.
const CommandCase commandCases[] = {
    {"NoContext",
     false,
     {},
     {},
     "",
     "a.cpp",
     "gccfe  \"a.cpp\" 2> \"error.log\"",
     {"gccfe", "a.cpp"}},
    {"EmptyContext",
     true,
     {},
     {},
     "",
     "a.cpp",
     "gccfe    \"a.cpp\" 2> \"error.log\"",
     {"gccfe", "a.cpp"}},
    {"Example",
     true,
     {"C:\\inc"},
     {"DEBUG"},
     "-fxmllocalscope",
     "C:\\src\\a.cpp",
     "gccfe  -I\"C:/inc\"  -DDEBUG -fxmllocalscope \"C:\\src\\a.cpp\" 2> \"error.log\"",
     {"gccfe", "-IC:/inc", "-DDEBUG", "-fxmllocalscope", "C:\\src\\a.cpp"}},
    {"IncludeSlashesTurnButSourceKeepsBackslashes",
     true,
     {"D:\\x\\y", "/usr/my dir"},
     {},
     "",
     "D:\\src\\b.c",
     "gccfe  -I\"D:/x/y\" -I\"/usr/my dir\"   \"D:\\src\\b.c\" 2> \"error.log\"",
     {"gccfe", "-ID:/x/y", "-I/usr/my dir", "D:\\src\\b.c"}},
    {"DefineWithBlanksSplits",
     true,
     {},
     {"A=1 B", "C"},
     "--gcc-compiler  msvc8 ",
     "x.cpp",
     "gccfe   -DA=1 B -DC --gcc-compiler  msvc8  \"x.cpp\" 2> \"error.log\"",
     {"gccfe", "-DA=1", "B", "-DC", "--gcc-compiler", "msvc8", "x.cpp"}},
    {"QuotedDefinesStayWhole",
     true,
     {},
     {"MSG=\"a b\"", "PATH='C:\\My Dir'"},
     "",
     "x.cpp",
     "gccfe   -DMSG=\"a b\" -DPATH='C:\\My Dir'  \"x.cpp\" 2> \"error.log\"",
     {"gccfe", "-DMSG=a b", "-DPATH=C:\\My Dir", "x.cpp"}},
    {"EmptySourcePath", false, {}, {}, "", "", "gccfe  \"\" 2> \"error.log\"", {"gccfe", ""}},
};

// Lets test output show a case by its name instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrontEndCommand : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(FrontEndCommand, IsBuiltWordForWord)
{
    const CommandCase& c = GetParam();
    qelParseContext context;
    context.includes = c.includes;
    context.defines = c.defines;
    context.additional = c.additional;
    qelFrontEndRunner runner;
    // A runner without a context differs from one with an empty context only in the blanks of the
    // command line; the words are the same.
    if (c.withContext)
        runner.setContext(&context);
    EXPECT_EQ(runner.commandLine(c.sourcePath), c.commandLine);
    std::vector<std::string> words;
    std::string error;
    // arguments answers false, with an error text, when the words cannot be split; every case in
    // this table splits.
    EXPECT_TRUE(runner.arguments(c.sourcePath, words, error)) << error;
    EXPECT_EQ(words, c.arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrontEndCommand, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text with the words it must become, or splits false when the runner must refuse it.
struct ArgumentTextCase
{
    const char* name;
    std::string text;
    std::vector<std::string> words; // the words that reach the front end between -D and source
    bool splits;
};

void PrintTo(const ArgumentTextCase& c, std::ostream* out)
{
    *out << c.name;
}

// The additional text, split as a shell splits words and nothing more.
const ArgumentTextCase argumentTextCases[] = {
    {"PlainWords", "-fxmllocalscope -Wall", {"-fxmllocalscope", "-Wall"}, true},
    {"BlanksTabsAndLineEnds", "  a \t b\n\nc  ", {"a", "b", "c"}, true},
    {"DoubleQuotesGroup",
     "-I\"/tmp/My Dir\" \"-DMSG=a  b\"",
     {"-I/tmp/My Dir", "-DMSG=a  b"},
     true},
    {"SingleQuotesGroup", "'a b'c 'it''s'", {"a bc", "its"}, true},
    {"EmptyQuotesAreAWord", "'' \"\" x''", {"", "", "x"}, true},
    {"EscapedBlankAndQuotes", "a\\ b \\\"q\\' \\\\", {"a b", "\"q'", "\\"}, true},
    {"BackslashInSingleQuotesIsText", "'C:\\dir\\' '\\n'", {"C:\\dir\\", "\\n"}, true},
    {"BackslashInDoubleQuotesEscapesOnlyShellCharacters",
     "\"C:\\dir \\\"x\\\" \\$HOME \\` \\\\\"",
     {"C:\\dir \"x\" $HOME ` \\"},
     true},
    {"QuotesOfTheOtherKindAreText", "\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}, true},
    {"BackslashLineEndJoinsLines", "ab\\\ncd \"ef\\\ngh\"", {"abcd", "efgh"}, true},
    {"TrailingBackslashIsText", "a\\", {"a\\"}, true},
    {"CommandSubstitutionIsText",
     "-DX=$(touch pwned) \"$(id)\"",
     {"-DX=$(touch", "pwned)", "$(id)"},
     true},
    {"BackquotesAreText", "`touch pwned` '`id`'", {"`touch", "pwned`", "`id`"}, true},
    {"VariablesAreText", "$HOME \"${PATH}\"", {"$HOME", "${PATH}"}, true},
    {"SeparatorsAndRedirectionsAreText",
     "a;b ; c|d && e > f 2>&1",
     {"a;b", ";", "c|d", "&&", "e", ">", "f", "2>&1"},
     true},
    {"GlobsAreText", "*.cpp ? [a-z]* ~", {"*.cpp", "?", "[a-z]*", "~"}, true},
    {"CommentIsText", "a #b c", {"a", "#b", "c"}, true},
    {"BytesPassUnchanged",
     "caf\xe9 '\xff\x01' \"\xc3\xa9\"",
     {"caf\xe9", "\xff\x01", "\xc3\xa9"},
     true},
    {"UnbalancedDoubleQuote", "-DMSG=\"a b", {}, false},
    {"UnbalancedSingleQuote", "ok 'open", {}, false},
    {"EscapedQuoteLeavesTheQuoteOpen", "\"a\\\"", {}, false},
};

class ArgumentText : public ::testing::TestWithParam<ArgumentTextCase>
{
};

TEST_P(ArgumentText, ReachesTheFrontEndAsTheseWordsFromADefineOrTheAdditionalText)
{
    // Each text is tried twice: once as the additional text after a define D, and once appended to
    // that define after a blank. Both routes must split it alike; for "a b", either gives gccfe,
    // -DD, a, b, x.cpp.
    const ArgumentTextCase& c = GetParam();
    qelParseContext asAdditional;
    asAdditional.defines = {"D"};
    asAdditional.additional = c.text;
    qelParseContext asDefine;
    asDefine.defines = {"D " + c.text};
    for (qelParseContext* context : {&asAdditional, &asDefine}) {
        qelFrontEndRunner runner;
        runner.setContext(context);
        std::vector<std::string> words;
        std::string error;
        ASSERT_EQ(runner.arguments("x.cpp", words, error), c.splits) << error;
        if (c.splits) {
            std::vector<std::string> expected{"gccfe", "-DD"};
            expected.insert(expected.end(), c.words.begin(), c.words.end());
            expected.push_back("x.cpp");
            EXPECT_EQ(words, expected);
        } else {
            // A refusal begins with the fixed message and ends with the offending text, which in
            // both routes has the case text as its tail.
            EXPECT_EQ(error.rfind("not run: unbalanced quote in the arguments: ", 0), 0u) << error;
            EXPECT_EQ(error.substr(error.size() - c.text.size()), c.text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentText, ::testing::ValuesIn(argumentTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrontEndRunner, ForwardSlashesAndStatusTexts)
{
    // Each backslash becomes one slash, so a\b\\c/d gives a/b//c/d; existing slashes and an empty
    // string pass unchanged.
    EXPECT_EQ(qelFrontEndRunner::toForwardSlashes("a\\b\\\\c/d"), "a/b//c/d");
    EXPECT_EQ(qelFrontEndRunner::toForwardSlashes(""), "");
}

TEST(FrontEndRunner, RegistryRoadFindsNothingUnlessALocationIsSet)
{
    std::string value = "unchanged";
    EXPECT_FALSE(qelFrontEndRunner::readRegistryString("HKEY_USERS\\a;b", value));
    EXPECT_EQ(value, "unchanged");
    qelFrontEndRunner runner;
    testing::internal::CaptureStderr();
    // Locating fails, with a line on standard error, until setLocation gives a location; after
    // that it succeeds.
    EXPECT_FALSE(runner.locateGccXml());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: could not locate GCC_XML installation location\n");
    runner.setLocation("/opt/gccxml");
    EXPECT_TRUE(runner.locateGccXml());
}

// Runs a fake front end, written by the test as a shell script, in a scratch directory.
class FakeFrontEnd : public ::testing::Test
{
protected:
    // Puts the default program name back so that later tests do not start a script from a removed
    // directory.
    ~FakeFrontEnd() override { setFrontEndProgram("gccfe"); }

    void useScript(const std::string& body)
    {
        // The script is written into the scratch directory and becomes the program that the runner
        // starts.
        setFrontEndProgram(scratch.writeScript("fake-gccfe", body));
    }

    ScratchDirectory scratch;
};

TEST_F(FakeFrontEnd, ProcessRoadAnswersTheExitCode)
{
    // runProcess splits its text into words and answers the exit code. " a  b" counts 2 arguments,
    // while the quoted pair and empty quotes in " 'a  b' \"\" c" count 3. An unbalanced quote, a
    // missing program or only blanks answer -1.
    EXPECT_EQ(qelFrontEndRunner::runProcess(scratch.writeScript("three", "exit 3\n")), 3);
    const std::string countArguments = scratch.writeScript("args", "exit $#\n");
    EXPECT_EQ(qelFrontEndRunner::runProcess(countArguments + " a  b"), 2);
    EXPECT_EQ(qelFrontEndRunner::runProcess(countArguments + " 'a  b' \"\" c"), 3);
    EXPECT_EQ(qelFrontEndRunner::runProcess(countArguments + " 'open"), -1);
    EXPECT_EQ(qelFrontEndRunner::runProcess(scratch.file("missing")), -1);
    EXPECT_EQ(qelFrontEndRunner::runProcess("   "), -1);
}

// A script body and the parse status that a run of it must give.
struct ExitCase
{
    const char* name;
    const char* script;
    int status;
};

void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrontEndExit : public FakeFrontEnd, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(FrontEndExit, MapsToStatus)
{
    useScript(GetParam().script);
    qelFrontEndRunner runner;
    // runGccXml answers the status, and parseStatus() then reports the same value, so both follow
    // the last run.
    EXPECT_EQ(runner.runGccXml("a.cpp"), GetParam().status);
    EXPECT_EQ(parseStatus(), GetParam().status);
}

// Only exit code 0 maps to success; any other code, and death by a signal, map to error.
// Terminated is killed before its exit 0 is reached.
const ExitCase exitCases[] = {
    {"Zero", "exit 0\n", PARSE_STATUS_NO_ERROR},
    {"One", "exit 1\n", PARSE_STATUS_ERROR},
    {"TwoHundredFiftyFive", "exit 255\n", PARSE_STATUS_ERROR},
    {"Killed", "kill -KILL $$\n", PARSE_STATUS_ERROR},
    {"Terminated", "kill -TERM $$\nexit 0\n", PARSE_STATUS_ERROR},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrontEndExit, ::testing::ValuesIn(exitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeFrontEnd, StatusTextsFollowTheLastRun)
{
    useScript("exit 1\n");
    qelFrontEndRunner runner;
    runner.runGccXml("a.cpp");
    // The message follows whichever run was last: an error first, then a success.
    EXPECT_EQ(parseStatusMessage(), "error parsing");
    useScript("exit 0\n");
    runner.runGccXml("a.cpp");
    EXPECT_EQ(parseStatusMessage(), "no parsing error");
}

TEST_F(FakeFrontEnd, MissingProgramFailsAndSaysWhyInTheErrorLog)
{
    // Both a full path that does not exist and a bare name found nowhere give the error status;
    // the first also leaves "could not run" in the error log.
    setFrontEndProgram(scratch.file("no-such-front-end"));
    qelFrontEndRunner runner;
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_ERROR);
    EXPECT_NE(readWholeFile(ERROR_LOG_NAME).find("could not run"), std::string::npos);

    setFrontEndProgram("ravo-no-such-front-end");
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_ERROR);
}

TEST_F(FakeFrontEnd, ShellTextInEveryPartReachesTheFrontEndAsText)
{
    // The script prints each argument it receives on its own line, so args.txt shows exactly how
    // the words were split; its standard error ends up in the error log.
    useScript("printf '%s\\n' \"$@\" > args.txt\necho 'a diagnostic' >&2\n");
    qelParseContext context;
    // Every part carries shell syntax. The include keeps its quotes and semicolons inside one
    // word, the defines split only at blanks with $( ) and backquotes left as text, the additional
    // text splits into plain words with its quotes removed, and the source path stays one word.
    // None of the touch commands runs, so no marker file appears.
    context.includes = {"inc\"; touch pwned1; \""};
    context.defines = {"X=$(touch pwned2)", "`touch pwned3`"};
    context.additional = "; touch pwned4 'q'";
    qelFrontEndRunner runner;
    runner.setContext(&context);
    EXPECT_EQ(runner.runGccXml("a.cpp\"; touch pwned5; $HOME"), PARSE_STATUS_NO_ERROR);
    EXPECT_EQ(readWholeFile("args.txt"), "-Iinc\"; touch pwned1; \"\n"
                                         "-DX=$(touch\n"
                                         "pwned2)\n"
                                         "-D`touch\n"
                                         "pwned3`\n"
                                         ";\n"
                                         "touch\n"
                                         "pwned4\n"
                                         "q\n"
                                         "a.cpp\"; touch pwned5; $HOME\n");
    for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"})
        EXPECT_FALSE(fileExists(name)) << name;
    EXPECT_EQ(readWholeFile(ERROR_LOG_NAME), "a diagnostic\n");
}

TEST_F(FakeFrontEnd, UnbalancedQuoteRunsNothingAndSaysWhyInTheErrorLog)
{
    useScript("touch ran\n");
    qelParseContext context;
    // The first define is balanced and the second is not. The run is refused, the error log names
    // that define, and the script never runs.
    context.defines = {"OK='a b'", "MSG=\"a b"};
    qelFrontEndRunner runner;
    runner.setContext(&context);
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_ERROR);
    EXPECT_FALSE(fileExists("ran"));
    EXPECT_EQ(readWholeFile(ERROR_LOG_NAME),
              "gccfe: not run: unbalanced quote in the arguments: -DMSG=\"a b\n");
}

// Makes text the standard input of this process while it lives, as a terminal or a pipe
// that started the program would give it.
class StandardInputText
{
public:
    // saved keeps a duplicate of the real standard input. The pipe's write end is closed after the
    // text, so a reader gets the text and then end of file, and the destructor puts the saved
    // descriptor back.
    explicit StandardInputText(const std::string& text) : saved(dup(STDIN_FILENO))
    {
        int ends[2];
        if (pipe(ends) != 0 || write(ends[1], text.data(), text.size()) < 0)
            ADD_FAILURE() << "no pipe";
        close(ends[1]);
        dup2(ends[0], STDIN_FILENO);
        close(ends[0]);
    }
    ~StandardInputText()
    {
        dup2(saved, STDIN_FILENO);
        close(saved);
    }

private:
    int saved;
};

TEST_F(FakeFrontEnd, StandardInputIsEmptyNotTheProgramsOwn)
{
    StandardInputText input("typed at the terminal\n");
    // The script copies its standard input to stdin.txt, which must come out empty, not holding
    // the text this process was given.
    useScript("cat > stdin.txt\n");
    qelFrontEndRunner runner;
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_NO_ERROR);
    EXPECT_EQ(readWholeFile("stdin.txt"), "");
}

TEST_F(FakeFrontEnd, FilesOfAnEarlierParseAreRemovedFirst)
{
    writeWholeFile(STRUCTURE_FILE_NAME, "old structure");
    writeWholeFile(ERROR_LOG_NAME, "old errors");
    useScript("exit 0\n");
    qelFrontEndRunner runner;
    runner.runGccXml("a.cpp");
    // A successful run that writes nothing must still leave no old structure file and an emptied
    // error log.
    EXPECT_FALSE(fileExists(STRUCTURE_FILE_NAME));
    EXPECT_EQ(readWholeFile(ERROR_LOG_NAME), "");
}

TEST_F(FakeFrontEnd, FrontEndBesideTheExecutableIsFoundOffThePath)
{
    char self[4096] = {};
    // readlink adds no terminating zero; the zeroed buffer and the size less one supply it.
    // Cutting after the last slash leaves the executable's directory with its slash.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    std::string directory(self);
    directory.erase(directory.rfind('/') + 1);
    // The process id keeps the name unique to this run; the file is removed at the end of the
    // test.
    const std::string name = "ravo-test-front-end-" + std::to_string(getpid());
    writeWholeFile(directory + name, "#!/bin/sh\ntouch ran-beside\n");
    chmod((directory + name).c_str(), 0755);
    setFrontEndProgram(name);
    EXPECT_EQ(locateFrontEnd(), directory + name);
    qelFrontEndRunner runner;
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_NO_ERROR);
    EXPECT_TRUE(fileExists("ran-beside"));
    std::remove((directory + name).c_str());
}

TEST_F(FakeFrontEnd, FrontEndOnTheSearchPathIsFound)
{
    scratch.writeScript("ravo-path-front-end", "touch ran-on-path\n");
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // The scratch directory goes first on PATH for the run only, and PATH is restored before the
    // expectations are checked.
    setenv("PATH", (scratch.path() + ":" + oldPath).c_str(), 1);
    setFrontEndProgram("ravo-path-front-end");
    qelFrontEndRunner runner;
    const int status = runner.runGccXml("a.cpp");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(status, PARSE_STATUS_NO_ERROR);
    EXPECT_TRUE(fileExists("ran-on-path"));
}

TEST_F(FakeFrontEnd, StoppingKillsARunningFrontEnd)
{
    useScript("touch started\nsleep 600\n");
    qelChildProcess process;
    qelFrontEndRunner runner;
    runner.setProcess(&process);
    // A second thread polls every 5 ms until the script has created its marker, then stops the
    // process; the sleeping script is killed and the run answers error.
    std::thread stopper([&] {
        while (!fileExists(scratch.file("started")))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        process.stop();
    });
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_ERROR);
    stopper.join();
}

TEST_F(FakeFrontEnd, StoppingBeforeTheStartRunsNothing)
{
    useScript("touch started\n");
    qelChildProcess process;
    // A stop issued before the runner starts leaves the process stopped, so runGccXml runs nothing
    // and answers error.
    process.stop();
    qelFrontEndRunner runner;
    runner.setProcess(&process);
    EXPECT_EQ(runner.runGccXml("a.cpp"), PARSE_STATUS_ERROR);
    EXPECT_FALSE(fileExists("started"));
}

} // namespace
