#include "gui/filewindow.h"
#include "gui/realinput.h"
#include "gui/toolkit.h"
#include "model/parsedunit.h"
#include "vars/appvartable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <string>

namespace {

// The browser over one parsed unit (main.cpp including util.h, with syntax, and empty.h,
// without), opened from a plain frame that stands for the main window.
class FileWindow : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        data().syntaxDataControl.addData(unit.record);
        parent = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(300, 200));
        parent->Show();
    }

    qelFileWindow* open()
    {
        qelFileWindow::showFor(parent);
        pumpEvents();
        return qelFileWindow::instance;
    }

    wxTreeCtrl* tree() const
    {
        return static_cast<wxTreeCtrl*>(
            wxWindow::FindWindowById(qelFileWindow::ID_TREE, qelFileWindow::instance));
    }

    wxString label(const char* name) const
    {
        return wxWindow::FindWindowByName(name, qelFileWindow::instance)->GetLabel();
    }

    wxString tip(const char* name) const
    {
        return wxWindow::FindWindowByName(name, qelFileWindow::instance)->GetToolTipText();
    }

    // The visible entries, one line each, indented by depth; bold ones marked.
    std::string entries() const
    {
        std::string text;
        describe(tree()->GetRootItem(), 0, text);
        return text;
    }

    // The data of the entry that is really selected, or null.
    const wxIncludeTreeItemData* selected() const
    {
        const wxTreeItemId item = tree()->GetSelection();
        if (!item.IsOk() || !tree()->IsSelected(item))
            return nullptr;
        return static_cast<wxIncludeTreeItemData*>(tree()->GetItemData(item));
    }

    void click(int id)
    {
        auto* button =
            static_cast<wxButton*>(wxWindow::FindWindowById(id, qelFileWindow::instance));
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        pumpEvents();
    }

    void check(int id, bool on)
    {
        auto* box = static_cast<wxCheckBox*>(wxWindow::FindWindowById(id, qelFileWindow::instance));
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(on);
        box->ProcessWindowEvent(event);
        pumpEvents();
    }

    // The canvas's click on a column.
    void clickColumn(int column)
    {
        data().columnSelection.column = column;
        data().columnSelection.setChanged();
        data().columnSelection.notify();
        pumpEvents();
    }

    ParsedUnit unit;
    wxFrame* parent = nullptr;

private:
    void describe(const wxTreeItemId& item, int depth, std::string& text) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree()->GetFirstChild(item, cookie); child.IsOk();
             child = tree()->GetNextChild(item, cookie)) {
            text += std::string(2 * static_cast<size_t>(depth), ' ') +
                    tree()->GetItemText(child).ToStdString() +
                    (tree()->IsBold(child) ? " bold" : "") + "\n";
            describe(child, depth + 1, text);
        }
    }
};

TEST_F(FileWindow, ShowsTheStoreAndDisplayOpensTheSelectedFile)
{
    qelFileWindow* browser = open();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetTitle(), "Include file(s)");
    // empty.h has no syntax and leads to none: no entry.
    EXPECT_EQ(entries(), "main.cpp bold\n  util.h, 1\n");
    EXPECT_EQ(selected(), nullptr);

    // Nothing selected: Display does nothing.
    click(qelFileWindow::ID_DISPLAY);
    EXPECT_EQ(data().columnControl.getColumnCount(), 0);

    ASSERT_TRUE(browser->selectFile(unit.util));
    pumpEvents();
    EXPECT_EQ(label("fileText"), modelFixture("util.h"));
    EXPECT_EQ(label("includedFromText"), modelFixture("main.cpp") + ", line 1");
    click(qelFileWindow::ID_DISPLAY);
    ASSERT_EQ(data().columnControl.getColumnCount(), 1);
    EXPECT_EQ(data().columnControl.getColumn(0)->fileNode, unit.util);
    EXPECT_EQ(data().columnControl.getColumn(0)->parsedFile, unit.record);
    // The column change rebuilt the browser and cleared its selection; the texts stay.
    EXPECT_EQ(entries(), "main.cpp bold\n  util.h, 1\n");
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(label("fileText"), modelFixture("util.h"));
    click(qelFileWindow::ID_DISPLAY);
    EXPECT_EQ(data().columnControl.getColumnCount(), 1);
}

TEST_F(FileWindow, EmptyStoreShowsNoEntry)
{
    // Closing the only column of the record makes the store delete it.
    data().columnControl.addColumn(unit.record, unit.main);
    data().columnControl.removeColumn(0);
    ASSERT_EQ(data().syntaxDataControl.getCount(), 0);
    open();
    EXPECT_EQ(entries(), "");
}

TEST_F(FileWindow, SelectionFollowsClicksOnColumns)
{
    data().columnControl.addColumn(unit.record, unit.main);
    data().columnControl.addColumn(unit.record, unit.util);
    open();
    clickColumn(1);
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->fileNode, unit.util);
    // A column that does not exist leaves the selection.
    clickColumn(2);
    clickColumn(-1);
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->fileNode, unit.util);
    clickColumn(0);
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->fileNode, unit.main);
    EXPECT_EQ(label("includedFromText"), "N/A");
    EXPECT_EQ(tip("includedFromText"), "");
}

TEST_F(FileWindow, ListModeKeepsTheSelectedFileAndTheChoice)
{
    open();
    qelFileWindow::instance->selectFile(unit.util);
    pumpEvents();
    check(qelFileWindow::ID_FILE_LIST, true);
    EXPECT_TRUE(appVarTable.getBool("uiDisplayFileList"));
    EXPECT_EQ(entries(), "main.cpp bold\n  util.h (main.cpp, 1)\n");
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->fileNode, unit.util);

    // The next browser opens in list mode.
    qelFileWindow::instance->Close();
    pumpEvents();
    open();
    EXPECT_TRUE(static_cast<wxCheckBox*>(
                    wxWindow::FindWindowById(qelFileWindow::ID_FILE_LIST, qelFileWindow::instance))
                    ->GetValue());
    EXPECT_EQ(entries(), "main.cpp bold\n  util.h (main.cpp, 1)\n");
}

