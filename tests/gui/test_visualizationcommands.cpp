// Opening and saving visualisations from the main window: what the choosers ask, what is
// written, and how failures reach the user.
#include "applicationdata.h"
#include "formats/visparser.h"
#include "formats/visualizationsave.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/openedfile.h"
#include "gui/outputtabview.h"
#include "gui/scriptedprompts.h"
#include "model/formatfiles.h"
#include "fileutil.h"
#include "outputtext.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"
#include "pipeline/eventrecorder.h"
#include "pipeline/readthread.h"
#include "pipeline/scratchdirectory.h"
#include "vars/appvartable.h"

#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const openWildcard =
    "Visualization files (*.vis)|*.vis|XML files (*.xml)|*.xml|All files (*.*)|*.*";

std::string lastLogLine()
{
    const std::vector<std::string> lines = outputText.getLines();
    return lines.empty() ? std::string() : lines.back();
}

class VisualizationCommands : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        fs::create_directory(scratch.file("src"));
        fs::create_directory(scratch.file("saved"));
    }

    // Two parsed files in columns: main.cpp, its header util.h in a column of its own, and
    // other.cpp.
    void showTwoUnits()
    {
        OpenedFile withHeader(data(), scratch.file("src/main.cpp"), "#include \"util.h\"\n",
                              scratch.file("src/util.h"), "int u;\n");
        data().columnControl.addColumn(withHeader.record, withHeader.header);
        OpenedFile other(data(), scratch.file("src/other.cpp"), "int o;\n");
    }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->ProcessWindowEvent(event);
        pumpEvents();
    }

    void save(const std::string& path)
    {
        prompts.answer(path);
        command(ID_SAVE_VISUALIZATION);
    }

    void open(const std::string& path, int filterIndex)
    {
        prompts.answer(path, filterIndex);
        command(ID_OPEN_VISUALIZATION);
    }

    ScriptedPrompts prompts;
};

