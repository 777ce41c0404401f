#ifndef RAVO_VIS_SCROLLSHIFT_H
#define RAVO_VIS_SCROLLSHIFT_H

#include <vector>

// Rows [from, from + height) of a text area copied to rows [to, to + height).
struct qelRowBand
{
    int from = 0;
    int to = 0;
    int height = 0;
};

// Rows [y0, y1) of a text area.
struct qelRowSpan
{
    int y0 = 0;
    int y1 = 0;
};

// How a scroll moves the picture of a text area of `height` rows that is still in the back
// buffer, content moved up by `by` rows (view row y then shows what row y - by showed). The
// rows that stay in view are copied in bands no taller than the distance moved, in the order
// given, so that no band overwrites rows still to be read: a copy between overlapping places
// is undefined in GL. The top row is neither read nor written: the header's outline reaches
// into it, so it is drawn again with the rows the scroll uncovers.
struct qelScrollShift
{
    std::vector<qelRowBand> bands;
    std::vector<qelRowSpan> redraw;
};

// The plan for a scroll by `by`; with nothing to copy (no move, or a move of the whole
// height or more) the whole area is to be drawn again.
qelScrollShift planScrollShift(int height, int by);

#endif
