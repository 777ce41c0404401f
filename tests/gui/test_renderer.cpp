#include "canvasstage.h"
#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "categories.h"
#include "column.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult near(const Rgb& seen, const Rgb& wanted, int tolerance = 3)
{
    if (std::abs(seen.r - wanted.r) <= tolerance && std::abs(seen.g - wanted.g) <= tolerance &&
        std::abs(seen.b - wanted.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << seen << ", wanted " << wanted;
}

const Rgb white{255, 255, 255};
const Rgb blue{51, 153, 255}; // the compound statements' colour here

// One block of lines first to last (1-based), whole lines of the text.
struct Block
{
    int first;
    int last;
    std::vector<Block> inner;
};

// The renderer on a real canvas of 800 x 400 pixels at zoom 10 (lines 10 pixels high, the
// text area from y = 30 down), reading back what it drew.
class RendererTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        data().colorProfile.setColor(CATEGORY_COMPOUND, 0.2f, 0.6f, 1.0f);
        appVarTable.setInt("appColumnZoom", 10);
    }
    void TearDown() override
    {
        stage.reset();
        ToolkitTest::TearDown();
    }

    // A column of `lines` lines of `width` x's, with the blocks as compound statements.
    qelColumn* open(const std::string& name, int lines, int width, const std::vector<Block>& blocks)
    {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += std::string(static_cast<size_t>(width), 'x') + "\n";
        const std::string path = scratch.file(name);
        writeWholeFile(path, text);
        xml_init();
        xml_file_node_s* file = xml_new_file_root(path.c_str(), 1);
        pushBlocks(blocks, file, width);
        qelSyntaxData* record = new qelSyntaxData(file, xml_syntax_root, qelSourceOrigin());
        data().syntaxDataControl.addData(record);
        return data().columnControl.addColumn(record, file);
    }

    void show()
    {
        stage = std::make_unique<qelCanvasStage>(800, 400);
        ASSERT_TRUE(pumpUntil([this] { return stage->isReady(); }));
        stage->drawFrame();
    }

    // The pixel at window (x, y), y from the top, of a new frame.
    Rgb pixel(int x, int y)
    {
        image = stage->readBack();
        return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }
    Rgb draw(int x, int y)
    {
        stage->drawFrame();
        return pixel(x, y);
    }
    qelGLTextDisplay* canvas() { return stage->getCanvas(); }

    ScratchDirectory scratch;
    std::unique_ptr<qelCanvasStage> stage;
    wxImage image;

private:
    void pushBlocks(const std::vector<Block>& blocks, xml_file_node_s* file, int width)
    {
        for (const Block& block : blocks) {
            xml_loc_s start{block.first, 1, file->name};
            xml_loc_s end{block.last, width, file->name};
            xml_push_node(XML_COMPOUND_STATEMENT, &start, file);
            pushBlocks(block.inner, file, width);
            xml_pop_node(XML_COMPOUND_STATEMENT, &end, 0);
        }
    }
};

// Window y of the middle of 1-based line n, with nothing scrolled; characters are 6 wide.
int lineY(int n)
{
    return 30 + (n - 1) * 10 + 5;
}

TEST_F(RendererTest, ColumnsKeepTheirBordersAndTheirText)
{
    appVarTable.setFloat("visTextAlpha", 0.0f); // black text
    open("long.cpp", 30, 200, {{2, 25, {}}});
    open("empty.cpp", 30, 1, {});
    show();
    // Two columns of 400 pixels; the first's text viewport ends 2 pixels before 400.
    EXPECT_FALSE(near(draw(200, lineY(10)), white)) << "the block of the first column";
    EXPECT_TRUE(near(pixel(398, lineY(10)), white)) << "the border";
    EXPECT_TRUE(near(pixel(399, lineY(10)), white)) << "the border";
    // The first column's lines are 1,200 pixels long but stay in their column.
    for (int x : {405, 450, 600, 790})
        EXPECT_TRUE(near(pixel(x, lineY(1)), white)) << x;
    int black = 0;
    for (int x = 380; x < 398; ++x)
        black += near(pixel(x, lineY(1)), Rgb{0, 0, 0}, 20);
    EXPECT_GT(black, 0) << "black text up to the border";

    // With each column 533 pixels wide the columns overflow; scrolled by 100 the border of
    // the first moves from 531 to 431.
    appVarTable.setInt("appColumnWidth", 50);
    EXPECT_FALSE(near(draw(440, lineY(10)), white));
    canvas()->setHorizontalScroll(100);
    EXPECT_TRUE(near(draw(432, lineY(10)), white)) << "the moved border";
    EXPECT_TRUE(near(pixel(440, lineY(10)), white)) << "the empty second column";
    EXPECT_FALSE(near(pixel(420, lineY(10)), white)) << "the first column's block";
}

