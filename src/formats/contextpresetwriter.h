#ifndef RAVO_FORMATS_CONTEXTPRESETWRITER_H
#define RAVO_FORMATS_CONTEXTPRESETWRITER_H

#include "pipeline/parsecontext.h"

#include <string>

// Writes a context as a .context preset (format in contextpreset.h) that qelContextPreset reads
// back unchanged. The writer escapes the values itself (& < > ' " as entities, tab and line
// ends as character references): callers hand over the plain text and must not escape it.
class qelContextPresetWriter
{
public:
    // Answers "" when the preset was written, else why not: that a value holds bytes that XML
    // cannot carry (control characters other than tab and line ends, or invalid UTF-8; the
    // file is not touched then), or the system's reason why the file cannot be written. The
    // file at the path is replaced only by a whole preset, so that it keeps its old bytes
    // whenever no new preset is written.
    static std::string write(const char* path, const qelParseContext& context);
};

#endif
