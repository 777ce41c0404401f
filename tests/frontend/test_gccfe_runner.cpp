// The program's front-end runner driving the real gccfe: the words it builds from a context
// are the ones gccfe understands.
#include "gccferun.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsecontext.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class RunnerWithGccfe : public ::testing::Test
{
protected:
    RunnerWithGccfe() { setFrontEndProgram(RAVO_GCCFE); }
    ~RunnerWithGccfe() override { setFrontEndProgram("gccfe"); }

    // Writes a header into a new directory of the scratch directory, parses main.cpp (source)
    // with the context and reads the structure back: its one include directive found the
    // header.
    void parseFindingHeader(const std::string& directory, const std::string& source,
                            qelParseContext& context)
    {
        mkdir(scratch.file(directory).c_str(), 0755);
        const std::string header = scratch.file(directory + "/h.h");
        writeWholeFile(header, "int fromHeader();\n");
        writeWholeFile(scratch.file("main.cpp"), source);
        qelFrontEndRunner runner;
        runner.setContext(&context);
        ASSERT_EQ(runner.runGccXml(scratch.file("main.cpp")), PARSE_STATUS_NO_ERROR)
            << readWholeFile(ERROR_LOG_NAME);
        std::string error;
        ASSERT_TRUE(structure.load(STRUCTURE_FILE_NAME, error)) << error;
        ASSERT_EQ(structure.includeRoot->child_count, 1);
        ASSERT_EQ(structure.includeRoot->children[0]->child_count, 1);
        EXPECT_EQ(std::string(structure.includeRoot->children[0]->children[0]->name),
                  std::filesystem::canonical(header).string());
    }

    ScratchDirectory scratch;
    StructureFile structure;
};

TEST_F(RunnerWithGccfe, IncludeDirectoryWithABlankDefinesAndOptionsReachGccfe)
{
    qelParseContext context;
    context.includes = {scratch.file("inc dir")};
    context.defines = {"FLAG", "VALUE=3"};
    context.additional = "-fxmllocalscope --gcc-compiler gcc";
    ASSERT_NO_FATAL_FAILURE(parseFindingHeader("inc dir",
                                               "#include \"h.h\"\n"
                                               "#ifdef FLAG\n"
                                               "int flagged() { return VALUE; }\n"
                                               "#endif\n",
                                               context));
    // Only the main file's syntax.
    int functions = 0;
    for (int i = 0; i < structure.syntaxRoot->child_count; ++i) {
        const xml_node_s* node = structure.syntaxRoot->children[i];
        EXPECT_EQ(node->file, structure.includeRoot) << xml_type_name(node->type);
        functions += xml_attr_equals(node, "type", "function_definition");
    }
    EXPECT_EQ(functions, 1);
}

TEST_F(RunnerWithGccfe, QuotedDirectoryWithABlankAndQuotedDefineReachGccfeAsOneWordEach)
{
    qelParseContext context;
    // Split at the blanks, each would be a file of its own for clang and fail the parse.
    context.defines = {"VALUE='(1 + 2)'"};
    context.additional = "-I\"" + scratch.file("My Dir") + "\" -fxmllocalscope";
    parseFindingHeader("My Dir", "#include \"h.h\"\nint sum() { return VALUE; }\n", context);
}

TEST_F(RunnerWithGccfe, SourceErrorIsAFailureWithClangsDiagnosticsInTheErrorLog)
{
    writeWholeFile(scratch.file("bad.cpp"), "int f() { return undeclared; }\n");
    qelFrontEndRunner runner;
    EXPECT_EQ(runner.runGccXml(scratch.file("bad.cpp")), PARSE_STATUS_ERROR);
    EXPECT_NE(readWholeFile(ERROR_LOG_NAME).find("bad.cpp:1:18: error:"), std::string::npos)
        << readWholeFile(ERROR_LOG_NAME);
}

} // namespace
