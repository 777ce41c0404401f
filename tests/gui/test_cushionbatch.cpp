/*
 * Checks that qelCushionBatcher gives the same pixels as drawing each block's cushion primitives
 * directly. Each block's primitives are recorded after that block's startBlock call. The recorded
 * draws are replayed and compared pixel by pixel with a direct drawing. It also checks that a
 * primitive outside its block clears the faithful flag, and that clear restores the flag.
 */
#include "nestedshapes.h"
#include "pixellog.h"

#include "vis/cushionbatch.h"
#include "vis/visibleparts.h"

#include <gtest/gtest.h>


namespace {

TEST(CushionBatch, EveryPixelGetsTheBlendsOfDrawingEachBlockAtOnce)
{
    size_t mostBatches = 0;
    forRandomScenes(5, 1500, [&](const NestedShapes& scene, const qelVisibleParts& parts) {
        PixelLog atOnce(scene.viewWidth, scene.viewHeight);
        LoggingSink direct(atOnce);
        qelCushionBatcher batcher;
        for (size_t i = 0; i < scene.shapes.size(); ++i) {
            const qelColor color(0.01f * static_cast<float>(i), 0.5f, 1.0f);
            drawNodeCushion(direct, color, 0.12f, scene.shapes[i]);
            // The block's visible rectangles are the slice of parts.rects from first[i] up to
            // first[i + 1].
            batcher.startBlock(scene.shapes[i], parts.rects.data() + parts.first[i],
                               parts.first[i + 1] - parts.first[i]);
            drawNodeCushion(batcher, color, 0.12f, scene.shapes[i]);
        }
        ASSERT_TRUE(batcher.isFaithful());
        PixelLog batched(scene.viewWidth, scene.viewHeight);
        // Replaying the batched draws must leave each pixel with the same logged blends as the
        // direct draws.
        batched.replay(batcher.inOrder());
        ASSERT_TRUE(batched.sameAs(atOnce));
        mostBatches = std::max(mostBatches, batcher.inOrder().size());
    });
    // However many blocks: a few draws per column.
    EXPECT_LE(mostBatches, 24u);
}

TEST(CushionBatch, APrimitiveOutsideItsBlockIsNoLongerFaithful)
{
    const qelNodeShape shape{{0, 100, 60, 0}, {0, 100, 60, 10}, {0, 110, 60, 0}};
    const qelRect whole{0, 100, 60, 10};
    qelCushionBatcher batcher;
    batcher.startBlock(shape, &whole, 1);
    batcher.edgeRamp(0, 100, 30, 90, 0);
    batcher.flatRectangle(qelColor(), whole);
    EXPECT_TRUE(batcher.isFaithful());
    // This ramp reaches beyond the block's only rectangle, so the batcher is no longer faithful.
    batcher.cornerRamp(50, 100, 70, 95, 1);
    EXPECT_FALSE(batcher.isFaithful()) << "past the line's end";
    // clear empties the recorded draws and also resets the faithful flag.
    batcher.clear();
    EXPECT_TRUE(batcher.isFaithful());
    EXPECT_TRUE(batcher.inOrder().empty());
}

} // namespace
