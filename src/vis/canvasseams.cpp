/*
 * Desktop seams: the menu goes through wxWindow::PopupMenu and the pointer through
 * wxGetMousePosition, while canvasSeams() answers from one file-local replaceable holder that
 * setCanvasSeams refills.
 */
#include "vis/canvasseams.h"

#include "replaceable.h"

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

qelReplaceable<qelCanvasSeams> seams;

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
    return seams.get();
}

void setCanvasSeams(qelCanvasSeams* replacement)
{
    seams.install(replacement);
}
