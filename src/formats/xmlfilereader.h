#ifndef RAVO_FORMATS_XMLFILEREADER_H
#define RAVO_FORMATS_XMLFILEREADER_H

#include "formats/xmlinputguard.h"
#include "formats/xmllibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct _xmlTextReader;
class qelKeptFile;

// libxml2's pull reader on one file, set up the way every reader of the program needs it:
// only a regular file is read, and it is opened here (libxml2 would inflate a compressed file
// without bound); every block of it passes the input guard before libxml2 sees it; nothing
// is fetched from the network, blank text between elements is dropped unread, libxml2's
// errors stay off standard error, and attribute values are taken against a budget, so that
// entities cannot turn a small file into gigabytes.
class qelXmlFileReader
{
public:
    // A file longer than maxBytes is refused. stopRequested, when given, is asked before
    // every block of input: once it answers true the reading ends, as an error of the reader.
    explicit qelXmlFileReader(const char* path, uint64_t maxBytes = UINT64_MAX,
                              std::function<bool()> stopRequested = {});
    // The same on a file opened before, read from its beginning whoever has read it.
    explicit qelXmlFileReader(std::shared_ptr<const qelKeptFile> file,
                              uint64_t maxBytes = UINT64_MAX,
                              std::function<bool()> stopRequested = {});
    ~qelXmlFileReader();
    qelXmlFileReader(const qelXmlFileReader&) = delete;
    qelXmlFileReader& operator=(const qelXmlFileReader&) = delete;

    // Null when the file could not be opened or is no regular file; the refusal says why.
    _xmlTextReader* get() const { return reader; }
    // The file's size in bytes, at least 1.
    uint64_t getSize() const { return size; }
    // The value of the attribute the reader stands on ("" for none); null, refusing the file,
    // once the values taken so far outgrow what the file's size can spell.
    const char* takeValue();
    // Whether libxml2 dropped text, which it does after an entity expanded beyond its bound.
    bool lostText() const { return errors.lostText(); }
    // Why the file was refused, or its reading broken off, before libxml2 saw all of it: not
    // opened (the system's reason), no regular file, too long, refused by the input guard,
    // unreadable, stopped, or values that entities blow up; "" for none of these.
    const std::string& getRefusal() const { return refusal; }
    // Why the reading failed: the refusal, else libxml2's first error with its line and
    // column; "" when there was neither (the document is well-formed).
    const std::string& getFailure() const
    {
        return refusal.empty() ? errors.firstError() : refusal;
    }

private:
    // libxml2's input callback: the next block of the file, or -1 to end the reading.
    static int readBlock(void* file, char* buffer, int length);
    int refuse(const std::string& reason);

    qelXmlErrorWatch errors;
    std::shared_ptr<const qelKeptFile> file;
    _xmlTextReader* reader = nullptr;
    uint64_t size = 1;
    uint64_t maxBytes;
    uint64_t bytesRead = 0;
    std::function<bool()> stopRequested;
    qelXmlInputGuard guard;
    std::string refusal;
    uint64_t valueBytes = 0;
};

#endif
