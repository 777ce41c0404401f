/*
 * Pins down the observer contract of qelIObservable through a Recorder that logs each update call.
 * setChanged marks a change and counts it. notify calls the attached observers in attach order,
 * passing source and argument, only when a change is marked, and it clears the mark even with
 * nobody attached. Attaching, detaching and nested notifications during a pass take effect at
 * once. Copies start with no observers, no mark and a zero count.
 */
#include "observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Model adds nothing, so each test exercises qelIObservable's own behaviour.
struct Model : qelIObservable {};

// Records every call in a shared log as "<name>".
struct Recorder : qelIObserver
{
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void update(qelIObservable* source, void* argument) override
    {
        log.push_back(name);
        lastSource = source;
        lastArgument = argument;
        if (onUpdate)
            onUpdate();
    }
    std::string name;
    std::vector<std::string>& log;
    qelIObservable* lastSource = nullptr;
    // Starts non-null so that a test can tell that notify really passed nullptr.
    void* lastArgument = reinterpret_cast<void*>(1);
    // Optional hook run after logging, letting a test re-enter the model from inside a pass.
    std::function<void()> onUpdate;
};

TEST(Observable, NotifyWithoutChangeCallsNobody)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log);
    model.attach(&a);
    model.notify();
    EXPECT_TRUE(log.empty());

    model.setChanged();
    model.notify();
    model.notify();  // the flag was cleared by the first pass
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Observable, NotifyWithoutObserversClearsTheFlag)
{
    Model model;
    model.setChanged();
    EXPECT_TRUE(model.hasChanged());
    model.notify();
    EXPECT_FALSE(model.hasChanged());
}

TEST(Observable, AttachIsIdempotentAndDetachRemoves)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    model.attach(&a);
    // The second attach adds no second entry, so one detach removes a entirely.
    model.attach(&a);
    model.detach(&a);
    model.detach(&b);  // not attached: nothing happens
    model.setChanged();
    model.notify();
    EXPECT_TRUE(log.empty());
}

TEST(Observable, ObserversRunInAttachOrderWithSourceAndArgument)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    model.attach(&b);
    model.attach(&a);
    model.attach(&c);
    model.attach(&b);  // keeps its first position
    int payload = 7;
    model.setChanged();
    model.notify(&payload);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(a.lastSource, &model);
    EXPECT_EQ(a.lastArgument, &payload);

    model.setChanged();
    model.notify(nullptr);
    EXPECT_EQ(c.lastArgument, nullptr);
}

TEST(Observable, NestedNotifyReachesEveryoneBeforeTheOuterPassGoesOn)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    bool nested = false;
    b.onUpdate = [&] {
        if (nested)
            return;
        nested = true;
        log.push_back("nested");
        model.setChanged();
        model.notify();
    };
    model.attach(&a);
    model.attach(&b);
    model.attach(&c);
    model.setChanged();
    model.notify();
    // The outer pass calls a, then b, whose hook runs a full inner pass over a, b and c. In that
    // pass the inner b skips its hook because nested is set. Only then does the outer pass reach
    // c, so c appears twice.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "nested", "a", "b", "c", "c"}));
}

TEST(Observable, ListChangesDuringAPassAreSeenAtOnce)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log), late("late", log);
    a.onUpdate = [&] {
        model.detach(&a);  // b shifts into a's place, which the pass has done
        model.attach(&late);
    };
    model.attach(&a);
    model.attach(&b);
    model.attach(&c);
    model.setChanged();
    model.notify();
    // Because b was skipped, c follows a. late, appended during the pass, is called in that same
    // pass.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
}

TEST(Observable, CopyStartsWithoutObserversAndUnchanged)
{
    Model model;
    std::vector<std::string> log;
    Recorder a("a", log);
    model.attach(&a);
    model.setChanged();

    Model copy(model);
    EXPECT_FALSE(copy.hasChanged());
    copy.setChanged();
    copy.notify();
    EXPECT_TRUE(log.empty());

    // Assignment keeps the target's own observers.
    Model other;
    other = copy;
    // model was marked changed before this assignment and notify still calls a, so assignment
    // keeps both model's observers and its change mark.
    model = other;
    model.notify();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Every change marked counts, notified or not; a notification alone counts nothing, and a
// copy starts its own count.
TEST(Observable, CountsTheChangesMarked)
{
    Model model;
    EXPECT_EQ(model.getChangeCount(), 0u);
    model.setChanged();
    model.setChanged();
    EXPECT_EQ(model.getChangeCount(), 2u);
    model.notify();
    model.notify();
    EXPECT_EQ(model.getChangeCount(), 2u);
    model.setChanged();
    model.notify();
    EXPECT_EQ(model.getChangeCount(), 3u);
    const Model copy(model);
    EXPECT_EQ(copy.getChangeCount(), 0u);
}

} // namespace
