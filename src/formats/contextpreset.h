#ifndef RAVO_FORMATS_CONTEXTPRESET_H
#define RAVO_FORMATS_CONTEXTPRESET_H

#include "pipeline/parsecontext.h"

#include <cstdint>
#include <string>

typedef struct _xmlTextReader xmlTextReader;
class qelXmlFileReader;

// A compilation context stored in a .context file:
//   <?xml version="1.0" ?>
//   <context_preset>
//     <include value="..." />       one per include directory, in order
//     <define value="..." />        one per define, in order
//     <additional value="..." />    only when the additional text is not empty
//   </context_preset>
// Values are plain text on both sides: the writer (contextpresetwriter.h) escapes them and the
// reader decodes them, so the context dialog hands over and gets back unescaped values.
class qelContextPreset
{
public:
    qelContextPreset() = default;
    qelContextPreset(const qelContextPreset&) = delete;
    qelContextPreset& operator=(const qelContextPreset&) = delete;

    // Reads the file into the preset; false when it is not a valid preset (entries read before
    // the fault stay). A preset without entries reads as an empty context.
    bool load(const char* path);
    const qelParseContext& getContext() const { return context; }
    // Why the last load failed: the file was refused before it was read through (no regular
    // file, longer than PRESET_MAX_BYTES, or input the XML reader refuses), or it is no
    // well-formed XML, as libxml2 says with line and column; "" for none of these (a
    // well-formed file that is simply no valid preset has no reason).
    const std::string& getRefusal() const { return refusal; }

    // A preset fills the context dialog's controls: one larger than this is no compilation
    // context that a person wrote.
    static constexpr uint64_t PRESET_MAX_BYTES = 1 << 20;

private:
    bool parsePreset();
    // Reads the entries, all at the given depth, up to the end of the preset.
    bool parseEntries(int depth);
    bool addEntry();

    qelParseContext context;
    std::string refusal;
    qelXmlFileReader* xmlFile = nullptr; // only while load runs
    xmlTextReader* reader = nullptr;
};

#endif
