#ifndef RAVO_MOUSEVIEWDATA_H
#define RAVO_MOUSEVIEWDATA_H

#include "observable.h"

struct qelBlock;
class qelTextBuffer;
struct xml_node_s;

// Where the pointer is over the canvas. The canvas writes a consistent set of fields, then
// calls setChanged and notify; the pointers are not owned. The column control clears the
// pointers into a column that it closes.
class qelMouseViewData : public qelIObservable
{
public:
    int x = 0;
    int y = 0;
    bool inside = false;
    int characterColumn = -1;
    int line = 0;
    int column = 0;
    const qelTextBuffer* textBuffer = nullptr;
    const qelBlock* block = nullptr;
    const xml_node_s* syntaxRoot = nullptr;
};

#endif
