#include "gui/hiddenroot.h"

#include <wx/treectrl.h>

namespace {

// The keys with which the generic tree collapses its current item ("*" when it is expanded).
bool collapsesItem(int keyCode)
{
    switch (keyCode) {
    case '-':
    case '*':
    case WXK_SUBTRACT:
    case WXK_MULTIPLY:
    case WXK_NUMPAD_SUBTRACT:
    case WXK_NUMPAD_MULTIPLY:
        return true;
    default:
        return false;
    }
}

} // namespace

void qelGuardHiddenRoot(wxTreeCtrl& tree)
{
    // Bound handlers run before the tree's own.
    tree.Bind(wxEVT_CHAR, [&tree](wxKeyEvent& event) {
        const wxTreeItemId current = tree.GetFocusedItem();
        const bool onHiddenRoot =
            tree.HasFlag(wxTR_HIDE_ROOT) && current.IsOk() && current == tree.GetRootItem();
        if (onHiddenRoot && collapsesItem(event.GetKeyCode()))
            return;
        event.Skip();
    });
}
