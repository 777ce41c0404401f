#include "gui/realinput.h"

#include "gui/toolkit.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include <cstdlib>

namespace {

// The widest frame that a text control draws around the area that counts its positions.
const int frameWidth = 2;

} // namespace

void RealInput::moveTo(wxWindow* window, const wxPoint& point)
{
    const wxRect area = window->GetScreenRect();
    const wxPoint outside =
        area.x > 1 ? wxPoint(area.x - 2, area.y) : area.GetBottomRight() + wxPoint(2, 2);
    simulator.MouseMove(outside);
    glide(window, point);
}

void RealInput::glide(wxWindow* window, const wxPoint& point)
{
    bool arrived = false;
    // GTK's text controls count from inside their frame, a pixel or two off.
    const int slack = dynamic_cast<wxTextCtrl*>(window) ? frameWidth : 0;
    const auto seen = [&arrived, point, slack](wxMouseEvent& event) {
        const wxPoint off = event.GetPosition() - point;
        arrived = arrived || (std::abs(off.x) <= slack && std::abs(off.y) <= slack);
        event.Skip();
    };
    window->Bind(wxEVT_MOTION, seen);
    simulator.MouseMove(window->ClientToScreen(point));
    EXPECT_TRUE(pumpUntil([&arrived] { return arrived; }))
        << "the pointer never reached (" << point.x << ", " << point.y << ") of "
        << window->GetName();
    window->Unbind(wxEVT_MOTION, seen);
}

void RealInput::click(wxWindow* window, const wxPoint& point, int button)
{
    moveTo(window, point);
    simulator.MouseClick(button);
    pumpEvents();
}

void RealInput::drag(wxWindow* window, const wxPoint& from, const wxPoint& to)
{
    moveTo(window, from);
    simulator.MouseDown();
    pumpEvents();
    for (int step = 1; step <= 4; ++step) {
        simulator.MouseMove(window->ClientToScreen(from + (to - from) * step / 4));
        pumpEvents();
    }
    simulator.MouseUp();
    pumpEvents();
}

void RealInput::press(int key, int modifiers)
{
    simulator.Char(key, modifiers);
    pumpEvents();
}
