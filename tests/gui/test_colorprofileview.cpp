/*
 * Tests qelColorProfileView, the category tree built from colorTreeOutline, with one swatch image
 * per entry and greyed text for hidden categories. The fixture creates the view in a shown frame
 * as the options panel does. Tests then change the application's colour profile or its click
 * record, which the view hears through notifications. Items are read back by walking the control,
 * and swatches by sampling pixels of its image list. A single colour change must repaint just its
 * swatch and keep items, expansion and selection, while a whole new profile rebuilds the tree.
 */
#include "gui/colorprofileview.h"

#include "blocktree.h"
#include "categories.h"
#include "colorprofile.h"
#include "gui/colorprofileoutline.h"
#include "gui/mainwindowids.h"
#include "gui/realinput.h"
#include "gui/swatchpixels.h"
#include "gui/toolkit.h"

#include <wx/frame.h>
#include <wx/imaglist.h>

namespace {

// The tree's items below the hidden root in pre-order, as the control itself links them.
std::vector<wxTreeItemId> walk(const wxTreeCtrl* tree)
{
    std::vector<wxTreeItemId> order;
    std::vector<wxTreeItemId> pending{tree->GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        // The hidden root is walked but not listed, so item positions line up with outline
        // indices.
        if (item != tree->GetRootItem())
            order.push_back(item);
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            children.push_back(child);
        // Children are pushed reversed so the first child lies on top of the stack and is visited
        // next, which gives pre-order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return order;
}

// Reads one pixel of the image at index image, converted from the image list's bitmap.
qelRgb swatchPixel(const wxTreeCtrl* tree, int image, int x, int y)
{
    const wxImage swatch = tree->GetImageList()->GetBitmap(image).ConvertToImage();
    return {swatch.GetRed(x, y), swatch.GetGreen(x, y), swatch.GetBlue(x, y)};
}

// (8, 8) lies in the swatch's fill, away from the frame pixel at (1, 1) and the transparent corner
// at (0, 0).
qelRgb centre(const wxTreeCtrl* tree, int image)
{
    return swatchPixel(tree, image, 8, 8);
}

// Converts a profile colour with colorByte for comparison with swatch pixels.
qelRgb bytesOf(const qelColor& color)
{
    return {colorByte(color.red), colorByte(color.green), colorByte(color.blue)};
}

const wxMyTreeItemData* dataOf(const wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return static_cast<const wxMyTreeItemData*>(tree->GetItemData(item));
}

class ColorProfileView : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(300, 700));
    }

    void TearDown() override
    {
        // Runs after the base teardown to restore the built-in hierarchy that some tests clear, so
        // later tests see all 30 entries again.
        ToolkitTest::TearDown();
        initCategories(); // for tests that change the hierarchy
    }

    // As the options panel creates it.
    qelColorProfileView* create()
    {
        view = new qelColorProfileView(frame, ID_COLOR_TREE, wxDefaultPosition, wxSize(100, 200),
                                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT,
                                       wxDefaultValidator, "listCtrl");
        // Waits until the frame is on screen and pending events have run, so the tree is filled
        // before a test reads it.
        frame->Show();
        EXPECT_TRUE(pumpUntil([this] { return onScreen(frame); }));
        pumpEvents();
        return view;
    }

    qelColorProfile& profile() { return data().colorProfile; }

    // The centre colour of every image, indexed as the image list is; tests compare the whole
    // vector to prove that just one swatch changed.
    std::vector<qelRgb> allSwatches() const
    {
        std::vector<qelRgb> shown;
        for (int i = 0; i < view->GetImageList()->GetImageCount(); ++i)
            shown.push_back(centre(view, i));
        return shown;
    }

    // The first item with this text in pre-order; if there is none, the test fails and an invalid
    // id comes back.
    wxTreeItemId itemNamed(const wxString& text) const
    {
        for (const wxTreeItemId& item : walk(view)) {
            if (view->GetItemText(item) == text)
                return item;
        }
        ADD_FAILURE() << "no item " << text;
        return wxTreeItemId();
    }

    wxFrame* frame = nullptr;
    qelColorProfileView* view = nullptr;
};

