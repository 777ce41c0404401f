/*
 * Checks the streaming XML input guard by feeding each sample document to a fresh qelXmlInputGuard
 * and comparing the refusal text it reports with the expected text, or with the empty string when
 * the document should pass. refusalOf drives scan block by block and stops at the first false
 * return, then reads getRefusal. The table test runs every case three ways: whole, one byte at a
 * time, and in three-byte blocks, so any state the guard carries across block boundaries is
 * exercised. A second test checks that a refusal, once made, holds for later scans.
 */
#include "formats/xmlinputguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// An element named `name` with `count` attributes a0="0", a1="1", ...
std::string element(int count, const std::string& name = "e")
{
    // For example, element(2) gives <e a0="0" a1="1"/>. Each attribute name is distinct, so only
    // the count can trip the guard, never a repeated name.
    std::string tag = "<" + name;
    for (int i = 0; i < count; ++i)
        tag += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return tag + "/>";
}

// With times zero the result is the empty string.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// A document type whose internal subset is `subset`, then a root holding `content`.
std::string withSubset(const std::string& subset, const std::string& content = "")
{
    // For example, withSubset("<!ENTITY a \"x\">", "&a;") gives <?xml version="1.0"?><!DOCTYPE r
    // [<!ENTITY a "x">]><r>&a;</r>.
    return "<?xml version=\"1.0\"?><!DOCTYPE r [" + subset + "]><r>" + content + "</r>";
}

// An attribute-list declaration of `count` attributes with default values.
std::string defaults(int count, const std::string& prefix = "")
{
    // For example, defaults(2, "x:") gives <!ATTLIST e x:d0 CDATA "x" x:d1 CDATA "x">. Every
    // attribute carries the literal default "x", so each one counts toward the declared-defaults
    // limit, unlike the #IMPLIED and #REQUIRED attributes in the "attributes without defaults"
    // case.
    std::string list = "<!ATTLIST e";
    for (int i = 0; i < count; ++i)
        list += " " + prefix + "d" + std::to_string(i) + " CDATA \"x\"";
    return list + ">";
}

// The text in UTF-16 little-endian with a byte-order mark, as a Windows tool writes it.
std::string utf16(const std::string& text)
{
    // A zero byte follows each char, which yields UTF-16 little-endian only for ASCII text; every
    // caller passes ASCII.
    std::string bytes = "\xFF\xFE";
    for (char c : text)
        bytes += std::string{c, '\0'};
    return bytes;
}

// What the guard answers when the document comes in blocks of `block` bytes.
std::string refusalOf(const std::string& document, size_t block)
{
    // A new guard for each call keeps state from one document or block size out of the next run.
    qelXmlInputGuard guard;
    for (size_t at = 0; at < document.size(); at += block) {
        // The last block may be shorter: a 10-byte document in blocks of 3 is fed as 3, 3, 3 and 1
        // bytes.
        const size_t size = std::min(block, document.size() - at);
        // The first refusal ends the feed and the remaining bytes are never scanned; a false
        // return must always come with a non-empty reason.
        if (!guard.scan(document.data() + at, size)) {
            EXPECT_FALSE(guard.getRefusal().empty());
            return guard.getRefusal();
        }
    }
    // A document that passes every block must leave no refusal text behind.
    EXPECT_EQ(guard.getRefusal(), "");
    return "";
}

// One row of the table: a label for SCOPED_TRACE, the bytes to scan, and the expected refusal.
struct GuardCase
{
    const char* name;
    std::string document;
    std::string refusal; // "" when the document passes
};

// These strings must match the guard's messages exactly, because refusalOf compares whole strings.
const std::string kTooManyAttributes = "an element has more than 64 attributes";
const std::string kTooManyDefaults = "the document type declares more than 64 attribute defaults";
const std::string kPrefixed = "names with a namespace prefix are not read";
const std::string kParameterEntity = "parameter entities are not read";
const std::string kEntityInText = "text refers to a declared entity";
const std::string kHiddenReference = "a declaration hides a reference in a character reference";

