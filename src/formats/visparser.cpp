/*
 * Parses a .vis list into paired structure-file and bundle paths, each prefixed with the list's
 * directory. parse resets all state and records the directory before the scanner base's parseFile
 * hands each "tuple" entry to parseTuple. parseTuple reads both quoted names through readName.
 * getSourceBundles withholds the bundle list unless some entry named a bundle.
 */
#include "formats/visparser.h"

#include <strings.h>

bool qelVisFileParser::parse(const char* path)
{
    structureFiles.clear();
    sourceBundles.clear();
    anyBundle = false;
    directory = directoryOf(path);
    // Any outcome other than failed counts as success.
    return parseFile(path, "tuple", [this] { return parseTuple(); }) != Outcome::failed;
}

std::vector<std::string> qelVisFileParser::getSourceBundles() const
{
    // A list saved without sources hands the read thread no bundles at all.
    return anyBundle ? sourceBundles : std::vector<std::string>();
}

std::string qelVisFileParser::directoryOf(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    // For "a/b.vis" the separator is at 1, giving "a/"; for "list.vis" the result is "".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool qelVisFileParser::parseTuple()
{
    std::string structureName;
    std::string bundleName;
    bool ok = scanNext() && expectItem(SYM_CBRACEOPEN) && readName(structureName) &&
              expectItem(SYM_COMMA) && readName(bundleName) && expectItem(SYM_CBRACECLOSE);
    if (!ok)
        return false;
    structureFiles.push_back(directory + structureName);
    // One bundle slot per entry keeps each structure file paired with its own bundle.
    sourceBundles.push_back(bundleName.empty() ? std::string() : directory + bundleName);
    anyBundle = anyBundle || !bundleName.empty();
    return true;
}

bool qelVisFileParser::readName(std::string& name)
{
    skipBlanks();
    if (scanner.getToken() != SYM_QSTRING) {
        setMessage("expected quoted string");
        return false;
    }
    name = scanner.getText();
    // Advancing past the string lets the caller's next expectItem see the following token.
    return scanNext();
}

bool qelIsVisFileName(const std::string& path)
{
    const char* const extension = ".vis";
    const size_t length = 4;
    // The size check keeps the suffix pointer inside the string, so "x.VIS" matches but "vis" does
    // not.
    return path.size() >= length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}
