/*
 * Turns the preview's height and screen resolution into rows of text lines centred on the
 * pointer's line.
 */
#include "gui/codepreviewrows.h"

int codePreviewRowHeight(int ppiY)
{
    return (ppiY / 72) * 8 + 6;
}

std::vector<qelCodePreviewRow> codePreviewRows(int clientHeight, int ppiY, int pointerLine,
                                               int lineCount)
{
    std::vector<qelCodePreviewRow> rows;
    const int count = clientHeight > 0 ? clientHeight / codePreviewRowHeight(ppiY) : 0;
    const int middle = (count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const int line = pointerLine - middle + i;
        rows.push_back({line >= 0 && line < lineCount ? line : -1, i == middle});
    }
    return rows;
}
