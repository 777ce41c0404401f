#include "formats/contextpreset.h"

#include "formats/xmllibrary.h"

#include <libxml/xmlreader.h>

#include <cstring>

namespace {

// Preset problems are answered with false alone; libxml2 must not print them.
void ignoreError(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

bool isElementBoundary(xmlTextReader* reader)
{
    int type = xmlTextReaderNodeType(reader);
    return type == XML_READER_TYPE_ELEMENT || type == XML_READER_TYPE_END_ELEMENT;
}

// Reads on to the next element start or end, passing text, comments and the like.
bool skipToElement(xmlTextReader* reader)
{
    while (!isElementBoundary(reader)) {
        if (xmlTextReaderRead(reader) != 1)
            return false;
    }
    return true;
}

bool hasName(xmlTextReader* reader, const char* name)
{
    const xmlChar* actual = xmlTextReaderConstName(reader);
    return actual && strcmp(reinterpret_cast<const char*>(actual), name) == 0;
}

} // namespace

bool qelContextPreset::load(const char* path)
{
    initXmlLibrary();
    reader = xmlReaderForFile(path, nullptr, XML_PARSE_NONET);
    if (!reader)
        return false;
    xmlTextReaderSetErrorHandler(reader, ignoreError, nullptr);
    bool loaded = parsePreset();
    xmlFreeTextReader(reader);
    reader = nullptr;
    return loaded;
}

bool qelContextPreset::parsePreset()
{
    if (!skipToElement(reader) || xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT ||
        !hasName(reader, "context_preset"))
        return false;
    if (xmlTextReaderIsEmptyElement(reader) == 1)
        return true;
    if (xmlTextReaderRead(reader) != 1 || !skipToElement(reader))
        return false;
    // The writer writes a context without entries as a start and an end tag.
    if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_END_ELEMENT)
        return true;
    return parseEntries(xmlTextReaderDepth(reader));
}

bool qelContextPreset::parseEntries(int depth)
{
    while (xmlTextReaderDepth(reader) == depth) {
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT ||
            xmlTextReaderIsEmptyElement(reader) != 1 || !addEntry())
            return false;
        if (xmlTextReaderRead(reader) != 1 || !skipToElement(reader))
            return false;
    }
    return true;
}

bool qelContextPreset::addEntry()
{
    bool isInclude = hasName(reader, "include");
    bool isDefine = hasName(reader, "define");
    if (!isInclude && !isDefine && !hasName(reader, "additional"))
        return false;
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        if (!hasName(reader, "value"))
            return false;
        const xmlChar* raw = xmlTextReaderConstValue(reader);
        std::string value = raw ? reinterpret_cast<const char*>(raw) : "";
        if (isInclude)
            context.includes.push_back(value);
        else if (isDefine)
            context.defines.push_back(value);
        else
            context.additional = value;
    }
    xmlTextReaderMoveToElement(reader);
    return true;
}
