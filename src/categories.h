#ifndef RAVO_CATEGORIES_H
#define RAVO_CATEGORIES_H

#include <vector>

struct xml_node_s;

// Category indices, in table order.
enum qelCategoryIndex
{
    CATEGORY_CLASS_MEMBER = 0,
    CATEGORY_CLASS = 1,
    CATEGORY_STRUCTURE = 2,
    CATEGORY_ENUMERATION = 3,
    CATEGORY_USING_DIRECTIVE = 4,
    CATEGORY_STATEMENT = 5,
    CATEGORY_DECLARATION = 6,
    CATEGORY_LABELED = 7,
    CATEGORY_JUMP = 8,
    CATEGORY_EXPRESSION = 9,
    CATEGORY_ITERATION = 10,
    CATEGORY_FOR = 11,
    CATEGORY_WHILE = 12,
    CATEGORY_DO = 13,
    CATEGORY_SELECTION = 14,
    CATEGORY_IF = 15,
    CATEGORY_SWITCH = 16,
    CATEGORY_CONDITION = 17,
    CATEGORY_FUNCTION_DEFINITION = 18,
    CATEGORY_COMPOUND = 19,
    CATEGORY_PARAMETER = 20,
    CATEGORY_IDENTIFIER = 21,
    CATEGORY_COMMENT = 22,
    CATEGORY_LINE = 23,
    CATEGORY_BLOCK = 24,
    CATEGORY_INCLUDE_DIRECTIVE = 25,
    CATEGORY_ANGLED = 26,
    CATEGORY_QUOTED = 27,
    CATEGORY_MACRO_CALL = 28,
    CATEGORY_COUNT = 29,
    CATEGORY_SELECTION_COLOR = 29 // the cushion-selection colour's slot in profiles
};

typedef bool (*qelCategoryPredicate)(const xml_node_s* node);

// One row of the constant category table.
struct qelCategoryInfo
{
    const char* name;
    qelCategoryPredicate predicate;
    int index;
};

extern const qelCategoryInfo categoryInfo[CATEGORY_COUNT];

// Runtime record of one category, linked into the category hierarchy.
struct qelCategory
{
    bool overrideFlag = true;
    int index = 0;
    std::vector<qelCategory*> children;
    std::vector<qelCategory*> parents;
};

extern qelCategory categories[CATEGORY_COUNT];

class qelCategoryGraph
{
public:
    void addRoot(qelCategory* category);
    // Makes child a sub-category of parent; false when that would close a cycle.
    bool link(qelCategory* parent, qelCategory* child);
    // Whether to is from itself or lies below it.
    bool reaches(const qelCategory* from, const qelCategory* to) const;

    const std::vector<qelCategory*>& getRoots() const { return roots; }
    void clear() { roots.clear(); }

private:
    std::vector<qelCategory*> roots;
};

extern qelCategoryGraph categoryGraph;

// Fills the category records and links them into the hierarchy.
void initCategories();

bool hasNodeType(const xml_node_s* node, int type);
bool isClass(const xml_node_s* node);
bool isIncludeDirective(const xml_node_s* node);

#endif
