#include "formats/xmllibrary.h"

#include <libxml/globals.h>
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

// The handler and its context are per thread, so a watch on the read thread leaves other
// threads' parsing alone.
qelXmlErrorWatch::qelXmlErrorWatch()
    : previousHandler(xmlStructuredError), previousContext(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(this, onError);
}

qelXmlErrorWatch::~qelXmlErrorWatch()
{
    xmlSetStructuredErrorFunc(previousContext, previousHandler);
}

void qelXmlErrorWatch::onError(void* watch, xmlErrorPtr error)
{
    if (error && (error->domain == XML_FROM_BUFFER || error->code == XML_ERR_NO_MEMORY))
        static_cast<qelXmlErrorWatch*>(watch)->lost = true;
}
