/*
 * Checks the colour-profile parser and writer against fixture files under prf/ and against the
 * profile loaded at start-up. Parsing writes override flags into the global category records, so
 * every test runs in the ProfileFile fixture, which resets them around it. Colours are compared as
 * whole components over 255, rounded to float the same way the profile stores them. Written files
 * are compared byte for byte with fixtures, then read back and written again to show that a round
 * trip changes nothing. DefaultProfile parses the start-up profile before each test and checks
 * what it looks like: which category is hidden, how bright, how far apart the hues are.
 */
#include "categories.h"
#include "colorprofile.h"
#include "formats/profileparser.h"
#include "formats/profilewriter.h"

#include "formatfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The parser writes override flags into the global category records: start each test from
// the start-up state and leave it so.
class ProfileFile : public testing::Test
{
protected:
    // Resetting before each test means every test starts from the same flags. Resetting after it
    // means a test that sets flags itself, as the round trip below does, leaves none of them set
    // for a later test that expects a flag it never parsed to be as initCategories leaves it.
    void SetUp() override { initCategories(); }
    void TearDown() override { initCategories(); }
};

// The equality is exact, so the expected value must be computed just as it is stored: the int
// divided by 255.0 in double, then narrowed to float, so 51 gives 0.2f. An ASSERT in a void helper
// only returns from the helper, so a null colour fails the test while the caller goes on.
void expectColor(const qelColor* color, int red, int green, int blue)
{
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->red, static_cast<float>(red / 255.0));
    EXPECT_EQ(color->green, static_cast<float>(green / 255.0));
    EXPECT_EQ(color->blue, static_cast<float>(blue / 255.0));
}

// This uses the same int over 255.0 and then float rounding that expectColor expects, so a colour
// built here compares equal once it has been written and read back.
qelColor componentColor(int red, int green, int blue)
{
    return qelColor(static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
                    static_cast<float>(blue / 255.0));
}

TEST_F(ProfileFile, FixturesGiveTheirResultAndMessage)
{
    // Each case names a fixture, says whether the parse must succeed and gives the exact message,
    // which for most failures carries the line and column where scanning or parsing stopped;
    // written-default.prf is here too, so the writer's format is known to parse.
    const MessageCase cases[] = {
        {"missing.prf", false,
         "line 1, column 1: scanner initialization failed: No such file or directory"},
        {"scanner-error-after-node.prf", false, "line 1, column 6: scanner error"},
        {"leading-zero.prf", false,
         "line 1, column 11: unexpected terminal symbol, expected SYM_COMMA got "
         "SYM_INTEGER"},
        {"missing-component.prf", false,
         "line 1, column 20: unexpected terminal symbol, expected SYM_COMMA got "
         "SYM_CBRACECLOSE"},
        {"integer-for-boolean.prf", false,
         "line 1, column 32: unexpected terminal symbol, expected SYM_STRING got "
         "SYM_INTEGER"},
        {"hash-in-entry.prf", false, "error in lexical scanner"},
        {"not-a-boolean.prf", false, "line 1, column 28: expected boolean value"},
        {"later-entry-fails.prf", false, "line 2, column 30: expected boolean value"},
        {"id-overflow.prf", false, "line 1, column 20: integer out of range"},
        {"component-overflow.prf", false, "line 1, column 30: integer out of range"},
        {"not-a-profile.png", false, "error in lexical scanner"},
        {"comments-only.prf", true, ""},
        {"hash-between-entries.prf", true, ""},
        {"stray-word-and-id-40.prf", true, ""},
        {"entry-over-lines.prf", true, ""},
        {"id-largest.prf", true, ""},
        {"written-default.prf", true, ""}};
    for (const MessageCase& c : cases)
        expectParseOutcome<qelColorProfileParser>("prf/", c);
}

// A profile that the user loads must say why it failed; a quiet parser, as the start-up's,
// keeps only the message.
TEST_F(ProfileFile, OnlyAQuietParserKeepsItsFailureOffStandardError)
{
    // One fixture fails when the scanner starts and one fails in the scanner, and each is parsed
    // both loud and quiet.
    for (const char* name : {"missing.prf", "hash-in-entry.prf"}) {
        for (bool quiet : {false, true}) {
            qelColorProfileParser parser;
            parser.setQuiet(quiet);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(parser.parse(fixturePath(std::string("prf/") + name).c_str()));
            const std::string printed = testing::internal::GetCapturedStderr();
            // A loud parse must print something and a quiet one nothing, while getMessage holds
            // the reason either way.
            EXPECT_EQ(printed.empty(), quiet) << name << ": " << printed;
            EXPECT_NE(parser.getMessage(), "") << name;
        }
    }
}

