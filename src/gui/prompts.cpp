#include "gui/prompts.h"

#include "gui/chosenname.h"
#include "gui/errordialog.h"
#include "gui/filterextension.h"
#include "replaceable.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <filesystem>
#include <system_error>

namespace {

class qelToolkitPrompts : public qelPrompts
{
public:
    bool chooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style,
                    qelFileChoice* choice) override
    {
        // A name to save under gets its filter's extension first, so the question whether to
        // replace a file is asked here, of the name that will be written, not by GTK of the
        // name as typed.
        const bool saving = (style & wxFD_SAVE) != 0;
        const bool askToReplace = saving && (style & wxFD_OVERWRITE_PROMPT) != 0;
        wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard,
                            style & ~wxFD_OVERWRITE_PROMPT);
        for (;;) {
            if (dialog.ShowModal() != wxID_OK)
                return false;
            choice->filterIndex = dialog.GetFilterIndex();
            choice->path = qelChosenName(dialog);
            if (saving)
                choice->path = qelWithExtension(
                    choice->path, qelFilterExtension(wildcard.utf8_string(), choice->filterIndex));
            std::error_code unreadable; // a name that cannot be looked at is not there to replace
            if (!askToReplace || !std::filesystem::exists(choice->path, unreadable) ||
                replaceConfirmed(parent, title, choice->path))
                return true;
        }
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

private:
    // Whether the user lets the file at path be replaced; asked as GTK's chooser asks it.
    static bool replaceConfirmed(wxWindow* parent, const wxString& title, const std::string& path)
    {
        const std::string name = std::filesystem::path(path).filename().string();
        wxString shown = wxString::FromUTF8(name.data(), name.size());
        if (shown.empty())
            shown = wxString::From8BitData(name.data(), name.size());
        wxMessageDialog question(
            parent, "A file named \"" + shown + "\" already exists. Do you want to replace it?",
            title, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        return question.ShowModal() == wxID_YES;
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
