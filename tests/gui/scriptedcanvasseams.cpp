/*
 * Records each popup menu the canvas asks for as indented text lines, then, when a command is
 * scripted, delivers that command through the menu the way a chosen item would be, and notes
 * whether anything handled it.
 */
#include "gui/scriptedcanvasseams.h"

#include "gui/wxtext.h"

#include <wx/menu.h>

namespace {

void describe(const wxMenu& menu, const std::string& indent, std::vector<std::string>* lines)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // The toolkit shows a menu's title as a first item and a separator of its own.
        if (item->GetId() == wxID_NONE || item->IsSeparator())
            continue;
        if (item->IsSubMenu()) {
            lines->push_back(indent + "> " + fromWx(item->GetItemLabelText()) + ": " +
                             fromWx(item->GetSubMenu()->GetTitle()));
            describe(*item->GetSubMenu(), indent + "  ", lines);
        } else {
            lines->push_back(indent + std::to_string(item->GetId()) + " " +
                             fromWx(item->GetItemLabelText()));
        }
    }
}

} // namespace

void ScriptedCanvasSeams::popUpMenu(wxWindow& window, wxMenu& menu, int x, int y)
{
    Shown menuShown{{fromWx(menu.GetTitle())}, x, y};
    describe(menu, "", &menuShown.lines);
    shown.push_back(menuShown);
    // Reset before the early return, so a popup closed without a command never reports the
    // previous command as handled.
    answerHandled = false;
    wxMenu* owner = nullptr;
    // FindItem also looks inside submenus and reports the menu that holds the item, so a command
    // from a submenu is sent from that submenu.
    if (answer < 0 || !menu.FindItem(answer, &owner))
        return;
    // Makes the window the menu's invoking window while the event is sent, so the event can reach
    // the window's handlers; the setter undoes this when it leaves scope.
    wxMenuInvokingWindowSetter invokedFrom(menu, &window);
    answerHandled = owner->SendEvent(answer);
}
