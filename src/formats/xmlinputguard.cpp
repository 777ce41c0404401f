/*
 * Screens raw XML bytes block by block before libxml2 parses them, following the markup with a
 * byte-level state machine and keeping the first reason it refuses. It refuses encodings other
 * than UTF-8 or UTF-16 as libxml2 detects them, declared encodings that would read the bytes
 * differently, namespace prefixes, parameter entities, and declared entities in text. It also
 * refuses too many attributes, attribute defaults or entity references. scan settles the encoding
 * from the first four bytes, decode turns bytes into characters with everything outside ASCII
 * mapped to one code, and step advances the state one character at a time. Once one block is
 * refused, every later scan fails at once.
 */
#include "formats/xmlinputguard.h"

#include <libxml/encoding.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// A character outside ASCII: to the guard only ever part of a name or of text.
const int NON_ASCII = 128;
// U+FEFF, which may open a UTF-16 document.
const int BYTE_ORDER_MARK = 0xFEFF;

// The XML declaration is short; a longer one is refused rather than collected.
const size_t kLongestDeclaration = 512;
// Longer than any predefined entity's name and any character reference worth reading.
const size_t kLongestReference = 16;

// A set of bytes, looked up in one step.
class ByteSet
{
public:
    // member{} clears all 256 entries first, so only the listed bytes are members; the string's
    // terminating zero never becomes one.
    constexpr explicit ByteSet(const char* members) : member{}
    {
        for (; *members; ++members)
            member[static_cast<unsigned char>(*members)] = true;
    }
    bool has(unsigned char byte) const { return member[byte]; }

private:
    bool member[256];
};

// The bytes that matter in the states where most bytes change nothing: the runs between them
// pass at once.
constexpr ByteSet kTextStops("<&");
// An attribute value ends only at its own quote, so the other quote passes here as a plain byte.
constexpr ByteSet kDoubleQuotedStops("\"&");
constexpr ByteSet kSingleQuotedStops("'&");
// Each set holds exactly the bytes that step acts on in its state: ':' refuses a prefix, a quote
// opens a value, '>' ends the tag.
constexpr ByteSet kStartTagStops("\"':>");
constexpr ByteSet kEndTagStops(">");

const char* const kPrefixedName = "names with a namespace prefix are not read";
const char* const kParameterEntity = "parameter entities are not read";

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Whether the text is one of the words or could still grow into one.
bool couldBecomeOneOf(const std::string& text, std::initializer_list<const char*> words)
{
    // Only the text's length of each word is compared, so "[CD" still matches "[CDATA[", while
    // "DOCTYPEX" matches none.
    return std::any_of(words.begin(), words.end(), [&text](const char* word) {
        return std::strncmp(word, text.c_str(), text.size()) == 0;
    });
}

bool isPredefinedEntity(const std::string& name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// The character that a reference's text after '&' stands for ("#38", "#x26"); -1 for none.
long referencedCharacter(const std::string& name)
{
    // Example: "#x26" reads hex 26, which is 38, and "#38" reads decimal 38. "#x" leaves no digits
    // and "#3a" stops before the 'a'; both answer -1.
    if (name.size() < 2 || name[0] != '#')
        return -1;
    const bool hex = name[1] == 'x';
    const char* digits = name.c_str() + (hex ? 2 : 1);
    char* end = nullptr;
    long value = std::strtol(digits, &end, hex ? 16 : 10);
    return *digits && !*end ? value : -1;
}

std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Encodings in which an ASCII byte always stands for that ASCII character.
bool isAsciiTransparent(const std::string& name)
{
    // Names arrive upper-cased, so "utf-8" matches here; the "LATIN" family admits any name that
    // begins with it, "LATIN1" included.
    for (const char* exact : {"UTF-8", "UTF8", "US-ASCII", "ASCII"})
        if (name == exact)
            return true;
    for (const char* family :
         {"ISO-8859-", "ISO8859-", "ISO_8859-", "ISO-LATIN-", "LATIN", "WINDOWS-125", "CP125"})
        if (startsWith(name, family))
            return true;
    return false;
}

bool isUtf16(const std::string& name)
{
    return startsWith(name, "UTF-16") || startsWith(name, "UTF16");
}

} // namespace

// While fewer than four bytes have come they are only collected and scan answers true. The
// encoding is then chosen once, and the collected head is decoded before the rest of the block, so
// the characters keep their order.
bool qelXmlInputGuard::scan(const char* bytes, size_t count)
{
    if (!refusal.empty())
        return false;
    if (unitBytes == 0) {
        // Only what the head still lacks is taken: with two bytes held and a block of ten, two are
        // taken and eight remain for decode.
        const size_t taken = std::min(count, 4 - head.size());
        head.append(bytes, taken);
        bytes += taken;
        count -= taken;
        if (head.size() < 4)
            return true;
        // libxml2 drops a UTF-8 byte-order mark unread.
        const size_t mark = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        if (!chooseEncoding() || !decode(head.data() + mark, head.size() - mark))
            return false;
    }
    return decode(bytes, count);
}