// A failed parse records a test failure but still returns whatever getProfile holds.
qelColorProfile parseFixture(const char* name)
{
    qelColorProfileParser parser;
    EXPECT_TRUE(parseQuietly(parser, fixturePath(std::string("prf/") + name)));
    return parser.getProfile();
}

TEST_F(ProfileFile, CommentsOnlyKeepTheDefaultProfile)
{
    qelColorProfile profile = parseFixture("comments-only.prf");
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        expectColor(profile.getColor(i), 255, 255, 255);
        EXPECT_TRUE(profile.isVisible(i));
    }
    const qelColor* selection = profile.getSelectionColor();
    // 0.5 is not any whole number over 255, so the default selection colour is compared as floats
    // and not through expectColor.
    EXPECT_EQ(selection->red, 1.0f);
    EXPECT_EQ(selection->green, 0.5f);
    EXPECT_EQ(selection->blue, 0.0f);
}

TEST_F(ProfileFile, AHashBetweenEntriesKeepsTheEntriesBeforeIt)
{
    qelColorProfile profile = parseFixture("hash-between-entries.prf");
    // The entry before the hash is applied in full: colour, hidden, and the category's override
    // flag cleared; category 2 keeps its defaults and its flag.
    expectColor(profile.getColor(1), 10, 20, 30);
    EXPECT_FALSE(profile.isVisible(1));
    EXPECT_FALSE(categories[1].overrideFlag);
    expectColor(profile.getColor(2), 255, 255, 255);
    EXPECT_TRUE(categories[2].overrideFlag);
}

TEST_F(ProfileFile, StrayWordsArePassedOverAndHighIdsSetTheSelection)
{
    qelColorProfile profile = parseFixture("stray-word-and-id-40.prf");
    // Components are not clamped when read: 300 over 255 is about 1.176.
    EXPECT_GT(profile.getColor(1)->red, 1.0f); // 300 is not clamped
    expectColor(profile.getColor(1), 300, 0, 0);
    // The fixture's entry whose id is past the categories sets the selection colour; id-largest
    // does the same with the largest id the parser accepts.
    expectColor(profile.getSelectionColor(), 0, 51, 255);
    EXPECT_TRUE(profile.isVisible(1));

    expectColor(parseFixture("id-largest.prf").getSelectionColor(), 1, 2, 3);
}

TEST_F(ProfileFile, AnEntryMayRunOverLinesWithComments)
{
    qelColorProfile profile = parseFixture("entry-over-lines.prf");
    expectColor(profile.getColor(4), 0, 0, 255);
    EXPECT_FALSE(profile.isVisible(4));
    EXPECT_FALSE(categories[4].overrideFlag);
}

TEST_F(ProfileFile, AFailedParseLeavesTheOverrideFlags)
{
    qelColorProfileParser parser;
    // The fixture's second line fails, and the flags show that the valid entry on its first line
    // cleared none of them.
    EXPECT_FALSE(parser.parse(fixturePath("prf/later-entry-fails.prf").c_str()));
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        EXPECT_TRUE(categories[i].overrideFlag) << i;
}

TEST_F(ProfileFile, WriterWritesTheFormatOfTheDefaultProfile)
{
    ScratchDir dir;
    std::string path = dir.file("out.prf");
    // The writer answers "" on success and an error text otherwise; the default profile must come
    // out exactly as the fixture.
    ASSERT_EQ(qelColorProfileWriter::write(path.c_str(), qelColorProfile()), "");
    EXPECT_EQ(readBytes(path), readBytes(fixturePath("prf/written-default.prf")));
}

TEST_F(ProfileFile, WriterFailsWhenTheFileCannotBeCreated)
{
    ScratchDir dir;
    // On failure the writer answers the system's error text: one case for a missing folder, one
    // for a path that is a folder.
    EXPECT_EQ(qelColorProfileWriter::write(dir.file("no/such/dir.prf").c_str(), qelColorProfile()),
              "No such file or directory");
    EXPECT_EQ(qelColorProfileWriter::write(dir.path.c_str(), qelColorProfile()), "Is a directory");
}

