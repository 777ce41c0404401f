#ifndef RAVO_GUI_WXTEXT_H
#define RAVO_GUI_WXTEXT_H

#include <wx/string.h>

#include <string>

// The model keeps text as bytes; the toolkit wants wxString. In the C locale wx turns any
// non-ASCII char* into an empty string, so every model text that a window shows goes
// through toWx, and every text that a window hands to the model through fromWx.

// UTF-8 when the bytes are valid UTF-8, otherwise each byte as its Latin-1 character, so
// that no byte is lost. A null pointer gives the empty string.
wxString toWx(const char* bytes);
wxString toWx(const std::string& bytes);

// The UTF-8 bytes of the text.
std::string fromWx(const wxString& text);

// For text that goes back to the model after a window has shown it, perhaps edited (file
// names, compiler arguments): valid UTF-8 as it is, and every other byte as a private-use
// character that fromWxExact turns back into that byte, so that no byte changes on the way.
// Such a byte shows as a placeholder, not as its Latin-1 character.
wxString toWxExact(const std::string& bytes);
std::string fromWxExact(const wxString& text);

#endif