TEST_F(ColorProfileView, ShowsTheCategoriesWithSwatchesAndGreyHiddenOnes)
{
    profile().setColor(CATEGORY_IF, 0.0f, 0.5f, 1.0f);
    profile().setColor(CATEGORY_CLASS, 1.0f, 1.0f, 0.0f); // the mask colour
    profile().setColor(CATEGORY_FOR, 3.0f, -2.0f, 0.25f); // out of range
    profile().setVisible(CATEGORY_ENUMERATION, false);
    profile().setVisible(CATEGORY_LINE, false);
    create();

    EXPECT_EQ(view->GetName(), "listCtrl");
    EXPECT_EQ(view->GetItemText(view->GetRootItem()), "root");
    EXPECT_EQ(view->GetItemData(view->GetRootItem()), nullptr);
    const std::vector<qelColorTreeEntry> outline = colorTreeOutline(categoryGraph);
    const std::vector<wxTreeItemId> items = walk(view);
    ASSERT_EQ(items.size(), outline.size());
    ASSERT_EQ(items.size(), 30u);
    ASSERT_EQ(view->GetImageList()->GetImageCount(), 30);
    for (size_t k = 0; k < items.size(); ++k) {
        const qelCategory* category = outline[k].category;
        SCOPED_TRACE(colorTreeText(category));
        EXPECT_EQ(view->GetItemText(items[k]), colorTreeText(category));
        const wxTreeItemId parent =
            outline[k].parent < 0 ? view->GetRootItem() : items[outline[k].parent];
        EXPECT_EQ(view->GetItemParent(items[k]), parent);
        ASSERT_NE(dataOf(view, items[k]), nullptr);
        EXPECT_EQ(dataOf(view, items[k])->category, category);
        EXPECT_EQ(dataOf(view, items[k])->isSelection, category == nullptr);

        // Each item matches the outline entry at its own position in text, parent and item data,
        // and uses the image whose index is that position.
        EXPECT_EQ(view->GetItemImage(items[k]), static_cast<int>(k));
        qelRgb inside = bytesOf(colorTreeColor(profile(), category));
        // A fill equal to the mask colour would turn transparent, so such a colour shows with
        // green 254: class, set to the mask colour above, is (255, 254, 0).
        if (inside == swatchMaskColor)
            inside.green = 254;
        EXPECT_EQ(centre(view, k), inside);
        // Every swatch has its frame pixel at (1, 1), a transparent corner at (0, 0) and an opaque
        // centre.
        EXPECT_EQ(swatchPixel(view, k, 1, 1), swatchFrameColor);
        EXPECT_TRUE(view->GetImageList()->GetBitmap(k).ConvertToImage().IsTransparent(0, 0));
        EXPECT_FALSE(view->GetImageList()->GetBitmap(k).ConvertToImage().IsTransparent(8, 8));

        // Only the two categories made invisible above get grey text (200, 200, 200); the rest,
        // the selection entry too, keep the default colour.
        const bool grey = category && (category->index == CATEGORY_ENUMERATION ||
                                       category->index == CATEGORY_LINE);
        EXPECT_EQ(view->GetItemTextColour(items[k]), grey ? wxColour(200, 200, 200) : wxColour());
    }
    EXPECT_EQ(centre(view, 1), (qelRgb{255, 254, 0}));
    // for is entry 7; its out-of-range colour is clamped per channel: 3.0 to 255, -2.0 to 0, and
    // 0.25 shows as 63.
    EXPECT_EQ(centre(view, 7), (qelRgb{255, 0, 63}));
    // The built-in selection colour.
    EXPECT_EQ(centre(view, 29), (qelRgb{255, 127, 0}));
}

TEST_F(ColorProfileView, AnswersTheSelectedCategoryOnlyWhileAnItemIsSelected)
{
    create();
    // Nothing is selected before a click, and findCategoryItem gives an invalid id for
    // CATEGORY_COUNT and -1.
    EXPECT_EQ(view->getSelectedCategory(), nullptr);
    const wxTreeItemId ifItem = view->findCategoryItem(CATEGORY_IF);
    ASSERT_TRUE(ifItem.IsOk());
    EXPECT_EQ(view->GetItemText(ifItem), "if");
    EXPECT_FALSE(view->findCategoryItem(CATEGORY_COUNT).IsOk());
    EXPECT_FALSE(view->findCategoryItem(-1).IsOk());

    view->SelectItem(ifItem);
    ASSERT_NE(view->getSelectedCategory(), nullptr);
    EXPECT_EQ(view->getSelectedCategory()->category, &categories[CATEGORY_IF]);
    // The selection entry answers as well, through its isSelection flag.
    view->SelectItem(itemNamed("cushion selection"));
    ASSERT_NE(view->getSelectedCategory(), nullptr);
    EXPECT_TRUE(view->getSelectedCategory()->isSelection);
    // The generic tree still answers its last item here.
    view->UnselectAll();
    EXPECT_EQ(view->getSelectedCategory(), nullptr);
}

