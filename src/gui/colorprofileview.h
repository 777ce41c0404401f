#ifndef RAVO_GUI_COLORPROFILEVIEW_H
#define RAVO_GUI_COLORPROFILEVIEW_H

#include "observable.h"

#include <wx/image.h>
#include <wx/treectrl.h>

#include <vector>

class qelColorProfile;
class qelColumnSelection;
struct qelCategory;
struct qelColor;

// What an item of the colour-profile tree stands for.
class wxMyTreeItemData : public wxTreeItemData
{
public:
    wxMyTreeItemData(const qelCategory* category, bool isSelection)
        : category(category), isSelection(isSelection)
    {
    }

    const qelCategory* category; // null for the cushion-selection entry
    bool isSelection;            // the cushion-selection entry
};

// The node categories in their hierarchy, each with a swatch of its colour in the
// application's colour profile (grey text when the profile hides it), and last "cushion
// selection". It follows the profile's colours, and selects the category of a node clicked
// in the canvas; either selection sends the tree's selection-changed event to the parent.
class qelColorProfileView : public wxTreeCtrl, public qelIObserver
{
public:
    qelColorProfileView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const wxValidator& validator = wxDefaultValidator,
                        const wxString& name = wxTreeCtrlNameStr);
    ~qelColorProfileView() override;

    void update(qelIObservable* source, void* argument) override;

    // The data of the selected item; null when no item is selected.
    wxMyTreeItemData* getSelectedCategory() const;
    // The first item of the category with that index; an invalid id when there is none.
    wxTreeItemId findCategoryItem(int index) const;

    // A swatch of the colour (see swatchPixels) whose mask colour is transparent.
    static wxImage makeSwatchImage(const qelColor& color, int width, int height);

private:
    // Refills the tree; its selection and expansion are lost.
    void rebuild();
    // Replaces the swatch of every item that shows the profile entry (a category index, or
    // the selection colour's).
    void replaceSwatches(unsigned index);
    static wxBitmap makeSwatch(const qelColor& color);

    std::vector<wxTreeItemId> items; // the hidden root, then every item in the order added
    qelColorProfile* colorProfile;
    qelColumnSelection* clickRecord;
};

#endif
