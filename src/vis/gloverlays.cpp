// The overlays of a frame: the spotlight over a column, the column headers and the
// column-layout preview.
#include "vis/glvisualizer.h"

#include "applicationdata.h"
#include "categories.h"
#include "column.h"
#include "fileutil.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"
#include "vis/glfont.h"
#include "vis/gltextdisplay.h"
#include "vis/overlaygeometry.h"

#include <GL/gl.h>

#include <cmath>

namespace {

void fillBox(const qelBox& box)
{
    glRectf(box.x0, box.y0, box.x1, box.y1);
}

// Adds the spot's bump to the destination alpha and leaves the colour.
void drawSpotQuad(const qelBox& box)
{
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, spotTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The spot's corners lie on whole pixels.
    drawTexturedQuad(qelTexturedQuad{static_cast<int>(box.x0), static_cast<int>(box.y0),
                                     static_cast<int>(box.x1), static_cast<int>(box.y1),
                                     {0, 1, 1, 0}, {0, 0, 1, 1}});
    glDisable(GL_TEXTURE_2D);
}

// A corner's rounded outline, which the canvas's line smoothing softens: of the header, the
// only fragments that fall outside its viewport, a pixel below at most.
void drawCornerLine(const qelHeaderCorner& corner)
{
    glBegin(GL_LINE_STRIP);
    for (const qelPoint& p : corner.points)
        glVertex2f(p.x, p.y);
    glEnd();
}

// Moves the raster position to (x, y) of the current coordinates; an empty bitmap keeps it
// valid where glRasterPos would not.
void moveRasterPosition(float x, float y)
{
    glRasterPos2f(0.0f, 0.0f);
    glBitmap(0, 0, 0.0f, 0.0f, x, y, nullptr);
}

} // namespace

bool qelGLVisualizer::spotIn(int column, qelSpotlight& spot) const
{
    if (appVarTable.getInt("appCursorMode") != 1 || !qelGLTextDisplay::spotlightVisible ||
        !canvas || column != appVarTable.getInt("appCursorColumnIndex"))
        return false;
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    qelSpotlightInput in;
    in.pointerX = pointer.x;
    in.pointerY = pointer.y;
    in.cursorWidth = appVarTable.getInt("visSLCursorWidth");
    in.cursorHeight = appVarTable.getInt("visSLCursorHeight");
    in.sizeInPixels = cursorSizeInPixels;
    in.charWidth = columnFont->getWidth();
    in.lineHeight = columnFont->getHeight();
    in.columnCount = columnControl->getColumnCount();
    in.columnWidth = columnWidth;
    in.horizontalScroll = canvas->getHorizontalScroll();
    in.headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    in.areaHeight = areaHeight;
    return spotlightGeometry(in, spot);
}

void qelGLVisualizer::drawSpotlight(int column)
{
    qelSpotlight spot;
    if (spotIn(column, spot) && !drawSpotInOnePass(column, spot))
        drawSpotPasses(column, spot);
}

void qelGLVisualizer::drawSpotlightPasses(int column)
{
    qelSpotlight spot;
    if (spotIn(column, spot))
        drawSpotPasses(column, spot);
}

bool qelGLVisualizer::spotlightProgramReady()
{
    if (!spotlightProgramTried) {
        spotlightProgramTried = true;
        spotlightProgram.build();
    }
    return spotlightProgram.isBuilt() && cushionTexturesBuilt;
}

bool qelGLVisualizer::drawSpotInOnePass(int column, const qelSpotlight& spot)
{
    if (!spotlightProgramReady())
        return false;
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    qelSpotlightProgram::Text text;
    if (record && record->textBuffer) {
        const ColumnKeep* keep = textImage(*record);
        if (!keep || keep->text.maxCount > qelSpotlightProgram::mostGlyphs)
            return false;
        text = qelSpotlightProgram::Text{keep->textTexture.getTexture(), keep->text.width,
                                         keep->text.height};
    }
    spotlightProgram.draw(spot.rect, text);
    return true;
}