TEST_F(ProfileFile, WriterClampsWhatTheFormatCannotHold)
{
    qelColorProfile profile;
    // The written line shows the clamping: -0.5 and NaN become 0, and 1e30 becomes the largest
    // int, 2147483647, which the parser still accepts.
    profile.setColor(0, -0.5f, NAN, 1e30f);
    ScratchDir dir;
    std::string path = dir.file("out.prf");
    ASSERT_EQ(qelColorProfileWriter::write(path.c_str(), profile), "");
    EXPECT_NE(readBytes(path).find("node { 0, { 0, 0, 2147483647 }, true, true }\n"),
              std::string::npos);
    qelColorProfileParser parser;
    EXPECT_TRUE(parser.parse(path.c_str()));
}

// Every component value 0-255, alternating flags: written and read back unchanged.
TEST_F(ProfileFile, WriterOutputReadsBackUnchanged)
{
    ScratchDir dir;
    // There are three slots for each category and three more for the selection colour. Round r
    // gives slot k the value (r * slots + k) % 256, and rounds run while r * slots < 256, so
    // together they write every value from 0 to 255.
    const int slots = (CATEGORY_COUNT + 1) * 3;
    for (int round = 0; round * slots < 256; ++round) {
        auto component = [&](int slot) { return (round * slots + slot) % 256; };
        qelColorProfile written;
        for (int i = 0; i < CATEGORY_COUNT; ++i) {
            written.setColor(
                i, componentColor(component(i * 3), component(i * 3 + 1), component(i * 3 + 2)));
            // Visibility repeats every 2 categories and the flags every 3, both shifted by the
            // round, so each category is written with both values of each.
            written.setVisible(i, (i + round) % 2 == 0);
            // The flags are set on the global records, not on the profile: the writer reads them
            // from there.
            categories[i].overrideFlag = (i + round) % 3 == 0;
        }
        const int s = CATEGORY_COUNT * 3;
        written.setSelectionColor(componentColor(component(s), component(s + 1), component(s + 2)));
        std::string path = dir.file("round" + std::to_string(round) + ".prf");
        ASSERT_EQ(qelColorProfileWriter::write(path.c_str(), written), "");

        // The reset makes the flags checked below the ones the parser read from the file, not the
        // ones set above.
        initCategories();
        qelColorProfileParser parser;
        ASSERT_TRUE(parser.parse(path.c_str())) << parser.getMessage();
        qelColorProfile read = parser.getProfile();
        for (int i = 0; i < CATEGORY_COUNT; ++i) {
            expectColor(read.getColor(i), component(i * 3), component(i * 3 + 1),
                        component(i * 3 + 2));
            EXPECT_EQ(read.isVisible(i), (i + round) % 2 == 0);
            EXPECT_EQ(categories[i].overrideFlag, (i + round) % 3 == 0);
        }
        expectColor(read.getSelectionColor(), component(s), component(s + 1), component(s + 2));

        // Writing what was read gives the same bytes again, so values do not drift across a write
        // and a read.
        std::string again = dir.file("again.prf");
        ASSERT_EQ(qelColorProfileWriter::write(again.c_str(), read), "");
        EXPECT_EQ(readBytes(again), readBytes(path));
    }
}

// The profile loaded at start-up.
class DefaultProfile : public ProfileFile
{
protected:
    static std::string path()
    {
        // RAVO_FIXTURES is a build definition; the start-up profile sits two levels above it under
        // resources.
        return std::string(RAVO_FIXTURES) + "/../../resources/default.prf";
    }

    void SetUp() override
    {
        ProfileFile::SetUp();
        // An ASSERT failing in SetUp stops the test before its body runs.
        ASSERT_TRUE(parser.parse(path().c_str())) << parser.getMessage();
        profile = parser.getProfile();
    }