TEST_F(ColorProfileView, OneColourChangeReplacesOnlyItsSwatch)
{
    create();
    const wxTreeItemId statement = itemNamed("statement");
    const wxTreeItemId selection = itemNamed("selection");
    view->Expand(statement);
    view->Expand(selection);
    view->SelectItem(itemNamed("class"));
    const std::vector<wxTreeItemId> itemsBefore = walk(view);

    struct Change
    {
        const char* item;
        std::function<void(qelColorProfile&)> make;
        qelRgb shown;
    };
    // In the swatch bytes, 0.2 shows as 51 and 0.5 as 127.
    const Change changes[] = {
        {"if",
         [](qelColorProfile& p) { p.setColor(CATEGORY_IF, 1.0f, 0.2f, 1.0f); },
         {255, 51, 255}},
        {"cushion selection",
         [](qelColorProfile& p) { p.setSelectionColor(0.0f, 0.0f, 0.5f); },
         {0, 0, 127}},
        // The same colour again still notifies; the swatch stays right.
        {"if",
         [](qelColorProfile& p) { p.setColor(CATEGORY_IF, 1.0f, 0.2f, 1.0f); },
         {255, 51, 255}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.item);
        // Every swatch but the changed item's must keep its bytes, and the changed item keeps its
        // image index.
        std::vector<qelRgb> expected = allSwatches();
        const int image = view->GetItemImage(itemNamed(change.item));
        expected[image] = change.shown;
        change.make(profile());
        pumpEvents();
        EXPECT_EQ(allSwatches(), expected);
        EXPECT_EQ(view->GetItemImage(itemNamed(change.item)), image);
        // Not rebuilt: the same items, expanded and selected as before.
        EXPECT_EQ(walk(view), itemsBefore);
        EXPECT_TRUE(view->IsExpanded(statement));
        EXPECT_TRUE(view->IsExpanded(selection));
        EXPECT_FALSE(view->IsExpanded(itemNamed("comment")));
        ASSERT_NE(view->getSelectedCategory(), nullptr);
        EXPECT_EQ(view->getSelectedCategory()->category, &categories[CATEGORY_CLASS]);
    }
}

TEST_F(ColorProfileView, AChangeOfAnEntryThatTheTreeDoesNotShowChangesNothing)
{
    // A hierarchy without most categories: the selection entry is the second item.
    categoryGraph.clear();
    categoryGraph.addRoot(&categories[CATEGORY_CLASS]);
    create();
    ASSERT_EQ(walk(view).size(), 2u);
    ASSERT_EQ(view->GetImageList()->GetImageCount(), 2);
    const std::vector<qelRgb> before = allSwatches();

    profile().setColor(CATEGORY_IF, 0.0f, 0.0f, 0.0f);
    // A change record sent straight to update, naming no entry that the tree shows, must leave
    // every swatch as it was.
    qelColorProfileChange outside{false, 40};
    view->update(&profile(), &outside);
    EXPECT_EQ(allSwatches(), before);

    // The selection entry, second here, is repainted alone.
    profile().setSelectionColor(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(allSwatches(), (std::vector<qelRgb>{before[0], {0, 255, 0}}));
}

TEST_F(ColorProfileView, AWholeNewProfileRebuildsTheTree)
{
    create();
    view->Expand(itemNamed("statement"));
    view->SelectItem(itemNamed("if"));
    // The panel keeps its sliders: dropping the selection is no selection change.
    int selectionChanges = 0;
    frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { ++selectionChanges; });

    qelColorProfile loaded;
    loaded.setColor(CATEGORY_CLASS_MEMBER, 1.0f, 0.0f, 0.0f);
    loaded.setVisible(CATEGORY_CLASS_MEMBER, false);
    loaded.setVisible(CATEGORY_MACRO_CALL, false);
    loaded.setSelectionColor(0.0f, 0.0f, 1.0f);
    profile() = loaded; // one notification naming the whole profile
    pumpEvents();

    // Rebuilt from the loaded profile: 30 items, class member's red at image 0, the blue selection
    // colour at image 29 and the two greys. Neither the selection nor the expansion survives.
    EXPECT_EQ(walk(view).size(), 30u);
    EXPECT_EQ(centre(view, 0), (qelRgb{255, 0, 0}));
    EXPECT_EQ(centre(view, 29), (qelRgb{0, 0, 255}));
    EXPECT_EQ(view->GetItemTextColour(itemNamed("class member")), wxColour(200, 200, 200));
    EXPECT_EQ(view->GetItemTextColour(itemNamed("macro call")), wxColour(200, 200, 200));
    EXPECT_EQ(view->GetItemTextColour(itemNamed("class")), wxColour());
    EXPECT_EQ(view->getSelectedCategory(), nullptr);
    EXPECT_FALSE(view->IsExpanded(itemNamed("statement")));
    EXPECT_EQ(selectionChanges, 0);
}

