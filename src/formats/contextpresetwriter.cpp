/*
 * Writes a qelParseContext as a .context preset once every value is known to be text XML can
 * carry, escaping each for a double-quoted attribute. The document is produced inside the callback
 * handed to printFileWhole, whose answer is returned as the writer's result.
 */
#include "formats/contextpresetwriter.h"

#include "trees/xmltext.h"
#include "wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool holdsOnlyXmlText(const qelParseContext& context)
{
    for (const std::string& include : context.includes) {
        if (!isXmlText(include))
            return false;
    }
    for (const std::string& define : context.defines) {
        if (!isXmlText(define))
            return false;
    }
    // Includes and defines are checked first; the first value that fails isXmlText ends the check.
    return isXmlText(context.additional);
}

// The value as an attribute value between double quotes. Tab and line ends become references,
// because a parser turns literal ones into blanks.
std::string escaped(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    // Example: the value a<b followed by a line end becomes a&lt;b&#10;, which the reader decodes
    // back to the same text.
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void writeEntry(FILE* file, const char* element, const std::string& value)
{
    fprintf(file, "  <%s value=\"%s\" />\n", element, escaped(value).c_str());
}

} // namespace

std::string qelContextPresetWriter::write(const char* path, const qelParseContext& context)
{
    if (!path)
        return std::strerror(EINVAL);
    // Checked before printFileWhole is called, so a value XML cannot carry leaves the file at the
    // path untouched.
    if (!holdsOnlyXmlText(context))
        return "a value holds bytes that XML cannot carry";
    return printFileWhole(path, [&context](FILE* file) {
        fputs("<?xml version=\"1.0\" ?>\n<context_preset>\n", file);
        for (const std::string& include : context.includes)
            writeEntry(file, "include", include);
        for (const std::string& define : context.defines)
            writeEntry(file, "define", define);
        // An empty additional text writes no entry, so reading the preset back sets no additional
        // value.
        if (!context.additional.empty())
            writeEntry(file, "additional", context.additional);
        fputs("</context_preset>\n", file);
    });
}
