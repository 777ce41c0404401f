// The main window's parse and read flows: opening a source file, starting the workers and
// turning their notifications into log lines and columns.
#include "gui/mainwindow.h"

#include "applicationdata.h"
#include "gui/contextdialog.h"
#include "gui/prompts.h"
#include "gui/workerstart.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "pipeline/readthread.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "workerlocks.h"

#include <wx/filedlg.h>

#include <string>
#include <utility>

namespace {

const char* const parseRunning = "appParseThreadRunning";
const char* const readRunning = "appReadThreadRunning";

const char* const sourceWildcard = "Source files (*.c,*.cxx,*.cpp,*.h,*.hpp)|"
                                   "*.c;*.cxx;*.cpp;*.h;*.hpp|All files (*.*)|*.*";

// A parse empties a log that holds more characters than this first.
const int logLimit = 1000;

bool workerRunning()
{
    return appVarTable.getBool(parseRunning) || appVarTable.getBool(readRunning);
}

// Starts the worker with its busy flag set. When it cannot start, the flag falls again and
// the worker, which never ran and so is nobody else's to delete, is freed.
bool runWorker(qelWorkerThread* worker, const char* busyFlag)
{
    appVarTable.setBool(busyFlag, true);
    if (workerStarter().start(*worker) == wxTHREAD_NO_ERROR)
        return true;
    delete worker;
    appVarTable.setBool(busyFlag, false);
    return false;
}

// The last line of a read: whether every file it read opened, and how many did not.
std::string readEndLine(int opened, int failed)
{
    if (failed == 0)
        return "reading visualization done\n";
    return "reading visualization done: " + std::to_string(failed) + " of " +
           std::to_string(opened + failed) + " files could not be opened\n";
}

} // namespace

void qelMainWindow::onOpenSource(wxCommandEvent&)
{
    // The command is disabled while a worker runs, but a shortcut or a queued command can
    // still arrive; one parse at a time, and none during a read.
    if (workerRunning())
        return;
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Open source file", sourceWildcard,
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, &choice))
        return;
    qelContextDialog dialog(this, wxID_ANY, choice.path.c_str());
    if (dialog.ShowModal() == wxID_OK)
        startParsing(*qelContextDialog::getContext(), choice.path);
}

bool qelMainWindow::startParsing(const qelParseContext& context, const std::string& path)
{
    if (outputText.getCharCount() > logLimit)
        outputText.clear();
    outputText.append("========== Parsing file \"" + path + "\" ==========\n");
    // The parse thread's first progress line replaces this one.
    outputText.append("Parsing file \"" + path + "\"... \n");
    auto* thread = new qelParseThread(this, &context, path.c_str());
    if (!runWorker(thread, parseRunning)) {
        parseThread = nullptr;
        outputText.replaceLastLine("Parsing file \"" + path +
                                   "\"... failed: the parse thread could not start\n");
        return false;
    }
    parseThread = thread;
    return true;
}

bool qelMainWindow::startReading(const std::string& name,
                                 std::vector<qelStructureSource> structures)
{
    outputText.append("========== Reading pre-parsed visualization file: \"" + name +
                      "\" ==========\n");
    auto* thread = new qelReadThread(this, std::move(structures));
    if (!runWorker(thread, readRunning)) {
        readThread = nullptr;
        outputText.append("reading failed: the read thread could not start\n");
        return false;
    }
    readThread = thread;
    return true;
}

void qelMainWindow::onParseThreadEvent(wxThreadEvent& event)
{
    wxMutexLocker lock(parseLock);
    const qelApplicationData& data = *theAppData;
    // The line as the thread wrote it when it posted; it may have gone on since.
    const std::string status = qelWorkerThread::textOf(event);
    switch (event.GetInt()) {
    case WORKER_FINISHED: {
        outputText.replaceLastLine(status);
        appVarTable.setBool(parseRunning, false);
        // The file that this parse's front end wrote, opened before another program's parse
        // in the folder could replace it; none when the front end did not run. What a failed
        // parse left behind is read only when the user asked for it.
        std::vector<qelStructureSource> structure = qelParseThread::takeParsedStructure();
        if (!structure.empty() && (!data.parseFailed || appVarTable.getBool("appOpenParseError")))
            startReading(STRUCTURE_FILE_NAME, std::move(structure));
        break;
    }
    case WORKER_PROGRESS:
        outputText.replaceLastLine(status);
        break;
    case WORKER_PARSE_FAILED:
        // The thread still runs until its finished notification, which alone clears the
        // flag: a second parse must not start before.
        outputText.appendLines(data.errorLogLines);
        break;
    case WORKER_MESSAGE:
        outputText.append(status);
        break;
    default:
        break;
    }
}

void qelMainWindow::onReadThreadEvent(wxThreadEvent& event)
{
    wxMutexLocker lock(readLock);
    qelReadQueue& queue = theAppData->readQueue;
    // The line as the thread wrote it when it posted; it may have gone on since.
    const std::string status = qelWorkerThread::textOf(event);
    switch (event.GetInt()) {
    case WORKER_FINISHED: {
        // A run that read no file has no line of its own to finish.
        if (!status.empty())
            outputText.replaceLastLine(status);
        appVarTable.setBool(readRunning, false);
        int opened = 0;
        int failed = queue.getFailures();
        // The record read last comes first, so its column stands left of the others.
        while (qelSyntaxData* record = queue.pop()) {
            theAppData->syntaxDataControl.addData(record);
            const xml_file_node_s* mainFile = record->getIncludeRoot();
            // Nothing would ever show or free a record without a column; the column control
            // has logged why it opened none.
            if (columnControl->addColumn(record, mainFile)) {
                ++opened;
            } else {
                theAppData->syntaxDataControl.removeData(record);
                ++failed;
            }
        }
        outputText.append(readEndLine(opened, failed));
        break;
    }
    case WORKER_PROGRESS:
        if (queue.getRunCounter() > 0)
            outputText.replaceLastLine(status);
        break;
    case WORKER_MESSAGE:
        outputText.append(status);
        break;
    default:
        break;
    }
}
