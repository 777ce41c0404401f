#include "formats/xmllibrary.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <mutex>

void initXmlLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlParserMaxDepth = XML_MAX_DEPTH;
    });
}
