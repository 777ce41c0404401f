#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/openedfile.h"
#include "gui/pointersweep.h"

#include "vis/gltextdisplay.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Three columns of 300 lines, taller than the canvas: the canvas shows its scroll bars, which
// GTK lays over it and fades in and out while the pointer moves.
class PointerMotion : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        std::string text;
        for (int line = 1; line <= 300; ++line)
            text += "int line" + std::to_string(line) + " = " + std::to_string(line) + ";\n";
        for (const char* name : {"a.cpp", "b.cpp", "c.cpp"})
            files.push_back(std::make_unique<OpenedFile>(data(), scratch.file(name), text));
        ASSERT_TRUE(pumpUntil([this] { return window->canvas->isGLInitialised(); }));
        pumpEvents();
    }

    std::vector<std::unique_ptr<OpenedFile>> files;
};

// In the spotlight mode every move of the pointer asks for a frame, and the fading scroll bars
// repaint the canvas on every tick: however much comes in one pass of the event loop, the
// canvas draws one frame in it at most.
TEST_F(PointerMotion, DrawsAtMostOneFramePerPassOfTheEventLoop)
{
    wxCommandEvent spotlight(wxEVT_MENU, ID_CURSOR_SPOTLIGHT);
    spotlight.SetInt(1);
    window->ProcessWindowEvent(spotlight);
    pumpEvents();

    const PointerSweep sweep = sweepPointer(window->canvas, 2000);
    EXPECT_GE(sweep.frameMilliseconds.size(), 20u) << "the spotlight did not follow the pointer";
    EXPECT_LE(sweep.mostFramesInAPass(), 1);
}

} // namespace
