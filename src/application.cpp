#include "application.h"

#include "categories.h"
#include "formats/profileparser.h"
#include "formats/xmllibrary.h"
#include "gui/mainwindow.h"
#include "pipeline/workerthread.h"
#include "vars/appvartable.h"

qelApplication* theApplication = nullptr;

qelApplication::qelApplication()
{
    theAppData = &data;
    theApplication = this;
}

qelApplication::~qelApplication()
{
    qelWorkerThread::stopAll();
    appVarTable.clear();
}

bool qelApplication::OnInit()
{
    // libxml2 wants its set-up on the main thread, before any worker parses.
    initXmlLibrary();
    initCategories();
    registerVariables();
    loadDefaultProfile();
    mainWindow = new qelMainWindow(nullptr, 1, "QEL: Quellograph", wxDefaultPosition,
                                   wxSize(800, 800), wxDEFAULT_FRAME_STYLE);
    mainWindow->Show(true);
    return true;
}

void qelApplication::initCategories()
{
    ::initCategories();
}

void qelApplication::registerVariables()
{
    registerApplicationVariables(appVarTable);
}

void qelApplication::loadDefaultProfile()
{
    qelColorProfileParser parser;
    // Nobody asked for this file: a missing or malformed one is not worth a word.
    parser.setQuiet(true);
    if (parser.parse("default.prf"))
        data.colorProfile = parser.getProfile();
}
