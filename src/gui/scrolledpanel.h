#ifndef RAVO_GUI_SCROLLEDPANEL_H
#define RAVO_GUI_SCROLLEDPANEL_H

#include <wx/panel.h>
#include <wx/scrolwin.h>

// A panel with a sizer that scrolls its windows. The toolkit's own scroll moves every child
// window by the distance scrolled, hidden ones too, and GTK refuses to place a hidden one with
// a complaint on standard error each time; this panel has its sizer lay out the shown windows
// at their new places instead.
class qelScrolledPanel : public wxScrolled<wxPanel>
{
public:
    using wxScrolled<wxPanel>::wxScrolled;

    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
};

#endif
