/*
 * Checks how syntax nodes are sorted into categories, and the category hierarchy that
 * initCategories builds. Every row of categoryInfo has a predicate. The predicates run against a
 * hand-built node, and the set of row indices that accept it is compared with the expected set. A
 * fixture calls initCategories around each graph test, so that links made on the global
 * categoryGraph and categories array do not reach the next test. The graph tests cover the roots
 * and children after initialisation, links refused because they would close a cycle, and what a
 * second parent does to the roots list.
 */
#include "categories.h"
#include "trees/xmlrep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A stand-alone syntax node with an optional `type` attribute.
struct Node
{
    // node.attributes points at this object's own attrs array, which points at its own attr, so
    // the node is valid only inside the Node that built it; a copied Node would still point into
    // the original. With a null typeAttr the node keeps the zero attributes it got from
    // value-initialisation.
    Node(int nodeType, const char* typeAttr)
    {
        node.type = nodeType;
        if (typeAttr) {
            // The attribute fields are plain char*, so the literals are cast; nothing may write
            // through them, since they are string literals.
            attr.name = const_cast<char*>("type");
            attr.value = const_cast<char*>(typeAttr);
            attrs[0] = &attr;
            node.attributes = attrs;
            node.attr_count = 1;
        }
    }
    xml_node_s node{};
    xml_attr_s attr{};
    xml_attr_s* attrs[1] = {};
};

// Runs every row's predicate on one node and collects the row's index field, not its position, so
// overlapping categories all appear: an iteration statement with type "for" gives both
// CATEGORY_ITERATION and CATEGORY_FOR.
std::set<int> categoriesOf(int nodeType, const char* typeAttr)
{
    Node n(nodeType, typeAttr);
    std::set<int> found;
    for (const qelCategoryInfo& info : categoryInfo)
        if (info.predicate(&n.node))
            found.insert(info.index);
    return found;
}

struct CategoryCase
{
    int nodeType;
    const char* typeAttr;
    std::set<int> expected;
};

