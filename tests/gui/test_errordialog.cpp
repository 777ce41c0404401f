/*
 * Tests qelErrorDialog on a shown owner frame: the text it builds from a line list or a message,
 * its read-only multi-line text control, its default OK button and its size. It also tests how
 * prompts().showError shows it modally. whenModal hands the modal dialog to a callback that
 * inspects it and ends it.
 */
#include "gui/errordialog.h"

#include "gui/modal.h"
#include "gui/prompts.h"
#include "gui/toolkit.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

class ErrorDialog : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Each test gets its own shown frame to own the dialogs.
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxDefaultPosition, wxSize(300, 200));
        frame->Show();
    }

    wxFrame* frame = nullptr;
};

// Whether the dialog is 400 x 300, as the program makes it. A window manager's frame, which the
// toolkit counts in the size and guesses before the manager says how wide it is, may take a
// few pixels more or less.
::testing::AssertionResult sizedAsMade(const wxDialog* dialog)
{
    const wxSize size = dialog->GetSize();
    // Each side may differ from 400 and 300 by up to 8 pixels.
    if (std::abs(size.x - 400) <= 8 && std::abs(size.y - 300) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the dialog is " << size.x << " x " << size.y;
}

wxTextCtrl* textOf(wxDialog* dialog)
{
    // The text control is searched for among the dialog's grandchildren, and the first one found
    // is returned; the result is null when there is none.
    for (wxWindow* box : dialog->GetChildren()) {
        for (wxWindow* child : box->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                return text;
        }
    }
    return nullptr;
}

TEST_F(ErrorDialog, ShowsEachLineFollowedByALineEnd)
{
    struct Case
    {
        const char* name;
        std::function<qelErrorDialog*(wxWindow*)> make;
        wxString text;
    };
    // The empty third line still gets its line end, which gives the two closing line ends in the
    // expected text.
    const std::vector<std::string> three = {"line 1, column 2: error", "second", ""};
    const std::vector<Case> cases = {
        {"three lines",
         [&](wxWindow* parent) {
             return new qelErrorDialog(parent, wxID_ANY, "error", wxDefaultPosition,
                                       wxSize(400, 300), &three);
         },
         "line 1, column 2: error\nsecond\n\n"},
        {"null list",
         [](wxWindow* parent) {
             // A null list and a null message must both give an empty text.
             return new qelErrorDialog(parent, wxID_ANY, "error", wxDefaultPosition,
                                       wxSize(400, 300),
                                       static_cast<const std::vector<std::string>*>(nullptr));
         },
         ""},
        {"null message",
         [](wxWindow* parent) {
             return new qelErrorDialog(parent, wxID_ANY, "error", wxDefaultPosition,
                                       wxSize(400, 300), static_cast<const char*>(nullptr));
         },
         ""},
        // Model text is bytes: a UTF-8 path and a Latin-1 one both show.
        {"non-ASCII message",
         [](wxWindow* parent) {
             return new qelErrorDialog(parent, wxID_ANY, "error", wxDefaultPosition,
                                       wxSize(400, 300),
                                       "scanner initialization failed: /tmp/\xC3\xA4.prf");
         },
         wxString(L"scanner initialization failed: /tmp/\u00E4.prf\n")},
        {"Latin-1 message",
         [](wxWindow* parent) {
             return new qelErrorDialog(parent, wxID_ANY, "error", wxDefaultPosition,
                                       wxSize(400, 300), "caf\xE9");
         },
         wxString(L"caf\u00E9\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qelErrorDialog* dialog = c.make(frame);
        // Each case also checks that the control is read-only and multi-line, and that OK,
        // labelled with its mnemonic, is the default item.
        EXPECT_EQ(dialog->getText(), c.text);
        wxTextCtrl* text = textOf(dialog);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->IsEditable());
        EXPECT_TRUE(text->IsMultiLine());
        EXPECT_EQ(dialog->GetTitle(), "error");
        auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetLabel(), "&OK");
        EXPECT_EQ(dialog->GetDefaultItem(), ok);
        // Destroy lets the toolkit delete the top-level dialog; the next case builds a fresh one.
        dialog->Destroy();
    }
}

TEST_F(ErrorDialog, KeepsTheSizeItIsGivenAndTheTextFillsIt)
{
    // Forty lines of 200 characters are more than 400 by 300 can show, so a dialog that grew to
    // fit its text would fail.
    const std::vector<std::string> longLines(40, std::string(200, 'x'));
    auto* dialog = new qelErrorDialog(frame, wxID_ANY, "error", wxDefaultPosition, wxSize(400, 300),
                                      &longLines);
    dialog->Show();
    // Sizes are read only once the dialog is on screen, after the window manager has set its
    // frame.
    pumpUntil([dialog] { return onScreen(dialog); });
    EXPECT_TRUE(sizedAsMade(dialog));
    wxTextCtrl* text = textOf(dialog);
    ASSERT_NE(text, nullptr);
    const wxSize client = dialog->GetClientSize();
    // The text takes what the button leaves: most of the width and height.
    EXPECT_GT(text->GetSize().x, client.x * 3 / 4);
    EXPECT_GT(text->GetSize().y, client.y / 2);
    dialog->Destroy();
}

TEST_F(ErrorDialog, ItsFocusedDefaultOkButtonEndsIt)
{
    // The dialog lives on the stack; ShowModal returns the id that the button press in the
    // callback ends it with.
    qelErrorDialog dialog(frame, wxID_ANY, "error", wxDefaultPosition, wxSize(400, 300), "message");
    whenModal<qelErrorDialog>([](qelErrorDialog* shown) {
        // Enter presses the focused default button. Keys are not sent through the display:
        // other window tests share it.
        wxWindow* ok = shown->FindWindow(wxID_OK);
        EXPECT_EQ(wxWindow::FindFocus(), ok);
        EXPECT_EQ(shown->GetDefaultItem(), ok);
        // The button event is processed directly by OK, as Enter on the focused default button
        // would send it.
        wxCommandEvent pressed(wxEVT_BUTTON, wxID_OK);
        pressed.SetEventObject(ok);
        ok->ProcessWindowEvent(pressed);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

TEST_F(ErrorDialog, TheToolkitPromptsShowItModally)
{
    std::vector<wxString> seen;
    whenModal<qelErrorDialog>([&seen](qelErrorDialog* shown) {
        // Title and text are copied out while the dialog is shown, and EndModal lets showError
        // return.
        seen = {shown->GetTitle(), shown->getText()};
        EXPECT_TRUE(sizedAsMade(shown));
        shown->EndModal(wxID_OK);
    });
    prompts().showError(frame, "error", "line 3, column 1: \xC3\xA4 expected");
    EXPECT_EQ(seen,
              (std::vector<wxString>{"error", wxString(L"line 3, column 1: \u00E4 expected\n")}));
}

} // namespace
