/*
 * Checks qelColorProfile: 29 colour entries that default to white and visible, plus a selection
 * colour that defaults to (1, 0.5, 0). Observers attached to a profile receive a
 * qelColorProfileChange that names one entry or all. The local ChangeLog records every
 * notification, including those sent without a record. Copies and assignments are checked for what
 * they carry over and whom they notify.
 */
#include "colorprofile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ChangeLog : qelIObserver
{
    // Keeps a copy of each record. A null argument is logged as {false, 999}, outside the 29
    // entries, so a notification without a record can be told apart.
    void update(qelIObservable*, void* argument) override
    {
        auto* change = static_cast<qelColorProfileChange*>(argument);
        changes.push_back(change ? *change : qelColorProfileChange{false, 999});
    }
    std::vector<qelColorProfileChange> changes;
};

void expectColor(const qelColor* color, float r, float g, float b)
{
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->red, r);
    EXPECT_EQ(color->green, g);
    EXPECT_EQ(color->blue, b);
}

TEST(ColorProfile, Defaults)
{
    qelColorProfile profile;
    EXPECT_EQ(profile.getCount(), 29);
    expectColor(profile.getColor(0), 1, 1, 1);
    expectColor(profile.getColor(28), 1, 1, 1);
    EXPECT_TRUE(profile.isVisible(28));
    EXPECT_EQ(profile.getColor(29), nullptr);
    EXPECT_FALSE(profile.isVisible(29));
    expectColor(profile.getSelectionColor(), 1.0f, 0.5f, 0.0f);
}

// Seven calls give four notifications. An equal colour still notifies, and the selection colour
// reports index 29, one past the last entry. An index of 29 given to setColor, or 40 given to
// setVisible, is ignored. The first visibility change notifies with a null argument; repeating it
// does not.
TEST(ColorProfile, SettersNotifyWithTheirEntry)
{
    qelColorProfile profile;
    ChangeLog log;
    profile.attach(&log);

    profile.setColor(5, *profile.getColor(5)); // equal value still notifies
    profile.setColor(7, 0.1f, 0.2f, 0.3f);
    profile.setSelectionColor(0, 1, 0);
    profile.setColor(29, qelColor(0, 0, 0)); // out of range: nothing
    profile.setVisible(3, false);
    profile.setVisible(3, false); // unchanged: nothing
    profile.setVisible(40, false);

    ASSERT_EQ(log.changes.size(), 4u);
    EXPECT_FALSE(log.changes[0].all);
    EXPECT_EQ(log.changes[0].index, 5u);
    EXPECT_EQ(log.changes[1].index, 7u);
    EXPECT_EQ(log.changes[2].index, 29u);
    EXPECT_EQ(log.changes[3].index, 999u); // visibility carries no record
    expectColor(profile.getColor(7), 0.1f, 0.2f, 0.3f);
    expectColor(profile.getSelectionColor(), 0, 1, 0);
    EXPECT_FALSE(profile.isVisible(3));
    profile.detach(&log);
}

// Assignment replaces colours, visibility and the selection colour, and sends a single record with
// all set and index 0. Self-assignment sends nothing.
TEST(ColorProfile, AssignmentCopiesEverythingAndNotifiesOnce)
{
    qelColorProfile loaded;
    loaded.setColor(2, 0.5f, 0.5f, 0.5f);
    loaded.setVisible(2, false);
    loaded.setSelectionColor(0.2f, 0.3f, 0.4f);

    qelColorProfile profile;
    ChangeLog log;
    profile.attach(&log);
    profile = qelColorProfile(loaded);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_TRUE(log.changes[0].all);
    EXPECT_EQ(log.changes[0].index, 0u);
    expectColor(profile.getColor(2), 0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(profile.isVisible(2));
    expectColor(profile.getSelectionColor(), 0.2f, 0.3f, 0.4f);

    profile = profile; // self-assignment: nothing
    EXPECT_EQ(log.changes.size(), 1u);
    profile.detach(&log);
}

// The copy starts unchanged and hears nothing of the original's observer. Neither editing the copy
// nor assigning the watched profile into it reaches that observer.
TEST(ColorProfile, ACopyOfAWatchedProfileTellsNobody)
{
    qelColorProfile profile;
    ChangeLog log;
    profile.attach(&log);
    profile.setChanged();

    qelColorProfile copy(profile);
    EXPECT_FALSE(copy.hasChanged());
    copy.setColor(1, 0.0f, 0.0f, 0.0f);
    copy.setVisible(1, false);
    copy = profile;
    EXPECT_TRUE(log.changes.empty());
    profile.detach(&log);
}

} // namespace
