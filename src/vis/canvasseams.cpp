#include "vis/canvasseams.h"

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

qelCanvasSeams desktopSeams;
qelCanvasSeams* installedSeams = nullptr;

} // namespace

void qelCanvasSeams::popUpMenu(wxWindow& window, wxMenu& menu, int x, int y)
{
    window.PopupMenu(&menu, x, y);
}

wxPoint qelCanvasSeams::pointerOnScreen()
{
    return wxGetMousePosition();
}

qelCanvasSeams& canvasSeams()
{
    return installedSeams ? *installedSeams : desktopSeams;
}

void setCanvasSeams(qelCanvasSeams* replacement)
{
    installedSeams = replacement;
}
