#include "formats/xmlfilereader.h"

#include "keptfile.h"

#include <libxml/xmlreader.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

// A decoded attribute value is at most three times as long as the text that spells it (a
// legacy encoding turned into UTF-8), unless it uses entities declared in the document.
// Values that together outgrow the file more than that are an entity-expansion bomb: each
// expansion passes libxml2's guard, their sum would fill memory.
static const uint64_t kValueBytesPerFileByte = 4;

qelXmlFileReader::qelXmlFileReader(const char* path, uint64_t maxBytes,
                                   std::function<bool()> stopRequested)
    : qelXmlFileReader(qelKeptFile::open(path ? path : ""), maxBytes, std::move(stopRequested))
{
}

qelXmlFileReader::qelXmlFileReader(std::shared_ptr<const qelKeptFile> kept, uint64_t maxBytes,
                                   std::function<bool()> stopRequested)
    : file(std::move(kept)), maxBytes(maxBytes), stopRequested(std::move(stopRequested))
{
    initXmlLibrary();
    if (file->getDescriptor() < 0) {
        refuse(file->getFailure());
        return;
    }
    struct stat status;
    if (fstat(file->getDescriptor(), &status) == 0 && status.st_size > 0)
        size = static_cast<uint64_t>(status.st_size);
    // Blank text between elements carries nothing in our formats, and the pull reader looks
    // up the whole chain of open elements at each blank text node: in deeply nested files,
    // written with a line end after every tag, keeping it would make reading quadratic.
    reader = xmlReaderForIO(readBlock, nullptr, this, file->getPath().c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS);
}

qelXmlFileReader::~qelXmlFileReader()
{
    if (reader)
        xmlFreeTextReader(reader);
}

int qelXmlFileReader::readBlock(void* context, char* buffer, int length)
{
    auto* file = static_cast<qelXmlFileReader*>(context);
    if (!file->refusal.empty())
        return -1;
    if (file->stopRequested && file->stopRequested())
        return file->refuse("reading was stopped");
    // At an offset of its own: the descriptor's position may be another reader's.
    ssize_t count;
    do {
        count = pread(file->file->getDescriptor(), buffer, static_cast<size_t>(length),
                      static_cast<off_t>(file->bytesRead));
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        return file->refuse(std::strerror(errno));
    file->bytesRead += static_cast<uint64_t>(count);
    if (file->bytesRead > file->maxBytes)
        return file->refuse("larger than " + std::to_string(file->maxBytes) + " bytes");
    // What the guard refuses never reaches libxml2.
    if (!file->guard.scan(buffer, static_cast<size_t>(count)))
        return file->refuse(file->guard.getRefusal());
    return static_cast<int>(count);
}

int qelXmlFileReader::refuse(const std::string& reason)
{
    if (refusal.empty())
        refusal = reason;
    return -1;
}

const char* qelXmlFileReader::takeValue()
{
    const xmlChar* raw = xmlTextReaderConstValue(reader);
    const char* value = raw ? reinterpret_cast<const char*>(raw) : "";
    valueBytes += std::strlen(value);
    if (valueBytes <= kValueBytesPerFileByte * size)
        return value;
    refuse("entities expand the attribute values beyond " +
           std::to_string(kValueBytesPerFileByte * size) + " bytes");
    return nullptr;
}
