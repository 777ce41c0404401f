/*
 * Records each notification in the order it arrives, so tests can check how many came, from which
 * source and with what argument.
 */
#ifndef RAVO_TESTS_OBSERVERCOUNT_H
#define RAVO_TESTS_OBSERVERCOUNT_H

#include "observable.h"

#include <vector>

// Counts the notifications it receives and remembers their arguments.
struct ObserverCount : qelIObserver
{
    void update(qelIObservable* source, void* argument) override
    {
        sources.push_back(source);
        arguments.push_back(argument);
    }
    int count() const { return static_cast<int>(sources.size()); }

    std::vector<qelIObservable*> sources;
    std::vector<void*> arguments;
};

#endif
