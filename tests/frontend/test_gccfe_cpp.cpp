// gccfe on a small C++ translation unit: include tree, categories, member access, comments,
// directives and positions, read back from the structure file.
#include "blocktree.h"
#include "categories.h"
#include "colorprofile.h"
#include "gccferun.h"
#include "queries/querytable.h"
#include "selection.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <map>

namespace {

// realpath needs a buffer of PATH_MAX bytes. When it fails, as for a missing path, the input comes
// back unchanged, so a comparison then checks the path as given.
std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

// A null path gives an empty name. Without a slash, rfind returns npos and npos + 1 wraps to 0, so
// the whole text is kept; "/a/b.h" gives "b.h".
std::string baseName(const char* path)
{
    std::string text = path ? path : "";
    return text.substr(text.rfind('/') + 1);
}

// Leaves of the include tree (the files themselves) by base name.
std::multimap<std::string, xml_file_node_s*> leavesByName(xml_file_node_s* root)
{
    // A multimap, because a header included twice has two leaves. Equal names keep traversal
    // order, which the guarded.h test relies on to tell the first inclusion from the second.
    std::multimap<std::string, xml_file_node_s*> leaves;
    forEachNode(root, [&](xml_file_node_s* node) {
        if (node->parent && node->child_count == 0)
            leaves.insert({baseName(node->name), node});
    });
    return leaves;
}

// All tests of the fixture share one gccfe run of classes.cpp and its source text, made once per
// suite. Tests read them and must not change them.
class CppFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        source = readWholeFile(frontendFixture("classes.cpp"));
        // An owned raw pointer: created here and deleted in TearDownTestSuite, so it lives for the
        // whole suite.
        run = new GccfeRun({"-I", frontendFixture(""), frontendFixture("classes.cpp")});
    }
    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }

    // The main file's nodes that a category holds.
    static std::vector<xml_node_s*> inCategory(int category)
    {
        std::vector<xml_node_s*> found;
        forEachNode(run->structure.syntaxRoot, [&](xml_node_s* node) {
            // categoryInfo is indexed by category number. Only nodes of the main file, which is
            // the include root, count.
            if (node->file == run->structure.includeRoot && categoryInfo[category].predicate(node))
                found.push_back(node);
        });
        return found;
    }

    static std::string source;
    static GccfeRun* run;
};

std::string CppFixture::source;
GccfeRun* CppFixture::run = nullptr;

TEST_F(CppFixture, ParsesWithoutErrorsIntoASoundFile)
{
    EXPECT_EQ(run->exitCode, 0) << run->errors;
    expectSoundStructure(*run);
}

TEST_F(CppFixture, IncludeTreeHasEntriesWithTheIncludedFileFirst)
{
    xml_file_node_s* root = run->structure.includeRoot;
    ASSERT_NE(root, nullptr);
    // The root is the main file, numbered 1. Each child is an entry for one #include of the main
    // file: it carries the includer's name and the directive's line, and its first child is the
    // included file's leaf.
    EXPECT_EQ(root->id, 1);
    EXPECT_EQ(std::string(root->name), realPath(frontendFixture("classes.cpp")));
    std::vector<int> lines;
    for (int i = 0; i < root->child_count; ++i) {
        xml_file_node_s* entry = root->children[i];
        lines.push_back(entry->include_line);
        EXPECT_STREQ(entry->name, root->name);
        ASSERT_GT(entry->child_count, 0);
        EXPECT_EQ(entry->children[0]->child_count, 0) << "the included file comes first";
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 6, 9}));

    // outer.h includes guarded.h: its entry follows outer.h's leaf inside the same entry.
    xml_file_node_s* outer = root->children[0];
    // An include made inside an included file appears as a further entry within the same entry:
    // children[1] is outer.h's line-1 include, whose first child is guarded.h.
    EXPECT_EQ(baseName(outer->children[0]->name), "outer.h");
    ASSERT_EQ(outer->child_count, 2);
    EXPECT_EQ(outer->children[1]->include_line, 1);
    EXPECT_EQ(baseName(outer->children[1]->name), "outer.h");
    EXPECT_EQ(baseName(outer->children[1]->children[0]->name), "guarded.h");
}

