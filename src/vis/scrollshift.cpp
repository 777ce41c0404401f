#include "vis/scrollshift.h"

#include <algorithm>
#include <cstdlib>

qelScrollShift planScrollShift(int height, int by)
{
    qelScrollShift plan;
    if (height <= 0)
        return plan;
    // Rows below the top one are read and written.
    const int rows = height - 1;
    const int distance = std::abs(by);
    if (by == 0 || distance >= rows) {
        plan.redraw.push_back(qelRowSpan{0, height});
        return plan;
    }
    // Source rows [from0, from1) land on [from0 + by, from1 + by).
    const int from0 = std::max(0, -by);
    const int from1 = std::min(rows, rows - by);
    // Moving up, the highest band goes first: its place lies above every band still to be
    // read. Moving down, the lowest.
    for (int done = 0; done < from1 - from0; done += distance) {
        const int bandHeight = std::min(distance, from1 - from0 - done);
        const int from = by > 0 ? from1 - done - bandHeight : from0 + done;
        plan.bands.push_back(qelRowBand{from, from + by, bandHeight});
    }
    if (by > 0) {
        plan.redraw.push_back(qelRowSpan{0, by});
        plan.redraw.push_back(qelRowSpan{rows, height});
    } else {
        plan.redraw.push_back(qelRowSpan{rows - distance, height});
    }
    return plan;
}