bool qelXmlInputGuard::chooseEncoding()
{
    // As libxml2 tells them apart, so that both read the same characters.
    const xmlCharEncoding detected =
        xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(head.data()), 4);
    // A head with no recognisable signature is read as UTF-8, as libxml2 reads it; any other
    // detected encoding is refused, because the guard decodes only one- and two-byte units.
    switch (detected) {
    case XML_CHAR_ENCODING_NONE:
    case XML_CHAR_ENCODING_UTF8:
        unitBytes = 1;
        return true;
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
        unitBytes = 2;
        bigEndian = detected == XML_CHAR_ENCODING_UTF16BE;
        return true;
    default:
        return refuse("the document's encoding is not read");
    }
}

// Answers the first index at or after from whose byte the current state acts on, or count when
// there is none. Unchecked answers count, so the whole rest passes. States that must see every
// byte get from back unchanged.
size_t qelXmlInputGuard::skipPlainBytes(const unsigned char* data, size_t from, size_t count) const
{
    const ByteSet* stops;
    switch (state) {
    case State::Unchecked:
        return count;
    case State::Text:
        stops = &kTextStops;
        break;
    case State::AttributeValue:
        stops = quote == '"' ? &kDoubleQuotedStops : &kSingleQuotedStops;
        break;
    case State::StartTag:
        stops = &kStartTagStops;
        break;
    case State::EndTag:
        stops = &kEndTagStops;
        break;
    default:
        return from;
    }
    while (from < count && !stops->has(data[from]))
        ++from;
    return from;
}

bool qelXmlInputGuard::decode(const char* bytes, size_t count)
{
    if (unitBytes == 1) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes);
        // Each pass steps the byte at i, then skips on from the next byte. The bytes of a
        // multi-byte character each step as NON_ASCII, which matches no markup character.
        for (size_t i = skipPlainBytes(data, 0, count); i < count;
             i = skipPlainBytes(data, i + 1, count)) {
            if (!step(data[i] < NON_ASCII ? data[i] : NON_ASCII))
                return false;
        }
        return true;
    }
    // pendingByte holds the first byte of a unit, even across blocks, until its second byte comes.
    // Example: big-endian 0x00 then 0x3C make '<'; little-endian reads the same pair as 0x3C00, a
    // non-ASCII unit.
    for (size_t i = 0; i < count; ++i) {
        const int byte = static_cast<unsigned char>(bytes[i]);
        if (pendingByte < 0) {
            pendingByte = byte;
            continue;
        }
        const int c = bigEndian ? pendingByte << 8 | byte : byte << 8 | pendingByte;
        pendingByte = -1;
        // Surrogates and every other unit from 128 up become NON_ASCII. Only U+FEFF stays itself,
        // so that the Start state can pass over a UTF-16 mark.
        if (!step(c < NON_ASCII || c == BYTE_ORDER_MARK ? c : NON_ASCII))
            return false;
    }
    return true;
}

// Resetting closingRun keeps the '-' or ']' of an opener from counting toward its closer: "<!-->"
// stays inside the comment.
void qelXmlInputGuard::enter(State next, State returnTo)
{
    state = next;
    returnState = returnTo;
    closingRun = 0;
}

// Counts the run of the repeated character just before c; a '>' closes once that run reaches
// needed. Example with '-' and 2: in "a-->" the run reaches 2 and the '>' closes, while in "-a->"
// the 'a' resets it and the '>' does not.
bool qelXmlInputGuard::closes(int c, int repeated, int needed)
{
    if (c == '>' && closingRun >= needed)
        return true;
    closingRun = c == repeated ? closingRun + 1 : 0;
    return false;
}

