#include "trees/xmltext.h"

#include <cstdint>

namespace {

// Length of the UTF-8 sequence at text[i] when it encodes a character that XML 1.0 allows,
// else 0.
size_t xmlCharLength(std::string_view text, size_t i)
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

} // namespace

bool isXmlText(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t length = xmlCharLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}
