/*
 * Tests qelScanner by writing bytes to a scratch file, loading it and pulling tokens with
 * nextToken until SYM_EOF or a failure. Each token is recorded as its code from getToken and its
 * text from getText, so table-driven cases compare whole token lists. Error cases also capture
 * stderr to check the message, and check that getToken still reports the last good token. Separate
 * tests cover the line and column counters, which follow the lookahead byte, CRLF and LF input
 * giving the same results, load failures, token names and the static character-class predicates.
 */
#include "formats/scanner.h"

#include "formatfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A scanned token as its code and text; operator== lets EXPECT_EQ compare whole vectors of them.
struct Token
{
    int code;
    std::string text;
    bool operator==(const Token& other) const { return code == other.code && text == other.text; }
};

// Prints a token by its symbol name and quoted text, so a failed comparison shows readable tokens.
std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << qelScanner::tokenName(token.code) << " \"" << token.text << "\"";
}

// The scanner is expected to give one NUL byte as the text of SYM_EOF and one carriage return as
// the text of SYM_EOL, whatever line ending the input used.
const std::string EOF_TEXT(1, '\0');
const std::string EOL_TEXT(1, '\r');

// Scans the input up to and including SYM_EOF, or up to the first lexical error.
std::vector<Token> scanAll(qelScanner& scanner, bool* failed = nullptr)
{
    std::vector<Token> tokens;
    // The guard stops the loop at 1000 tokens, so a scanner that never reaches SYM_EOF fails the
    // test instead of hanging. Every case here needs far fewer.
    for (int guard = 0; guard < 1000; ++guard) {
        // On a lexical error the failing token is not pushed, so the vector holds only the tokens
        // before it. *failed is set only when a pointer was given.
        if (!scanner.nextToken()) {
            if (failed)
                *failed = true;
            break;
        }
        tokens.push_back({scanner.getToken(), scanner.getText()});
        // SYM_EOF is pushed before the loop stops, so every list from a successful scan ends with
        // it.
        if (scanner.getToken() == SYM_EOF)
            break;
    }
    return tokens;
}

// EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's ASSERT macros only work in functions
// returning void.
std::vector<Token> scanBytes(const std::string& bytes, bool* failed = nullptr)
{
    ScratchDir dir;
    qelScanner scanner;
    EXPECT_TRUE(scanner.load(dir.write("input", bytes).c_str()));
    return scanAll(scanner, failed);
}

struct TokenCase
{
    const char* name;
    std::string input;
    std::vector<Token> tokens;
};

// Gives gtest the case name when it prints a parameter, instead of a dump of its bytes.
void PrintTo(const TokenCase& tokenCase, std::ostream* out)
{
    *out << tokenCase.name;
}

class ScannerTokens : public testing::TestWithParam<TokenCase>
{
};

TEST_P(ScannerTokens, GivesTheTokens)
{
    bool failed = false;
    EXPECT_EQ(scanBytes(GetParam().input, &failed), GetParam().tokens);
    EXPECT_FALSE(failed);
}

