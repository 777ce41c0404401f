#ifndef RAVO_TREES_XMLTEXT_H
#define RAVO_TREES_XMLTEXT_H

#include <string>
#include <string_view>

// Whether text is UTF-8 made only of characters that XML 1.0 can hold (no control characters
// besides tab and line ends, no surrogates, no U+FFFE or U+FFFF): anything else makes a
// document that no XML parser reads, however it is escaped.
bool isXmlText(std::string_view text);

// Why text is not XML text: "is not valid UTF-8" or "holds a character that XML cannot hold";
// null for XML text.
const char* xmlTextFault(std::string_view text);

// The text for a message: each byte of what XML cannot hold (a byte outside UTF-8, a control
// character) as \xNN, the rest as it is.
std::string shownAsXmlText(std::string_view text);

#endif
