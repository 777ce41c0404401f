#include "application.h"

#include "categories.h"
#include "formats/profileparser.h"
#include "formats/xmllibrary.h"
#include "gui/mainwindowids.h"
#include "pipeline/workerthread.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/frame.h>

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
    // A plain frame with the main window's title, size and style, filled by the canvas,
    // until the main window proper takes its place.
    mainWindow = new wxFrame(nullptr, 1, "QEL: Quellograph", wxDefaultPosition, wxSize(800, 800),
                             wxDEFAULT_FRAME_STYLE);
    new qelGLTextDisplay(mainWindow, ID_VIEW_CODE, wxDefaultPosition, wxDefaultSize,
                         qelGLTextDisplay::windowStyle, "GLCanvas", qelGLTextDisplay::attributeList,
                         wxNullPalette);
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
    if (parser.parse("default.prf"))
        data.colorProfile = parser.getProfile();
}