TEST_F(CppFixture, HeaderIncludedTwiceIsTwoLeavesAndGuardedOneHasSyntaxOnce)
{
    auto leaves = leavesByName(run->structure.includeRoot);
    // guarded.h has one leaf for the inclusion through outer.h and one for the main file's own
    // include. A leaf with no syntax has a null first_node.
    ASSERT_EQ(leaves.count("guarded.h"), 2u);
    auto guarded = leaves.equal_range("guarded.h");
    xml_file_node_s* first = guarded.first->second;
    xml_file_node_s* second = std::next(guarded.first)->second;
    EXPECT_NE(first->first_node, nullptr) << "entered through outer.h";
    EXPECT_EQ(second->first_node, nullptr) << "skipped by its include guard";
    ASSERT_EQ(leaves.count("twice.h"), 2u);
    for (auto twice = leaves.equal_range("twice.h"); twice.first != twice.second; ++twice.first)
        EXPECT_NE(twice.first->second->first_node, nullptr) << "no guard: entered twice";

    // With the root at 1, the leaf at position i in traversal order must carry id i + 2, so the
    // third leaf is 4.
    std::vector<int> ids;
    forEachNode(run->structure.includeRoot, [&](xml_file_node_s* node) {
        if (node->parent && node->child_count == 0)
            ids.push_back(node->id);
    });
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], static_cast<int>(i) + 2) << "leaves are numbered from 2 in order";
}

TEST_F(CppFixture, FileNamesAreAbsoluteRealPaths)
{
    // ASSERT_NE inside the lambda returns only from the lambda, so a null name stops that node's
    // checks while the walk goes on. realPath of a real path must give it back unchanged.
    forEachNode(run->structure.includeRoot, [](xml_file_node_s* node) {
        ASSERT_NE(node->name, nullptr);
        EXPECT_EQ(node->name[0], '/');
        EXPECT_EQ(realPath(node->name), node->name);
    });
}

TEST_F(CppFixture, EveryCategoryOfTheSourceIsFound)
{
    // Each listed category must have at least one main-file node. The category's name from
    // categoryInfo labels a failure.
    for (int category : {CATEGORY_CLASS_MEMBER, CATEGORY_CLASS,       CATEGORY_USING_DIRECTIVE,
                         CATEGORY_STATEMENT,    CATEGORY_DECLARATION, CATEGORY_LABELED,
                         CATEGORY_JUMP,         CATEGORY_EXPRESSION,  CATEGORY_FOR,
                         CATEGORY_WHILE,        CATEGORY_DO,          CATEGORY_IF,
                         CATEGORY_SWITCH,       CATEGORY_CONDITION,   CATEGORY_FUNCTION_DEFINITION,
                         CATEGORY_COMPOUND,     CATEGORY_PARAMETER,   CATEGORY_IDENTIFIER,
                         CATEGORY_LINE,         CATEGORY_BLOCK,       CATEGORY_ANGLED,
                         CATEGORY_QUOTED,       CATEGORY_MACRO_CALL})
        EXPECT_FALSE(inCategory(category).empty()) << categoryInfo[category].name;
    EXPECT_EQ(inCategory(CATEGORY_IF).size(), 2u);
    EXPECT_EQ(inCategory(CATEGORY_FOR).size(), 1u);
    EXPECT_EQ(inCategory(CATEGORY_MACRO_CALL).size(), 1u);
    // Shape and its nested struct Cache are classes only as the class and member types say.
    EXPECT_EQ(inCategory(CATEGORY_CLASS).size(), 1u);
}

TEST_F(CppFixture, AccessQueriesFindEachMemberUnderItsAccess)
{
    std::vector<xml_node_s*> classes = inCategory(CATEGORY_CLASS);
    ASSERT_EQ(classes.size(), 1u);
    // The single class node, alone, is the selection each access query runs on.
    qelSelection shape;
    shape.toggleSyntaxNode(classes[0]);
    std::map<std::string, std::vector<std::string>> members;
    for (const qelMemberAccessQuery* query : std::initializer_list<const qelMemberAccessQuery*>{
             &publicQuery, &protectedQuery, &privateQuery}) {
        ASSERT_TRUE(query->isApplicable(shape));
        // Each query's name, such as "public members", keys the texts it found, in the order its
        // selection holds them.
        qelQueryResult result = query->run({}, shape);
        const qelSelection& found = result.getSelection();
        for (int i = 0; i < found.getSyntaxNodeCount(); ++i)
            members[query->getName()].push_back(nodeText(source, found.getSyntaxNode(i)));
    }
    EXPECT_EQ(members["public members"],
              (std::vector<std::string>{"Shape() : area(0) {}", "virtual ~Shape();",
                                        "double getArea() const noexcept { return area; }"}));
    EXPECT_EQ(members["protected members"],
              (std::vector<std::string>{"int sides;", "double area;"}));
    // Only the second private member's text is fixed here.
    ASSERT_EQ(members["private members"].size(), 2u);
    EXPECT_EQ(members["private members"][1], "void reset(int how, char* why) throw();");
}

