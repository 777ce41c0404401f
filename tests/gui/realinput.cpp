#include "gui/realinput.h"

#include "gui/toolkit.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>

// XTest's own call, declared here rather than taken from its headers: the toolkit's simulator
// has no wheel.
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress,
                                    unsigned long delay);

namespace {

// The widest frame that a text control draws around the area that counts its positions.
const int frameWidth = 2;

// Moves the pointer to the target, again each time the target moves (a window manager may
// still move a window that has just appeared), until the pointer has arrived or five seconds
// have passed. Answers whether it arrived.
bool chase(wxUIActionSimulator& simulator, const std::function<wxPoint()>& target,
           const std::function<bool()>& arrived)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!arrived() && std::chrono::steady_clock::now() < deadline) {
        const wxPoint at = target();
        simulator.MouseMove(at);
        pumpUntil([&] { return arrived() || target() != at; }, 1000);
    }
    return arrived();
}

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
    EXPECT_TRUE(chase(
        simulator, [window, point] { return window->ClientToScreen(point); },
        [&arrived] { return arrived; }))
        << "the pointer never reached (" << point.x << ", " << point.y << ") of "
        << window->GetName();
    window->Unbind(wxEVT_MOTION, seen);
}

void RealInput::hover(wxWindow* window)
{
    const auto middle = [window] {
        const wxRect area = window->GetScreenRect();
        return area.GetPosition() + area.GetSize() / 2;
    };
    const auto under = [window] {
        wxPoint at;
        return wxFindWindowAtPointer(at) == window;
    };
    EXPECT_TRUE(chase(simulator, middle, under))
        << "the pointer never came over " << window->GetName();
}

void RealInput::click(wxWindow* window, const wxPoint& point, int button)
{
    moveTo(window, point);
    click(button);
}

void RealInput::click(int button)
{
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

void RealInput::wheel(int notches)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // X's buttons 4 and 5 are the wheel's notches up and down.
    const unsigned button = notches > 0 ? 5 : 4;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        XTestFakeButtonEvent(display, button, 1, 0);
        XTestFakeButtonEvent(display, button, 0, 0);
    }
    XCloseDisplay(display);
    pumpEvents();
}

void RealInput::press(int key, int modifiers)
{
    simulator.Char(key, modifiers);
    pumpEvents();
}