// The attribute match is case-sensitive ("Class" matches nothing), and an attribute counts only
// for some node types: "class" marks both a simple declaration and a declaration, but "struct"
// marks only the first. Node types with no matching row, such as a try block, give the empty set.
TEST(Categories, NodeTypeAndTypeAttributeGiveTheCategories)
{
    const CategoryCase cases[] = {
        {XML_MEMBER_DECLARATION, nullptr, {CATEGORY_CLASS_MEMBER}},
        {XML_MEMBER_DECLARATION, "class", {CATEGORY_CLASS_MEMBER, CATEGORY_CLASS}},
        {XML_MEMBER_DECLARATION, "function_definition", {CATEGORY_CLASS_MEMBER}},
        {XML_DECLARATION, "class", {CATEGORY_CLASS}},
        {XML_SIMPLE_DECLARATION, "class", {CATEGORY_CLASS}},
        {XML_SIMPLE_DECLARATION, "Class", {}},
        {XML_SIMPLE_DECLARATION, nullptr, {}},
        {XML_SIMPLE_DECLARATION, "struct", {CATEGORY_STRUCTURE}},
        {XML_DECLARATION, "struct", {}},
        {XML_SIMPLE_DECLARATION, "enum", {CATEGORY_ENUMERATION}},
        {XML_USING_DIRECTIVE, nullptr, {CATEGORY_USING_DIRECTIVE}},
        {XML_STATEMENT, nullptr, {CATEGORY_STATEMENT}},
        {XML_STATEMENT, "declaration", {CATEGORY_STATEMENT, CATEGORY_DECLARATION}},
        {XML_LABELED_STATEMENT, nullptr, {CATEGORY_LABELED}},
        {XML_JUMP_STATEMENT, nullptr, {CATEGORY_JUMP}},
        {XML_EXPRESSION_STATEMENT, nullptr, {CATEGORY_EXPRESSION}},
        {XML_ITERATION_STATEMENT, nullptr, {CATEGORY_ITERATION}},
        {XML_ITERATION_STATEMENT, "for", {CATEGORY_ITERATION, CATEGORY_FOR}},
        {XML_ITERATION_STATEMENT, "while", {CATEGORY_ITERATION, CATEGORY_WHILE}},
        {XML_ITERATION_STATEMENT, "do", {CATEGORY_ITERATION, CATEGORY_DO}},
        {XML_SELECTION_STATEMENT, "if", {CATEGORY_SELECTION, CATEGORY_IF}},
        {XML_SELECTION_STATEMENT, "switch", {CATEGORY_SELECTION, CATEGORY_SWITCH}},
        {XML_SELECTION_STATEMENT, "else", {CATEGORY_SELECTION}},
        {XML_CONDITION, nullptr, {CATEGORY_CONDITION}},
        {XML_SIMPLE_DECLARATION, "function_definition", {CATEGORY_FUNCTION_DEFINITION}},
        {XML_DECLARATION, "function_definition", {CATEGORY_FUNCTION_DEFINITION}},
        {XML_COMPOUND_STATEMENT, nullptr, {CATEGORY_COMPOUND}},
        {XML_PARAMETER_DECLARATION, nullptr, {CATEGORY_PARAMETER}},
        {XML_IDENTIFIER, nullptr, {CATEGORY_IDENTIFIER}},
        {XML_LINE_COMMENT, nullptr, {CATEGORY_COMMENT, CATEGORY_LINE}},
        {XML_BLOCK_COMMENT, nullptr, {CATEGORY_COMMENT, CATEGORY_BLOCK}},
        {XML_INCLUDE_DIRECTIVE_ANGLED, nullptr, {CATEGORY_INCLUDE_DIRECTIVE, CATEGORY_ANGLED}},
        {XML_INCLUDE_DIRECTIVE_QUOTED, nullptr, {CATEGORY_INCLUDE_DIRECTIVE, CATEGORY_QUOTED}},
        {XML_MACRO_CALL, nullptr, {CATEGORY_MACRO_CALL}},
        {XML_TRY_BLOCK, nullptr, {}},
        {XML_FUNCTION_BODY, nullptr, {}},
        {XML_NAMESPACE_DEFINITION, nullptr, {}},
        {XML_FUNCTION_DEFINITION_AD, "function_definition", {}},
        {XML_TYPE_UNKNOWN, "class", {}},
    };
    // All cases share one test, so the streamed node type name and attribute identify the failing
    // row.
    for (const CategoryCase& c : cases)
        EXPECT_EQ(categoriesOf(c.nodeType, c.typeAttr), c.expected)
            << xml_type_name(c.nodeType) << " type=" << (c.typeAttr ? c.typeAttr : "(none)");
}

// Row i must carry index i, because callers such as names() look a category up by indexing
// categoryInfo with its index.
TEST(Categories, TableRowsAreInIndexOrder)
{
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        EXPECT_EQ(categoryInfo[i].index, i);
    EXPECT_STREQ(categoryInfo[0].name, "class member");
    EXPECT_STREQ(categoryInfo[22].name, "comment");
    EXPECT_STREQ(categoryInfo[28].name, "macro call");
    // The predicate helpers take a null node and answer false instead of reading through it.
    EXPECT_FALSE(isClass(nullptr));
    EXPECT_FALSE(hasNodeType(nullptr, 0));
}

// Turns category pointers into their table names, keeping their order, so failures print readable
// lists.
std::vector<std::string> names(const std::vector<qelCategory*>& list)
{
    std::vector<std::string> result;
    for (const qelCategory* c : list)
        result.push_back(categoryInfo[c->index].name);
    return result;
}