TEST_F(FileWindow, FullPathChoiceShowsBaseNamesAndKeepsFullTips)
{
    open();
    qelFileWindow::instance->selectFile(unit.util);
    pumpEvents();
    check(qelFileWindow::ID_FULL_PATH, false);
    EXPECT_EQ(label("fileText"), "util.h");
    EXPECT_EQ(tip("fileText"), modelFixture("util.h"));
    EXPECT_EQ(label("includedFromText"), "main.cpp, line 1");
    EXPECT_EQ(tip("includedFromText"), modelFixture("main.cpp"));
}

TEST_F(FileWindow, CommandEventsStayInTheBrowser)
{
    int reachedParent = 0;
    parent->Bind(wxEVT_TREE_ITEM_EXPANDED, [&reachedParent](wxTreeEvent&) { ++reachedParent; });
    qelFileWindow* browser = open();
    wxTreeItemIdValue cookie;
    const wxTreeItemId top = tree()->GetFirstChild(tree()->GetRootItem(), cookie);
    tree()->Expand(top);
    pumpEvents();
    EXPECT_TRUE(tree()->IsExpanded(top));
    EXPECT_EQ(reachedParent, 0);
    // The toolkit does pass them on from an ordinary child frame.
    browser->SetExtraStyle(browser->GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
    tree()->Collapse(top);
    tree()->Expand(top);
    EXPECT_EQ(reachedParent, 1);
    parent->Destroy();
    pumpEvents();
}

// Keys in the tree while no entry is selected, after opening and after "Display" alike: the
// toolkit's tree takes its hidden root for the current entry then, and must not be asked to
// collapse it (a failed toolkit check fails the test). Once an entry is selected the same
// keys fold and unfold it.
TEST_F(FileWindow, KeysInTheTreeNeverCollapseItsHiddenRoot)
{
    RealInput input;
    qelFileWindow* browser = open();
    ASSERT_TRUE(pumpUntil([browser] { return onScreen(browser); }));
    // Below the entries: the tree takes the focus and selects nothing.
    const wxPoint belowEntries(tree()->GetClientSize().x / 2, tree()->GetClientSize().y - 5);
    for (const char* when : {"opened", "after Display"}) {
        SCOPED_TRACE(when);
        input.click(tree(), belowEntries);
        ASSERT_EQ(wxWindow::FindFocus(), tree());
        for (const KeyPress& key : treeCollapseKeys)
            input.press(key);
        pumpEvents();
        EXPECT_EQ(selected(), nullptr);
        EXPECT_EQ(entries(), "main.cpp bold\n  util.h, 1\n");

        // Down selects the first entry; "*" unfolds it, "-" folds it.
        input.press(WXK_DOWN);
        ASSERT_TRUE(pumpUntil([this] { return selected() != nullptr; }));
        EXPECT_EQ(selected()->fileNode, unit.main);
        const wxTreeItemId top = tree()->GetSelection();
        input.press('*', wxMOD_SHIFT);
        EXPECT_TRUE(pumpUntil([this, top] { return tree()->IsExpanded(top); }));
        input.press('-');
        EXPECT_TRUE(pumpUntil([this, top] { return !tree()->IsExpanded(top); }));

        auto* display = wxWindow::FindWindowById(qelFileWindow::ID_DISPLAY, browser);
        input.click(display, wxPoint(display->GetSize().x / 2, display->GetSize().y / 2));
        ASSERT_TRUE(pumpUntil([this] { return data().columnControl.getColumnCount() > 0; }));
    }
}

TEST_F(FileWindow, OneAtATime)
{
    qelFileWindow* first = open();
    first->Hide();
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetParent(), parent);
}

// However the browser ends, the models no longer reach it and a new one can open.
struct Ending
{
    const char* name;
    void (*end)(qelFileWindow* browser, wxFrame* parent);
    bool parentGone;
};

void PrintTo(const Ending& e, std::ostream* out)
{
    *out << e.name;
}

class FileWindowEnding : public FileWindow, public ::testing::WithParamInterface<Ending>
{
};

TEST_P(FileWindowEnding, LeavesNothingBehind)
{
    data().columnControl.addColumn(unit.record, unit.main);
    qelFileWindow* browser = open();
    GetParam().end(browser, parent);
    pumpEvents();
    EXPECT_EQ(qelFileWindow::instance, nullptr);
    // Under the sanitizers, a browser still attached would be a use after free here.
    data().columnControl.addColumn(unit.record, unit.util);
    clickColumn(0);
    if (!GetParam().parentGone) {
        EXPECT_NE(open(), nullptr);
        EXPECT_EQ(entries(), "main.cpp bold\n  util.h, 1\n");
    }
}

const Ending endings[] = {
    {"CloseButton",
     [](qelFileWindow*, wxFrame*) {
         wxCommandEvent event(wxEVT_BUTTON, qelFileWindow::ID_CLOSE);
         wxWindow::FindWindowById(qelFileWindow::ID_CLOSE, qelFileWindow::instance)
             ->ProcessWindowEvent(event);
     },
     false},
    {"TitleBarClose", [](qelFileWindow* browser, wxFrame*) { browser->Close(); }, false},
    {"DestroyedWithItsParent", [](qelFileWindow*, wxFrame* parent) { parent->Destroy(); }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileWindowEnding, ::testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
