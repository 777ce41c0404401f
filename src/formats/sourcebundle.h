#ifndef RAVO_FORMATS_SOURCEBUNDLE_H
#define RAVO_FORMATS_SOURCEBUNDLE_H

#include "sourceorigin.h"

#include <string>
#include <unordered_set>
#include <vector>

class qelByteBuffer;
class qelKeptFile;
struct xml_file_node_s;
struct xml_node_s;

// A source bundle is a sequence of records, each: name length, name bytes, content size,
// content bytes; the lengths are unsigned 32-bit little-endian. No header, no end marker.

class qelSourceBundleReader
{
public:
    // The content of the first record with the name in the bundle as it was opened, as a new
    // buffer owned by the caller (size 0 for an empty file); null when the bundle could not
    // be opened (or was refused, see qelKeptFile), holds no such record, or is damaged
    // before it.
    static qelByteBuffer* readBundledFile(const qelKeptFile& bundle, const char* fileName);
};

class qelSourceBundleWriter
{
public:
    // Writes basePath.<i>.source for root i of the list, with the texts from disk. False
    // when a bundle could not be written.
    bool write(const char* basePath, const std::vector<xml_node_s*>& roots);
    // Writes one bundle at the path: every source file of the include tree once, in
    // depth-first order, each text as the origin gives it. Files that it cannot give are left
    // out. False when the bundle could not be written; errno then says why.
    bool writeBundle(const std::string& path, const xml_file_node_s* includeRoot,
                     const qelSourceOrigin& origin = qelSourceOrigin());

private:
    std::unordered_set<std::string> written;
};

#endif
