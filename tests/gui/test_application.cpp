#include "application.h"
#include "categories.h"
#include "gui/mainwindow.h"
#include "gui/statusbarview.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "pipeline/scratchdirectory.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

std::string fixture(const std::string& name)
{
    return std::string(RAVO_FIXTURES) + "/pipeline/" + name;
}

bool hasColor(const qelColor* color, float red, float green, float blue)
{
    return color->red == red && color->green == green && color->blue == blue;
}

// Every category white and visible, the selection colour orange.
void expectBuiltInProfile(const qelColorProfile& profile)
{
    for (unsigned i = 0; i < CATEGORY_COUNT; ++i) {
        EXPECT_TRUE(hasColor(profile.getColor(i), 1.0f, 1.0f, 1.0f)) << i;
        EXPECT_TRUE(profile.isVisible(i)) << i;
    }
    EXPECT_TRUE(hasColor(profile.getSelectionColor(), 1.0f, 0.5f, 0.0f));
}

struct ProfileCase
{
    const char* name;
    const char* file; // copied to default.prf; null for none
};

void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.name;
}

class DefaultProfile : public ::testing::TestWithParam<ProfileCase>
{
};

TEST_P(DefaultProfile, MissingOrMalformedKeepsTheBuiltInOneAndSaysNothing)
{
    ScratchDirectory scratch;
    if (GetParam().file)
        writeWholeFile("default.prf", readWholeFile(fixture(GetParam().file)));
    const bool overrideBefore = categories[0].overrideFlag;
    qelApplication application;
    ::testing::internal::CaptureStderr();
    application.loadDefaultProfile();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    expectBuiltInProfile(application.data.colorProfile);
    EXPECT_EQ(categories[0].overrideFlag, overrideBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultProfile,
                         ::testing::Values(ProfileCase{"Missing", nullptr},
                                           ProfileCase{"NotAProfile", "not-a-profile.prf"},
                                           // A good entry before a broken one.
                                           ProfileCase{"Malformed", "malformed.prf"},
                                           // The scanner itself fails on an unknown byte.
                                           ProfileCase{"LexicalError", "lexical-error.prf"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultProfileFile, ValidOneIsInForce)
{
    ScratchDirectory scratch;
    writeWholeFile("default.prf", readWholeFile(fixture("default.prf")));
    qelApplication application;
    application.loadDefaultProfile();
    const qelColorProfile& profile = application.data.colorProfile;
    EXPECT_TRUE(hasColor(profile.getColor(0), 1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(profile.isVisible(0));
    EXPECT_TRUE(hasColor(profile.getColor(28), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(profile.isVisible(28));
    EXPECT_TRUE(hasColor(profile.getColor(1), 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(hasColor(profile.getSelectionColor(), 0.0f, 0.0f, 1.0f));
}

// Records what an observer attached after start-up finds when it is told of a change.
class Probe : public qelIObserver
{
public:
    explicit Probe(std::function<int()> look) : look(std::move(look)) {}
    void update(qelIObservable*, void*) override { seen.push_back(look()); }

    std::vector<int> seen;

private:
    std::function<int()> look;
};

TEST(ApplicationData, ItsOwnObserversComeBeforeEveryView)
{
    ScratchDirectory scratch;
    writeWholeFile("a.cpp", "int main()\n{\n}\n");
    qelApplication application;
    ASSERT_EQ(theAppData, &application.data);
    ASSERT_EQ(theApplication, &application);
    qelApplicationData& data = application.data;
    Probe columnView([&data] { return data.syntaxDataControl.getCount(); });
    Probe selectionView([&data] { return data.columnControl.getColumnCount(); });
    data.columnControl.attach(&columnView);
    data.selection.attach(&selectionView);

    xml_init();
    xml_file_node_s* file = xml_new_file_root("a.cpp", 1);
    // A file without syntax would open no column.
    const int type = xml_type_of_name("simple_declaration");
    xml_loc_s start{1, 1, file->name}, end{3, 1, file->name};
    xml_push_node(type, &start, file);
    xml_pop_node(type, &end, 0);
    data.syntaxDataControl.addData(new qelSyntaxData(file, xml_syntax_root, qelSourceOrigin()));
    // Selecting the file opens its column before the view hears of the selection.
    data.selection.toggleFile(file);
    ASSERT_FALSE(selectionView.seen.empty());
    EXPECT_EQ(selectionView.seen.front(), 1);
    // Closing its column deletes the parsed file before the view hears of the close.
    columnView.seen.clear();
    ASSERT_TRUE(data.columnControl.removeColumn(0));
    ASSERT_FALSE(columnView.seen.empty());
    EXPECT_EQ(columnView.seen.front(), 0);
    data.columnControl.detach(&columnView);
    data.selection.detach(&selectionView);
}

// The whole life of the program: start with arguments that it must ignore, show the main
// window, close it, end.
TEST(Application, StartsShowsItsWindowAndEndsWhenItIsClosed)
{
    ScratchDirectory scratch;
    writeWholeFile("default.prf", readWholeFile(fixture("default.prf")));
    auto* application = new qelApplication;
    wxApp::SetInstance(application);
    int argc = 3;
    char program[] = "ravo", option[] = "--no-such-option", file[] = "x.cpp";
    char* argv[] = {program, option, file, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit needs a display";
    ASSERT_TRUE(application->CallOnInit());

    EXPECT_EQ(appVarTable.size(), 32u);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        EXPECT_EQ(categories[i].index, i);
    EXPECT_FALSE(application->data.colorProfile.isVisible(0));
    auto* window = dynamic_cast<qelMainWindow*>(application->getMainWindow());
    ASSERT_NE(window, nullptr) << "the main window";
    EXPECT_EQ(qelMainWindow::instance, window);
    EXPECT_EQ(window->GetTitle(), "QEL: Quellograph");
    EXPECT_EQ(window->GetId(), 1);
    EXPECT_EQ(window->GetSize(), wxSize(800, 800));
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->HasFlag(wxDEFAULT_FRAME_STYLE));
    EXPECT_NE(window->GetMenuBar(), nullptr);
    EXPECT_NE(window->GetToolBar(), nullptr);
    EXPECT_EQ(window->GetStatusBar(), window->statusBar);

    application->CallAfter([window] { window->Close(); });
    EXPECT_EQ(application->OnRun(), 0);
    application->OnExit();
    wxEntryCleanup();
    EXPECT_EQ(appVarTable.size(), 0u);
}

// The application ends while the front end still runs: the front end is stopped and the
// parse thread has ended before the model goes (the sanitizers watch the model).
TEST(Application, EndingDuringAParseStopsTheFrontEndFirst)
{
    wxInitializer threads;
    ASSERT_TRUE(threads.IsOk());
    ScratchDirectory scratch;
    setFrontEndProgram(
        scratch.writeScript("slow-gccfe", "echo $$ > pid\nmv pid started\nexec sleep 600\n"));
    wxEvtHandler mainWindow;
    auto application = std::make_unique<qelApplication>();
    qelParseContext context;
    auto* parse = new qelParseThread(&mainWindow, &context, "x.cpp");
    ASSERT_EQ(parse->Run(), wxTHREAD_NO_ERROR);
    while (!fileExists(scratch.file("started")))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const pid_t frontEnd = std::stoi(readWholeFile(scratch.file("started")));
    application.reset();
    // Stopped and reaped: the process is gone.
    EXPECT_NE(kill(frontEnd, 0), 0);
    qelWorkerThread::stopAll(); // leaves nothing running should the check above fail
    setFrontEndProgram("gccfe");
}

} // namespace
