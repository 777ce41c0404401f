#ifndef RAVO_FORMATS_VISPARSER_H
#define RAVO_FORMATS_VISPARSER_H

#include "formats/scannerparser.h"

#include <string>
#include <vector>

// Reads a .vis visualisation list: entries tuple { "structure file", "source bundle" } whose
// names are relative to the list's directory; an empty bundle name means the texts come from
// disk.
class qelVisFileParser : public qelScannerParser
{
public:
    qelVisFileParser() = default;
    ~qelVisFileParser() = default;

    // Empties both lists, then reads the list; entries read before a failure stay.
    bool parse(const char* path);
    // The structure files, with the list's directory in front.
    std::vector<std::string> getStructureFiles() const { return structureFiles; }
    // Empty when no entry names a bundle; otherwise entry i is the bundle of structure file i,
    // "" where that entry has none (read from disk).
    std::vector<std::string> getSourceBundles() const;

    // The path up to and including its last '/' or '\'; "" when it has neither.
    static std::string directoryOf(const std::string& path);

private:
    bool parseTuple();
    // Reads a quoted name after any blanks.
    bool readName(std::string& name);

    std::string directory;
    std::vector<std::string> structureFiles;
    std::vector<std::string> sourceBundles;
    bool anyBundle = false;
};

// Whether a file to open is a list, by its name (it ends in ".vis", in any case); any other
// file is a structure file.
bool qelIsVisFileName(const std::string& path);

#endif
