#ifndef RAVO_FORMATS_XMLLIBRARY_H
#define RAVO_FORMATS_XMLLIBRARY_H

// Prepares libxml2 once for the whole process; every reader calls it before it parses. The
// library is never cleaned up while the program runs, since another thread may still use
// it. Documents may nest 100,000 elements deep (a long else-if chain nests one level per
// branch), while the guard against entity-expansion bombs stays on.
void initXmlLibrary();

// The deepest element nesting that a document may have.
constexpr int XML_MAX_DEPTH = 100000;

#endif
