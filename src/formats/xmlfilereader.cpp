#include "formats/xmlfilereader.h"

#include <libxml/xmlreader.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

// A decoded attribute value is at most three times as long as the text that spells it (a
// legacy encoding turned into UTF-8), unless it uses entities declared in the document.
// Values that together outgrow the file more than that are an entity-expansion bomb: each
// expansion passes libxml2's guard, their sum would fill memory.
static const uint64_t kValueBytesPerFileByte = 4;

qelXmlFileReader::qelXmlFileReader(const char* path)
{
    initXmlLibrary();
    fd = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return;
    struct stat status;
    if (fstat(fd, &status) == 0 && status.st_size > 0)
        size = static_cast<uint64_t>(status.st_size);
    // Blank text between elements carries nothing in our formats, and the pull reader looks
    // up the whole chain of open elements at each blank text node: in deeply nested files,
    // written with a line end after every tag, keeping it would make reading quadratic.
    reader = xmlReaderForFd(fd, path, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
}

qelXmlFileReader::~qelXmlFileReader()
{
    if (reader)
        xmlFreeTextReader(reader);
    if (fd >= 0)
        close(fd);
}

const char* qelXmlFileReader::takeValue()
{
    const xmlChar* raw = xmlTextReaderConstValue(reader);
    const char* value = raw ? reinterpret_cast<const char*>(raw) : "";
    valueBytes += std::strlen(value);
    return valueBytes <= kValueBytesPerFileByte * size ? value : nullptr;
}
