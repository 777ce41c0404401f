/*
 * Defines the node-type predicates behind each category, the constant table that pairs them with
 * names and indices, and the runtime records linked into a hierarchy. initCategories resets every
 * record and makes each one a root, then links fixed parent–child pairs. link drops a child from
 * the roots the first time it gains a parent, and uses reaches to refuse cycles.
 */
#include "categories.h"

#include "trees/xmlrep.h"

bool hasNodeType(const xml_node_s* node, int type)
{
    return node && node->type == type;
}

// Needs both the node type and a matching "type" attribute; a null node fails in hasNodeType.
static bool hasTypeAttr(const xml_node_s* node, int type, const char* typeAttr)
{
    return hasNodeType(node, type) && xml_attr_equals(node, "type", typeAttr);
}

static bool isClassMember(const xml_node_s* n) { return hasNodeType(n, XML_MEMBER_DECLARATION); }

// A class matches under three declaration node types, while structures and enumerations match only
// simple declarations.
bool isClass(const xml_node_s* n)
{
    return hasTypeAttr(n, XML_DECLARATION, "class") ||
           hasTypeAttr(n, XML_SIMPLE_DECLARATION, "class") ||
           hasTypeAttr(n, XML_MEMBER_DECLARATION, "class");
}

static bool isStructure(const xml_node_s* n) { return hasTypeAttr(n, XML_SIMPLE_DECLARATION, "struct"); }
static bool isEnumeration(const xml_node_s* n) { return hasTypeAttr(n, XML_SIMPLE_DECLARATION, "enum"); }
static bool isUsingDirective(const xml_node_s* n) { return hasNodeType(n, XML_USING_DIRECTIVE); }
static bool isStatement(const xml_node_s* n) { return hasNodeType(n, XML_STATEMENT); }
static bool isDeclarationStatement(const xml_node_s* n) { return hasTypeAttr(n, XML_STATEMENT, "declaration"); }
static bool isLabeled(const xml_node_s* n) { return hasNodeType(n, XML_LABELED_STATEMENT); }
static bool isJump(const xml_node_s* n) { return hasNodeType(n, XML_JUMP_STATEMENT); }
static bool isExpression(const xml_node_s* n) { return hasNodeType(n, XML_EXPRESSION_STATEMENT); }
static bool isIteration(const xml_node_s* n) { return hasNodeType(n, XML_ITERATION_STATEMENT); }
static bool isFor(const xml_node_s* n) { return hasTypeAttr(n, XML_ITERATION_STATEMENT, "for"); }
static bool isWhile(const xml_node_s* n) { return hasTypeAttr(n, XML_ITERATION_STATEMENT, "while"); }
static bool isDo(const xml_node_s* n) { return hasTypeAttr(n, XML_ITERATION_STATEMENT, "do"); }
static bool isSelection(const xml_node_s* n) { return hasNodeType(n, XML_SELECTION_STATEMENT); }
static bool isIf(const xml_node_s* n) { return hasTypeAttr(n, XML_SELECTION_STATEMENT, "if"); }
static bool isSwitch(const xml_node_s* n) { return hasTypeAttr(n, XML_SELECTION_STATEMENT, "switch"); }
static bool isCondition(const xml_node_s* n) { return hasNodeType(n, XML_CONDITION); }

static bool isFunctionDefinition(const xml_node_s* n)
{
    return hasTypeAttr(n, XML_SIMPLE_DECLARATION, "function_definition") ||
           hasTypeAttr(n, XML_DECLARATION, "function_definition");
}

static bool isCompound(const xml_node_s* n) { return hasNodeType(n, XML_COMPOUND_STATEMENT); }
static bool isParameter(const xml_node_s* n) { return hasNodeType(n, XML_PARAMETER_DECLARATION); }
static bool isIdentifier(const xml_node_s* n) { return hasNodeType(n, XML_IDENTIFIER); }
static bool isLineComment(const xml_node_s* n) { return hasNodeType(n, XML_LINE_COMMENT); }
static bool isBlockComment(const xml_node_s* n) { return hasNodeType(n, XML_BLOCK_COMMENT); }
// A line comment matches both "comment" and "line", so a node can fall into several categories at
// once.
static bool isComment(const xml_node_s* n) { return isBlockComment(n) || isLineComment(n); }
static bool isAngled(const xml_node_s* n) { return hasNodeType(n, XML_INCLUDE_DIRECTIVE_ANGLED); }
static bool isQuoted(const xml_node_s* n) { return hasNodeType(n, XML_INCLUDE_DIRECTIVE_QUOTED); }
bool isIncludeDirective(const xml_node_s* n) { return isAngled(n) || isQuoted(n); }
static bool isMacroCall(const xml_node_s* n) { return hasNodeType(n, XML_MACRO_CALL); }

