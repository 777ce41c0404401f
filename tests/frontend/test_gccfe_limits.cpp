// gccfe on sources that reach for files without end or blow up in memory: a file that is not
// a regular file reads as empty, and the memory that a parse takes is bounded.
#include "gccferun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct SpecialIncludeCase
{
    const char* name;
    const char* path;  // as the directive names it
    const char* named; // as the warning names it, where clang found it
};

void PrintTo(const SpecialIncludeCase& c, std::ostream* out)
{
    *out << c.name;
}

const SpecialIncludeCase specialIncludeCases[] = {
    {"Zero", "/dev/zero", "/dev/zero"},
    {"Random", "/dev/urandom", "/dev/urandom"},
    {"StandardInput", "/dev/stdin", "/dev/stdin"},
    {"PipeWithoutWriter", "fifo", "./fifo"}, // opening it would wait for a writer
};

class GccfeSpecialInclude : public ::testing::TestWithParam<SpecialIncludeCase>
{
};

TEST_P(GccfeSpecialInclude, ReadsAtOnceAsAnEmptyIncludeWithAWarning)
{
    const std::string path = GetParam().path;
    // Far below what reading on without end would take: such a run is stopped, not parsed.
    GccfeRun run({"--memory-limit", "512", "main.cpp"}, [&](const ScratchDirectory& directory) {
        mkfifo(directory.file("fifo").c_str(), 0600);
        writeWholeFile(directory.file("main.cpp"), "#include \"" + path + "\"\nint after;\n");
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find(std::string("gccfe: warning: '") + GetParam().named +
                              "' is not a regular file; it is read as empty"),
              std::string::npos)
        << run.errors;
    expectSoundStructure(run);
    // The directive's entry with its leaf; the syntax is the main file's: the directive and
    // the declaration after it.
    ASSERT_EQ(run.structure.includeRoot->child_count, 1);
    EXPECT_EQ(run.structure.includeRoot->children[0]->child_count, 1);
    const xml_node_s* root = run.structure.syntaxRoot;
    ASSERT_EQ(root->child_count, 2);
    for (int i = 0; i < root->child_count; ++i)
        EXPECT_EQ(root->children[i]->file, run.structure.includeRoot);
}

INSTANTIATE_TEST_SUITE_P(Cases, GccfeSpecialInclude, ::testing::ValuesIn(specialIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Macros that expand eight-fold per level into an initializer of two million elements, which
// takes clang about 500 MB.
std::string macroBomb()
{
    std::string source = "#define A0 0,0,0,0,0,0,0,0,\n";
    for (int level = 1; level <= 6; ++level) {
        source += "#define A" + std::to_string(level);
        for (int copy = 0; copy < 8; ++copy)
            source += " A" + std::to_string(level - 1);
        source += "\n";
    }
    return source + "int a[] = { A6 };\n";
}

TEST(GccfeLimits, ParseAboveTheMemoryLimitIsStoppedWithAMessageAndNoStructure)
{
    GccfeRun run({"--memory-limit", "256", "bomb.cpp"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("bomb.cpp"), macroBomb());
    });
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(
                  "gccfe: error: parsing 'bomb.cpp' was stopped at the memory limit of 256 MB"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(run.wroteStructure);
}

TEST(GccfeLimits, ParseWithinTheMemoryLimitIsWhole)
{
    GccfeRun run({"--memory-limit", "2048", "bomb.cpp"}, [](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("bomb.cpp"), macroBomb());
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
}

} // namespace
