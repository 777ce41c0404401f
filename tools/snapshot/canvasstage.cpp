/*
 * Starts the GUI toolkit outside the program's usual start-up so that tools can open windows, draw
 * the GL canvas and read its pixels. qelToolkitSession starts wx with an application object and
 * prepares the XML library, categories, variables and colour profile. It also installs an event
 * loop that pump and pumpUntil drive by hand. qelCanvasStage and qelOpenMainWindow need a running
 * session: a caller pumps until the canvas reports GL set up, then drawFrame renders into the back
 * buffer and readBack copies it into a top-down wxImage. qelOpenStructureFile loads a structure
 * file into the application data and opens a column on it.
 */
#include "canvasstage.h"

#include "application.h"
#include "applicationdata.h"
#include "formats/profileparser.h"
#include "formats/structurereader.h"
#include "formats/xmllibrary.h"
#include "gui/mainwindow.h"
#include "outputtext.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vis/gltextdisplay.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/init.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

qelToolkitSession::qelToolkitSession(const std::string& profilePath)
    : application(new qelApplication)
{
    // The canvas draws through GLX.
    setenv("GDK_BACKEND", "x11", 1);
    // Set before wxEntryStart so the toolkit starts with this application object.
    wxApp::SetInstance(application);
    int argc = 1;
    char program[] = "ravo";
    char* argv[] = {program, nullptr};
    // On failure running stays false, so the destructor skips clean-up and callers see it through
    // isRunning.
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit needs a display\n");
        return;
    }
    running = true;
    initXmlLibrary();
    application->initCategories();
    application->registerVariables();
    qelColorProfileParser parser;
    if (parser.parse(profilePath.c_str()))
        application->data.colorProfile = parser.getProfile();
    else
        std::fprintf(stderr, "colour profile %s not read; the built-in one is used\n",
                     profilePath.c_str());
    // No MainLoop runs, so a loop is created and made active by hand for pump to dispatch through.
    loop.reset(application->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(loop.get());
    // Lets images be saved as PNG.
    wxImage::AddHandler(new wxPNGHandler);
}

qelToolkitSession::~qelToolkitSession()
{
    if (!running)
        return;
    // wx deletes destroyed top-level windows during idle processing, so the pump that follows
    // carries this out while the loop still exists.
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    pump();
    wxEventLoopBase::SetActive(nullptr);
    loop.reset();
    application->OnExit();
    wxEntryCleanup();
}

void qelToolkitSession::pump()
{
    // Stops at the first round with no native events, no pending application events and no idle
    // work. The cap of 100 rounds keeps an idle handler that always wants more from hanging it.
    for (int round = 0; round < 100; ++round) {
        bool busy = false;
        while (loop->Pending()) {
            loop->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        // ProcessIdle comes first in the expression, so it runs even when the round was already
        // busy.
        busy = loop->ProcessIdle() || busy;
        if (!busy)
            return;
    }
}

// A condition already true returns at once without pumping. With the default 5000 ms, a condition
// that is never met gives up after about five seconds of pump rounds and 2 ms sleeps.
bool qelToolkitSession::pumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

qelCanvasStage::qelCanvasStage(int width, int height)
    : frame(new wxFrame(nullptr, wxID_ANY, "ravo canvas")),
      canvas(new qelGLTextDisplay(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  qelGLTextDisplay::windowStyle, "GLCanvas",
                                  qelGLTextDisplay::attributeList, wxNullPalette))
{
    frame->SetClientSize(width, height);
    frame->Show();
    // The canvas takes the client size set above, so it fills the frame.
    canvas->SetSize(frame->GetClientSize());
}

qelCanvasStage::~qelCanvasStage()
{
    // The frame takes its child, the canvas, with it.
    frame->Destroy();
}

bool qelCanvasStage::isReady() const
{
    return canvas->isGLInitialised();
}

void qelCanvasStage::drawFrame()
{
    if (!canvas->makeCurrent())
        return;
    canvas->initGL();
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    canvas->draw();
    // Waits for GL to complete so that readBack sees the finished frame.
    glFinish();
}

wxImage qelCanvasStage::readBack() const
{
    int width = 0;
    int height = 0;
    canvas->GetClientSize(&width, &height);
    // Gives an empty wxImage when the canvas has no area or no current context.
    if (width <= 0 || height <= 0 || !canvas->makeCurrent())
        return wxImage();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Alignment 1 keeps rows tight at width*3 bytes, matching the buffer. With the default of 4, a
    // width of 5 would pad each row from 15 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    wxImage image(width, height);
    unsigned char* rows = image.GetData();
    // GL's rows start at the bottom.
    const size_t stride = static_cast<size_t>(width) * 3;
    // Image row y takes GL row height-1-y: with a height of 3, image rows 0, 1 and 2 come from GL
    // rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * stride], stride,
                    rows + static_cast<size_t>(y) * stride);
    return image;
}

qelMainWindow* qelOpenMainWindow(qelToolkitSession& session)
{
    auto* window = new qelMainWindow(nullptr, 1, "QEL: Quellograph", wxDefaultPosition,
                                     wxSize(800, 800), wxDEFAULT_FRAME_STYLE);
    window->Show();
    qelGLTextDisplay* canvas = window->canvas;
    if (!session.pumpUntil([canvas] { return canvas->isGLInitialised(); })) {
        std::fprintf(stderr, "the canvas never painted\n");
        return nullptr;
    }
    // One more pump settles what the first paint left pending.
    session.pump();
    return window;
}

qelColumn* qelOpenStructureFile(const std::string& path)
{
    qelStructureReader reader;
    qelSyntaxData* record = reader.read(nullptr, path.c_str(), nullptr);
    if (!record) {
        const std::string& reason = reader.getRefusal();
        // The refusal, if the reader gave one, follows the path after ": ".
        std::fprintf(stderr, "cannot read %s%s%s\n", path.c_str(), reason.empty() ? "" : ": ",
                     reason.c_str());
        return nullptr;
    }
    // The record goes into the syntax data before a column is opened on its include root.
    theAppData->syntaxDataControl.addData(record);
    qelColumn* column = theAppData->columnControl.addColumn(record, record->getIncludeRoot());
    // The column control has logged why, as the program's log shows it.
    if (!column && !outputText.getLines().empty())
        std::fputs(outputText.getLines().back().c_str(), stderr);
    return column;
}