bool qelXmlInputGuard::step(int c)
{
    switch (state) {
    // Leading blanks and a byte-order mark are passed over. Any other first character leaves the
    // guard in Unchecked, where every later byte passes.
    case State::Start:
        if (c == '<')
            state = State::MarkupStart;
        else if (!isBlank(c) && c != BYTE_ORDER_MARK)
            state = State::Unchecked;
        return true;
    case State::Unchecked:
        return true;
    case State::Text:
        if (c == '<') {
            state = State::MarkupStart;
        } else if (c == '&') {
            startReference(State::Text);
        }
        return true;
    case State::MarkupStart:
        word.clear();
        if (c == '!') {
            state = State::MarkupKeyword;
        } else if (c == '?') {
            inDeclaration = true;
            enter(State::Instruction);
        } else if (c == '/') {
            state = State::EndTag;
        } else {
            // Each start tag counts its own attributes. The character is stepped again in
            // StartTag, so an element name that opens with ':' is refused too.
            attributes = 0;
            state = State::StartTag;
            return step(c); // the first character of the element's name
        }
        return true;
    case State::MarkupKeyword:
        // The word grows one character per step until it is a keyword or can no longer become one.
        word += static_cast<char>(c);
        if (word == "--")
            enter(State::Comment);
        else if (word == "[CDATA[")
            enter(State::CData);
        else if (word == "DOCTYPE")
            state = State::Doctype;
        else if (!couldBecomeOneOf(word, {"--", "[CDATA[", "DOCTYPE"}))
            state = State::Text; // malformed: libxml2 stops here
        return true;
    case State::StartTag:
        // Outside quoted values, a ':' in a start tag can only belong to an element or attribute
        // name, xmlns:p included.
        if (c == ':')
            return refuse(kPrefixedName);
        // Each opening quote counts as one attribute; its closing quote is taken in
        // AttributeValue, so it is not counted twice.
        if (c == '"' || c == '\'') {
            if (++attributes > XML_MAX_ATTRIBUTES)
                return refuse("an element has more than " + std::to_string(XML_MAX_ATTRIBUTES) +
                              " attributes");
            quote = c;
            state = State::AttributeValue;
        } else if (c == '>') {
            state = State::Text;
        }
        return true;
    case State::AttributeValue:
    // A Literal follows references only inside a subset declaration; the literals of the DOCTYPE
    // line itself return to Doctype, and their '&' is not followed.
    case State::Literal:
        if (c == quote) {
            state = state == State::Literal ? returnState : State::StartTag;
        } else if (c == '&' &&
                   (state == State::AttributeValue || returnState == State::Declaration)) {
            // startReference leaves returnState alone, so after the reference a Literal still
            // returns to its declaration.
            startReference(state);
        }
        return true;
    case State::EndTag:
        if (c == '>')
            state = State::Text;
        return true;
    case State::Comment:
        if (closes(c, '-', 2))
            state = returnState;
        return true;
    case State::Instruction:
        return takeInstruction(c);
    case State::CData:
        if (closes(c, ']', 2))
            state = State::Text;
        return true;
    case State::Doctype:
        if (c == '"' || c == '\'') {
            quote = c;
            enter(State::Literal, State::Doctype);
        } else if (c == '[') {
            state = State::Subset;
        } else if (c == '>') {
            state = State::Text;
        }
        return true;
    // Outside a declaration, comment or instruction, a '%' in the internal subset can only be a
    // parameter-entity reference.
    case State::Subset:
        if (c == '<')
            state = State::SubsetMarkupStart;
        else if (c == '%')
            return refuse(kParameterEntity);
        else if (c == ']')
            state = State::AfterSubset;
        return true;
    case State::SubsetMarkupStart:
        word.clear();
        if (c == '!') {
            state = State::SubsetKeyword;
        } else if (c == '?') {
            inDeclaration = false;
            enter(State::Instruction, State::Subset);
        } else {
            state = State::Subset; // malformed
        }
        return true;
    case State::SubsetKeyword:
        word += static_cast<char>(c);
        // A word that can no longer become a keyword also goes to Declaration, so an unknown "<!X"
        // is read to its '>' like a declaration, with inAttributeList false.
        if (word == "--") {
            enter(State::Comment, State::Subset);
        } else if (word == "ATTLIST" || word == "ENTITY" || word == "ELEMENT" ||
                   word == "NOTATION" ||
                   !couldBecomeOneOf(word, {"--", "ATTLIST", "ENTITY", "ELEMENT", "NOTATION"})) {
            inAttributeList = word == "ATTLIST";
            state = State::Declaration;
        }
        return true;
    case State::Declaration:
        // A defaulted namespace would be declared on every element of the name.
        if (c == ':' && inAttributeList)
            return refuse(kPrefixedName);
        if (c == '"' || c == '\'') {
            // In an attribute-list declaration every literal is a default value.
            if (inAttributeList && ++attributeDefaults > XML_MAX_ATTRIBUTES)
                return refuse("the document type declares more than " +
                              std::to_string(XML_MAX_ATTRIBUTES) + " attribute defaults");
            quote = c;
            state = State::Literal;
            returnState = State::Declaration;
        } else if (c == '%') {
            state = State::DeclarationPercent;
        } else if (c == '>') {
            state = State::Subset;
        }
        return true;
    // Example: in "<!ENTITY % p ..." the blank after '%' returns to Declaration, while in
    // "<!ATTLIST a %p;>" the 'p' is refused.
    case State::DeclarationPercent:
        // "<!ENTITY % name" declares a parameter entity; anything else uses one.
        if (!isBlank(c))
            return refuse(kParameterEntity);
        state = State::Declaration;
        return true;
    case State::AfterSubset:
        if (c == '>')
            state = State::Text;
        return true;
    case State::Reference:
        return takeReference(c);
    }
    return true;
}

