#ifndef RAVO_VIS_VISUALIZER_H
#define RAVO_VIS_VISUALIZER_H

// What the canvas draws through. The canvas calls render with its GL context current and the
// colour and stencil buffers cleared, unless the renderer draws over the last frame itself;
// the implementation draws all columns, headers and overlays.
class qelIVisualizer
{
public:
    virtual ~qelIVisualizer() = default;
    virtual void render() = 0;
    // Whether render clears what it does not keep of the last frame itself, so that the
    // canvas must not clear before it.
    virtual bool drawsOverLastFrame() const { return false; }
};

#endif