// Rows follow enum order, and each index equals its position; initCategories copies the index from
// here.
const qelCategoryInfo categoryInfo[CATEGORY_COUNT] = {
    {"class member", isClassMember, 0},
    {"class", isClass, 1},
    {"structure", isStructure, 2},
    {"enumeration", isEnumeration, 3},
    {"using directive", isUsingDirective, 4},
    {"statement", isStatement, 5},
    {"declaration", isDeclarationStatement, 6},
    {"labeled", isLabeled, 7},
    {"jump", isJump, 8},
    {"expression", isExpression, 9},
    {"iteration", isIteration, 10},
    {"for", isFor, 11},
    {"while", isWhile, 12},
    {"do", isDo, 13},
    {"selection", isSelection, 14},
    {"if", isIf, 15},
    {"switch", isSwitch, 16},
    {"condition", isCondition, 17},
    {"function definition", isFunctionDefinition, 18},
    {"compound", isCompound, 19},
    {"parameter", isParameter, 20},
    {"identifier", isIdentifier, 21},
    {"comment", isComment, 22},
    {"line", isLineComment, 23},
    {"block", isBlockComment, 24},
    {"include directive", isIncludeDirective, 25},
    {"angled", isAngled, 26},
    {"quoted", isQuoted, 27},
    {"macro call", isMacroCall, 28},
};

qelCategory categories[CATEGORY_COUNT];
qelCategoryGraph categoryGraph;

void qelCategoryGraph::addRoot(qelCategory* category)
{
    roots.push_back(category);
}

// Depth-first over children with no visited set, so a category reachable by two paths is walked
// once per path.
bool qelCategoryGraph::reaches(const qelCategory* from, const qelCategory* to) const
{
    if (from == to)
        return true;
    bool reached = false;
    for (const qelCategory* child : from->children)
        reached = reaches(child, to) || reached;
    return reached;
}

bool qelCategoryGraph::link(qelCategory* parent, qelCategory* child)
{
    // If parent already lies below child, or is child, the new edge would close a cycle. Example:
    // after ITERATION→FOR, link(FOR, ITERATION) finds reaches(ITERATION, FOR) true and returns
    // false.
    if (reaches(child, parent))
        return false;
    // Only a child without parents can still be a root; the first match is erased.
    if (child->parents.empty()) {
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (*it == child) {
                roots.erase(it);
                break;
            }
        }
    }
    // Pairs are not checked for repeats, so linking the same pair twice stores it twice.
    parent->children.push_back(child);
    child->parents.push_back(parent);
    return true;
}

void initCategories()
{
    // Start from a clean hierarchy, so that a second call rebuilds the same one.
    categoryGraph.clear();
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        categories[i].index = categoryInfo[i].index;
        categories[i].overrideFlag = true;
        categories[i].children.clear();
        categories[i].parents.clear();
    }
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        categoryGraph.addRoot(&categories[i]);

    // Groups get their members before being linked under STATEMENT. The 16 children here are all
    // distinct, so 13 of the 29 categories stay roots.
    static const int links[][2] = {
        {CATEGORY_ITERATION, CATEGORY_FOR},
        {CATEGORY_ITERATION, CATEGORY_WHILE},
        {CATEGORY_ITERATION, CATEGORY_DO},
        {CATEGORY_SELECTION, CATEGORY_IF},
        {CATEGORY_SELECTION, CATEGORY_SWITCH},
        {CATEGORY_STATEMENT, CATEGORY_ITERATION},
        {CATEGORY_STATEMENT, CATEGORY_SELECTION},
        {CATEGORY_STATEMENT, CATEGORY_COMPOUND},
        {CATEGORY_STATEMENT, CATEGORY_EXPRESSION},
        {CATEGORY_STATEMENT, CATEGORY_JUMP},
        {CATEGORY_STATEMENT, CATEGORY_LABELED},
        {CATEGORY_STATEMENT, CATEGORY_DECLARATION},
        {CATEGORY_COMMENT, CATEGORY_LINE},
        {CATEGORY_COMMENT, CATEGORY_BLOCK},
        {CATEGORY_INCLUDE_DIRECTIVE, CATEGORY_ANGLED},
        {CATEGORY_INCLUDE_DIRECTIVE, CATEGORY_QUOTED},
    };
    // The result is ignored; none of these pairs closes a cycle.
    for (const auto& edge : links)
        categoryGraph.link(&categories[edge[0]], &categories[edge[1]]);
}