TEST_F(CppFixture, IncludeQueryOpensTheFileThatEachDirectiveNames)
{
    // Every include directive of the main file is selected, so the query opens the named file once
    // per directive.
    qelSelection directives;
    for (xml_node_s* directive : inCategory(CATEGORY_INCLUDE_DIRECTIVE))
        directives.toggleSyntaxNode(directive);
    ASSERT_TRUE(includeQuery.isApplicable(directives));
    qelQueryResult result = includeQuery.run({}, directives);
    std::vector<std::string> opened;
    for (int i = 0; i < result.getSelection().getFileCount(); ++i)
        opened.push_back(baseName(result.getSelection().getFile(i)->name));
    // There is one file per directive, in directive order; twice.h appears twice because two
    // directives name it.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"outer.h", "guarded.h", "stddef.h", "twice.h", "twice.h"}));
    ASSERT_EQ(result.getMessages().size(), 1u);
    EXPECT_EQ(result.getMessages()[0], "Query result: selected 4 files, 1 file did not contain "
                                       "any syntactical constructs\n")
        << "guarded.h's second inclusion is skipped by its guard";
}

TEST_F(CppFixture, CommentsAndDirectivesStandWhereTheyAreWritten)
{
    xml_node_s* root = run->structure.syntaxRoot;
    ASSERT_GT(root->child_count, 0);
    // The first top-level node is the file's opening comment, so comments are kept as nodes where
    // they stand.
    EXPECT_EQ(root->children[0]->type, XML_LINE_COMMENT);
    EXPECT_EQ(nodeText(source, root->children[0]), "// A class with members of every access.");

    std::vector<xml_node_s*> blocks = inCategory(CATEGORY_BLOCK);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(nodeText(source, blocks[0]), "/* the area */");
    // The block comment lies inside the class body, so it hangs under the member specification,
    // not under the root.
    EXPECT_EQ(blocks[0]->parent->type, XML_MEMBER_SPECIFICATION);

    // Each directive's line names an include entry whose first leaf is the included file.
    for (xml_node_s* directive : inCategory(CATEGORY_INCLUDE_DIRECTIVE)) {
        // Directives stay at top level. Each one's start_line must match the include_line of some
        // entry under the root.
        EXPECT_EQ(directive->parent, root);
        EXPECT_EQ(nodeText(source, directive).rfind("#include", 0), 0u);
        bool found = false;
        for (int i = 0; i < run->structure.includeRoot->child_count; ++i)
            found |= run->structure.includeRoot->children[i]->include_line == directive->start_line;
        EXPECT_TRUE(found) << directive->start_line;
    }
    EXPECT_EQ(inCategory(CATEGORY_ANGLED).size(), 1u);
    EXPECT_EQ(inCategory(CATEGORY_QUOTED).size(), 4u);
}

// One expectation on how nodes of a type start and end in the source. typeAttr narrows the check
// to nodes whose type attribute equals it, and a null field checks nothing.
struct StartCase
{
    int type;
    const char* typeAttr;
    const char* prefix;
    const char* suffix;
};

// Every entry must match at least one node of classes.cpp, so the fixture has to keep each
// construct. For example, the switch entry requires every switch of the main file to start with
// "switch" and end with "}".
const StartCase startCases[] = {
    {XML_CLASS_HEAD, nullptr, nullptr, nullptr},
    {XML_CLASS_NAME, nullptr, nullptr, nullptr},
    {XML_MEMBER_SPECIFICATION, nullptr, "{", "}"},
    {XML_NAMESPACE_DEFINITION, nullptr, "namespace", "}"},
    {XML_NAMESPACE_BODY, nullptr, "{", "}"},
    {XML_SELECTION_STATEMENT, "if", "if", nullptr},
    {XML_SELECTION_STATEMENT, "switch", "switch", "}"},
    {XML_ITERATION_STATEMENT, "for", "for", nullptr},
    {XML_ITERATION_STATEMENT, "while", "while", ";"},
    {XML_ITERATION_STATEMENT, "do", "do", ";"},
    {XML_COMPOUND_STATEMENT, nullptr, "{", "}"},
    {XML_EXPRESSION_STATEMENT, nullptr, nullptr, ";"},
    {XML_JUMP_STATEMENT, nullptr, nullptr, ";"},
    {XML_TRY_BLOCK, nullptr, "try", "}"},
    {XML_HANDLER_SEQ, nullptr, "catch", "}"},
    {XML_PARAMETER_DECLARATION_CLAUSE, nullptr, "(", ")"},
    {XML_EXCEPTION_SPECIFICATION, nullptr, nullptr, nullptr},
    {XML_DECLARATION, "function_definition", "template", "}"},
    {XML_EXPLICIT_SPECIALIZATION, nullptr, "template <>", "}"},
    {XML_LINE_COMMENT, nullptr, "//", nullptr},
    {XML_BLOCK_COMMENT, nullptr, "/*", "*/"},
    {XML_INCLUDE_DIRECTIVE_QUOTED, nullptr, "#include \"", "\""},
    {XML_INCLUDE_DIRECTIVE_ANGLED, nullptr, "#include <", ">"},
    {XML_MACRO_CALL, nullptr, "HALF(", ")"},
    {XML_USING_DIRECTIVE, nullptr, "using namespace", ";"},
};

