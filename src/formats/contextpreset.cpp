/*
 * Reads a .context preset with libxml2's streaming reader, walking the root element and its empty
 * entry elements into a qelParseContext. load sets reader and xmlFile only while it runs, so
 * parsePreset, parseEntries and addEntry are called only from inside it. Each value attribute of
 * an entry is appended to includes or defines, or replaces additional.
 */
#include "formats/contextpreset.h"

#include "formats/xmlfilereader.h"

#include <libxml/xmlreader.h>

#include <cstring>

namespace {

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
    qelXmlFileReader file(path, PRESET_MAX_BYTES);
    xmlFile = &file;
    reader = file.get();
    // A preset that parsed through is still refused when the file reader reports lost text; the
    // refusal text is then the file reader's failure, and "" on success.
    const bool loaded = reader && parsePreset() && !file.lostText();
    refusal = loaded ? "" : file.getFailure();
    reader = nullptr;
    xmlFile = nullptr;
    return loaded;
}

bool qelContextPreset::parsePreset()
{
    // The first element, after any leading nodes that are not elements, must be the context_preset
    // start tag.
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
    // The first entry's depth sets the level; the loop ends when the reader reaches the root's end
    // tag, one level up.
    return parseEntries(xmlTextReaderDepth(reader));
}

bool qelContextPreset::parseEntries(int depth)
{
    while (xmlTextReaderDepth(reader) == depth) {
        // Only empty elements are entries: an entry written with a separate end tag fails the
        // whole preset.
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
    // Every attribute must be named value; an entry with no attributes adds nothing yet succeeds.
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        if (!hasName(reader, "value"))
            return false;
        const char* value = xmlFile->takeValue();
        if (!value)
            return false;
        if (isInclude)
            context.includes.push_back(value);
        else if (isDefine)
            context.defines.push_back(value);
        else
            context.additional = value;
    }
    // Moves back from the attributes to the element, so the next read continues after the entry.
    xmlTextReaderMoveToElement(reader);
    return true;
}
