#ifndef RAVO_VIS_TEXTPLACEMENT_H
#define RAVO_VIS_TEXTPLACEMENT_H

// Where the lines of a column's text go in its text viewport (y upwards), and which of them
// can show, so that a frame costs what is on screen.
struct qelTextLayout
{
    int areaHeight;
    int lineHeight;
    int descent;
    int charWidth;
    int viewWidth; // of the text viewport
    int yOffset;   // the column's vertical offset
    int xOffset;   // the horizontal scroll when the content moves instead of the viewport
};

// Baseline of the 0-based line.
long long lineBaseline(const qelTextLayout& layout, int line);

// The lines from first to before end whose baseline lies within one line of the text area,
// which are the lines drawn.
struct qelLineRange
{
    int first;
    int end;
};
qelLineRange visibleLines(const qelTextLayout& layout, int lineCount);

#endif