TEST_F(ColorProfileView, AVisibilityChangeLeavesTheTreeToThePanel)
{
    create();
    view->SelectItem(itemNamed("if"));
    const std::vector<wxTreeItemId> before = walk(view);
    profile().setVisible(CATEGORY_IF, false);
    pumpEvents();
    // The items stay and the text is not greyed here; the selection also stays.
    EXPECT_EQ(walk(view), before);
    EXPECT_EQ(view->GetItemTextColour(itemNamed("if")), wxColour());
    ASSERT_NE(view->getSelectedCategory(), nullptr);
}

TEST_F(ColorProfileView, AClickOnANodeSelectsItsCategory)
{
    create();
    std::vector<wxString> selected; // what the parent hears, in order
    frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
        EXPECT_EQ(event.GetId(), ID_COLOR_TREE);
        selected.push_back(view->GetItemText(event.GetItem()));
    });
    qelBlock ifBlock, rootBlock;
    ifBlock.category = CATEGORY_IF;
    rootBlock.category = -1;
    rootBlock.isRoot = true;

    struct Click
    {
        const char* name;
        bool wholeColumn;
        const qelBlock* block;
        const char* selected; // null: the selection stays
    };
    // Only a click on a non-root block, not on a whole column, selects that block's category and
    // tells the parent once, with the tree's id. Every other click leaves class selected and sends
    // no event.
    const Click clicks[] = {
        {"a node", false, &ifBlock, "if"},
        {"a column header", true, nullptr, nullptr},
        {"a header over a node", true, &ifBlock, nullptr},
        {"text outside any node", false, nullptr, nullptr},
        {"the root block", false, &rootBlock, nullptr},
    };
    qelColumnSelection& clickRecord = data().columnSelection;
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        // Each click starts from class selected, so an unchanged selection reads as class.
        view->SelectItem(itemNamed("class"));
        selected.clear();
        clickRecord.column = 0;
        clickRecord.wholeColumn = click.wholeColumn;
        clickRecord.block = click.block;
        clickRecord.setChanged();
        clickRecord.notify();
        pumpEvents();
        ASSERT_NE(view->getSelectedCategory(), nullptr);
        EXPECT_EQ(view->GetItemText(view->GetSelection()),
                  click.selected ? click.selected : "class");
        EXPECT_EQ(selected,
                  click.selected ? std::vector<wxString>{click.selected} : std::vector<wxString>{});
    }
}

// A new profile refills the tree under the keyboard focus: the toolkit's tree takes its hidden
// root for the current item then, and must not be asked to collapse it (a failed toolkit check
// fails the test). The keys go on working on the entries.
TEST_F(ColorProfileView, KeysAfterARefillNeverCollapseTheHiddenRoot)
{
    create();
    RealInput input;
    const wxTreeItemId item = itemNamed("class member");
    wxRect row;
    ASSERT_TRUE(view->GetBoundingRect(item, row, true));
    // A real click on the row selects class member and gives the tree the keyboard focus.
    input.click(view, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    ASSERT_TRUE(pumpUntil([this] { return view->getSelectedCategory() != nullptr; }));
    ASSERT_EQ(wxWindow::FindFocus(), view);

    // A new profile refills the tree while it has the focus, and the selection goes.
    profile() = qelColorProfile();
    pumpEvents();
    ASSERT_EQ(view->getSelectedCategory(), nullptr);
    // The keys that would collapse the current item must select nothing and trip no toolkit check.
    for (const KeyPress& key : treeCollapseKeys)
        input.press(key);
    pumpEvents();
    EXPECT_EQ(view->getSelectedCategory(), nullptr);
    // Down then lands on the first entry, class member.
    input.press(WXK_DOWN);
    ASSERT_TRUE(pumpUntil([this] { return view->getSelectedCategory() != nullptr; }));
    EXPECT_EQ(view->GetItemText(view->GetSelection()), "class member");
}

TEST_F(ColorProfileView, ADestroyedViewHearsNothingMore)
{
    create();
    // After Destroy and the idle time, the profile, a whole new profile and the click record all
    // notify again. The test has no expectations and passes if these notifications complete.
    view->Destroy();
    pumpEvents();
    profile().setColor(CATEGORY_IF, 0.0f, 0.0f, 0.0f);
    profile() = qelColorProfile();
    data().columnSelection.setChanged();
    data().columnSelection.notify();
}

} // namespace
