#ifndef RAVO_TOOLS_SNAPSHOT_CANVASSTAGE_H
#define RAVO_TOOLS_SNAPSHOT_CANVASSTAGE_H

#include <wx/image.h>

#include <functional>
#include <memory>
#include <string>

class qelApplication;
class wxEventLoopBase;

class qelGLTextDisplay;
class qelMainWindow;
class wxFrame;
struct qelColumn;

// The toolkit started with the application object, the categories, the variables and the
// colour profile of the file, as the program starts before its main window; for tools that
// draw without one. One per process.
class qelToolkitSession
{
public:
    explicit qelToolkitSession(const std::string& profilePath);
    ~qelToolkitSession();
    qelToolkitSession(const qelToolkitSession&) = delete;
    qelToolkitSession& operator=(const qelToolkitSession&) = delete;

    bool isRunning() const { return running; }
    // Dispatches events until the condition holds or the time is up; answers the condition.
    bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 5000);
    // Dispatches what is pending.
    void pump();

private:
    qelApplication* application; // deleted by the toolkit's clean-up
    std::unique_ptr<wxEventLoopBase> loop;
    bool running = false;
};

// A frame that holds only the canvas, at a client size, for the tools, benchmarks and tests
// that look at what the renderer draws. The toolkit and the application object must run.
class qelCanvasStage
{
public:
    qelCanvasStage(int width, int height);
    ~qelCanvasStage();
    qelCanvasStage(const qelCanvasStage&) = delete;
    qelCanvasStage& operator=(const qelCanvasStage&) = delete;

    qelGLTextDisplay* getCanvas() const { return canvas; }
    // Whether the first paint has set up GL.
    bool isReady() const;

    // Draws the current state into the back buffer, without showing it, and waits for GL.
    void drawFrame();
    // The back buffer of the last drawFrame, rows from the top.
    wxImage readBack() const;

private:
    wxFrame* frame;
    qelGLTextDisplay* canvas;
};

// The main window as the program opens it, shown, once its canvas has set up GL in its first
// paint; null, with the reason on standard error, when that never happens.
qelMainWindow* qelOpenMainWindow(qelToolkitSession& session);

// Reads a structure file and opens a column of its main file; null, with the reason on
// standard error, when it cannot be read or its text cannot be loaded.
qelColumn* qelOpenStructureFile(const std::string& path);

#endif
