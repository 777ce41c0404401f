// gccfe on a C file: a .c file is parsed as C, with C's structures, unions, enumerations,
// typedefs, labels and gotos.
#include "categories.h"
#include "gccferun.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(GccfeC, StructuresEnumerationsAndStatementsOfAC90File)
{
    // -I adds the fixture directory to the include search path for the run.
    GccfeRun run({"-I", frontendFixture(""), frontendFixture("shapes.c")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    std::string source = readWholeFile(frontendFixture("shapes.c"));

    std::map<int, std::vector<std::string>> texts;
    // Each main-file node is tested against every category, so a node that fits several lands in
    // each list. Each list keeps traversal order.
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        // Nodes from included files, such as stdio.h's, carry another file node than the root and
        // are skipped.
        if (node->file != run.structure.includeRoot)
            return;
        for (const qelCategoryInfo& category : categoryInfo)
            if (category.predicate(node))
                texts[category.index].push_back(nodeText(source, node));
    });
    ASSERT_EQ(texts[CATEGORY_STRUCTURE].size(), 1u);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(texts[CATEGORY_STRUCTURE][0].rfind("typedef struct Circle", 0), 0u)
        << "the typedef and the structure are one declaration";
    ASSERT_EQ(texts[CATEGORY_ENUMERATION].size(), 1u);
    EXPECT_EQ(texts[CATEGORY_ENUMERATION][0].rfind("enum Color", 0), 0u);
    EXPECT_EQ(texts[CATEGORY_FUNCTION_DEFINITION].size(), 1u);
    // A labeled statement's text runs on through the statement it labels.
    EXPECT_EQ(texts[CATEGORY_LABELED],
              (std::vector<std::string>{"case 0:\n        goto done;", "default:\n        break;",
                                        "done:\n    printf(\"%d\\n\", a);"}));
    EXPECT_EQ(texts[CATEGORY_JUMP],
              (std::vector<std::string>{"goto done;", "break;", "return a;"}));
    EXPECT_EQ(texts[CATEGORY_CLASS_MEMBER].size(), 3u) << "radius, i and f";
    EXPECT_EQ(texts[CATEGORY_BLOCK],
              (std::vector<std::string>{"/* Shapes in plain C. */", "/* in pixels */"}));
    EXPECT_EQ(texts[CATEGORY_LINE], (std::vector<std::string>{"// squares are cheaper"}));
    EXPECT_EQ(texts[CATEGORY_ANGLED], (std::vector<std::string>{"#include <stdio.h>"}));

    // Two declarators of one declaration: one simple_declaration, two init_declarators.
    int declarators = 0;
    // The parent's text is compared, so only the declarators of that one declaration count.
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        if (node->file == run.structure.includeRoot && node->type == XML_INIT_DECLARATOR &&
            node->parent->type == XML_SIMPLE_DECLARATION &&
            nodeText(source, node->parent) == "static int count = 0, limit = 10;")
            ++declarators;
    });
    EXPECT_EQ(declarators, 2);
}

// A file of macro uses included several times, with the macro meaning another declaration
// each time: each inclusion holds the declarations that it made.
TEST(GccfeC, EachInclusionOfAFileOfMacroUsesHoldsItsOwnDeclarations)
{
    GccfeRun run({frontendFixture("xmacros.c")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    std::string colors = readWholeFile(frontendFixture("colors.def"));

    std::vector<xml_file_node_s*> inclusions;
    // A leaf of the include tree is a file node with a parent and no children. colors.def is
    // included three times, which gives three leaves.
    forEachNode(run.structure.includeRoot, [&](xml_file_node_s* node) {
        if (node->parent && node->child_count == 0)
            inclusions.push_back(node);
    });
    ASSERT_EQ(inclusions.size(), 3u);
    std::map<xml_file_node_s*, std::vector<std::string>> declared;
    // Identifiers outside the main file all lie in colors.def, so its text serves for each one.
    // Each is filed under the inclusion it came from.
    forEachNode(run.structure.syntaxRoot, [&](xml_node_s* node) {
        if (node->type == XML_IDENTIFIER && node->file != run.structure.includeRoot)
            declared[node->file].push_back(nodeText(colors, node));
    });
    const std::vector<std::string> names{"red", "green"};
    EXPECT_EQ(declared[inclusions[0]], names) << "int name;";
    EXPECT_EQ(declared[inclusions[1]], names) << "extern int name;";
    EXPECT_TRUE(declared[inclusions[2]].empty()) << "pasted enumerator names are not written";
}

} // namespace
