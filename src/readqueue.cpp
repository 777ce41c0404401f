/*
 * Records leave from the back, so the newest comes out first.
 */
#include "readqueue.h"

qelSyntaxData* qelReadQueue::pop()
{
    if (records.empty())
        return nullptr;
    qelSyntaxData* record = records.back();
    records.pop_back();
    return record;
}
