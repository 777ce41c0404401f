#ifndef RAVO_TREES_XMLTEXT_H
#define RAVO_TREES_XMLTEXT_H

#include <string_view>

// Whether text is UTF-8 made only of characters that XML 1.0 can hold (no control characters
// besides tab and line ends, no surrogates, no U+FFFE or U+FFFF): anything else makes a
// document that no XML parser reads, however it is escaped.
bool isXmlText(std::string_view text);

#endif
