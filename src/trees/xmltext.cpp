/*
 * Checks text against XML 1.0 and shows it for messages by walking it one UTF-8 sequence at a time
 * through utf8Length, with isXmlChar then judging each decoded character. xmlTextFault returns as
 * soon as a byte is not UTF-8, but for a character XML refuses it only notes the fault and keeps
 * going, so invalid UTF-8 anywhere wins over a refused character that comes earlier.
 * shownAsXmlText keeps what both steps accept and escapes the rest.
 */
#include "trees/xmltext.h"

#include <cstdint>
#include <cstdio>

namespace {

// Length of the UTF-8 sequence at text[i], with its character in code; 0 when the bytes there
// are not UTF-8 (an overlong form, a surrogate, beyond U+10FFFF, cut short).
size_t utf8Length(std::string_view text, size_t i, uint32_t& code)
{
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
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
    // A sequence cut off by the end of the text; for example a lead byte 0xE2 with only one byte
    // after it leaves size - i at 2, below 3.
    if (text.size() - i < length)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Smallest code point for each length, indexed by length: E0 80 80 decodes to 0, below 0x800,
    // so it is refused as overlong.
    static const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = code >= shortest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return valid ? length : 0;
}

bool isXmlChar(uint32_t code)
{
    // Below U+0020 only tab, line feed and carriage return pass; surrogates and values past
    // U+10FFFF never reach here, since utf8Length already refuses them.
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return code != 0xFFFE && code != 0xFFFF;
}

} // namespace

bool isXmlText(std::string_view text)
{
    return xmlTextFault(text) == nullptr;
}

const char* xmlTextFault(std::string_view text)
{
    const char* fault = nullptr;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        size_t length = utf8Length(text, i, code);
        if (length == 0)
            return "is not valid UTF-8";
        if (!isXmlChar(code))
            fault = "holds a character that XML cannot hold";
        i += length;
    }
    return fault;
}

std::string shownAsXmlText(std::string_view text)
{
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        size_t length = utf8Length(text, i, code);
        if (length > 0 && isXmlChar(code)) {
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        // A decoded but refused character is escaped over its whole length, while a byte that is
        // not UTF-8 is escaped alone so decoding restarts at the next byte; escape holds the four
        // characters of \xNN plus the null.
        for (size_t end = i + (length ? length : 1); i < end; ++i) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += escape;
        }
    }
    return shown;
}
