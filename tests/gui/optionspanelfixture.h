#ifndef RAVO_TESTS_GUI_OPTIONSPANELFIXTURE_H
#define RAVO_TESTS_GUI_OPTIONSPANELFIXTURE_H

#include "gui/colorswatch.h"
#include "gui/mainwindowfixture.h"
#include "vis/visualizer.h"

#include <wx/event.h>
#include <wx/treebase.h>
#include <wx/uiaction.h>

#include <memory>

class wxComboBox;
class wxSlider;
struct qelColumn;

// Counts the frames that the canvas draws on its own and draws them with its renderer.
class CountingVisualizer : public qelIVisualizer
{
public:
    explicit CountingVisualizer(qelIVisualizer* renderer) : renderer(renderer) {}
    ~CountingVisualizer() override { delete renderer; }
    void render() override
    {
        ++frames;
        renderer->render();
    }

    int frames = 0;

private:
    qelIVisualizer* renderer; // owned
};

// The main window as the program opens it, its canvas painted and counting its frames, and
// the options panel's controls operated as the toolkit reports them.
class OptionsPanelTest : public MainWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The slider moved to the position, then its scroll event of the type.
    void slide(wxSlider* slider, wxEventType type, int position);
    // The combo box's item chosen, then its selection event.
    void choose(wxComboBox* combo, int selection);
    // The tree item with the text; invalid when there is none.
    wxTreeItemId treeItem(const char* text) const;
    // Field 0 of the status bar.
    wxString status() const;
    // A column of 30 lines of 60 characters with one compound statement over lines 2 to 20.
    qelColumn* openBlockColumn();
    // A pixel at window (x, y) of the canvas in a frame drawn now into its back buffer.
    qelRgb canvasPixel(int x, int y);
    // Drags with the left button from one screen point to another.
    void drag(const wxPoint& from, const wxPoint& to);

    CountingVisualizer* frames = nullptr; // owned by the canvas
    std::unique_ptr<wxUIActionSimulator> simulator;
};

// Whether two colours differ by at most the tolerance in each component.
::testing::AssertionResult near(const qelRgb& seen, const qelRgb& wanted, int tolerance = 4);

#endif
