/*
 * Fills a table with the program's variables and their starting values, one add call each. Because
 * add keeps the table sorted, the order of these calls does not decide the order in the table.
 */
#include "vars/appvartable.h"

void registerApplicationVariables(qelAppVarTable& t)
{
    // The last argument is the hidden flag; most entries pass true, and every entry passing false
    // also has a description.
    t.addBool("uiDisplayCode", true, "whether the small code-preview window is visible", true);
    t.addInt("uiDisplayCodeHeight", 110, "the height in pixels of the code-preview display window",
             true);
    t.addBool("uiDisplayOptionsPanel", true, "whether the main option panel is visible", true);
    t.addInt("uiDisplayOptionsPanelHeight", 200, "the width in pixels of the main options panel",
             true);
    t.addFloat("visTextAlpha", 0.9f, "alpha transparency of text", true);
    t.addFloat("visStrucAlpha", 0.0f, "alpha transparency of global graphics", true);
    t.addFloat("visCushionBias", 0.12f,
               "bias in luminance (the higher the brighter) of cushions", true);
    t.addInt("visSLCursorMode", 0, "the current cursormode; 0 = pixels, 1 = lines/columns", true);
    t.addInt("visSLCursorWidth", 800, "the width of the spotlight cursor", true);
    t.addInt("visSLCursorHeight", 400, "the height of the spotlight cursor", true);
    // A null description is stored as an empty string.
    t.addInt("visCushionBorderMode", 1, nullptr, true);
    t.addBool("visCushionUniqueScaling", true, nullptr, true);
    t.addInt("visColumnHeaderHeight", 30, "height of column headers in pixels", false);
    t.addInt("visColumnHeaderFontHeight", 16, "height of header-font", false);
    t.addInt("visColumnBorderWidth", 2,
             "separating border-width of columns in multi-column view in pixels", false);
    t.addInt("visColumnMinWidth", 50, "the minimum width of a column", false);
    // The canvas sets this true during a right drag and false when the pointer leaves or the right
    // button is released.
    t.addBool("visColumnLayoutPreview", false, nullptr, true);
    t.addBool("uiDisplayColumnLayout", false, nullptr, true);
    t.addBool("uiDisplayFileList", false, nullptr, true);
    t.addBool("appReadThreadRunning", false, nullptr, true);
    t.addBool("appParseThreadRunning", false, nullptr, true);
    t.addInt("visCushionProfileFunc", 2, nullptr, true);
    t.addInt("visProfileParam", 25, nullptr, true);
    t.addBool("appStatusBarFullPath", true,
              "whether to display full path of filename in the status bar", false);
    t.addBool("appSaveSourceCode", true, "whether to save sourcecode when saving visualization",
              false);
    t.addBool("appVisMouseEnterFocus", false,
              "whether mouse-enter events at the visualization window cause the window to get the "
              "focus",
              false);
    t.addBool("appVisKeyEventMouseColumn", true,
              "whether the key-events pg-up, pg-down, down and up are directed to the column under "
              "the mouse-cursor position (if not, they are directed to all columns)",
              false);
    t.addBool("appOpenParseError", false,
              "whether incomplete visualization files from failed parse processes are opened",
              false);
    // The canvas reads appColumnZoom as the column font height and stores each new zoomed height
    // back into it.
    t.addInt("appColumnWidth", 100, "the column width factor", true);
    t.addInt("appColumnZoom", 10, "the column zoom factor", true);
    // The canvas turns its spotlight on during pointer motion only when this is 1.
    t.addInt("appCursorMode", 0, nullptr, true);
    // -1 is also what the canvas writes when the pointer leaves it, and what getInt answers for a
    // missing name, so the two cases read the same.
    t.addInt("appCursorColumnIndex", -1, nullptr, true);
}