bool qelXmlInputGuard::takeInstruction(int c)
{
    // A '?' right before '>' ends the instruction; only an instruction still taken for the XML
    // declaration has its encoding checked.
    if (closes(c, '?', 1)) {
        state = returnState;
        return !inDeclaration || checkDeclaredEncoding();
    }
    if (!inDeclaration)
        return true;
    // The word holds the instruction from its first character after "<?", the closing '?'
    // included.
    word += static_cast<char>(c);
    // Only "<?xml " opens the XML declaration, which alone can name an encoding.
    if (word.size() == 4 && !(startsWith(word, "xml") && isBlank(c)))
        inDeclaration = false;
    else if (word.size() > kLongestDeclaration)
        return refuse("the XML declaration is too long");
    return true;
}

bool qelXmlInputGuard::checkDeclaredEncoding()
{
    // Reads the name between the character that follows "encoding", blanks and '=' and the next
    // occurrence of that character. Example: encoding = 'iso-8859-1' gives "ISO-8859-1", which the
    // ISO-8859- family admits. Without a closing quote the name is empty, and the empty name is
    // refused.
    size_t at = word.find("encoding");
    if (at == std::string::npos)
        return true;
    at += std::strlen("encoding");
    while (at < word.size() && isBlank(word[at]))
        ++at;
    if (at < word.size() && word[at] == '=')
        ++at;
    while (at < word.size() && isBlank(word[at]))
        ++at;
    const size_t end = at < word.size() ? word.find(word[at], at + 1) : std::string::npos;
    const std::string name =
        end == std::string::npos ? std::string() : upperCase(word.substr(at + 1, end - at - 1));
    // A UTF-16 document may declare only UTF-16, and a one-byte document only a name under which
    // the guard's ASCII reading still holds. The guard keeps the unit width it detected.
    if (unitBytes == 2 ? isUtf16(name) : isAsciiTransparent(name))
        return true;
    return refuse("the encoding \"" + name + "\" is not read");
}

void qelXmlInputGuard::startReference(State returnTo)
{
    word.clear();
    referenceReturn = returnTo;
    state = State::Reference;
}

bool qelXmlInputGuard::takeReference(int c)
{
    if (c == ';') {
        state = referenceReturn;
        return finishReference();
    }
    // Example: in the value "a&b c" the blank ends the unfinished reference and is stepped again
    // in AttributeValue; a quote there would close the value the same way.
    if (isBlank(c) || c == '<' || c == quote) {
        // Malformed: libxml2 stops here. The character still ends the value or the text.
        state = referenceReturn;
        return step(c);
    }
    // Leading zeros of a character reference would only push its digits out of the word.
    const bool leadingZero = c == '0' && (word == "#" || word == "#x");
    // Past sixteen characters the rest of a name is dropped, but the reference still ends at its
    // ';'. Example: "&#x0026;" keeps "#x26", which referencedCharacter reads as 38.
    if (word.size() < kLongestReference && !leadingZero)
        word += static_cast<char>(c);
    return true;
}

bool qelXmlInputGuard::finishReference()
{
    // An empty "&;" and the five predefined names pass. Every name that is neither these nor a
    // character reference is a declared entity.
    if (word.empty() || isPredefinedEntity(word))
        return true;
    if (word[0] == '#') {
        // Spelled this way in a declaration, a reference would show only where the entity
        // that holds it is used.
        if (referenceReturn == State::Literal && referencedCharacter(word) == '&')
            return refuse("a declaration hides a reference in a character reference");
        return true;
    }
    // Declared entities are refused in text. In attribute values and declaration literals they are
    // counted, the count running across the whole document.
    if (referenceReturn == State::Text)
        return refuse("text refers to a declared entity");
    if (++entityReferences > XML_MAX_ENTITY_REFERENCES)
        return refuse("more than " + std::to_string(XML_MAX_ENTITY_REFERENCES) +
                      " entity references");
    return true;
}

// Keeps only the first reason and answers false, so callers can return it straight from step or
// scan.
bool qelXmlInputGuard::refuse(const std::string& reason)
{
    if (refusal.empty())
        refusal = reason;
    return false;
}
