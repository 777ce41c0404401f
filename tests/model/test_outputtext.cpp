/*
 * Checks that each qelOutputText operation notifies attached observers exactly once, even when it
 * changes nothing, and keeps getCharCount equal to the lines' total length.
 */
#include "outputtext.h"

#include "observercount.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputText, EveryOperationNotifiesOnceAndKeepsTheTotal)
{
    qelOutputText log;
    ObserverCount observer;
    log.attach(&observer);

    log.clear(); // empty: still notifies
    EXPECT_EQ(observer.count(), 1);
    log.replaceLastLine("0123456789"); // empty log: appends
    EXPECT_EQ(log.getCharCount(), 10);
    log.replaceLastLine("abc\n");
    EXPECT_EQ(log.getCharCount(), 4);
    EXPECT_EQ(log.getLines(), std::vector<std::string>{"abc\n"});
    log.appendLines({"one\n", "two\n", "three\n"});
    EXPECT_EQ(log.getCharCount(), 4 + 4 + 4 + 6);
    log.appendLines({});
    log.append("x");
    EXPECT_EQ(log.getLines().size(), 5u);
    EXPECT_EQ(log.getLines().back(), "x");
    // Six: one clear, two replaceLastLine, two appendLines including the empty one, and one
    // append.
    EXPECT_EQ(observer.count(), 6);
    log.clear();
    EXPECT_EQ(log.getCharCount(), 0);
    EXPECT_TRUE(log.getLines().empty());
}

} // namespace
