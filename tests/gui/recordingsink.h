/*
 * Declares a cushion sink that records the emitted calls instead of drawing them. Tests can then
 * compare the calls as strings and inspect the cushion quads' texture coordinates. The sink itself
 * only appends.
 */
#ifndef RAVO_TESTS_GUI_RECORDINGSINK_H
#define RAVO_TESTS_GUI_RECORDINGSINK_H

#include "vis/cushiondrawing.h"

#include <string>
#include <vector>

// Writes down what the cushion drawing emits, one line per call, numbers rounded to 0.001.
class RecordingSink : public qelCushionSink
{
public:
    void flatRectangle(const qelColor& color, const qelRect& rect) override;
    void cushionQuad(const qelColor& color, const qelTexturedQuad& quad) override;
    void colorPass(const qelColor& color, const qelRect& rect) override;
    void edgeRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void cornerRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void biasOverlay(const qelColor& color, float bias, const qelRect& rect) override;

    // This holds one entry per call of any kind.
    std::vector<std::string> calls;
    // This holds only the cushion quads, so its indices do not match those of calls.
    std::vector<qelTexturedQuad> quads;
};

#endif
