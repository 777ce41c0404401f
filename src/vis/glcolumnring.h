#ifndef RAVO_VIS_GLCOLUMNRING_H
#define RAVO_VIS_GLCOLUMNRING_H

#include "vis/columnview.h"

#include <GL/gl.h>

// A column's picture (its cells without the cursor's overlays) kept in a texture of its own,
// as a ring of rows: view row y lies in ring row (y + base) mod height. A scroll turns the ring
// and draws only the rows it uncovers; the window gets the picture as two textured quads,
// which costs far less than shading the column again. Reading the window's own back buffer
// instead is slow on the software renderer. Made and used with the context current; the
// objects die with the context.
class qelGLColumnRing
{
public:
    // A ring of the size, which the picture must be drawn into again when it is new; false
    // when the context cannot draw into a texture.
    bool ensure(int width, int height);
    // GL draws into the ring from here until stopDrawing.
    void startDrawing() const;
    static void stopDrawing();
    // The picture into the current viewport, the column's text viewport in the window.
    void present() const;
    void release();

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // Whether the ring holds the picture of `view`, and the ring row of view row 0.
    bool holds = false;
    qelColumnView view;
    int base = 0;

private:
    GLuint texture = 0;
    GLuint frameBuffer = 0;
    int width = 0;
    int height = 0;
};

#endif
