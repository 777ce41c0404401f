// One run of opening a source file in the real main window, as a user does: the Open source
// command, the file prompt answered, the context dialog given the compiler arguments and
// confirmed, the real front end and both workers, until the first frame of the main file's
// column has been drawn. Prints one line of seconds: total, parse, read, first frame. Run it
// under Xvfb through bench_open.sh, which compares it with clang++ -fsyntax-only.
#include "canvasstage.h"

#include "applicationdata.h"
#include "gui/contextdialog.h"
#include "gui/mainwindow.h"
#include "gui/prompts.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "vis/visualizer.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Answers the file prompt with the source; nothing else is asked.
class AnsweringPrompts : public qelPrompts
{
public:
    explicit AnsweringPrompts(const std::string& path) : path(path) {}
    bool chooseFile(wxWindow*, const wxString&, const wxString&, long,
                    qelFileChoice* choice) override
    {
        choice->path = path;
        return true;
    }
    bool chooseDirectory(wxWindow*, const wxString&, std::string*) override { return false; }
    bool enterText(wxWindow*, const wxString&, const wxString&, wxString*) override
    {
        return false;
    }
    void showError(wxWindow*, const wxString&, const std::string& message) override
    {
        std::fprintf(stderr, "error: %s\n", message.c_str());
    }

private:
    std::string path;
};

// Draws through the canvas's own renderer, waits for GL, then reports when the frame began
// and ended.
class TimedVisualizer : public qelIVisualizer
{
public:
    TimedVisualizer(qelIVisualizer* inner,
                    std::function<void(Clock::time_point, Clock::time_point)> drawn)
        : inner(inner), drawn(std::move(drawn))
    {
    }
    bool drawsOverLastFrame() const override { return inner->drawsOverLastFrame(); }
    void render() override
    {
        const Clock::time_point begun = Clock::now();
        inner->render();
        glFinish();
        drawn(begun, Clock::now());
    }

private:
    std::unique_ptr<qelIVisualizer> inner;
    std::function<void(Clock::time_point, Clock::time_point)> drawn;
};

// Calls back at each notification of one model.
class Watch : public qelIObserver
{
public:
    explicit Watch(std::function<void()> heard) : heard(std::move(heard)) {}
    void update(qelIObservable*, void*) override { heard(); }

private:
    std::function<void()> heard;
};

// Once the context dialog runs modally: the arguments typed, OK pressed.
void confirmContext(const std::string& arguments)
{
    wxTheApp->CallAfter([arguments] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<qelContextDialog*>(window);
            if (dialog && dialog->IsModal()) {
                auto* text =
                    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qelContextDialog::argumentsName));
                text->SetValue(wxString::FromUTF8(arguments.c_str()));
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
                return;
            }
        }
        confirmContext(arguments);
    });
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: %s <gccfe> <profile.prf> <work directory> <source> "
                     "<compiler arguments>\n",
                     argv[0]);
        return 2;
    }
    const std::string source = argv[4];
    const std::string arguments = argv[5];
    setFrontEndProgram(argv[1]);
    qelToolkitSession session(argv[2]);
    if (!session.isRunning())
        return 1;
    // The front end writes its structure file into the current directory.
    if (chdir(argv[3]) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    qelMainWindow* window = qelOpenMainWindow(session);
    if (!window)
        return 1;
    qelGLTextDisplay* canvas = window->canvas;

    Clock::time_point parsed, read, drawn;
    bool columnOpen = false, frameDrawn = false;
    qelColumnControl& columns = theAppData->columnControl;
    // The first frame that shows the column is the first frame, even when the column is
    // drawn before its opening is heard of: then the read ends where that frame begins.
    canvas->setVisualizer(
        new TimedVisualizer(canvas->getVisualizer(),
                            [&](Clock::time_point begun, Clock::time_point ended) {
                                if (frameDrawn || columns.getColumnCount() == 0)
                                    return;
                                if (!columnOpen) {
                                    read = begun;
                                    columnOpen = true;
                                }
                                drawn = ended;
                                frameDrawn = true;
                            }),
        false);
    Watch parseFlag([&] {
        if (!appVarTable.getBool("appParseThreadRunning"))
            parsed = Clock::now();
    });
    Watch columnOpened([&] {
        if (!columnOpen && columns.getColumnCount() > 0) {
            read = Clock::now();
            columnOpen = true;
        }
    });
    appVarTable.find("appParseThreadRunning")->attach(&parseFlag);
    columns.attach(&columnOpened);
    AnsweringPrompts prompts(source);
    setPrompts(&prompts);

    const Clock::time_point start = Clock::now();
    confirmContext(arguments);
    wxCommandEvent open(wxEVT_MENU, ID_OPEN_SOURCE);
    window->ProcessWindowEvent(open);
    const bool done = session.pumpUntil([&] { return frameDrawn; }, 600000);

    columns.detach(&columnOpened);
    appVarTable.find("appParseThreadRunning")->detach(&parseFlag);
    setPrompts(nullptr);
    if (!done) {
        std::fprintf(stderr, "no column was drawn; the log:\n");
        for (const std::string& line : outputText.getLines())
            std::fprintf(stderr, "%s", line.c_str());
        return 1;
    }
    std::printf("%.3f %.3f %.3f %.3f\n", seconds(start, drawn), seconds(start, parsed),
                seconds(parsed, read), seconds(read, drawn));
    return 0;
}