TEST_F(CppFixture, PositionsMapOntoTheSourceText)
{
    for (const StartCase& want : startCases) {
        int seen = 0;
        forEachNode(run->structure.syntaxRoot, [&](xml_node_s* node) {
            if (node->file != run->structure.includeRoot || node->type != want.type ||
                (want.typeAttr && !xml_attr_equals(node, "type", want.typeAttr)))
                return;
            ++seen;
            std::string text = nodeText(source, node);
            if (want.prefix) {
                // Starts-with test: rfind from position 0 finds the prefix only at the start.
                EXPECT_EQ(text.rfind(want.prefix, 0), 0u)
                    << xml_type_name(want.type) << ": " << text;
            }
            if (want.suffix) {
                size_t length = std::strlen(want.suffix);
                // The size test comes first so that text.size() - length cannot wrap when the text
                // is shorter than the suffix.
                EXPECT_TRUE(text.size() >= length &&
                            text.compare(text.size() - length, length, want.suffix) == 0)
                    << xml_type_name(want.type) << ": " << text;
            }
        });
        EXPECT_GT(seen, 0) << xml_type_name(want.type);
    }
    // Every identifier is a name, and every statement's own element shares its extent.
    forEachNode(run->structure.syntaxRoot, [&](xml_node_s* node) {
        if (node->file != run->structure.includeRoot)
            return;
        if (node->type == XML_IDENTIFIER) {
            std::string name = nodeText(source, node);
            // The allowed characters include '~', so a destructor's name counts as an identifier.
            EXPECT_EQ(name.find_first_not_of(
                          "_~abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                      std::string::npos)
                << name;
        }
        if (node->type == XML_CLASS_HEAD) {
            std::string head = nodeText(source, node);
            EXPECT_TRUE(head.rfind("class ", 0) == 0 || head.rfind("struct ", 0) == 0) << head;
        }
        if (node->type == XML_STATEMENT) {
            // ASSERT_GT leaves only this lambda call, so a childless statement skips the
            // comparison while the walk goes on.
            ASSERT_GT(node->child_count, 0);
            EXPECT_EQ(nodeText(source, node), nodeText(source, node->children[0]));
        }
    });
}

TEST_F(CppFixture, ConditionsHoldJustTheTestedExpression)
{
    std::vector<std::string> conditions;
    for (xml_node_s* node : inCategory(CATEGORY_CONDITION))
        conditions.push_back(nodeText(source, node));
    // Conditions keep traversal order. The last one is a bare "total", and none includes the
    // parentheses around it.
    EXPECT_EQ(conditions, (std::vector<std::string>{"i < n", "i % 2 == 0", "i % 3 == 0",
                                                    "total > 100", "total < 10", "total"}));
}

TEST(GccfeLocalScope, WritesOnlyTheMainFilesSyntaxButTheWholeIncludeTree)
{
    // Two runs of the same file, the second with -fxmllocalscope. Here the include path is one
    // joined argument, unlike in the fixture.
    GccfeRun whole({"-I" + frontendFixture(""), frontendFixture("classes.cpp")});
    GccfeRun local({"-fxmllocalscope", "-I" + frontendFixture(""), frontendFixture("classes.cpp")});
    EXPECT_EQ(local.exitCode, 0) << local.errors;
    expectSoundStructure(local);
    int wholeFiles = 0, localFiles = 0, foreign = 0;
    forEachNode(whole.structure.includeRoot, [&](xml_file_node_s*) { ++wholeFiles; });
    forEachNode(local.structure.includeRoot, [&](xml_file_node_s*) { ++localFiles; });
    // The lambdas ignore the node and only count. Equal counts show that the local run drops no
    // include entries or leaves.
    EXPECT_EQ(localFiles, wholeFiles);
    forEachNode(local.structure.syntaxRoot,
                [&](xml_node_s* node) { foreign += node->file != local.structure.includeRoot; });
    EXPECT_EQ(foreign, 0);
    EXPECT_LT(local.structure.elements, whole.structure.elements);
}

// Lines end as clang ends them: LF, CR LF and a lone CR, also where many lines share a few
// bytes and where one line runs long.
TEST(GccfePositions, EveryKindOfLineEndCountsOnce)
{
    std::string source = "int a;\r\n\r\n  int b;\r" + std::string(100, ' ') + "int c;\n" +
                         std::string(36, '\n') + "int d = 1 +\n  2;\n";
    // The callback writes the source into the scratch directory, and the command line names it
    // relatively.
    GccfeRun run({"lines.cpp"}, [&](const ScratchDirectory& directory) {
        writeWholeFile(directory.file("lines.cpp"), source);
    });
    expectSoundStructure(run);
    std::vector<std::string> locs;
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        // Each entry is start line:start column:end line:end column of one declaration.
        if (node->type == XML_SIMPLE_DECLARATION)
            locs.push_back(std::to_string(node->start_line) + ":" +
                           std::to_string(node->start_column) + ":" +
                           std::to_string(node->end_line) + ":" + std::to_string(node->end_column));
    });
    EXPECT_EQ(locs, (std::vector<std::string>{"1:1:1:6", "3:3:3:8", "4:101:4:106", "41:1:42:4"}));
}

