#include "gui/pointersweep.h"

#include "vis/gltextdisplay.h"
#include "vis/visualizer.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Draws through the canvas's renderer and notes when each frame began.
class TimingVisualizer : public qelIVisualizer
{
public:
    TimingVisualizer(qelIVisualizer* inner, std::function<void()> began)
        : inner(inner), began(std::move(began))
    {
    }
    void render() override
    {
        began();
        inner->render();
    }
    // As the canvas's renderer: a frame over the last one where it draws so.
    bool drawsOverLastFrame() const override { return inner->drawsOverLastFrame(); }

private:
    qelIVisualizer* inner; // the canvas's, not owned
    std::function<void()> began;
};

// Sees every event the loop hands on: notes when the loop takes up work again after its idle
// time, the first event other than those of the idle time itself (idle events and the menus'
// and tools' updates), and tells of each event before it is handled.
class PassStart : public wxEventFilter
{
public:
    explicit PassStart(std::function<void()> nextEvent) : nextEvent(std::move(nextEvent)) {}
    int FilterEvent(wxEvent& event) override
    {
        nextEvent();
        const wxEventType type = event.GetEventType();
        if (!started && type != wxEVT_IDLE && type != wxEVT_UPDATE_UI) {
            started = true;
            at = Clock::now();
            // The toolkit plans its idle time only after input from the display, not after
            // the paints of GTK's frame clock: a pass begun by a paint would otherwise run on
            // through the loop's wait for the next input.
            wxWakeUpIdle();
        }
        return Event_Skip;
    }

    bool started = false;
    Clock::time_point at;

private:
    std::function<void()> nextEvent;
};

// The pointer's place at a step: to and fro across the client area, slowly up and down.
wxPoint sweepPoint(const wxSize& area, int step)
{
    const int across = std::max(1, area.x - 20), down = std::max(1, area.y - 60);
    const int x = step * 7 % (2 * across), y = step * 3 % (2 * down);
    return wxPoint(10 + (x < across ? x : 2 * across - x), 40 + (y < down ? y : 2 * down - y));
}

} // namespace

double PointerSweep::longestPass() const
{
    return passMilliseconds.empty()
               ? 0
               : *std::max_element(passMilliseconds.begin(), passMilliseconds.end());
}

int PointerSweep::mostFramesInAPass() const
{
    return passFrames.empty() ? 0 : *std::max_element(passFrames.begin(), passFrames.end());
}

double PointerSweep::slowestFrame() const
{
    return frameMilliseconds.empty()
               ? 0
               : *std::max_element(frameMilliseconds.begin(), frameMilliseconds.end());
}

std::vector<double> PointerSweep::workBesideFrames() const
{
    std::vector<double> work;
    for (size_t i = 0; i < passMilliseconds.size(); ++i)
        work.push_back(passMilliseconds[i] - passFrameMilliseconds[i]);
    return work;
}

PointerSweep sweepPointer(qelGLTextDisplay* canvas, int milliseconds)
{
    PointerSweep sweep;
    int framesThisPass = 0;
    double frameTimeThisPass = 0;
    // A frame is its whole drawing, the canvas's swap included: from its render to the end
    // of the event that drew it, when the loop hands on its next event.
    bool drawing = false;
    Clock::time_point frameStart;
    const auto frameEnds = [&] {
        if (!drawing)
            return;
        drawing = false;
        const double frame = millisecondsBetween(frameStart, Clock::now());
        sweep.frameMilliseconds.push_back(frame);
        ++framesThisPass;
        frameTimeThisPass += frame;
    };
    qelIVisualizer* renderer = canvas->getVisualizer();
    TimingVisualizer timing(renderer, [&] {
        frameEnds();
        drawing = true;
        frameStart = Clock::now();
    });
    canvas->setVisualizer(&timing, false);

    PassStart pass(frameEnds);
    wxEvtHandler::AddFilter(&pass);
    const auto idle = [&](wxIdleEvent& event) {
        event.Skip();
        frameEnds();
        if (!pass.started)
            return;
        sweep.passMilliseconds.push_back(millisecondsBetween(pass.at, Clock::now()));
        sweep.passFrames.push_back(framesThisPass);
        sweep.passFrameMilliseconds.push_back(frameTimeThisPass);
        framesThisPass = 0;
        frameTimeThisPass = 0;
        pass.started = false;
    };
    wxTheApp->Bind(wxEVT_IDLE, idle);

    // A hand of its own, beside the program: the pointer moves on whatever the loop does.
    const wxRect area(canvas->ClientToScreen(wxPoint(0, 0)), canvas->GetClientSize());
    std::atomic<bool> moving{true};
    std::thread hand([&area, &moving] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        for (int step = 0; moving; ++step) {
            const wxPoint at = area.GetTopLeft() + sweepPoint(area.GetSize(), step);
            XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, at.x, at.y);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        XCloseDisplay(display);
    });
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    end.StartOnce(milliseconds);
    loop.Run();
    moving = false;
    hand.join();

    wxTheApp->Unbind(wxEVT_IDLE, idle);
    wxEvtHandler::RemoveFilter(&pass);
    canvas->setVisualizer(renderer, false);
    return sweep;
}
