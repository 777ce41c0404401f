#ifndef RAVO_TESTS_GUI_TEXTPASS_H
#define RAVO_TESTS_GUI_TEXTPASS_H

#include "vis/visualizer.h"

class qelGLTextDisplay;

// Draws the open columns' text as the column renderer's text pass does, without cushions or
// headers, drawing only the lines and characters inside each column's view. For looking at
// the canvas and timing the fonts; not part of the program.
class TextPassVisualizer : public qelIVisualizer
{
public:
    explicit TextPassVisualizer(qelGLTextDisplay* canvas) : canvas(canvas) {}
    void render() override;

    long cells = 0; // bytes drawn by the last render

private:
    qelGLTextDisplay* canvas;
};

#endif