// A header included inside a class adds members to that class: the class's member query
// finds them, and the header's own column shows them.
TEST(GccfeIncludedInside, MembersThatAHeaderAddsBelongToTheClass)
{
    GccfeRun run({frontendFixture("includedinside.cpp")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    // The file's one class is the selection for the public-member query.
    qelSelection host;
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        if (isClass(node))
            host.toggleSyntaxNode(node);
    });
    ASSERT_EQ(host.getSyntaxNodeCount(), 1);
    qelQueryResult result = publicQuery.run({}, host);
    std::vector<std::string> members;
    for (int i = 0; i < result.getSelection().getSyntaxNodeCount(); ++i) {
        const xml_node_s* member = result.getSelection().getSyntaxNode(i);
        // Each member's text is cut from its own file, the header or the main file, since a node's
        // positions refer to the file it belongs to.
        members.push_back(baseName(member->file->name) + ": " +
                          nodeText(readWholeFile(member->file->name), member));
    }
    EXPECT_EQ(members, (std::vector<std::string>{"members.inc: int included;",
                                                 "includedinside.cpp: int own;"}));

    // Categories are set up before the block tree is built, because its blocks carry a category.
    initCategories();
    auto leaves = leavesByName(run.structure.includeRoot);
    ASSERT_EQ(leaves.count("members.inc"), 1u);
    qelColorProfile profile;
    qelBlockTree blocks(profile);
    // The tree is built from members.inc's leaf alone, so its root holds only the header's blocks.
    blocks.build(leaves.find("members.inc")->second);
    ASSERT_NE(blocks.getRoot(), nullptr);
    ASSERT_EQ(blocks.getRoot()->children.size(), 1u);
    EXPECT_EQ(blocks.getRoot()->children[0]->category, CATEGORY_CLASS_MEMBER);
}

} // namespace

namespace {

TEST(GccfeMacros, MacroMadeMembersStayMembersAroundTheirMacroCall)
{
    GccfeRun run({"-std=c++17", frontendFixture("macros.cpp")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    std::string source = readWholeFile(frontendFixture("macros.cpp"));
    std::vector<std::string> members, conditions;
    // Every member declaration, including one that a FIELD call produces, must sit directly in a
    // member specification with public access.
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        if (node->type == XML_MEMBER_DECLARATION) {
            EXPECT_EQ(node->parent->type, XML_MEMBER_SPECIFICATION);
            EXPECT_STREQ(xml_get_attr(node, "access"), "public");
            members.push_back(nodeText(source, node));
        }
        // A FIELD call's node hangs under the member declaration it makes, so the declaration's
        // text covers the whole call.
        if (node->type == XML_MACRO_CALL && nodeText(source, node).rfind("FIELD", 0) == 0) {
            EXPECT_EQ(node->parent->type, XML_MEMBER_DECLARATION);
        }
        // Conditions are collected from every file of the run, not only the main file, and exactly
        // one is expected.
        if (node->type == XML_CONDITION)
            conditions.push_back(nodeText(source, node));
    });
    EXPECT_EQ(members, (std::vector<std::string>{"FIELD(int, count)", "FIELD(double, weight)"}));
    EXPECT_EQ(conditions, (std::vector<std::string>{"twice > 10"}));
}

} // namespace