    // Hue in degrees and perceived brightness 0-1 of a category's colour.
    double hue(int category) const
    {
        const qelColor* c = profile.getColor(category);
        double max = std::fmax(c->red, std::fmax(c->green, c->blue));
        double min = std::fmin(c->red, std::fmin(c->green, c->blue));
        double range = max - min;
        // A grey has no hue and answers 0; the chroma check in MainKindsHaveDistinctHues keeps
        // such a colour from passing as a hue.
        if (range <= 0.0)
            return 0.0;
        double h;
        // The largest component picks a 60-degree sector. On the red branch the difference can be
        // negative: (1, 0, 0.5) gives -0.5 times 60, which is -30, and adding 360 turns it into
        // 330. Pure blue (0, 0, 1) gives 4 times 60, which is 240.
        if (max == c->red)
            h = std::fmod((c->green - c->blue) / range, 6.0);
        else if (max == c->green)
            h = (c->blue - c->red) / range + 2.0;
        else
            h = (c->red - c->green) / range + 4.0;
        return std::fmod(h * 60.0 + 360.0, 360.0);
    }
    double brightness(int category) const
    {
        const qelColor* c = profile.getColor(category);
        // The weights count green most and blue least, so 0.7 asks for a light colour, not just
        // one high channel.
        return 0.299 * c->red + 0.587 * c->green + 0.114 * c->blue;
    }

    qelColorProfileParser parser;
    qelColorProfile profile;
};

TEST_F(DefaultProfile, IsExactlyWhatTheWriterWrites)
{
    ScratchDir dir;
    std::string path = dir.file("default.prf");
    ASSERT_EQ(qelColorProfileWriter::write(path.c_str(), profile), "");
    // The start-up profile must be the writer's own output, so a hand edit that changes spacing or
    // order fails here.
    EXPECT_EQ(readBytes(path), readBytes(DefaultProfile::path()));
}

TEST_F(DefaultProfile, HidesOnlyTheStatementWrapper)
{
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        EXPECT_EQ(profile.isVisible(i), i != CATEGORY_STATEMENT) << categoryInfo[i].name;
}

TEST_F(DefaultProfile, CushionsKeepDarkTextReadable)
{
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        EXPECT_GE(brightness(i), 0.7) << categoryInfo[i].name;
        // The parser does not clamp, so a component above 1 would load; these checks keep the
        // start-up profile in range.
        EXPECT_LE(profile.getColor(i)->red, 1.0f);
        EXPECT_LE(profile.getColor(i)->green, 1.0f);
        EXPECT_LE(profile.getColor(i)->blue, 1.0f);
    }
}

TEST_F(DefaultProfile, MainKindsHaveDistinctHues)
{
    // Each kind with the categories that belong to it.
    const std::vector<std::vector<int>> kinds = {
        {CATEGORY_CLASS},
        {CATEGORY_FUNCTION_DEFINITION},
        {CATEGORY_ITERATION, CATEGORY_FOR, CATEGORY_WHILE, CATEGORY_DO},
        {CATEGORY_SELECTION, CATEGORY_IF, CATEGORY_SWITCH},
        {CATEGORY_COMMENT, CATEGORY_LINE, CATEGORY_BLOCK},
        {CATEGORY_INCLUDE_DIRECTIVE, CATEGORY_ANGLED, CATEGORY_QUOTED},
        {CATEGORY_MACRO_CALL}};
    for (size_t a = 0; a < kinds.size(); ++a) {
        for (size_t b = a + 1; b < kinds.size(); ++b) {
            for (int first : kinds[a]) {
                for (int second : kinds[b]) {
                    double distance = std::fabs(hue(first) - hue(second));
                    // Hue distance goes round the circle: 350 and 10 are 340 apart one way and 20
                    // the other, and 20 passes. Only categories of different kinds are compared,
                    // so one kind may share a hue.
                    distance = std::fmin(distance, 360.0 - distance);
                    EXPECT_GE(distance, 20.0)
                        << categoryInfo[first].name << " / " << categoryInfo[second].name;
                }
            }
        }
    }
    for (const std::vector<int>& kind : kinds) {
        for (int category : kind) {
            const qelColor* c = profile.getColor(category);
            // Chroma is the largest component minus the smallest; a grey has 0.
            double saturation = std::fmax(c->red, std::fmax(c->green, c->blue)) -
                                std::fmin(c->red, std::fmin(c->green, c->blue));
            EXPECT_GE(saturation, 0.15) << categoryInfo[category].name; // a hue, not a grey
        }
    }
}

} // namespace