TEST_F(VisualizationCommands, SaveAsksBeforeOverwritingAndWritesEveryShownParsedFile)
{
    showTwoUnits();
    const struct
    {
        bool sources;
        std::vector<std::string> files;
    } cases[] = {
        {true,
         {"demo.vis", "demo.vis.0.source", "demo.vis.0.xml", "demo.vis.1.source",
          "demo.vis.1.xml"}},
        {false, {"demo.vis", "demo.vis.0.xml", "demo.vis.1.xml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sources ? "with sources" : "without sources");
        fs::remove_all(scratch.file("saved"));
        fs::create_directory(scratch.file("saved"));
        appVarTable.setBool("appSaveSourceCode", c.sources);
        prompts.asked.clear();
        save(scratch.file("saved/demo.vis"));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, "Save visualization");
        EXPECT_EQ(prompts.asked[0].wildcard, "Visualization files (*.vis)|*.vis");
        EXPECT_EQ(prompts.asked[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(directoryListing(scratch.file("saved")), c.files);
        EXPECT_TRUE(prompts.errors.empty());
    }
    // Cancelled: nothing is written.
    fs::remove_all(scratch.file("saved"));
    fs::create_directory(scratch.file("saved"));
    prompts.answer("", 0, false);
    command(ID_SAVE_VISUALIZATION);
    EXPECT_TRUE(directoryListing(scratch.file("saved")).empty());
}

// Both failures reach the user in the log and the error dialog, and no list is written.
TEST_F(VisualizationCommands, FailedSavesAreReportedAndWriteNoList)
{
    showTwoUnits();
    // Root writes everywhere but in the process file system.
    std::string locked = "/proc/self";
    if (geteuid() != 0) {
        locked = scratch.file("locked");
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const struct
    {
        const char* name;
        std::string list;
        std::string reason;
    } cases[] = {
        {"a directory that cannot be written", locked + "/demo.vis",
         "cannot create \"" + locked + "/demo.vis.lock\""},
        {"a name the list cannot hold", scratch.file("saved/de\"mo.vis"), "cannot hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.errors.clear();
        testing::internal::CaptureStderr();
        save(c.list);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(prompts.errors.size(), 1u);
        const std::string message = prompts.errors[0].message;
        EXPECT_EQ(prompts.errors[0].title, "error");
        EXPECT_EQ(message.rfind("cannot save the visualization \"" + c.list + "\": ", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(lastLogLine(), message + "\n");
        EXPECT_FALSE(fs::exists(c.list));
    }
    // Nothing at all was written for the name that the list cannot hold.
    EXPECT_TRUE(directoryListing(scratch.file("saved")).empty());
}

TEST_F(VisualizationCommands, OpenAsksForAnExistingFileAndCancelChangesNothing)
{
    outputText.append("earlier line\n");
    prompts.answer("", 0, false);
    command(ID_OPEN_VISUALIZATION);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "Open pre-parsed file");
    EXPECT_EQ(prompts.asked[0].wildcard, openWildcard);
    EXPECT_EQ(prompts.asked[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(outputText.getLines(), std::vector<std::string>{"earlier line\n"});
    EXPECT_FALSE(appVarTable.getBool("appReadThreadRunning"));
}

// The command can arrive while it is disabled (its accelerator, a posted event).
TEST_F(VisualizationCommands, OpenIsRefusedWhileAWorkerRuns)
{
    for (const char* busy : {"appParseThreadRunning", "appReadThreadRunning"}) {
        appVarTable.setBool(busy, true);
        open(scratch.file("saved/demo.vis"), 0);
        EXPECT_TRUE(prompts.asked.empty()) << busy;
        appVarTable.setBool(busy, false);
    }
}

// A file named .vis is a list under whichever filter it was chosen; one that does not parse
// shows the parser's message, reads nothing and keeps the log.
TEST_F(VisualizationCommands, ListThatDoesNotParseShowsTheParsersMessage)
{
    const std::string list = scratch.file("saved/broken.vis");
    writeWholeFile(list, "tuple { \"a.xml\", b.source }\n");
    qelVisFileParser parser;
    ASSERT_FALSE(parser.parse(list.c_str()));
    const std::string earlier(1001, 'x');
    for (int filter : {0, 1, 2}) {
        SCOPED_TRACE(filter);
        outputText.clear();
        outputText.append(earlier);
        prompts.errors.clear();
        open(list, filter);
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_EQ(prompts.errors[0].title, "error");
        EXPECT_EQ(prompts.errors[0].message,
                  "cannot read the visualization \"" + list + "\": " + parser.getMessage());
        EXPECT_EQ(outputText.getLines(),
                  (std::vector<std::string>{earlier, prompts.errors[0].message + "\n"}));
        EXPECT_FALSE(appVarTable.getBool("appReadThreadRunning"));
    }
}

// Opening clears a log of more than 1000 characters before the read starts.
TEST_F(VisualizationCommands, OpenClearsALogOfMoreThanAThousandCharacters)
{
    const std::string list = scratch.file("saved/one.vis");
    writeWholeFile(list, "tuple { \"one.vis.0.xml\", \"\" }\n");
    for (size_t size : {1000u, 1001u}) {
        outputText.clear();
        outputText.append(std::string(size, 'x'));
        open(list, 0);
        const std::vector<std::string> lines = outputText.getLines();
        const bool kept =
            std::find(lines.begin(), lines.end(), std::string(size, 'x')) != lines.end();
        EXPECT_EQ(kept, size == 1000u) << size;
        pumpUntil([] { return !appVarTable.getBool("appReadThreadRunning"); });
    }
    EXPECT_TRUE(prompts.errors.empty());
}

// What the columns show, one line per column in name order (the read opens the last unit
// first): the file's name and its text.
std::string columnTexts(const qelColumnControl& columns)
{
    std::vector<std::string> shown;
    for (int i = 0; i < columns.getColumnCount(); ++i) {
        const qelColumn* column = columns.getColumn(static_cast<unsigned>(i));
        std::string line = baseName(column->fileNode->name) + ":";
        for (int l = 0; l < column->textBuffer->getLineCount(); ++l)
            line += std::string(" ") + column->textBuffer->getLine(static_cast<uint32_t>(l));
        shown.push_back(line);
    }
    std::sort(shown.begin(), shown.end());
    std::string text;
    for (const std::string& line : shown)
        text += line + "\n";
    return text;
}

// The leaf of the include tree that names the file, or null.
const xml_file_node_s* leafNamed(const xml_file_node_s* node, const std::string& name)
{
    if (node->child_count == 0 && node->parent && name == baseName(node->name))
        return node;
    for (int i = 0; i < node->child_count; ++i)
        if (const xml_file_node_s* leaf = leafNamed(node->children[i], name))
            return leaf;
    return nullptr;
}

class SavedVisualization : public VisualizationCommands
{
protected:
    // Closes every column, which lets the store drop the parsed files.
    void closeAll()
    {
        while (data().columnControl.getColumnCount() > 0)
            data().columnControl.removeColumn(0);
        ASSERT_EQ(data().syntaxDataControl.getCount(), 0);
    }

    // Opens the file through the read flow, then the header's column as the browser would.
    void openAndShowHeader(const std::string& path, int filterIndex)
    {
        open(path, filterIndex);
        showHeaderOnceRead();
    }

    // Ctrl and the key with the focus in the log below the canvas, where a click puts it; the
    // chooser that the command shows answers the path.
    void pressInTheLog(char key, const std::string& path)
    {
        wxUIActionSimulator simulator;
        wxWindow* page = window->notebook->GetCurrentPage();
        const wxRect rect = page->GetScreenRect();
        const wxPoint middle = rect.GetPosition() + rect.GetSize() / 2;
        simulator.MouseMove(middle);
        EXPECT_TRUE(pumpUntil([middle] { return wxGetMousePosition() == middle; }));
        simulator.MouseClick();
        EXPECT_TRUE(pumpUntil([page] { return wxWindow::FindFocus() == page; }));
        prompts.asked.clear();
        prompts.answer(path, 0);
        simulator.Char(key, wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([this] { return !prompts.asked.empty(); }));
        pumpEvents();
    }

    // Once the read has opened the columns, the header's column as the browser would open it.
    void showHeaderOnceRead()
    {
        ASSERT_TRUE(pumpUntil([] { return !appVarTable.getBool("appReadThreadRunning"); }));
        pumpEvents();
        for (int i = 0; i < data().syntaxDataControl.getCount(); ++i) {
            qelSyntaxData* record = data().syntaxDataControl.getData(static_cast<unsigned>(i));
            if (const xml_file_node_s* header = leafNamed(record->getIncludeRoot(), "util.h"))
                data().columnControl.addColumn(record, header);
        }
    }
};

TEST_F(SavedVisualization, OpensAgainIntoTheSameColumnsFilesAndTexts)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    ASSERT_EQ(shown, "main.cpp: #include \"util.h\"\nother.cpp: int o;\nutil.h: int u;\n");
    const std::string list = scratch.file("saved/demo.vis");
    for (bool sources : {false, true}) {
        SCOPED_TRACE(sources ? "with sources" : "without sources");
        appVarTable.setBool("appSaveSourceCode", sources);
        save(list);
        closeAll();
        openAndShowHeader(list, 0);
        EXPECT_EQ(columnTexts(data().columnControl), shown);
    }

    // The texts are in the bundles: the visualisation opens without its sources, and saved
    // again under its own name from there it keeps them.
    fs::rename(scratch.file("src"), scratch.file("moved"));
    for (const char* step : {"opened without the sources", "saved over itself"}) {
        SCOPED_TRACE(step);
        save(list);
        closeAll();
        openAndShowHeader(list, 0);
        EXPECT_EQ(columnTexts(data().columnControl), shown);
    }
    EXPECT_TRUE(prompts.errors.empty());
}

// A visualisation saved under a name that is not UTF-8 opens again from that name.
TEST_F(SavedVisualization, ANameThatIsNotUtf8SavesAndOpens)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    const std::string list = scratch.file("saved/d\xE9mo.vis");
    save(list);
    EXPECT_TRUE(fs::exists(list));
    closeAll();
    openAndShowHeader(list, 0);
    EXPECT_EQ(columnTexts(data().columnControl), shown);
    EXPECT_EQ(outputText.getLines().front(),
              "========== Reading pre-parsed visualization file: \"" + list + "\" ==========\n");
    EXPECT_TRUE(prompts.errors.empty());
}

// The read thread runs ahead of the window, which handles its notifications only after it
// has ended: still every line names its own file, and the companion that cannot be read
// (missing, or a device that gives no structure) is the one that failed.
TEST_F(SavedVisualization, EachReadLineNamesItsOwnFileAndHowItEnded)
{
    showTwoUnits();
    const std::string list = scratch.file("saved/demo.vis");
    save(list);
    closeAll();
    qelVisFileParser parser;
    ASSERT_TRUE(parser.parse(list.c_str()));
    const std::vector<std::string> companions = parser.getStructureFiles();
    ASSERT_EQ(companions.size(), 2u);
    const std::string banner =
        "========== Reading pre-parsed visualization file: \"" + list + "\" ==========\n";
    // A refused file says why, a missing one the system's reason; the last line counts them.
    const std::pair<std::string, std::string> seconds[] = {
        {"missing", "failed: No such file or directory"},
        {"/dev/zero", "failed: not a regular file"}};
    for (const auto& [second, ending] : seconds) {
        SCOPED_TRACE(second);
        fs::remove(companions[1]);
        if (fs::exists(second))
            fs::create_symlink(second, companions[1]);
        outputText.clear();
        prompts.answer(list);
        wxCommandEvent openCommand(wxEVT_MENU, ID_OPEN_VISUALIZATION);
        window->ProcessWindowEvent(openCommand);
        ASSERT_TRUE(waitUntilEnded(*window->readThread));
        ASSERT_TRUE(pumpUntil([] { return !appVarTable.getBool("appReadThreadRunning"); }));
        const std::vector<std::string> expected{
            banner, "reading file \"" + companions[0] + "\"... done\n",
            "reading file \"" + companions[1] + "\"... " + ending + "\n",
            "reading visualization done: 1 of 2 files could not be opened\n"};
        EXPECT_EQ(outputText.getLines(), expected);
        EXPECT_EQ(data().columnControl.getColumnCount(), 1);
        closeAll();
    }
    EXPECT_TRUE(prompts.errors.empty());
}

// A structure file opens under any filter, its texts from disk.
TEST_F(SavedVisualization, StructureFileOpensWithItsTextsFromDisk)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    save(scratch.file("saved/demo.vis"));
    closeAll();
    for (int filter : {0, 1, 2})
        openAndShowHeader(scratch.file("saved/demo.vis.0.xml"), filter);
    EXPECT_EQ(columnTexts(data().columnControl),
              "main.cpp: #include \"util.h\"\n"
              "main.cpp: #include \"util.h\"\n"
              "main.cpp: #include \"util.h\"\n"
              "util.h: int u;\nutil.h: int u;\nutil.h: int u;\n");
    EXPECT_TRUE(prompts.errors.empty());
}

// A save stopped after its new set was committed, when the old list still names the
// companions of which the first is already new: opening the list through the window, with
// the pointer and the keys, finishes the save and shows the new visualisation, not the mix.
TEST_F(SavedVisualization, OpeningAListFinishesASaveThatWasStopped)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    const std::vector<qelSyntaxData*> units = data().columnControl.getParsedFiles();
    ASSERT_EQ(units.size(), 2u);
    const std::string list = scratch.file("saved/demo.vis");
    ASSERT_EQ(qelSaveVisualization(list, {units[1]}, false), "");
    const std::string oldStructure = readWholeFile(list + ".0.xml");
    struct Stopped
    {
    };
    const auto stopOnceTheFirstCompanionIsNew = [&] {
        if (fileExists(list + ".saving/demo.vis") && readWholeFile(list + ".0.xml") != oldStructure)
            throw Stopped();
    };
    EXPECT_THROW(qelSaveVisualization(list, units, true, stopOnceTheFirstCompanionIsNew), Stopped);
    closeAll();

    pressInTheLog('L', list);
    showHeaderOnceRead();
    EXPECT_EQ(columnTexts(data().columnControl), shown);
    EXPECT_FALSE(fileExists(list + ".saving"));
    EXPECT_TRUE(prompts.errors.empty());
}

// A visualisation saved and opened again with the keys through a link in another directory:
// the list that the link names is saved, with its companions and bundles beside it, and it
// opens from there with the texts of its bundles.
TEST_F(SavedVisualization, SavesAndOpensThroughALinkToTheList)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    fs::create_directory(scratch.file("elsewhere"));
    const std::string link = scratch.file("elsewhere/link.vis");
    fs::create_symlink("../saved/demo.vis", link);
    appVarTable.setBool("appSaveSourceCode", true);
    pressInTheLog('S', link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(directoryListing(scratch.file("elsewhere")), std::vector<std::string>{"link.vis"});
    EXPECT_EQ(directoryListing(scratch.file("saved")),
              (std::vector<std::string>{"demo.vis", "demo.vis.0.source", "demo.vis.0.xml",
                                        "demo.vis.1.source", "demo.vis.1.xml"}));
    closeAll();

    fs::rename(scratch.file("src"), scratch.file("moved"));
    pressInTheLog('L', link);
    showHeaderOnceRead();
    EXPECT_EQ(columnTexts(data().columnControl), shown);
    EXPECT_TRUE(prompts.errors.empty());
}

// A list that names no structure file, as any file that is not a list reads, says so in the
// log and the error dialog, reads nothing and leaves the columns as they were.
TEST_F(SavedVisualization, AListWithoutAnyEntrySaysSoAndReadsNothing)
{
    showTwoUnits();
    const std::string shown = columnTexts(data().columnControl);
    const std::string list = scratch.file("saved/notes.vis");
    writeWholeFile(list, "These are notes, no list.\n");
    outputText.clear();
    testing::internal::CaptureStderr(); // the scanner's complaint
    pressInTheLog('L', list);
    testing::internal::GetCapturedStderr();
    const std::string message =
        "cannot read the visualization \"" + list + "\": it holds no visualisation entry";
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].title, "error");
    EXPECT_EQ(prompts.errors[0].message, message);
    EXPECT_EQ(outputText.getLines(), std::vector<std::string>{message + "\n"});
    EXPECT_FALSE(appVarTable.getBool("appReadThreadRunning"));
    EXPECT_EQ(columnTexts(data().columnControl), shown);
}

// A unit whose bundle is gone reads, but its text cannot load: the log says why, and the
// read's last line counts it among the files that could not be opened.
TEST_F(SavedVisualization, AUnitWhoseBundleCannotBeOpenedSaysWhyAndIsCounted)
{
    showTwoUnits();
    const std::string list = scratch.file("saved/demo.vis");
    appVarTable.setBool("appSaveSourceCode", true);
    save(list);
    closeAll();
    qelVisFileParser parser;
    ASSERT_TRUE(parser.parse(list.c_str()));
    const std::vector<std::string> bundles = parser.getSourceBundles();
    ASSERT_EQ(bundles.size(), 2u);
    fs::remove(bundles[1]);
    outputText.clear();
    pressInTheLog('L', list);
    ASSERT_TRUE(pumpUntil([] { return !appVarTable.getBool("appReadThreadRunning"); }));
    const std::vector<std::string> lines = outputText.getLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("cannot open \"", 0), 0u) << lines[lines.size() - 2];
    EXPECT_NE(lines[lines.size() - 2].find("\": its source bundle \"" + bundles[1] +
                                           "\" cannot be opened: No such file or directory\n"),
              std::string::npos)
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "reading visualization done: 1 of 2 files could not be opened\n");
    EXPECT_EQ(data().columnControl.getColumnCount(), 1);
    EXPECT_TRUE(prompts.errors.empty());
}

} // namespace
