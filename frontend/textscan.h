#ifndef RAVO_FRONTEND_TEXTSCAN_H
#define RAVO_FRONTEND_TEXTSCAN_H

// Small scans over source text between a position and a limit (exclusive). They step over
// comments and string and character literals, and never read at or past the limit; a scan
// that finds nothing answers the limit.
struct feText
{
    const char* text;
    unsigned limit;

    // The first position at or after pos that is not a blank, a line end or a comment.
    unsigned skipSpace(unsigned pos) const;
    // The position after the comment or literal at pos, or pos + 1.
    unsigned skipAtom(unsigned pos) const;
    // The partner of the bracket at pos: ( [ { < pair with ) ] } >.
    unsigned matchBracket(unsigned pos) const;
    // The first c at bracket depth 0 (counting ( [ {) at or after pos.
    unsigned findTopLevel(unsigned pos, char c) const;
    // Whether the identifier at pos is word.
    bool isWord(unsigned pos, const char* word) const;
    // The position after the identifier at pos (pos when none starts there).
    unsigned wordEnd(unsigned pos) const;
    bool at(unsigned pos, char c) const { return pos < limit && text[pos] == c; }
};

#endif