TEST_F(RendererTest, TextDarkensItsCellByTheTextAlpha)
{
    open("one.cpp", 30, 60, {{1, 28, {}}});
    show();
    appVarTable.setFloat("visTextAlpha", 1.0f);
    stage->drawFrame();
    const wxImage plain = stage->readBack();
    appVarTable.setFloat("visTextAlpha", 0.5f);
    stage->drawFrame();
    const wxImage text = stage->readBack();
    // Inside the cells of line 10: every pixel is its background, or half of it.
    int darkened = 0;
    for (int y = lineY(10) - 5; y < lineY(10) + 5; ++y) {
        for (int x = 300; x < 360; ++x) {
            const Rgb back{plain.GetRed(x, y), plain.GetGreen(x, y), plain.GetBlue(x, y)};
            const Rgb seen{text.GetRed(x, y), text.GetGreen(x, y), text.GetBlue(x, y)};
            if (near(seen, back, 0))
                continue;
            ++darkened;
            ASSERT_TRUE(near(seen, Rgb{back.r / 2, back.g / 2, back.b / 2}, 2))
                << x << ", " << y;
        }
    }
    EXPECT_GT(darkened, 30);
}

TEST_F(RendererTest, CushionsAreBrightInTheMiddleAndTakeTheirColours)
{
    appVarTable.setFloat("visTextAlpha", 1.0f); // no text
    open("nested.cpp", 36, 70, {{2, 34, {{12, 20, {}}}}});
    show();
    // Outer block: 33 lines from y = 40, 420 pixels wide, its profile flat on line 25; the
    // inner block on lines 12-20.
    const int middle = 210;
    const Rgb centre = draw(middle, lineY(25));

    EXPECT_TRUE(near(centre, blue, 4)) << "bright in the middle";
    const Rgb edge = pixel(2, lineY(25));
    EXPECT_LT(edge.b, centre.b - 60) << "darker at the edge";
    EXPECT_TRUE(near(pixel(middle, lineY(16)), blue, 4)) << "the inner block";

    // Bias 1 draws the colour flat, to the edge.
    appVarTable.setFloat("visCushionBias", 1.0f);
    EXPECT_TRUE(near(draw(2, lineY(25)), blue));
    appVarTable.setFloat("visCushionBias", 0.12f);

    // A selected block takes the selection colour.
    const qelColumn* column = data().columnControl.getColumn(0);
    const qelBlock* outer = column->blockTree->getRoot()->children.at(0);
    const qelBlock* inner = outer->children.at(0);
    data().selection.toggleSyntaxNode(inner->node);
    EXPECT_TRUE(near(draw(middle, lineY(16)), Rgb{255, 128, 0}, 4));
    EXPECT_TRUE(near(pixel(middle, lineY(25)), blue, 4));

    // The focus block is white, and its inner block is not drawn.
    appVarTable.setInt("appCursorMode", 2);
    canvas()->hitTestPointer(middle, lineY(25));
    ASSERT_EQ(data().mouseViewData.block, outer);
    EXPECT_TRUE(near(draw(middle, lineY(25)), white, 4));
    EXPECT_TRUE(near(pixel(middle, lineY(16)), white, 4));
    appVarTable.setInt("appCursorMode", 0);
    data().selection.toggleSyntaxNode(inner->node);

    // A block of an invisible category lets its inner blocks through.
    data().colorProfile.setColor(CATEGORY_COMPOUND, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(near(draw(middle, lineY(25)), Rgb{255, 255, 0}, 4));
    data().colorProfile.setVisible(CATEGORY_COMPOUND, false);
    EXPECT_TRUE(near(draw(middle, lineY(25)), white)) << "nothing drawn";
}

// A broken file can give sibling blocks that overlap; the later one is still drawn over the
// earlier one, with nothing of the earlier showing through.
TEST_F(RendererTest, BlocksThatOverlapWithoutNestingAreDrawnInTheirOrder)
{
    appVarTable.setFloat("visTextAlpha", 1.0f); // no text
    open("overlap.cpp", 36, 70, {{2, 20, {}}, {10, 30, {}}});
    show();
    const qelBlock* root = data().columnControl.getColumn(0)->blockTree->getRoot();
    ASSERT_EQ(root->children.size(), 2u);
    data().selection.toggleSyntaxNode(root->children[1]->node);
    const Rgb orange{255, 128, 0};
    // Line 15 lies in the flat middle of both profiles.
    EXPECT_TRUE(near(draw(210, lineY(15)), orange, 4)) << "the later block over the earlier";
    EXPECT_TRUE(near(pixel(210, lineY(25)), orange, 4));
    EXPECT_TRUE(near(pixel(210, lineY(6)), blue, 4)) << "the earlier block alone";
}

// Scrolled far down, the blocks above the view are passed by, but not a broken block
// (ending before it starts), whose inner blocks may still show.
TEST_F(RendererTest, ScrolledDownTheBlocksInViewAreDrawn)
{
    appVarTable.setFloat("visTextAlpha", 1.0f); // no text
    std::vector<Block> blocks;
    for (int k = 0; k < 40; ++k)
        blocks.push_back({2 * k + 1, 2 * k + 2, {}});
    blocks.push_back({81, 2, {{85, 95, {}}}});
    blocks.push_back({100, 110, {}});
    testing::internal::CaptureStderr(); // the broken block is reported
    qelColumn* column = open("far.cpp", 130, 60, blocks);
    testing::internal::GetCapturedStderr();
    show();
    canvas()->scrollColumn(column, 83 * 10);
    const auto shownY = [](int n) { return lineY(n - 83); };
    EXPECT_TRUE(near(draw(180, shownY(90)), blue, 4)) << "inside the broken block";
    EXPECT_TRUE(near(pixel(180, shownY(105)), blue, 4)) << "the block after it";
    EXPECT_TRUE(near(pixel(180, shownY(98)), white)) << "between them";
}

TEST_F(RendererTest, TheSpotlightWhitensItsCentreAndDrawsItsTextBlack)
{
    appVarTable.setFloat("visTextAlpha", 1.0f); // no text but the spotlight's
    open("spot.cpp", 36, 70, {{1, 34, {}}});
    show();
    const int x = 210, y = lineY(15);
    const Rgb before = draw(x, y);
    EXPECT_TRUE(near(before, blue, 4));
    const Rgb farBefore = pixel(x, lineY(32));
    appVarTable.setInt("appCursorMode", 1);
    appVarTable.setInt("visSLCursorWidth", 200);
    appVarTable.setInt("visSLCursorHeight", 200);
    qelGLTextDisplay::spotlightVisible = true;
    canvas()->hitTestPointer(x, y);
    stage->drawFrame();
    image = stage->readBack();
    // Glyph pixels are black at the centre, the rest white; far off nothing changed.
    int black = 0, whitened = 0;
    for (int px = x - 6; px < x + 6; ++px) {
        const Rgb seen{image.GetRed(px, y), image.GetGreen(px, y), image.GetBlue(px, y)};
        black += near(seen, Rgb{0, 0, 0}, 12);
        whitened += near(seen, white, 12);
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(whitened, 0);
    EXPECT_EQ(black + whitened, 12);
    EXPECT_TRUE(near(pixel(x, lineY(32)), farBefore, 0)) << "outside the spot";
    qelGLTextDisplay::spotlightVisible = false;
}

TEST_F(RendererTest, ASelectedColumnsHeaderTakesTheSelectionColour)
{
    qelColumn* column = open("head.cpp", 10, 10, {});
    show();
    // The header's pill, right of its name.
    EXPECT_TRUE(near(draw(700, 15), Rgb{0, 0, 0}));
    data().selection.toggleFile(column->fileNode);
    EXPECT_TRUE(near(draw(700, 15), Rgb{255, 128, 0}));
    EXPECT_TRUE(near(pixel(700, 40), white)) << "the text area";
}

} // namespace
