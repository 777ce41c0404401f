#include "formats/contextpresetwriter.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Length of the UTF-8 sequence at text[i] when it encodes a character that XML 1.0 allows,
// else 0.
size_t xmlCharLength(const std::string& text, size_t i)
{
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    size_t length;
    uint32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool allowed = code >= shortest[length] && code <= 0x10FFFF &&
                   !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
    return allowed ? length : 0;
}

bool isXmlText(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        size_t length = xmlCharLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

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
    return isXmlText(context.additional);
}

// The value as an attribute value between double quotes. Tab and line ends become references,
// because a parser turns literal ones into blanks.
std::string escaped(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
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

bool qelContextPresetWriter::write(const char* path, const qelParseContext& context)
{
    if (!holdsOnlyXmlText(context))
        return false;
    FILE* file = fopen(path, "wb");
    if (!file)
        return false;
    fputs("<?xml version=\"1.0\" ?>\n<context_preset>\n", file);
    for (const std::string& include : context.includes)
        writeEntry(file, "include", include);
    for (const std::string& define : context.defines)
        writeEntry(file, "define", define);
    if (!context.additional.empty())
        writeEntry(file, "additional", context.additional);
    fputs("</context_preset>\n", file);
    bool written = !ferror(file);
    return fclose(file) == 0 && written;
}
