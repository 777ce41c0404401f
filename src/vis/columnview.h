#ifndef RAVO_VIS_COLUMNVIEW_H
#define RAVO_VIS_COLUMNVIEW_H

#include "vis/textplacement.h"

// Everything that what a column's text viewport shows (its structure, fade and text, without
// the cursor's overlays) is drawn from. Two frames that find the same view draw the same
// pixels, so the second may show a copy of the first. Models count their changes
// (qelIObservable::getChangeCount); a column is known by its record, text and blocks, and the
// count of the column control tells a new record at an old address apart.
struct qelColumnView
{
    const void* column = nullptr;
    const void* text = nullptr;
    const void* blocks = nullptr;
    qelTextLayout layout{};
    float textAlpha = 0;
    float fadeAlpha = 0;
    float bias = 0;
    unsigned long columnChanges = 0;
    unsigned long selectionChanges = 0;
    unsigned long profileChanges = 0;
    unsigned long textureBuilds = 0;
};

bool sameLayout(const qelTextLayout& a, const qelTextLayout& b);
// Whether the two views show the same pixels.
bool samePicture(const qelColumnView& a, const qelColumnView& b);
// Whether the two views show the same glyphs at the same places.
bool sameText(const qelColumnView& a, const qelColumnView& b);
// How many pixels up the picture of `from` moved to become that of `to`, when a vertical
// scroll of less than the area's height is all that tells them apart; 0 otherwise.
int scrolledUpBy(const qelColumnView& from, const qelColumnView& to);

#endif
