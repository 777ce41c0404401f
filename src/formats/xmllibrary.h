#ifndef RAVO_FORMATS_XMLLIBRARY_H
#define RAVO_FORMATS_XMLLIBRARY_H

#include <libxml/xmlerror.h>

#include <string>

// Prepares libxml2 once for the whole process; every reader calls it before it parses. The
// library is never cleaned up while the program runs, since another thread may still use
// it. Documents may nest 100,000 elements deep (a long else-if chain nests one level per
// branch), while the guard against entity-expansion bombs stays on.
void initXmlLibrary();

// The deepest element nesting that a document may have.
constexpr int XML_MAX_DEPTH = 100000;

// While it lives, the errors that libxml2 raises on this thread go to it instead of standard
// error. It remembers the first error, to say why a document could not be read, and whether
// one of them dropped text: libxml2 goes on after a value that entities expand beyond its
// bound, and the value then reads as "".
class qelXmlErrorWatch
{
public:
    qelXmlErrorWatch();
    ~qelXmlErrorWatch();
    qelXmlErrorWatch(const qelXmlErrorWatch&) = delete;
    qelXmlErrorWatch& operator=(const qelXmlErrorWatch&) = delete;

    bool lostText() const { return lost; }
    // libxml2's message of the first error, after where it found it when it says so:
    // "line 812, column 3: Premature end of data in tag syntax_tree"; "" for none.
    const std::string& firstError() const { return first; }

private:
    static void onError(void* watch, xmlErrorPtr error);

    xmlStructuredErrorFunc previousHandler;
    void* previousContext;
    bool lost = false;
    std::string first;
};

#endif
