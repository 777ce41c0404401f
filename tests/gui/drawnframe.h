#ifndef RAVO_TESTS_GUI_DRAWNFRAME_H
#define RAVO_TESTS_GUI_DRAWNFRAME_H

#include <vector>

class qelGLTextDisplay;

// The pixels of a frame drawn now by the canvas's renderer, read back from the back buffer:
// RGB rows from the bottom. Fails the test and answers black when the canvas has no context.
std::vector<unsigned char> drawnFrame(qelGLTextDisplay* canvas);

#endif
