#ifndef RAVO_TESTS_GUI_CANVASSCENE_H
#define RAVO_TESTS_GUI_CANVASSCENE_H

#include "gui/canvasfixture.h"
#include "gui/scriptedcanvasseams.h"

#include <wx/event.h>

#include <vector>

class qelSyntaxData;
struct xml_file_node_s;
struct xml_node_s;

// One parsed translation unit written to the scratch directory: scene.cpp (300 lines: an
// include of util.h on line 1, a class Shape on lines 3-10 with a public and a private member,
// an expression statement on line 12) and util.h (300 lines: a function on lines 1-3).
struct SceneUnit
{
    explicit SceneUnit(const ScratchDirectory& scratch);

    qelSyntaxData* record; // handed to the store
    xml_file_node_s* main;
    xml_file_node_s* util;
    xml_node_s* include;
    xml_node_s* shape;
    xml_node_s* area; // public member
    xml_node_s* size; // private member
    xml_node_s* statement;
    xml_node_s* twice; // the function in util.h
};

// The canvas shown and painted, away from the screen's corner so that screen and client
// coordinates differ, with zoom 10 and the scene's unit in the store; the desktop seams
// scripted. Events reach the canvas through its own dispatch.
class CanvasSceneTest : public CanvasTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens columns for the files, in order.
    void open(const std::vector<const xml_file_node_s*>& files);

    // Window position of the middle of a character cell of a column's text, and of a
    // column's header.
    wxPoint textPoint(int column, int line, int character) const;
    wxPoint headerPoint(int column) const;

    void mouse(wxEventType type, const wxPoint& at, bool rightDown = false);
    void click(const wxPoint& at);      // left press and release
    void rightClick(const wxPoint& at); // right press and release
    void wheel(const wxPoint& at, int rotation, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL);
    void key(int code);
    // Puts the desktop pointer over a window position, for the keys.
    void pointAt(const wxPoint& at);

    int offsetOf(int column) const;
    int lineHeight() const;
    int headerHeight() const;

    ScriptedCanvasSeams seams;
    SceneUnit* unit = nullptr;
};

#endif
