#ifndef RAVO_TESTS_GUI_POINTERSWEEP_H
#define RAVO_TESTS_GUI_POINTERSWEEP_H

#include <vector>

class qelGLTextDisplay;

// What the canvas drew while the pointer swept over it, pass by pass of the event loop; a pass
// runs from the first event the loop hands on after its idle time to its next idle time, which
// comes before the loop waits for more.
struct PointerSweep
{
    std::vector<double> passMilliseconds;
    std::vector<int> passFrames;                // the frames drawn in each pass
    std::vector<double> passFrameMilliseconds;  // the time each pass spent drawing them
    std::vector<double> frameMilliseconds;      // each frame's drawing, up to its swap

    double longestPass() const;
    int mostFramesInAPass() const;
    double slowestFrame() const;
    // The time each pass spent on anything but drawing frames.
    std::vector<double> workBesideFrames() const;
};

// Runs the toolkit's event loop as the program runs it, for the time given, while the
// pointer sweeps to and fro over the canvas, moved through the display by a thread of its own
// every 10 ms whatever the loop does, and records the passes and the frames. The canvas's
// renderer is wrapped meanwhile.
PointerSweep sweepPointer(qelGLTextDisplay* canvas, int milliseconds);

#endif
