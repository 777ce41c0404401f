#include "formats/xmllibrary.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <mutex>
#include <string>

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

namespace {

// libxml2's push parser, which the pull reader drives, reports a document that ends too
// early as one with extra content at its end. Said as libxml2's own parser says it.
std::string endedEarly(const xmlParserCtxt& parser)
{
    if (parser.nameNr > 0 && parser.name)
        return std::string("Premature end of data in tag ") +
               reinterpret_cast<const char*>(parser.name);
    const bool nothingRead =
        parser.input && parser.input->consumed == 0 && parser.input->cur == parser.input->base;
    return nothingRead ? "Document is empty" : "Premature end of data";
}

// The error's message on one line, after its place.
std::string describe(const xmlError& error)
{
    std::string message;
    const auto* parser = static_cast<const xmlParserCtxt*>(error.ctxt);
    if (error.domain == XML_FROM_PARSER && error.code == XML_ERR_DOCUMENT_END && parser &&
        parser->instate != XML_PARSER_EPILOG)
        message = endedEarly(*parser);
    else
        message = error.message ? error.message : "error " + std::to_string(error.code);
    // Some messages run over two lines.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    std::replace(message.begin(), message.end(), '\n', ' ');
    if (error.line <= 0)
        return message;
    // int2 is the column for the parser's errors.
    std::string place = "line " + std::to_string(error.line);
    if (error.int2 > 0)
        place += ", column " + std::to_string(error.int2);
    return place + ": " + message;
}

} // namespace

void qelXmlErrorWatch::onError(void* context, xmlErrorPtr error)
{
    if (!error)
        return;
    auto* watch = static_cast<qelXmlErrorWatch*>(context);
    if (error->domain == XML_FROM_BUFFER || error->code == XML_ERR_NO_MEMORY)
        watch->lost = true;
    // Warnings do not stop a document.
    if (error->level >= XML_ERR_ERROR && watch->first.empty())
        watch->first = describe(*error);
}
