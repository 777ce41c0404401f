/*
 * Converts between the model's byte strings and wxString, either with a Latin-1 fallback for
 * display or with a private-use mapping that round-trips every byte.
 */
#include "gui/wxtext.h"

#include <wx/strconv.h>

namespace {

// The toolkit's own mapping of bytes that are not UTF-8 to private-use characters and back.
const wxMBConvUTF8& exactConversion()
{
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

} // namespace

wxString toWx(const char* bytes)
{
    return bytes ? toWx(std::string(bytes)) : wxString();
}

wxString toWx(const std::string& bytes)
{
    // Handled first because an empty result below is taken to mean invalid UTF-8.
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 yields an empty string for invalid UTF-8, so a lone 0xE9 byte falls back to Latin-1
    // and becomes é.
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

std::string fromWx(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString toWxExact(const std::string& bytes)
{
    return wxString(bytes.data(), exactConversion(), bytes.size());
}

std::string fromWxExact(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(exactConversion());
    return std::string(bytes.data(), bytes.length());
}
