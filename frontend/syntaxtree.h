#ifndef RAVO_FRONTEND_SYNTAXTREE_H
#define RAVO_FRONTEND_SYNTAXTREE_H

#include "comments.h"
#include "formats/xmllibrary.h"
#include "inclusions.h"
#include "items.h"

// Elements nested deeper than this are left out, so that the structure reader accepts the
// file: the document element and the syntax tree element stand above the syntax elements.
constexpr int feMaxDepth = XML_MAX_DEPTH - 2;

class xml_stream;

// Writes the syntax tree as it goes: the elements and comments of each source file of the
// include tree (only the main file when mainFileOnly) nested by containment in source order,
// a header's where its directive stands. Returns how many elements were left out for being
// nested too deep.
long writeSyntaxTree(feItemList& items, feIncludeTree& includes, feSourceFiles& files,
                     feCommentScan& comments, const std::vector<feDirective>& directives,
                     bool mainFileOnly, xml_stream& stream);

#endif