TEST(XmlInputGuard, RefusesWhatLibxml2WouldTakeTooLongOverAndPassesTheRest)
{
    // Declares the general entity a that the reference cases use in attribute values, text and
    // other entity values.
    const std::string entityA = "<!ENTITY a \"x\">";
    // The rows pin down how the guard counts. The attribute limit applies per element, so five
    // elements of 13 attributes, 65 in all, pass. Defaults add up across declarations, so 40 plus
    // 25 is refused. Entity references add up across attribute values and entity values, with
    // 10000 allowed. Only '&' written as a character reference inside a declaration is refused;
    // '<' written that way, or '&' in an attribute value, passes. Markup inside comments, CDATA
    // sections and processing instructions is not counted.
    const GuardCase cases[] = {
        {"64 attributes", element(64), ""},
        {"65 attributes", element(65), kTooManyAttributes},
        {"100,000 attributes", element(100000), kTooManyAttributes},
        {"65 attributes over many elements", repeated(element(13), 5), ""},
        {"quotes and '>' inside values", "<e" + repeated(" a=\"'>\" b='\">'", 32) + "/>", ""},
        {"prefixed element", "<x:e/>", kPrefixed},
        {"prefixed attribute", "<e x:a=\"1\"/>", kPrefixed},
        {"namespace declaration", "<e xmlns:x=\"u\"/>", kPrefixed},
        {"colons in a value", "<statement loc=\"1:2:3:4\"/>", ""},
        {"64 attribute defaults", withSubset(defaults(64)), ""},
        {"65 attribute defaults", withSubset(defaults(40) + defaults(25)), kTooManyDefaults},
        {"attributes without defaults",
         withSubset(repeated("<!ATTLIST e a CDATA #IMPLIED b (x|y) #REQUIRED>", 100)), ""},
        {"defaulted namespace", withSubset(defaults(1, "x:")), kPrefixed},
        {"parameter entity declared", withSubset("<!ENTITY % p \"x\">"), ""},
        {"parameter entity used", withSubset("<!ENTITY % p \"x\">%p;"), kParameterEntity},
        {"parameter entity in a declaration", withSubset("<!ENTITY a %p;>"), kParameterEntity},
        {"declared entity in a value", withSubset(entityA, "<e a=\"&a;&a;\"/>"), ""},
        {"declared entity in text", withSubset(entityA, "&a;"), kEntityInText},
        {"predefined entities and characters in text",
         "<r>&lt;&gt;&amp;&apos;&quot;&#60;&#x3C;</r>", ""},
        {"10,000 entity references",
         withSubset(entityA, "<e a=\"" + repeated("&a;", 10000) + "\"/>"), ""},
        {"10,001 entity references",
         withSubset(entityA, "<e a=\"" + repeated("&a;", 10001) + "\"/>"),
         "more than 10000 entity references"},
        {"references in entity values count",
         withSubset(entityA + "<!ENTITY b \"" + repeated("&a;", 10001) + "\">"),
         "more than 10000 entity references"},
        {"'&' as a decimal reference in a declaration", withSubset("<!ENTITY b \"&#38;a;\">"),
         kHiddenReference},
        {"'&' as a hex reference with leading zeros",
         withSubset("<!ENTITY b \"&#x000000000000000000026;a;\">"), kHiddenReference},
        {"'<' as a reference in a declaration", withSubset("<!ENTITY b \"&#60;\">"), ""},
        {"'&' as a reference in a value", "<e a=\"&#38;a;\"/>", ""},
        {"markup in a comment, a CDATA section and an instruction",
         "<r><!-- " + element(100, "x:e") + " --><![CDATA[" + element(100) + "]]><?pi " +
             element(100) + "?>" + element(64) + "</r>",
         ""},
        {"comment ending in three dashes", "<r><!-- a --->" + element(65) + "</r>",
         kTooManyAttributes},
        {"literals of the document type", "<!DOCTYPE r SYSTEM \"a[b>'\"><r/>", ""},
        {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r/>", ""},
        {"declared windows-1252", "<?xml version='1.0' encoding = 'Windows-1252' ?><r/>", ""},
        {"declared UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><r/>",
         "the encoding \"UTF-7\" is not read"},
        {"declaration too long", "<?xml version=\"1.0\"" + std::string(600, ' ') + "?><r/>",
         "the XML declaration is too long"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + element(65), kTooManyAttributes},
        {"UTF-16 with 64 attributes",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + element(64)), ""},
        {"UTF-16 with 65 attributes", utf16(element(65)), kTooManyAttributes},
        {"UTF-16 declaring UTF-7", utf16("<?xml version=\"1.0\" encoding=\"UTF-7\"?><r/>"),
         "the encoding \"UTF-7\" is not read"},
        {"EBCDIC", "\x4C\x6F\xA7\x94 rest", "the document's encoding is not read"},
        // libxml2 refuses a document that does not open with markup at its first byte.
        {"bytes that are no markup", "x:\"" + element(100, "x:e"), ""},
        {"too short to tell", "<e", ""},
    };
    // Each case is checked under three block sizes. All three must give the same answer, since the
    // refusal may not depend on where the blocks split the input.
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole document in a single block.
        EXPECT_EQ(refusalOf(c.document, c.document.size()), c.refusal);
        // Blocks may split anything: the guard carries its state from one to the next.
        EXPECT_EQ(refusalOf(c.document, 1), c.refusal);
        // Three-byte blocks split tokens at different offsets than one-byte blocks, such as in the
        // middle of "&a;" or "-->".
        EXPECT_EQ(refusalOf(c.document, 3), c.refusal);
    }
}

TEST(XmlInputGuard, StaysRefused)
{
    // Once scan has returned false, it keeps returning false even for well-formed input like
    // "<r/>", and getRefusal still reports the first reason.
    qelXmlInputGuard guard;
    const std::string refused = element(65);
    EXPECT_FALSE(guard.scan(refused.data(), refused.size()));
    EXPECT_FALSE(guard.scan("<r/>", 4));
    EXPECT_EQ(guard.getRefusal(), kTooManyAttributes);
}

} // namespace
