#ifndef RAVO_FRONTEND_PREPROCESSING_H
#define RAVO_FRONTEND_PREPROCESSING_H

#include "items.h"
#include "positions.h"
#include "sourcefiles.h"

#include <vector>

// One #include directive as written: where it stands and which file it names (null when
// clang did not find the file).
struct feDirective
{
    feSpan span;
    int line; // the directive's line in its file
    CXFile included;
    int item; // its element
};

// Turns include directives and macro uses into elements and lists the directives in the
// order they were met.
void collectPreprocessing(const std::vector<CXCursor>& cursors, fePositions& positions,
                          feSourceFiles& files, feItemList& items,
                          std::vector<feDirective>& directives);

#endif
