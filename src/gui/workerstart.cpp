#include "gui/workerstart.h"

namespace {

qelWorkerStarter runStarter;
qelWorkerStarter* installed = nullptr;

} // namespace

qelWorkerStarter& workerStarter()
{
    return installed ? *installed : runStarter;
}

void setWorkerStarter(qelWorkerStarter* replacement)
{
    installed = replacement;
}
