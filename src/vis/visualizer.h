#ifndef RAVO_VIS_VISUALIZER_H
#define RAVO_VIS_VISUALIZER_H

// What the canvas draws through. The canvas calls render with its GL context current and the
// colour and stencil buffers cleared; the implementation draws all columns, headers and
// overlays.
class qelIVisualizer
{
public:
    virtual ~qelIVisualizer() = default;
    virtual void render() = 0;
};

#endif
