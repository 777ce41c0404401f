#ifndef RAVO_OBSERVABLE_H
#define RAVO_OBSERVABLE_H

#include <vector>

class qelIObservable;

// A view or control that reacts to model changes.
class qelIObserver
{
public:
    virtual ~qelIObserver() = default;
    virtual void update(qelIObservable* source, void* argument) = 0;
};

// Base of every model: a change is announced by setChanged() followed by notify().
// Observers are called synchronously, in attach order; they are not owned.
class qelIObservable
{
public:
    qelIObservable() = default;
    // A copy is a new model: nobody observes it yet and it has no pending change.
    qelIObservable(const qelIObservable&) {}
    // Assigning a model's state keeps the target's own observers and flag.
    qelIObservable& operator=(const qelIObservable&) { return *this; }
    virtual ~qelIObservable() = default;

    virtual void notify(void* argument = nullptr);
    virtual void attach(qelIObserver* observer);
    virtual void detach(qelIObserver* observer);
    virtual void setChanged();
    virtual bool hasChanged();
    // How many changes were marked on this model so far: views that keep what they drew key
    // it on this count.
    unsigned long getChangeCount() const { return changeCount; }

private:
    std::vector<qelIObserver*> observers;
    bool changed = false;
    unsigned long changeCount = 0;
};

#endif
