#include "gui/toolbarpoint.h"

#include <wx/toolbar.h>

// The toolkit's tool bar is a GTK box holding a GtkToolbar, whose items are the tools and
// separators in order.
extern "C" void* gtk_bin_get_child(void* bin);
extern "C" void* gtk_toolbar_get_nth_item(void* toolbar, int n);
extern "C" int gtk_widget_get_allocated_width(void* widget);
extern "C" int gtk_widget_get_allocated_height(void* widget);
extern "C" int gtk_widget_translate_coordinates(void* from, void* to, int x, int y, int* toX,
                                                int* toY);

wxPoint toolPoint(wxToolBar* bar, int id)
{
    const int position = bar->GetToolPos(id);
    void* toolbar = position < 0 ? nullptr : gtk_bin_get_child(bar->GetHandle());
    void* item = toolbar ? gtk_toolbar_get_nth_item(toolbar, position) : nullptr;
    int x = -1, y = -1;
    if (!item || !gtk_widget_translate_coordinates(
                     item, bar->GetHandle(), gtk_widget_get_allocated_width(item) / 2,
                     gtk_widget_get_allocated_height(item) / 2, &x, &y))
        return wxPoint(-1, -1);
    return wxPoint(x, y);
}
