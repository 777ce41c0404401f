// Any bytes as a structure file: the reader answers a record or null and nothing else. A record
// is written, read and written again; both written files must be the same.

#include "formats/structurereader.h"
#include "fuzzinputfile.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <libxml/xmlerror.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void ignoreXmlError(void*, const char*, ...) {}

std::string contents(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the record to the path and reads it back.
qelSyntaxData* writeAndRead(const qelSyntaxData& record, const char* path)
{
    if (!xml_write(record.getIncludeRoot(), record.getSyntaxRoot(), path, false, nullptr, 0, false))
        abort();
    qelSyntaxData* again = qelStructureReader().read(nullptr, path, nullptr);
    if (!again)
        abort();
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    static FuzzInputFile first;
    static FuzzInputFile second;
    xmlSetGenericErrorFunc(nullptr, ignoreXmlError);

    qelSyntaxData* record = qelStructureReader().read(nullptr, input.write(data, size), nullptr);
    // The failure list grows with every failed read; here that would look like a leak.
    std::vector<std::string>().swap(structureMessages);
    if (!record)
        return 0;
    qelSyntaxData* once = writeAndRead(*record, first.getPath());
    qelSyntaxData* twice = writeAndRead(*once, second.getPath());
    if (contents(first.getPath()) != contents(second.getPath()))
        abort();
    delete twice;
    delete once;
    delete record;
    return 0;
}
