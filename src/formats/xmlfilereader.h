#ifndef RAVO_FORMATS_XMLFILEREADER_H
#define RAVO_FORMATS_XMLFILEREADER_H

#include "formats/xmllibrary.h"

#include <cstdint>

struct _xmlTextReader;

// libxml2's pull reader on one file, set up the way every reader of the program needs it:
// the file is opened here (libxml2 would inflate a compressed file without bound), nothing is
// fetched from the network, blank text between elements is dropped unread, libxml2's errors
// stay off standard error, and attribute values are taken against a budget, so that entities
// cannot turn a small file into gigabytes.
class qelXmlFileReader
{
public:
    explicit qelXmlFileReader(const char* path);
    ~qelXmlFileReader();
    qelXmlFileReader(const qelXmlFileReader&) = delete;
    qelXmlFileReader& operator=(const qelXmlFileReader&) = delete;

    // Null when the file could not be opened.
    _xmlTextReader* get() const { return reader; }
    // The file's size in bytes, at least 1.
    uint64_t getSize() const { return size; }
    // The value of the attribute the reader stands on ("" for none); null once the values
    // taken so far outgrow what the file's size can spell.
    const char* takeValue();
    // Whether libxml2 dropped text, which it does after an entity expanded beyond its bound.
    bool lostText() const { return errors.lostText(); }

private:
    qelXmlErrorWatch errors;
    int fd = -1;
    _xmlTextReader* reader = nullptr;
    uint64_t size = 1;
    uint64_t valueBytes = 0;
};

#endif
