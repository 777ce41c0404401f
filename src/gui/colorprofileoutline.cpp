/*
 * Flattens the category graph into the tree's list of items and answers, for each item, its text,
 * its colour and whether it is greyed from the colour profile. A null category stands for the
 * cushion-selection entry throughout.
 */
#include "gui/colorprofileoutline.h"

#include "categories.h"
#include "colorprofile.h"

#include <utility>

std::vector<qelColorTreeEntry> colorTreeOutline(const qelCategoryGraph& graph)
{
    std::vector<qelColorTreeEntry> outline;
    // Pending categories with their parent's position, the next one on top.
    std::vector<std::pair<const qelCategory*, int>> pending;
    const std::vector<qelCategory*>& roots = graph.getRoots();
    // Roots, and later children, are pushed in reverse, so the stack pops them in their own order,
    // which gives pre-order.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        pending.emplace_back(*root, -1);
    while (!pending.empty()) {
        const auto [category, parent] = pending.back();
        pending.pop_back();
        // The position is taken before the entry is pushed, so each child pushed below records
        // where its parent sits.
        const int position = static_cast<int>(outline.size());
        outline.push_back({parent, category});
        for (auto child = category->children.rbegin(); child != category->children.rend(); ++child)
            pending.emplace_back(*child, position);
    }
    outline.push_back({-1, nullptr});
    return outline;
}

const char* colorTreeText(const qelCategory* category)
{
    return category ? categoryInfo[category->index].name : "cushion selection";
}

const qelColor& colorTreeColor(const qelColorProfile& profile, const qelCategory* category)
{
    return category ? *profile.getColor(category->index) : *profile.getSelectionColor();
}

bool colorTreeGrey(const qelColorProfile& profile, const qelCategory* category)
{
    return category && !profile.isVisible(category->index);
}
