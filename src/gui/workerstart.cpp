/*
 * Both calls go through one replaceable holder that keeps the starter in force.
 */
#include "gui/workerstart.h"

#include "replaceable.h"

namespace {

qelReplaceable<qelWorkerStarter> starter;

} // namespace

qelWorkerStarter& workerStarter()
{
    return starter.get();
}

void setWorkerStarter(qelWorkerStarter* replacement)
{
    starter.install(replacement);
}
