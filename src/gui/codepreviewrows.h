#ifndef RAVO_GUI_CODEPREVIEWROWS_H
#define RAVO_GUI_CODEPREVIEWROWS_H

#include <vector>

// One row of the code preview.
struct qelCodePreviewRow
{
    int line;     // the text line shown, 0-based; -1 for an empty row
    bool pointer; // the pointer's own line: the middle row, drawn bold
};

// Row height in pixels of the preview's 8-point font at the screen's vertical resolution:
// (ppi / 72) * 8 + 6, the division first, in integers.
int codePreviewRowHeight(int ppiY);

// The rows that fit into the preview's height around the pointer's line: the pointer's line
// in the middle (the upper middle for an even count), the lines before and after it around
// it, empty rows beyond either end of a text of lineCount lines.
std::vector<qelCodePreviewRow> codePreviewRows(int clientHeight, int ppiY, int pointerLine,
                                               int lineCount);

#endif
