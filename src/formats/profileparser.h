#ifndef RAVO_FORMATS_PROFILEPARSER_H
#define RAVO_FORMATS_PROFILEPARSER_H

#include "categories.h"
#include "colorprofile.h"
#include "formats/scannerparser.h"

// Reads a .prf colour profile: entries "node { nodeid, { red, green, blue }, visible, override }"
// with nodeid 0-28 a node category and 29 or more the cushion-selection colour, components
// 0-255. The colours and visible flags go into a profile of the parser's own; the override
// flags go into the global category records, and only when the whole file parses.
class qelColorProfileParser : public qelScannerParser
{
public:
    qelColorProfileParser() = default;

    // False with a message when the file cannot be loaded, an entry is malformed, or the file
    // is not a profile at all (a lexical error before any entry). A lexical error after the
    // first entry ends the parse with true.
    bool parse(const char* path);
    // A copy of the parsed colours, visible flags and selection colour.
    qelColorProfile getProfile() const { return profile; }

private:
    bool parseEntry();
    void applyEntry(int nodeId, const qelColor& color, bool visible, bool overrideFlag);
    // Both read the item after any blanks.
    bool readInt(int& value);
    bool readBool(bool& value);

    qelColorProfile profile;
    // Override flags as the file sets them, handed to the category records on success.
    bool pendingOverrides[CATEGORY_COUNT] = {};
};

#endif
