/*
 * Tests a text buffer that splits raw bytes into lines, plus small file helpers and a byte buffer.
 * Most tests build a qelByteBuffer, hand it to qelTextBuffer through the constructor or
 * splitLines, and free the bytes before reading any line. A plain reference splitter is checked
 * against the buffer on random input, covering lines, column bounds, range lengths and the longest
 * line. Error paths are checked by capturing stdout and stderr and matching their messages.
 */
#include "bytebuffer.h"
#include "fileutil.h"
#include "formatfiles.h"
#include "textbuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies every line, by index from 0 up to getLineCount, into std::string so whole results compare
// as vectors instead of as C string pointers.
std::vector<std::string> linesOf(const qelTextBuffer& text)
{
    std::vector<std::string> lines;
    for (int i = 0; i < text.getLineCount(); ++i)
        lines.push_back(text.getLine(static_cast<uint32_t>(i)));
    return lines;
}

// The byte buffer is freed before the lines are read, so a passing case means the lines don't
// point into the freed bytes.
std::vector<std::string> split(const std::string& bytes)
{
    qelByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    qelTextBuffer text(buffer);
    buffer.free();
    return linesOf(text);
}

struct SplitCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextBuffer, SplitsLinesAtLfCrLfAndLoneCr)
{
    // A CR followed by LF is one terminator, but LF then CR is two: "a\r\r\nb" gives "a", "" and
    // "b". A final terminator adds no empty line, so "\r\n\n\r" gives three empty lines.
    const SplitCase cases[] = {
        {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}},
        {"trailing LF", "a\n", {"a"}},
        {"two terminators", "a\n\nb", {"a", "", "b"}},
        {"lone CR", "a\rb\n", {"a", "b"}},
        {"lone CR before LF pair", "a\r\r\nb", {"a", "", "b"}},
        {"CR last", "ab\r", {"ab"}},
        {"LF CR", "a\n\rb", {"a", "", "b"}},
        {"empty", "", {}},
        {"only terminators", "\r\n\n\r", {"", "", ""}},
        {"tab expands to one blank", "\tx", {" x"}},
        {"NUL ends the line's text", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
        {"bytes above 127 kept", "\xe4\xff\x80", {"\xe4\xff\x80"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(split(c.bytes), c.lines) << c.name;
}

TEST(TextBuffer, LongestLineIsTheFirstOfEqualLength)
{
    qelByteBuffer bytes("abc\ndef\ngh\n\tabc", 15);
    qelTextBuffer text(bytes);
    bytes.free();
    EXPECT_EQ(text.getLineCount(), 4);
    EXPECT_STREQ(text.getLongestLine(), " abc"); // 4 after expansion
    EXPECT_EQ(text.getMaxLineLength(0, 2), 3u);
    EXPECT_EQ(text.getMaxLineLength(0, 3), 4u);
    EXPECT_EQ(text.getMaxLineLength(2, 2), 2u);

    qelByteBuffer equal("abc\ndef\ngh", 10);
    qelTextBuffer same(equal);
    equal.free();
    // All three candidates are compared by pointer, so getLongestLine returns the stored line
    // itself, and on a tie it returns the first one, "abc".
    EXPECT_EQ(same.getLongestLine(), same.getLine(0));

    qelTextBuffer empty;
    EXPECT_EQ(empty.getLongestLine(), nullptr);
    EXPECT_EQ(empty.getLineCount(), 0);
}

TEST(TextBuffer, ColumnsOfALine)
{
    qelByteBuffer bytes("abc\n\n  \t x\n   \n", 16);
    qelTextBuffer text(bytes);
    bytes.free();
    // The end column is the length minus one: "abc" gives 2, and the empty line gives 0 minus 1,
    // wrapped as unsigned to 4294967295.
    EXPECT_EQ(text.getMaxEndColumn(0), 2u);
    EXPECT_EQ(text.getMaxEndColumn(1), 4294967295u);
    // "  \t x" expands to "    x", so the first non-blank is column 4. A line of only blanks, an
    // empty line and a line starting with text all give 0.
    EXPECT_EQ(text.getMinStartColumn(2), 4u);
    EXPECT_STREQ(text.getLine(2), "    x");
    EXPECT_EQ(text.getMinStartColumn(3), 0u);
    EXPECT_EQ(text.getMinStartColumn(1), 0u);
    EXPECT_EQ(text.getMinStartColumn(0), 0u);
}

TEST(TextBuffer, OutOfRangeIndicesAnswerZeroWithTheirMessages)
{
    qelByteBuffer bytes("a\nbb\nccc", 8);
    qelTextBuffer text(bytes);
    bytes.free();
    // getLine past the end answers nullptr; this test expects nothing on any stream from it.
    EXPECT_EQ(text.getLine(3), nullptr);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A range whose first index is after its last answers 0 and prints nothing.
    EXPECT_EQ(text.getMaxLineLength(2, 1), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStdout();
    // A last index past the end prints to stdout a message that starts with the source path and
    // method name and names both indices.
    EXPECT_EQ(text.getMaxLineLength(1, 3), 0u);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("src/textbuffer.cpp (qelTextBuffer::getMaxLineLength, ", 0), 0u) << out;
    EXPECT_NE(out.find("): error: wrong index (1, 3)\n"), std::string::npos) << out;

    testing::internal::CaptureStderr();
    // The column getters report on stderr instead, one line per call; the index (uint32_t)-1 is
    // out of range as well.
    EXPECT_EQ(text.getMaxEndColumn(3), 0u);
    EXPECT_EQ(text.getMinStartColumn(static_cast<uint32_t>(-1)), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: qelTextBuffer::getMaxEndColumn: wrong index\n"
              "error: qelTextBuffer::getMinStartColumn: wrong index\n");
}

// clear empties the lines and the longest line but keeps width 4, so the second split again
// expands the tab to four blanks. Splitting the same byte buffer twice shows splitLines leaves it
// readable.
TEST(TextBuffer, ClearKeepsTheTabWidth)
{
    qelTextBuffer text;
    text.setTabWidth(4);
    EXPECT_EQ(text.getTabString(), "    ");
    text.addLine(nullptr);
    EXPECT_EQ(text.getLineCount(), 0);
    qelByteBuffer bytes("\tx\nlonger", 9);
    text.splitLines(bytes);
    EXPECT_STREQ(text.getLine(0), "    x");
    text.clear();
    EXPECT_EQ(text.getLineCount(), 0);
    EXPECT_EQ(text.getLongestLine(), nullptr);
    text.splitLines(bytes);
    bytes.free();
    EXPECT_STREQ(text.getLine(0), "    x");
    EXPECT_EQ(text.expandTabs(nullptr), nullptr);
}

TEST(TextBuffer, LoadsFilesWhole)
{
    qelTextBuffer text;
    // The tab in the fixture becomes one blank, " int c;", with the default width.
    ASSERT_TRUE(text.load((std::string(RAVO_FIXTURES) + "/text/mixed-line-ends.c").c_str()));
    EXPECT_EQ(linesOf(text),
              (std::vector<std::string>{"int a;", "int b;", " int c;", "", "int d;", "// end"}));

    // Not text: NULs and binary bytes give lines, nothing worse.
    qelTextBuffer binary;
    ASSERT_TRUE(binary.load((std::string(RAVO_FIXTURES) + "/text/binary.bin").c_str()));
    EXPECT_GT(binary.getLineCount(), 0);

    ScratchDir dir;
    qelTextBuffer empty;
    EXPECT_TRUE(empty.load(dir.write("empty.c", "").c_str()));
    EXPECT_EQ(empty.getLineCount(), 0);

    qelTextBuffer missing;
    EXPECT_FALSE(missing.load(dir.file("missing.c").c_str()));
    EXPECT_FALSE(missing.load(nullptr));
    // After three failed loads the buffer still holds no lines.
    EXPECT_FALSE(missing.load(dir.path.c_str())); // a directory is no text
    EXPECT_EQ(missing.getLineCount(), 0);
}

// The lines that the buffer must hold, worked out plainly: split at LF, CR LF and lone CR,
// cut at the first NUL, every tab replaced by tabWidth blanks.
std::vector<std::string> referenceLines(const std::string& bytes, int tabWidth)
{
    std::vector<std::string> lines;
    std::string line;
    // ended says whether the last byte was a terminator, so an unterminated last line is still
    // pushed but a trailing terminator adds no empty line.
    bool ended = true;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\n' || c == '\r') {
            // find gives npos when there is no NUL, and substr then keeps the whole line.
            lines.push_back(line.substr(0, line.find('\0')));
            line.clear();
            ended = true;
            // A CR directly followed by LF is consumed as a single terminator.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        ended = false;
        // Negative tab widths are clamped to zero blanks.
        line += c == '\t' ? std::string(static_cast<size_t>(std::max(tabWidth, 0)), ' ')
                          : std::string(1, c);
    }
    if (!ended)
        lines.push_back(line.substr(0, line.find('\0')));
    return lines;
}

TEST(TextBuffer, AgreesWithThePlainReferenceOnRandomText)
{
    // The fixed seed makes each round repeatable, so a failing round number can be rerun.
    std::mt19937 random(4711);
    const char alphabet[] = {'a', 'x', ' ', ' ', '\t', '\r', '\n', '\n', '\0'};
    for (int round = 0; round < 400; ++round) {
        std::string first, second;
        for (std::string* bytes : {&first, &second}) {
            size_t size = random() % 60;
            for (size_t i = 0; i < size; ++i)
                *bytes += alphabet[random() % sizeof(alphabet)];
        }
        // Widths run from -1 to 3, which covers negative and zero widths.
        const int tabWidth = static_cast<int>(random() % 5) - 1;

        // Two blocks appended one after the other, then a line added on its own.
        qelTextBuffer text;
        text.setTabWidth(tabWidth);
        // Each block is referenced on its own, so an unterminated last line of the first block
        // stays separate from the start of the second.
        for (const std::string* bytes : {&first, &second}) {
            qelByteBuffer buffer(bytes->data(), static_cast<uint32_t>(bytes->size()));
            text.splitLines(buffer);
            buffer.free();
        }
        // The tail's tab must expand with the set width too, because its expected line comes from
        // the same reference.
        text.addLine(strdup("\t tail"));
        std::vector<std::string> expected;
        for (const std::string& bytes : {first, second, std::string("\t tail")})
            for (const std::string& line : referenceLines(bytes, tabWidth))
                expected.push_back(line);

        const std::string name = "round " + std::to_string(round);
        ASSERT_EQ(linesOf(text), expected) << name;
        // longest moves only on a strictly greater size, so it keeps the first of equal-length
        // lines, just as getLongestLine is expected to.
        size_t longest = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string& line = expected[i];
            const uint32_t index = static_cast<uint32_t>(i);
            size_t firstNonBlank = line.find_first_not_of(' ');
            // An empty line wraps size minus 1 to 4294967295, as in the column test.
            EXPECT_EQ(text.getMaxEndColumn(index), static_cast<uint32_t>(line.size() - 1)) << name;
            EXPECT_EQ(text.getMinStartColumn(index),
                      firstNonBlank == std::string::npos ? 0u : firstNonBlank)
                << name;
            EXPECT_EQ(text.getMaxLineLength(0, index),
                      std::max(expected[longest].size(), line.size()))
                << name;
            if (line.size() > expected[longest].size())
                longest = i;
        }
        EXPECT_EQ(text.getLongestLine(), text.getLine(static_cast<uint32_t>(longest))) << name;
    }
}

TEST(FileHelpers, BaseNameAndLength)
{
    // The name is taken after the last '/' or '\\'. A trailing separator leaves that separator
    // itself, and null gives an empty string.
    EXPECT_EQ(baseName("dir/sub\\name.vis"), "name.vis");
    EXPECT_EQ(baseName("name.vis"), "name.vis");
    EXPECT_EQ(baseName("dir/"), "/");
    EXPECT_EQ(baseName("dir\\"), "\\");
    EXPECT_EQ(baseName(""), "");
    EXPECT_EQ(baseName(nullptr), "");
    // 4000000000 is above the signed int range, so these helpers must compare as unsigned.
    EXPECT_EQ(minUnsigned(3, 4000000000u), 3u);
    EXPECT_EQ(maxUnsigned(3, 4000000000u), 4000000000u);

    ScratchDir dir;
    std::FILE* file = std::fopen(dir.write("ten", "0123456789").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // fileLength reports all 10 bytes and keeps the position at 4, and remainingBytes counts from
    // there: 10 minus 4 gives 6.
    std::fseek(file, 4, SEEK_SET);
    EXPECT_EQ(fileLength(file), 10u);
    EXPECT_EQ(std::ftell(file), 4);
    EXPECT_EQ(remainingBytes(file), 6u);
    std::fclose(file);
}

TEST(ByteBuffer, CopiesAndFrees)
{
    qelByteBuffer empty;
    EXPECT_EQ(empty.getData(), nullptr);
    EXPECT_EQ(empty.getSize(), 0u);
    char source[] = "abc";
    qelByteBuffer copy(source, 3);
    // Changing the source after construction leaves the copy at "abc", so the buffer holds its own
    // bytes. free then resets data to null and size to 0.
    source[0] = 'x';
    ASSERT_EQ(copy.getSize(), 3u);
    EXPECT_EQ(std::string(copy.getData(), 3), "abc");
    copy.free();
    EXPECT_EQ(copy.getData(), nullptr);
    EXPECT_EQ(copy.getSize(), 0u);
}

} // namespace
