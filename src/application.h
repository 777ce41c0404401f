#ifndef RAVO_APPLICATION_H
#define RAVO_APPLICATION_H

#include "applicationdata.h"

#include <wx/app.h>

class wxFrame;

// The toolkit application object: owns the model and opens the main window.
class qelApplication : public wxApp
{
public:
    // Builds the model and makes it the one that theAppData and theApplication lead to.
    qelApplication();
    // Stops the worker threads first, so that none of them outlives the model.
    ~qelApplication() override;

    // Fills the static tables, loads the default colour profile and shows the main window.
    // The command line is not read.
    bool OnInit() override;

    void initCategories();
    void registerVariables();
    // "default.prf" of the current directory; when it is missing or malformed the built-in
    // profile stays, silently.
    void loadDefaultProfile();

    wxFrame* getMainWindow() const { return mainWindow; }

    qelApplicationData data;

private:
    wxFrame* mainWindow = nullptr; // destroyed by the toolkit
};

// The application object; null before it exists.
extern qelApplication* theApplication;

#endif
