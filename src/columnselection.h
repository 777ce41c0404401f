#ifndef RAVO_COLUMNSELECTION_H
#define RAVO_COLUMNSELECTION_H

#include "observable.h"

struct qelBlock;

// The last click in the canvas. The canvas writes all fields, then calls setChanged and
// notify; the block is not owned, and the column control clears it when it closes the
// block's column.
class qelColumnSelection : public qelIObservable
{
public:
    int column = 0;
    bool wholeColumn = false;
    const qelBlock* block = nullptr;
};

#endif
