#include "observable.h"

#include <algorithm>

void qelIObservable::notify(void* argument)
{
    if (!changed)
        return;
    // Cleared before anyone runs, so an observer that changes this model again starts a new pass.
    changed = false;
    // The list is read afresh at every step: observers may attach or detach during the pass.
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i]->update(this, argument);
}

void qelIObservable::attach(qelIObserver* observer)
{
    if (std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void qelIObservable::detach(qelIObserver* observer)
{
    auto it = std::find(observers.begin(), observers.end(), observer);
    if (it != observers.end())
        observers.erase(it);
}

void qelIObservable::setChanged()
{
    changed = true;
    ++changeCount;
}

bool qelIObservable::hasChanged()
{
    return changed;
}
