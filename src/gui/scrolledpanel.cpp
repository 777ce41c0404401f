#include "gui/scrolledpanel.h"

void qelScrolledPanel::ScrollWindow(int, int, const wxRect*)
{
    // The scroll position has moved already: the layout puts each shown window where it now
    // shows, and what they leave is drawn again.
    Layout();
    Refresh();
}