void qelGLVisualizer::drawSpotPasses(int column, const qelSpotlight& spot)
{
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Destination alpha 0 inside the spot, colours kept; then the spot's bump.
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    fillBox(spot.rect);
    drawSpotQuad(spot.rect);
    // Towards white by the bump, twice.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
    fillBox(spot.rect);
    fillBox(spot.rect);
    // Black text inside the spot, faded with the bump: the pixels that filling the spot
    // covers, those whose centres lie in it, and only those of the column. A scissor of them
    // needs no stencil, whose clear would cost as much as filling the column.
    const qelPixelRect view = columnRect(column);
    const auto firstCentre = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    const qelPixelRect inSpot = intersection(
        qelPixelRect{view.x0 + firstCentre(spot.rect.x0), view.y0 + firstCentre(spot.rect.y0),
                     view.x0 + firstCentre(spot.rect.x1), view.y0 + firstCentre(spot.rect.y1)},
        view);
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (record && record->textBuffer && !inSpot.isEmpty()) {
        glColor3f(0.0f, 0.0f, 0.0f);
        glEnable(GL_SCISSOR_TEST);
        glScissor(inSpot.x0, inSpot.y0, inSpot.x1 - inSpot.x0, inSpot.y1 - inSpot.y0);
        drawLineRange(*record->textBuffer, *record, canvas->getLineAt(pointer.x, spot.lineTopY),
                      canvas->getLineAt(pointer.x, spot.lineBottomY));
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);
}

void qelGLVisualizer::drawColumnHeader(int width, int height, int column)
{
    const qelHeaderShape shape = headerShape(width, height);
    // Blended outlines, which the canvas's line smoothing softens.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const qelHeaderCorner& corner : shape.corners) {
        drawCornerLine(corner);
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(corner.centre.x, corner.centre.y);
        for (const qelPoint& p : corner.points)
            glVertex2f(p.x, p.y);
        glEnd();
    }
    glDisable(GL_BLEND);
    fillBox(shape.body);

    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record || !record->parsedFile)
        return;
    const xml_node_s* syntaxRoot = record->parsedFile->getSyntaxRoot();
    if (!syntaxRoot || !syntaxRoot->file || !syntaxRoot->file->name || !record->fileNode)
        return;
    drawHeaderName(shape, baseName(record->fileNode->name).c_str());
}

void qelGLVisualizer::drawHeaderOutline(int width, int height)
{
    const qelHeaderShape shape = headerShape(width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const qelHeaderCorner& corner : shape.corners)
        drawCornerLine(corner);
    glDisable(GL_BLEND);
}

void qelGLVisualizer::drawHeaderName(const qelHeaderShape& shape, const char* name)
{
    qelGLFont& font = canvas->getHeaderFont();
    glColor3f(1.0f, 1.0f, 1.0f);
    moveRasterPosition(static_cast<float>(shape.radius),
                       static_cast<float>(shape.radius - font.getDescent()));
    font.print(name);
}

void qelGLVisualizer::drawColumnLayoutPreview(int width, int height)
{
    if (!canvas)
        return;
    qelLayoutPreviewInput in;
    in.canvasWidth = width;
    in.canvasHeight = height;
    in.headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    in.maxOffset = 0;
    in.verticalExtent = canvas->getVerticalExtent(&in.maxOffset, nullptr);
    in.totalWidth = canvas->getTotalWidth();
    in.columnWidth = canvas->getColumnWidth();
    for (int c = 0; c < columnControl->getColumnCount(); ++c) {
        const qelColumn* column = columnControl->getColumn(static_cast<unsigned>(c));
        in.textHeights.push_back(canvas->getTextHeight(column));
        in.offsets.push_back(column ? column->verticalOffset : 0);
    }
    qelLayoutPreview preview;
    if (!layoutPreviewGeometry(in, preview))
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 0.0f, 0.0f, 0.7f);
    fillBox(preview.all);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    for (const qelBox& box : preview.columns)
        fillBox(box);
    glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
    fillBox(preview.shown);
}

int qelGLVisualizer::findShownCategory(const qelCategory* category) const
{
    // The hierarchy has no cycles; the bound keeps a broken one from hanging the frame.
    for (int step = 0; step < CATEGORY_COUNT; ++step) {
        if ((category->overrideFlag && colorProfile->isVisible(static_cast<unsigned>(category->index))) ||
            category->parents.empty())
            return category->index;
        category = category->parents.front();
    }
    return category->index;
}
