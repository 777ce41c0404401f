#include "gui/prompts.h"

#include "gui/chosenname.h"
#include "gui/errordialog.h"
#include "replaceable.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

namespace {

class qelToolkitPrompts : public qelPrompts
{
public:
    bool chooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style,
                    qelFileChoice* choice) override
    {
        wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, style);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        choice->path = qelChosenName(dialog);
        choice->filterIndex = dialog.GetFilterIndex();
        return true;
    }

    bool chooseDirectory(wxWindow* parent, const wxString& title, std::string* path) override
    {
        wxDirDialog dialog(parent, title);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        *path = qelChosenName(dialog);
        return true;
    }

    bool enterText(wxWindow* parent, const wxString& message, const wxString& caption,
                   wxString* text) override
    {
        wxTextEntryDialog dialog(parent, message, caption);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        *text = dialog.GetValue();
        return true;
    }

    void showError(wxWindow* parent, const wxString& title, const std::string& message) override
    {
        qelErrorDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(400, 300),
                              message.c_str());
        dialog.ShowModal();
    }
};

qelReplaceable<qelPrompts, qelToolkitPrompts> windowPrompts;

} // namespace

qelPrompts& prompts()
{
    return windowPrompts.get();
}

void setPrompts(qelPrompts* replacement)
{
    windowPrompts.install(replacement);
}