// initCategories runs both before and after each test, because the tests call link on global
// state; the rebuilt hierarchy is the one checked in the first graph test.
class CategoryGraphTest : public ::testing::Test
{
protected:
    void SetUp() override { initCategories(); }
    void TearDown() override { initCategories(); }
    // Returns a pointer into the global categories array, the same objects that categoryGraph
    // links.
    qelCategory* cat(int index) { return &categories[index]; }
};

TEST_F(CategoryGraphTest, InitBuildsThirteenRootsAndTheStatementChildren)
{
    EXPECT_EQ(names(categoryGraph.getRoots()),
              (std::vector<std::string>{"class member", "class", "structure", "enumeration",
                                        "using directive", "statement", "condition",
                                        "function definition", "parameter", "identifier",
                                        "comment", "include directive", "macro call"}));
    EXPECT_EQ(names(cat(CATEGORY_STATEMENT)->children),
              (std::vector<std::string>{"iteration", "selection", "compound", "expression",
                                        "jump", "labeled", "declaration"}));
    EXPECT_EQ(names(cat(CATEGORY_ITERATION)->children),
              (std::vector<std::string>{"for", "while", "do"}));
    EXPECT_EQ(names(cat(CATEGORY_INCLUDE_DIRECTIVE)->children),
              (std::vector<std::string>{"angled", "quoted"}));
    // Every category starts with its index matching its array slot and with overrideFlag set.
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        EXPECT_EQ(cat(i)->index, i);
        EXPECT_TRUE(cat(i)->overrideFlag);
    }
    // A second initialisation gives the same hierarchy.
    initCategories();
    EXPECT_EQ(categoryGraph.getRoots().size(), 13u);
    EXPECT_EQ(cat(CATEGORY_STATEMENT)->children.size(), 7u);
}

TEST_F(CategoryGraphTest, LinksThatWouldCloseACycleAreRefused)
{
    // link(parent, child): for already lies under iteration, which lies under statement, so making
    // for their parent would close a cycle. Self-links are refused for every category, and a
    // refused link leaves the children and roots unchanged.
    EXPECT_FALSE(categoryGraph.link(cat(CATEGORY_FOR), cat(CATEGORY_ITERATION)));
    EXPECT_FALSE(categoryGraph.link(cat(CATEGORY_FOR), cat(CATEGORY_STATEMENT)));
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        EXPECT_FALSE(categoryGraph.link(cat(i), cat(i)));
    EXPECT_TRUE(cat(CATEGORY_FOR)->children.empty());
    EXPECT_EQ(categoryGraph.getRoots().size(), 13u);
    // reaches follows parent-to-child edges only, so statement reaches do through iteration but
    // not the reverse.
    EXPECT_TRUE(categoryGraph.reaches(cat(CATEGORY_STATEMENT), cat(CATEGORY_DO)));
    EXPECT_FALSE(categoryGraph.reaches(cat(CATEGORY_DO), cat(CATEGORY_STATEMENT)));
}

TEST_F(CategoryGraphTest, SecondParentKeepsTheRootsAndAddsAParent)
{
    // for was not a root, so a second parent leaves the roots alone; the new parent is appended
    // after the existing one.
    EXPECT_TRUE(categoryGraph.link(cat(CATEGORY_COMMENT), cat(CATEGORY_FOR)));
    EXPECT_EQ(categoryGraph.getRoots().size(), 13u);
    EXPECT_EQ(names(cat(CATEGORY_FOR)->parents),
              (std::vector<std::string>{"iteration", "comment"}));

    // A root linked under another category leaves the roots list.
    EXPECT_TRUE(categoryGraph.link(cat(CATEGORY_CLASS), cat(CATEGORY_CLASS_MEMBER)));
    // Only class member leaves the roots and the others keep their order, so class moves up from
    // second place to first.
    EXPECT_EQ(categoryGraph.getRoots().size(), 12u);
    EXPECT_EQ(categoryGraph.getRoots()[0], cat(CATEGORY_CLASS));
}

} // namespace
