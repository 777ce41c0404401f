#ifndef RAVO_FORMATS_XMLINPUTGUARD_H
#define RAVO_FORMATS_XMLINPUTGUARD_H

#include <cstddef>
#include <string>

// The most attributes that one element of our formats may carry; also the most attribute
// defaults that a document type may declare.
constexpr int XML_MAX_ATTRIBUTES = 64;
// The most references to declared entities (not &lt; and its kind, not character references)
// that one document may make.
constexpr int XML_MAX_ENTITY_REFERENCES = 10000;

// Looks at the bytes of an XML document before libxml2 parses them, and refuses the document
// where libxml2 2.9 would spend time out of all proportion to its size, before it does so.
// libxml2 checks each attribute of an element against all earlier ones, and an element's
// attribute defaults against each other on every such element; it looks a namespace prefix up
// through every declaration in scope; it parses the markup that an entity holds wherever the
// entity is used; each use of a declared entity costs it a walk. Our formats need none of that,
// so the guard refuses
// - an element with more than XML_MAX_ATTRIBUTES attributes, and a document type that declares
//   more attribute defaults than that;
// - a name with a namespace prefix;
// - a declared entity used in text (in attribute values it cannot hold markup), a parameter
//   entity used at all, and a character reference to '&' in a declaration (a reference that
//   shows only where the entity is used);
// - more than XML_MAX_ENTITY_REFERENCES references to declared entities;
// - an encoding in which markup could pass by unseen: anything but UTF-8 and UTF-16, except
//   a declared ASCII, ISO-8859-n or Windows-125n.
// It follows the document's structure only as far as these need; where the document is
// malformed, libxml2 stops before it gets to whatever the guard passes over.
class qelXmlInputGuard
{
public:
    // Looks at the next bytes of the document; false once it is refused.
    bool scan(const char* bytes, size_t count);
    // Why the document was refused; "" while it is not.
    const std::string& getRefusal() const { return refusal; }

private:
    enum class State
    {
        Start,              // before the first markup, after any byte-order mark and blanks
        Unchecked,          // no markup first: libxml2 refuses the document right there
        Text,               // between elements
        MarkupStart,        // after '<' in text
        MarkupKeyword,      // after "<!" in text: word collects the keyword
        StartTag,           // in a start tag, outside attribute values
        AttributeValue,     // in a quoted attribute value
        EndTag,             // in an end tag
        Comment,            // up to "-->"
        Instruction,        // a processing instruction, up to "?>"
        CData,              // up to "]]>"
        Doctype,            // the document type declaration, outside its internal subset
        Subset,             // the internal subset, between declarations
        SubsetMarkupStart,  // after '<' in the internal subset
        SubsetKeyword,      // after "<!" in the internal subset: word collects the keyword
        Declaration,        // in a markup declaration, outside literals
        DeclarationPercent, // after '%' in a markup declaration
        Literal,            // in a quoted literal of the document type
        AfterSubset,        // after the internal subset, up to the declaration's end
        Reference           // after '&': word collects the name up to ';'
    };

    // Decodes the bytes into characters of the document's encoding; false once refused.
    bool decode(const char* bytes, size_t count);
    // Where, from `from` on, the next byte is that may change the state: most bytes of text,
    // tags and values change nothing and pass at once. `count` when none is.
    size_t skipPlainBytes(const unsigned char* data, size_t from, size_t count) const;
    // Settles how the document is encoded from its first four bytes.
    bool chooseEncoding();
    // Takes one character: its ASCII code, or NON_ASCII.
    bool step(int c);
    // Whether c is the '>' that closes a comment, instruction or CDATA section: after at
    // least `needed` of the repeated character.
    bool closes(int c, int repeated, int needed);
    bool takeInstruction(int c);
    // After '&': the name that follows is collected, and `returnTo` resumed after it.
    void startReference(State returnTo);
    bool takeReference(int c);
    bool finishReference();
    bool checkDeclaredEncoding();
    void enter(State next, State returnTo = State::Text);
    bool refuse(const std::string& reason);

    std::string head;       // the first bytes, until the encoding is settled
    int unitBytes = 0;      // bytes per code unit: 1 (UTF-8 and the like) or 2 (UTF-16)
    bool bigEndian = false; // UTF-16 only
    int pendingByte = -1;   // the first byte of a UTF-16 unit split between scans

    State state = State::Start;
    State returnState = State::Text;     // where a comment, instruction or literal goes back to
    State referenceReturn = State::Text; // where a reference goes back to
    int quote = 0;                       // the quote of the open attribute value or literal
    int closingRun = 0;                  // repeats of the closing character just before
    std::string word;                    // keyword, reference name or instruction so far
    bool inAttributeList = false;        // the declaration is an <!ATTLIST
    bool inDeclaration = false;          // the instruction may be the XML declaration
    int attributes = 0;
    int attributeDefaults = 0;
    int entityReferences = 0;
    std::string refusal;
};

#endif
