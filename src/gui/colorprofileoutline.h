#ifndef RAVO_GUI_COLORPROFILEOUTLINE_H
#define RAVO_GUI_COLORPROFILEOUTLINE_H

#include <vector>

class qelCategoryGraph;
class qelColorProfile;
struct qelCategory;
struct qelColor;

// One item of the colour-profile tree below its hidden root, in the order the tree adds them.
struct qelColorTreeEntry
{
    int parent;                  // position of the parent entry in the outline; -1 for none
    const qelCategory* category; // null for the cushion-selection entry
};

// The categories depth-first in pre-order (the roots in order, each category's children in
// order), then the cushion-selection entry at the top level.
std::vector<qelColorTreeEntry> colorTreeOutline(const qelCategoryGraph& graph);

// What the item of a category shows; a null category is the cushion-selection entry.
const char* colorTreeText(const qelCategory* category);
const qelColor& colorTreeColor(const qelColorProfile& profile, const qelCategory* category);
// Items of categories that the profile hides have grey text.
bool colorTreeGrey(const qelColorProfile& profile, const qelCategory* category);

#endif
