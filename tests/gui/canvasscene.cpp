/*
 * Builds the shared scene for the canvas tests and the helpers that drive the canvas. SceneUnit
 * writes two 300-line files into the scratch directory and builds their syntax trees by hand, with
 * node positions that match the written text. It wraps those trees in one qelSyntaxData record,
 * which SetUp hands to the store before the canvas is shown and painted. The event helpers build
 * wx mouse, wheel and key events and send them through the canvas's own ProcessWindowEvent. The
 * point helpers turn a column, line and character into window coordinates from the column width,
 * the font, the scroll and the column's vertical offset.
 */
#include "gui/canvasscene.h"

#include "applicationdata.h"
#include "columncontrol.h"
#include "model/testtrees.h"
#include "syntaxdata.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/frame.h>

#include <string>

namespace {

// Both files are padded to this many lines.
const int FILE_LINES = 300;

std::string sceneSource()
{
    std::string text = "#include \"util.h\"\n"
                       "\n"
                       "class Shape\n"
                       "{\n"
                       "public:\n"
                       "    int area() const { return w * h; }\n"
                       "\n"
                       "private:\n"
                       "    int w;\n"
                       "};\n"
                       "\n"
                       "total += 1;\n";
    for (int line = 13; line <= FILE_LINES; ++line)
        text += "// line " + std::to_string(line) + "\n";
    return text;
}

std::string utilSource()
{
    std::string text = "int twice(int x)\n"
                       "{ return 2 * x; }\n"
                       "\n";
    for (int line = 4; line <= FILE_LINES; ++line)
        text += "// util " + std::to_string(line) + "\n";
    return text;
}

} // namespace

SceneUnit::SceneUnit(const ScratchDirectory& scratch)
{
    writeWholeFile(scratch.file("scene.cpp"), sceneSource());
    writeWholeFile(scratch.file("util.h"), utilSource());
    TestTrees trees(scratch.file("scene.cpp").c_str());
    main = trees.includeRoot;
    util = trees.include(main, scratch.file("util.h").c_str(), 1, 2);
    include = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_QUOTED, 1, 1, 1, 17);
    shape = trees.node(nullptr, XML_SIMPLE_DECLARATION, 3, 1, 10, 2, {{"type", "class"}});
    xml_node_s* members = trees.node(shape, XML_MEMBER_SPECIFICATION, 5, 1, 9, 10);
    area = trees.node(members, XML_MEMBER_DECLARATION, 6, 5, 6, 38,
                      {{"access", "public"}, {"type", "function_definition"}});
    size = trees.node(members, XML_MEMBER_DECLARATION, 9, 5, 9, 10, {{"access", "private"}});
    statement = trees.node(nullptr, XML_EXPRESSION_STATEMENT, 12, 1, 12, 11);
    twice = trees.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 2, 17,
                       {{"type", "function_definition"}}, util);
    // After release the roots belong to the record built next, no longer to trees.
    auto roots = trees.release();
    record = new qelSyntaxData(roots.first, roots.second, qelSourceOrigin());
}

void CanvasSceneTest::SetUp()
{
    CanvasTest::SetUp();
    unit = new SceneUnit(scratch);
    // The record reaches the store before showAndPaint, so the first paint already sees the unit.
    data().syntaxDataControl.addData(unit->record);
    frame->Move(300, 90);
    showAndPaint();
}

void CanvasSceneTest::TearDown()
{
    // The spotlight flag is static, so it is reset here to keep it from carrying into the next
    // test.
    qelGLTextDisplay::spotlightVisible = false;
    CanvasTest::TearDown();
    // Only the SceneUnit is deleted, after the base teardown; its record was handed to the store
    // and is not deleted here.
    delete unit;
}

void CanvasSceneTest::open(const std::vector<const xml_file_node_s*>& files)
{
    // ASSERT_NE returns only from open, so a caller must check for a fatal failure itself; events
    // are pumped once, after all columns are added.
    for (const xml_file_node_s* file : files)
        ASSERT_NE(data().columnControl.addColumn(unit->record, file), nullptr);
    pumpEvents();
}

wxPoint CanvasSceneTest::textPoint(int column, int line, int character) const
{
    const int count = application->data.columnControl.getColumnCount();
    // With a single column, x starts at 0 whatever column is passed. Example: width 200, column 1,
    // cell 8, character 3, scroll 0 gives 200 + 24 + 4 = 228.
    const int left = count > 1 ? column * canvas->getColumnWidth() : 0;
    const int cell = canvas->getColumnFont().getWidth();
    return {left - canvas->getHorizontalScroll() + character * cell + cell / 2,
            headerHeight() - offsetOf(column) + line * lineHeight() + lineHeight() / 2};
}

wxPoint CanvasSceneTest::headerPoint(int column) const
{
    const int width = canvas->getColumnWidth();
    // Unlike textPoint, this always places columns by index, even when only one column is open.
    return {column * width - canvas->getHorizontalScroll() + width / 2, headerHeight() / 2};
}

void CanvasSceneTest::mouse(wxEventType type, const wxPoint& at, bool rightDown)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    // The right button counts as down only on the press; the release leaves it up.
    event.m_rightDown = rightDown;
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
}

void CanvasSceneTest::click(const wxPoint& at)
{
    mouse(wxEVT_LEFT_DOWN, at);
    mouse(wxEVT_LEFT_UP, at);
}

void CanvasSceneTest::rightClick(const wxPoint& at)
{
    mouse(wxEVT_RIGHT_DOWN, at, true);
    mouse(wxEVT_RIGHT_UP, at);
}

void CanvasSceneTest::wheel(const wxPoint& at, int rotation, wxMouseWheelAxis axis)
{
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetPosition(at);
    event.m_wheelRotation = rotation;
    // A delta of 120 means that a rotation of 120 is one notch, and three lines scroll per notch.
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.m_wheelAxis = axis;
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
}

void CanvasSceneTest::key(int code)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
}

void CanvasSceneTest::pointAt(const wxPoint& at)
{
    // The seam stores screen coordinates, so the client point is converted through the canvas.
    seams.pointer = canvas->ClientToScreen(at);
}

int CanvasSceneTest::offsetOf(int column) const
{
    const qelColumn* shown =
        application->data.columnControl.getColumn(static_cast<unsigned>(column));
    // An index past the open columns yields no column and an offset of 0.
    return shown ? shown->verticalOffset : 0;
}

int CanvasSceneTest::lineHeight() const
{
    return canvas->getColumnFont().getHeight();
}

int CanvasSceneTest::headerHeight() const
{
    return appVarTable.getInt("visColumnHeaderHeight");
}
