/*
 * Shows the category tree with colour swatches, kept in step with the colour profile and the
 * column selection, which it observes from construction to destruction. rebuild fills the tree and
 * a fresh image list together, so that item k after the hidden root shows image k. replaceSwatches
 * relies on that match to swap swatches in place, and findCategoryItem walks the items vector that
 * rebuild fills.
 */
#include "gui/colorprofileview.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "categories.h"
#include "gui/colorprofileoutline.h"
#include "gui/colorswatch.h"
#include "gui/hiddenroot.h"
#include "gui/wxtext.h"

#include <wx/imaglist.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int swatchSize = 16;

} // namespace

qelColorProfileView::qelColorProfileView(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style,
                                         const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name),
      colorProfile(&theAppData->colorProfile), clickRecord(&theAppData->columnSelection)
{
    qelGuardHiddenRoot(*this);
    rebuild();
    clickRecord->attach(this);
    colorProfile->attach(this);
}

qelColorProfileView::~qelColorProfileView()
{
    clickRecord->detach(this);
    colorProfile->detach(this);
}

void qelColorProfileView::update(qelIObservable* source, void* argument)
{
    // A click on a single node selects the item of that node's category; a whole-column click, or
    // one without a block, changes nothing.
    if (source == clickRecord) {
        if (!clickRecord->wholeColumn && clickRecord->block) {
            const wxTreeItemId item = findCategoryItem(clickRecord->block->category);
            if (item.IsOk())
                SelectItem(item);
        }
        return;
    }
    // A visibility change carries no record: the options panel greys the item itself.
    if (source == colorProfile && argument) {
        const auto* change = static_cast<const qelColorProfileChange*>(argument);
        // A change to every entry rebuilds the tree, losing its selection and expansion; a single
        // change only swaps the swatches that show that entry.
        if (change->all)
            rebuild();
        else
            replaceSwatches(change->index);
    }
}

wxMyTreeItemData* qelColorProfileView::getSelectedCategory() const
{
    // The generic tree still answers its last item after UnselectAll.
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk() || !IsSelected(item))
        return nullptr;
    return static_cast<wxMyTreeItemData*>(GetItemData(item));
}

wxTreeItemId qelColorProfileView::findCategoryItem(int index) const
{
    // A linear search that includes the hidden root, which AddRoot gives no data, and the
    // cushion-selection entry, whose category is null; the checks skip both.
    for (const wxTreeItemId& item : items) {
        const auto* data = static_cast<wxMyTreeItemData*>(GetItemData(item));
        if (data && data->category && data->category->index == index)
            return item;
    }
    return wxTreeItemId();
}

wxImage qelColorProfileView::makeSwatchImage(const qelColor& color, int width, int height)
{
    const std::vector<unsigned char> pixels = swatchPixels(color, width, height);
    // The image frees its data with free().
    auto* data = static_cast<unsigned char*>(malloc(pixels.size()));
    memcpy(data, pixels.data(), pixels.size());
    wxImage image(width, height, data);
    // Pixels of the mask colour, the swatch's outer border, become transparent.
    image.SetMaskColour(swatchMaskColor.red, swatchMaskColor.green, swatchMaskColor.blue);
    return image;
}

wxBitmap qelColorProfileView::makeSwatch(const qelColor& color)
{
    return wxBitmap(makeSwatchImage(color, swatchSize, swatchSize));
}

void qelColorProfileView::rebuild()
{
    DeleteAllItems();
    items.clear();
    const std::vector<qelColorTreeEntry> outline = colorTreeOutline(categoryGraph);

    // Item k after the root shows image k.
    auto* images = new wxImageList(swatchSize, swatchSize, true, 1);
    for (const qelColorTreeEntry& entry : outline)
        images->Add(makeSwatch(colorTreeColor(*colorProfile, entry.category)));
    AssignImageList(images);

    const wxTreeItemId root = AddRoot("root");
    items.push_back(root);
    for (size_t k = 0; k < outline.size(); ++k) {
        const qelColorTreeEntry& entry = outline[k];
        // items[0] is the root, so outline position p sits at items[p + 1]: an entry with parent 2
        // hangs under items[3]. Pre-order puts each parent before its children, so that item
        // already exists.
        const wxTreeItemId parent = entry.parent < 0 ? root : items[entry.parent + 1];
        const wxTreeItemId item =
            AppendItem(parent, toWx(colorTreeText(entry.category)), static_cast<int>(k), -1,
                       new wxMyTreeItemData(entry.category, !entry.category));
        if (colorTreeGrey(*colorProfile, entry.category))
            SetItemTextColour(item, wxColour(200, 200, 200));
        items.push_back(item);
    }
}

void qelColorProfileView::replaceSwatches(unsigned index)
{
    // Starts at 1 to pass the hidden root, whose data is null.
    for (size_t k = 1; k < items.size(); ++k) {
        const auto* data = static_cast<wxMyTreeItemData*>(GetItemData(items[k]));
        // The cushion-selection entry matches only the selection colour's index; any other item
        // matches by its category's index.
        const bool shows = data->isSelection ? index == CATEGORY_SELECTION_COLOR
                                             : data->category->index == static_cast<int>(index);
        if (!shows)
            continue;
        // Item k shows image k - 1, since the root has no image.
        const int image = static_cast<int>(k - 1);
        GetImageList()->Replace(image, makeSwatch(colorTreeColor(*colorProfile, data->category)));
        // Draws the item again with its new swatch.
        SetItemImage(items[k], image);
    }
}
