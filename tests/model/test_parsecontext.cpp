/*
 * Covers qelParseContext::append, the parse status before any run, and qelReadQueue, which hands
 * records back last in, first out and counts runs.
 */
#include "pipeline/frontendrunner.h"
#include "pipeline/parsecontext.h"
#include "readqueue.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseContext, AppendKeepsOldListsInFrontAndReplacesTheAdditionalText)
{
    qelParseContext context;
    context.includes = {"a"};
    context.defines = {"X"};
    context.additional = "-old";
    qelParseContext other;
    other.includes = {"b", "c"};
    other.defines = {"Y=1"};
    other.additional = "-new";
    // The receiver's own entries come first: "a" followed by "b" and "c".
    context.append(other);
    EXPECT_EQ(context.includes, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(context.defines, (std::vector<std::string>{"X", "Y=1"}));
    EXPECT_EQ(context.additional, "-new");
}

// No test of this executable runs the front end.
TEST(ParseStatus, IsNoParsingErrorBeforeAnyRun)
{
    EXPECT_EQ(parseStatus(), PARSE_STATUS_NO_ERROR);
    EXPECT_EQ(parseStatusMessage(), "no parsing error");
}

TEST(ReadQueue, PopsInReverseOrderAndCountsRuns)
{
    qelReadQueue queue;
    // Popping an empty queue gives nullptr, both at the start and after the last record.
    EXPECT_EQ(queue.pop(), nullptr);
    int a, b, c; // stand-ins: the queue never looks into its records
    queue.push(reinterpret_cast<qelSyntaxData*>(&a));
    queue.push(reinterpret_cast<qelSyntaxData*>(&b));
    queue.push(reinterpret_cast<qelSyntaxData*>(&c));
    EXPECT_EQ(queue.pop(), reinterpret_cast<qelSyntaxData*>(&c));
    EXPECT_EQ(queue.pop(), reinterpret_cast<qelSyntaxData*>(&b));
    EXPECT_EQ(queue.pop(), reinterpret_cast<qelSyntaxData*>(&a));
    EXPECT_EQ(queue.pop(), nullptr);
    // Two calls give a counter of 2; the pushes and pops before them do not count.
    queue.beginRun();
    queue.beginRun();
    EXPECT_EQ(queue.getRunCounter(), 2);
    // The status string is returned as it was set.
    queue.setStatus("reading");
    EXPECT_EQ(queue.getStatus(), "reading");
}

} // namespace
