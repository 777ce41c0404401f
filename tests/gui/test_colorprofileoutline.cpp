/*
 * Tests colorTreeOutline, which flattens a category graph into the colour tree's entries, and
 * colorTreeColor and colorTreeGrey, which read each entry's swatch colour and grey flag from a
 * profile. An outline is a vector in pre-order. Each entry holds its category, or null for the
 * selection entry at the end, and the index of its parent entry, or -1 at the top.
 */
#include "gui/colorprofileoutline.h"

#include "categories.h"
#include "colorprofile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ColorTreeOutline : public ::testing::Test
{
protected:
    // initCategories in both SetUp and TearDown starts each test on the built-in hierarchy and
    // hands the next test the same one.
    void SetUp() override { initCategories(); }
    void TearDown() override { initCategories(); }
};

// Names an outline entry for the comparisons; -1, the parent of a top entry, reads as (top).
std::string textOf(const std::vector<qelColorTreeEntry>& outline, int position)
{
    return position < 0 ? "(top)" : colorTreeText(outline[position].category);
}

TEST_F(ColorTreeOutline, ListsTheHierarchyInPreOrderThenTheSelectionEntry)
{
    struct Row
    {
        const char* text;
        const char* parent;
    };
    // The built-in hierarchy has 30 entries. Nested categories follow their parent at once, so
    // iteration's three loops come before selection, and the selection entry closes the list.
    const Row expected[] = {{"class member", "(top)"},
                            {"class", "(top)"},
                            {"structure", "(top)"},
                            {"enumeration", "(top)"},
                            {"using directive", "(top)"},
                            {"statement", "(top)"},
                            {"iteration", "statement"},
                            {"for", "iteration"},
                            {"while", "iteration"},
                            {"do", "iteration"},
                            {"selection", "statement"},
                            {"if", "selection"},
                            {"switch", "selection"},
                            {"compound", "statement"},
                            {"expression", "statement"},
                            {"jump", "statement"},
                            {"labeled", "statement"},
                            {"declaration", "statement"},
                            {"condition", "(top)"},
                            {"function definition", "(top)"},
                            {"parameter", "(top)"},
                            {"identifier", "(top)"},
                            {"comment", "(top)"},
                            {"line", "comment"},
                            {"block", "comment"},
                            {"include directive", "(top)"},
                            {"angled", "include directive"},
                            {"quoted", "include directive"},
                            {"macro call", "(top)"},
                            {"cushion selection", "(top)"}};
    const std::vector<qelColorTreeEntry> outline = colorTreeOutline(categoryGraph);
    ASSERT_EQ(outline.size(), std::size(expected));
    for (size_t k = 0; k < outline.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(textOf(outline, static_cast<int>(k)), expected[k].text);
        // Pre-order puts a parent before its children, so every parent index is smaller than the
        // entry's own.
        EXPECT_LT(outline[k].parent, static_cast<int>(k));
        EXPECT_EQ(textOf(outline, outline[k].parent), expected[k].parent);
    }
    EXPECT_EQ(outline.back().category, nullptr);
}

// shared and inner are added as roots too, yet once linked under a parent they show only below it,
// not at the top.
TEST_F(ColorTreeOutline, ACategoryUnderTwoParentsAppearsUnderEach)
{
    qelCategory a, b, shared, inner;
    a.index = 0;
    b.index = 1;
    shared.index = 2;
    inner.index = 3;
    qelCategoryGraph graph;
    graph.addRoot(&a);
    graph.addRoot(&b);
    graph.addRoot(&shared);
    graph.addRoot(&inner);
    ASSERT_TRUE(graph.link(&shared, &inner));
    ASSERT_TRUE(graph.link(&a, &shared));
    ASSERT_TRUE(graph.link(&b, &shared));
    const std::vector<qelColorTreeEntry> outline = colorTreeOutline(graph);
    // shared appears under a and again under b, each copy with its own inner. Each copy's parent
    // index points at its own parent entry: 0 then 1 under a, 3 then 4 under b.
    const std::vector<std::pair<const qelCategory*, int>> expected = {
        {&a, -1}, {&shared, 0}, {&inner, 1}, {&b, -1}, {&shared, 3}, {&inner, 4}, {nullptr, -1}};
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t k = 0; k < outline.size(); ++k) {
        EXPECT_EQ(outline[k].category, expected[k].first) << k;
        EXPECT_EQ(outline[k].parent, expected[k].second) << k;
    }
}

// The swatch colour is the profile's colour for a category and the selection colour for the null
// entry. Grey follows the category's visible flag.
TEST_F(ColorTreeOutline, SwatchColoursAndGreyTextComeFromTheProfile)
{
    qelColorProfile profile;
    profile.setColor(CATEGORY_IF, 0.25f, 0.5f, 0.75f);
    profile.setSelectionColor(0.0f, 0.0f, 1.0f);
    profile.setVisible(CATEGORY_ENUMERATION, false);

    const qelColor& ifColor = colorTreeColor(profile, &categories[CATEGORY_IF]);
    EXPECT_EQ(ifColor.red, 0.25f);
    EXPECT_EQ(ifColor.green, 0.5f);
    EXPECT_EQ(ifColor.blue, 0.75f);
    // for is left as the default profile has it, with full green.
    EXPECT_EQ(colorTreeColor(profile, &categories[CATEGORY_FOR]).green, 1.0f);
    const qelColor& selection = colorTreeColor(profile, nullptr);
    EXPECT_EQ(selection.red, 0.0f);
    EXPECT_EQ(selection.blue, 1.0f);

    EXPECT_TRUE(colorTreeGrey(profile, &categories[CATEGORY_ENUMERATION]));
    EXPECT_FALSE(colorTreeGrey(profile, &categories[CATEGORY_CLASS]));
    // The selection entry has no visible flag and is never grey.
    EXPECT_FALSE(colorTreeGrey(profile, nullptr));
}

} // namespace