// The cases fix several scanner behaviours. Hex digits are 0-9 and A-F only, so the hex token of
// "0x1f" ends before 'f', which becomes a string. "0x" with no digits still gives an empty
// SYM_HEX. "012" splits after the leading zero. A NUL byte ends the input at once. A backslash
// inside quotes has no escape meaning. Line ends inside quotes become single CR bytes. In
// "a\r\r\nb" the lone CR and the CRLF after it give one SYM_EOL each.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ScannerTokens,
    testing::Values(
        TokenCase{"UpperHex", "0x1F", {{SYM_HEX, "1F"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"LowerHexEndsAtTheLetter",
                  "0x1f",
                  {{SYM_HEX, "1"}, {SYM_STRING, "f"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"HexWithoutDigits", "0x", {{SYM_HEX, ""}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"ZeroHexDigit", "0x0", {{SYM_HEX, "0"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"LeadingZeroSplits",
                  "012",
                  {{SYM_INTEGER, "0"}, {SYM_INTEGER, "12"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"Entry",
                  "node{1,2}",
                  {{SYM_STRING, "node"},
                   {SYM_CBRACEOPEN, "{"},
                   {SYM_INTEGER, "1"},
                   {SYM_COMMA, ","},
                   {SYM_INTEGER, "2"},
                   {SYM_CBRACECLOSE, "}"},
                   {SYM_EOF, EOF_TEXT}}},
        TokenCase{"Empty", "", {{SYM_EOF, EOF_TEXT}}},
        TokenCase{"NulEndsTheInput", std::string("\0node", 5), {{SYM_EOF, EOF_TEXT}}},
        TokenCase{"CommentAtTheEnd", "// x", {{SYM_COMMENT, "// x"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{
            "SemicolonComment",
            "; c\r\nx",
            {{SYM_COMMENT, "; c"}, {SYM_EOL, EOL_TEXT}, {SYM_STRING, "x"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"QuotedWithBlank", "\"a b\"", {{SYM_QSTRING, "a b"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"BackslashIsOrdinary", "\"a\\b\"", {{SYM_QSTRING, "a\\b"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{
            "QuotedOverLines", "\"a\r\nb\nc\"", {{SYM_QSTRING, "a\rb\rc"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{
            "QuotedHighBytes", "\"\xE9t\xE9\"", {{SYM_QSTRING, "\xE9t\xE9"}, {SYM_EOF, EOF_TEXT}}},
        TokenCase{"Separators",
                  " \t x=_a1",
                  {{SYM_SEP, " \t "},
                   {SYM_STRING, "x"},
                   {SYM_EQUALS, "="},
                   {SYM_STRING, "_a1"},
                   {SYM_EOF, EOF_TEXT}}},
        TokenCase{"LoneCrKeepsTheNextByte",
                  "a\rb\r",
                  {{SYM_STRING, "a"},
                   {SYM_EOL, EOL_TEXT},
                   {SYM_STRING, "b"},
                   {SYM_EOL, EOL_TEXT},
                   {SYM_EOF, EOF_TEXT}}},
        TokenCase{"CrCrLf",
                  "a\r\r\nb",
                  {{SYM_STRING, "a"},
                   {SYM_EOL, EOL_TEXT},
                   {SYM_EOL, EOL_TEXT},
                   {SYM_STRING, "b"},
                   {SYM_EOF, EOF_TEXT}}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

struct ErrorCase
{
    const char* name;
    std::string input;
    std::vector<Token> before; // tokens scanned before the error
    // The exact stderr text; it has no trailing newline, unlike the load failure message.
    const char* message;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.name;
}

class ScannerErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ScannerErrors, FailWithTheMessageAndKeepTheToken)
{
    ScratchDir dir;
    qelScanner scanner;
    ASSERT_TRUE(scanner.load(dir.write("input", GetParam().input).c_str()));
    // Stderr is captured because the scanner writes the reason for a failure there, while
    // nextToken only returns false.
    testing::internal::CaptureStderr();
    bool failed = false;
    std::vector<Token> tokens = scanAll(scanner, &failed);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failed);
    EXPECT_EQ(tokens, GetParam().before);
    EXPECT_EQ(message, GetParam().message);
    // After a failure getToken should still hold the last token scanned. With no token at all it
    // is expected to be 0: in "Minus", '-' fails before anything is scanned.
    int token = tokens.empty() ? 0 : tokens.back().code;
    EXPECT_EQ(scanner.getToken(), token);
}

// A byte that starts no token gives "unknown symbol" with the byte in hex. A token that is begun
// but not finished gives "scanner error": a slash not followed by another slash, or a quote that
// is never closed. Tokens before the error, separators included, are kept.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ScannerErrors,
    testing::Values(
        ErrorCase{"Minus", "-1", {}, "error: lexical scanner error: unknown symbol 0x2D"},
        ErrorCase{"Hash",
                  "a #",
                  {{SYM_STRING, "a"}, {SYM_SEP, " "}},
                  "error: lexical scanner error: unknown symbol 0x23"},
        ErrorCase{"HighByte", "\xE9", {}, "error: lexical scanner error: unknown symbol 0xE9"},
        ErrorCase{"SingleSlash", "/x", {}, "error: scanner error: symbol /"},
        ErrorCase{"OpenQuote",
                  "x \"abc",
                  {{SYM_STRING, "x"}, {SYM_SEP, " "}},
                  "error: scanner error: symbol '\"' expected"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// A failing nextToken does not move past the bad byte. A second call fails the same way, and the
// column stays on the '#' at 1.
TEST(Scanner, AnUnknownSymbolIsNotConsumed)
{
    ScratchDir dir;
    qelScanner scanner;
    ASSERT_TRUE(scanner.load(dir.write("input", "#x").c_str()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(scanner.nextToken());
    EXPECT_FALSE(scanner.nextToken());
    // The captured error text is dropped; only the position is checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(scanner.getColumn(), 1);
}

// Builds the CRLF twin of the LF input by replacing each '\n', then scans both in step. Code,
// text, line and column must match at every token, so a CRLF counts as one line end and never
// shifts a counter.
TEST(Scanner, CrLfAndLfGiveTheSameTokensAndCounters)
{
    const std::string lf = "node { 1,\n  \"a\" }\n// end\n\nx";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    ScratchDir dir;
    qelScanner lfScanner;
    qelScanner crlfScanner;
    ASSERT_TRUE(lfScanner.load(dir.write("lf", lf).c_str()));
    ASSERT_TRUE(crlfScanner.load(dir.write("crlf", crlf).c_str()));
    for (;;) {
        ASSERT_TRUE(lfScanner.nextToken());
        ASSERT_TRUE(crlfScanner.nextToken());
        EXPECT_EQ(lfScanner.getToken(), crlfScanner.getToken());
        EXPECT_EQ(lfScanner.getText(), crlfScanner.getText());
        EXPECT_EQ(lfScanner.getLine(), crlfScanner.getLine());
        EXPECT_EQ(lfScanner.getColumn(), crlfScanner.getColumn());
        if (lfScanner.getToken() == SYM_EOF)
            break;
    }
    EXPECT_EQ(lfScanner.getLine(), 4);
    EXPECT_EQ(lfScanner.getColumn(), 1);
}

// The counters describe the lookahead byte, not the token just returned. After "ab" the lookahead
// is the blank at column 3. When the lookahead becomes the line end, the line is already 1 and the
// column 0. The first byte after the line end is column 1.
TEST(Scanner, CountsLinesAndColumnsWithTheLookahead)
{
    ScratchDir dir;
    qelScanner scanner;
    ASSERT_TRUE(scanner.load(dir.write("input", "ab cd\nef").c_str()));
    EXPECT_EQ(scanner.getLine(), 0);
    EXPECT_EQ(scanner.getColumn(), 1); // 'a' is the lookahead
    ASSERT_TRUE(scanner.nextToken());  // ab
    EXPECT_EQ(scanner.getColumn(), 3);
    ASSERT_TRUE(scanner.nextToken()); // blank
    ASSERT_TRUE(scanner.nextToken()); // cd, the line end is the lookahead
    EXPECT_EQ(scanner.getLine(), 1);
    EXPECT_EQ(scanner.getColumn(), 0);
    ASSERT_TRUE(scanner.nextToken()); // EOL
    EXPECT_EQ(scanner.getColumn(), 1);
}

// A missing file fails load with a one-line message naming the path. A directory fails too, but
// its message is not checked.
TEST(Scanner, LoadFailures)
{
    ScratchDir dir;
    qelScanner missing;
    std::string path = dir.file("missing.prf");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.load(path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: could not open file " + path + "\n");

    qelScanner directory;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(directory.load(dir.path.c_str()));
    testing::internal::GetCapturedStderr();
}

// tokenName gives a code's enum spelling. A scanner that has read nothing reports SYM_STRING as
// its current token.
TEST(Scanner, TokenNames)
{
    EXPECT_STREQ(qelScanner::tokenName(SYM_STRING), "SYM_STRING");
    EXPECT_STREQ(qelScanner::tokenName(SYM_CBRACECLOSE), "SYM_CBRACECLOSE");
    EXPECT_STREQ(qelScanner::tokenName(SYM_EQUALS), "SYM_EQUALS");
    qelScanner scanner;
    EXPECT_STREQ(scanner.getTokenName(), "SYM_STRING");
}

// Only ASCII bytes count: bytes above 0x7F are neither digits nor letters. Hex digits are
// uppercase only, and an underscore counts as a letter.
TEST(Scanner, CharacterClasses)
{
    EXPECT_TRUE(qelScanner::isDigit('0') && qelScanner::isDigit('9'));
    EXPECT_FALSE(qelScanner::isDigit('a') || qelScanner::isDigit('\xB9'));
    EXPECT_TRUE(qelScanner::isHexDigit('F') && qelScanner::isHexDigit('7'));
    EXPECT_FALSE(qelScanner::isHexDigit('f') || qelScanner::isHexDigit('G'));
    EXPECT_TRUE(qelScanner::isLetter('_') && qelScanner::isLetter('z') &&
                qelScanner::isLetter('A'));
    EXPECT_FALSE(qelScanner::isLetter('1') || qelScanner::isLetter('\xE9'));
}

} // namespace
