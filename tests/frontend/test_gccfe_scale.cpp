// gccfe on large and real input: a deep else-if chain, deeply nested macro uses, the C++
// standard library and every source file of this project.
#include "categories.h"
#include "gccferun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

namespace {

// Each "else if" nests the next if statement inside the else of the one before it, so the tree
// grows deeper with every branch instead of wider.
TEST(GccfeScale, FiveThousandBranchElseIfChainIsWrittenWhole)
{
    GccfeRun run({"chain.cpp"}, [](const ScratchDirectory& directory) {
        std::ostringstream chain;
        // Branch 0 is written as a plain if; the loop below adds branches 1 to 4999, which makes
        // 5000 in all.
        chain << "int pick(int x)\n{\n    int r = 0;\n    if (x == 0)\n        r = 0;\n";
        for (int i = 1; i < 5000; ++i)
            chain << "    else if (x == " << i << ")\n        r = " << i << ";\n";
        chain << "    return r;\n}\n";
        writeWholeFile(directory.file("chain.cpp"), chain.str());
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    // "left out" must not appear anywhere in the standard error output of this run.
    EXPECT_EQ(run.errors.find("left out"), std::string::npos) << run.errors;
    // More than 10000 levels for 5000 branches, so each branch adds at least two levels, such as
    // statement and selection_statement.
    EXPECT_GT(run.structure.maxDepth, 10000);
    int branches = 0;
    // The if category's predicate is 1 for each of the 5000 if statements, the first if plus 4999
    // else-ifs.
    forEachNode(run.structure.syntaxRoot,
                [&](xml_node_s* node) { branches += categoryInfo[CATEGORY_IF].predicate(node); });
    EXPECT_EQ(branches, 5000);
}

// Each use lies in the argument of the one around it: clang's map of macro arguments, which
// looking a file offset up builds, costs time cubic in that nesting.
TEST(GccfeScale, ThreeThousandMacroUsesNestedInArgumentsAreWrittenWhole)
{
    const int depth = 3000;
    // Each nesting level adds a parenthesis from the use and, once expanded, another from the
    // macro body. 3000 levels go far past clang's default bracket depth, hence the raised limit.
    GccfeRun run({"-fbracket-depth=100000", "nested.cpp"}, [&](const ScratchDirectory& directory) {
        std::string uses;
        // For a depth of 2 this builds "F(F(0))"; here it is 3000 "F(", then "0", then 3000 ")".
        for (int i = 0; i < depth; ++i)
            uses += "F(";
        uses += "0" + std::string(depth, ')');
        writeWholeFile(directory.file("nested.cpp"),
                       "#define F(x) (x + 1)\nint f() { return " + uses + "; }\n");
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    int uses = 0;
    forEachNode(run.structure.syntaxRoot,
                [&](xml_node_s* node) { uses += node->type == XML_MACRO_CALL; });
    EXPECT_EQ(uses, depth);
}

TEST(GccfeScale, HeaderIncludedTwoThousandTimesIsTwoThousandLeaves)
{
    // counter.h has no include guard, so every one of the 2000 directives includes it again.
    GccfeRun run({"main.cpp"}, [](const ScratchDirectory& directory) {
        std::string main;
        for (int i = 0; i < 2000; ++i)
            main += "#include \"counter.h\"\n";
        writeWholeFile(directory.file("main.cpp"), main);
        writeWholeFile(directory.file("counter.h"), "// no guard\nextern int shared;\n");
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    int leaves = 0, withSyntax = 0;
    forEachNode(run.structure.includeRoot, [&](xml_file_node_s* node) {
        // The parent test leaves out the root, which is main.cpp; leaves are the header's
        // inclusions.
        if (node->parent && node->child_count == 0) {
            ++leaves;
            withSyntax += node->first_node != nullptr;
        }
    });
    EXPECT_EQ(leaves, 2000);
    EXPECT_EQ(withSyntax, 2000);
    int declarations = 0;
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        // A declaration counts only if its file node is a leaf. That keeps main.cpp out, because
        // it has children.
        declarations += node->type == XML_SIMPLE_DECLARATION && node->file->child_count == 0;
    });
    EXPECT_EQ(declarations, 2000) << "each inclusion has its own declaration";
}

TEST(GccfeScale, StandardLibraryTranslationUnit)
{
    GccfeRun run({"-std=c++17", frontendFixture("stdlib.cpp")});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    int files = 0;
    forEachNode(run.structure.includeRoot, [&](xml_file_node_s* node) {
        // A leaf file that holds syntax of its own.
        files += node->child_count == 0 && node->first_node;
    });
    EXPECT_GT(files, 50) << "the headers of the library carry syntax of their own";
}

// Every .cpp file below the project's source, test, benchmark, fuzz and tool directories.
std::vector<std::string> projectSources()
{
    // The search runs depth-first with an explicit stack of directories still to read.
    std::vector<std::string> found;
    std::vector<std::string> pending;
    for (const char* top : {"src", "frontend", "tests", "bench", "fuzz", "tools"})
        pending.push_back(std::string(RAVO_SOURCE_DIR) + "/" + top);
    while (!pending.empty()) {
        std::string dir = pending.back();
        pending.pop_back();
        DIR* stream = opendir(dir.c_str());
        // A top directory that does not exist is skipped, not treated as an error.
        if (!stream)
            continue;
        while (dirent* entry = readdir(stream)) {
            std::string name = entry->d_name;
            std::string path = dir + "/" + name;
            struct stat info;
            // Skips ".", "..", hidden entries, fixture directories and entries that stat cannot
            // read. stat follows symbolic links, so a linked directory is walked too.
            if (name[0] == '.' || name == "fixtures" || stat(path.c_str(), &info) != 0)
                continue;
            if (S_ISDIR(info.st_mode))
                pending.push_back(path);
            else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
                found.push_back(path.substr(std::string(RAVO_SOURCE_DIR).size() + 1));
        }
        closedir(stream);
    }
    // readdir gives no fixed order; sorting keeps the generated test names and their order the
    // same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

class GccfeProjectSource : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GccfeProjectSource, ParsesWholeAndReadsBack)
{
    std::vector<std::string> arguments;
    std::istringstream flags(readWholeFile(RAVO_PROJECT_FLAGS_FILE));
    // One flag per line, so a flag that contains blanks stays one argument.
    for (std::string flag; std::getline(flags, flag);)
        arguments.push_back(flag);
    // The source comes last, after the project's flags.
    arguments.push_back(std::string(RAVO_SOURCE_DIR) + "/" + GetParam());
    GccfeRun run(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
}

INSTANTIATE_TEST_SUITE_P(Files, GccfeProjectSource, ::testing::ValuesIn(projectSources()),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in names, so
                             // "src/a-b.cpp" becomes "src_a_b_cpp". The cast to unsigned char
                             // keeps isalnum defined for bytes above 127.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
