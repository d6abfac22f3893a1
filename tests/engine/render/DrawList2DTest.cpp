/*
 * Fills a DrawList2D and reads back its batches, vertices and indices, then checks how textures
 * validate and track pixel updates, and finally runs overlay painters through a Runtime. The first
 * two tests work on plain objects and need no runtime. In the third, running frames makes the
 * RenderSystem call the painters, and what they draw shows up in the backend's statistics for the
 * last frame.
 */
#include "engine/render/DrawList2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/null/NullRenderBackend.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

TEST(DrawList2DTest, ConsecutiveItemsShareABatchUntilTextureOrClipChanges) {
    const TexturePtr atlas = Texture::Create(4, 4);
    const TexturePtr other = Texture::Solid(0xFF0000FFu);
    DrawList2D list;
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.AddRect({10, 0, 10, 10}, Color::Black());
    list.AddImage({0, 0, 5, 5}, atlas);
    list.AddImage({5, 0, 5, 5}, atlas, Color::White(), {0.5f, 0.5f, 0.5f, 0.5f});
    list.PushClipRect({0, 0, 100, 50});
    list.AddImage({0, 0, 5, 5}, atlas);
    // The overlap of (50, 25, 100, 100) with (0, 0, 100, 50) runs from x 50 to 100 and y 25 to 50,
    // hence the clip {50, 25, 50, 25} expected of batch 3.
    list.PushClipRect({50, 25, 100, 100}); // intersected with the outer clip
    list.AddImage({0, 0, 5, 5}, atlas);
    list.PopClipRect();
    list.AddImage({0, 0, 5, 5}, atlas); // same clip as two items back, but not the last batch's
    list.PopClipRect();
    list.AddImage({0, 0, 5, 5}, other);

    const auto batches = list.Batches();
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(batches[0].Texture, nullptr);
    EXPECT_EQ(batches[0].IndexCount, 12u);
    EXPECT_EQ(batches[1].Texture, atlas);
    EXPECT_EQ(batches[1].IndexCount, 12u);
    EXPECT_FALSE(batches[1].Clipped);
    EXPECT_TRUE(batches[2].Clipped);
    EXPECT_EQ(batches[3].Clip, (engine::Rect{50, 25, 50, 25}));
    EXPECT_EQ(batches[4].Clip, (engine::Rect{0, 0, 100, 50}));
    EXPECT_EQ(batches[5].Texture, other);
    // Eight items of four vertices each; merging items into a batch shares the draw, not the
    // corners. The second image is the fourth item, so its corners are vertices 12 to 15.
    EXPECT_EQ(list.Vertices().size(), 32u);
    // The second image's part of the atlas: its upper-right quarter.
    EXPECT_EQ(list.Vertices()[12].Uv, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(list.Vertices()[14].Uv, glm::vec2(1.0f, 1.0f));
    std::uint32_t indices = 0;
    for (const auto& b : batches) {
        // Batches must lie end to end in the index list, without gaps or overlap.
        EXPECT_EQ(b.FirstIndex, indices);
        indices += b.IndexCount;
    }
    EXPECT_EQ(indices, list.Indices().size());

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.HasClipRect());
    list.PopClipRect(); // unmatched: ignored
    list.AddTriangles(std::vector<Vertex2D>(7)); // two whole triangles, the rest dropped
    EXPECT_EQ(list.Indices().size(), 6u);
}

TEST(DrawList2DTest, TexturesCheckTheirPixelsAndTrackChangedRegions) {
    EXPECT_THROW(Texture::Create(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture::Create(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    const TexturePtr texture = Texture::Create(8, 8);
    // Empties the dirty region, so that what is measured below comes from the two updates alone.
    texture->MarkUploaded();
    const std::uint64_t version = texture->Version();
    texture->Update(2, 3, 2, 1, std::vector<std::uint8_t>(8, 200));
    texture->Update(6, 0, 1, 1, std::vector<std::uint8_t>(4, 100));
    EXPECT_GT(texture->Version(), version);
    // The region is the box around both updates: x from 2 to 7 and y from 0 to 4, which gives
    // width 5 and height 4.
    EXPECT_EQ(texture->DirtyRegion().X, 2);
    EXPECT_EQ(texture->DirtyRegion().Width, 5);
    EXPECT_EQ(texture->DirtyRegion().Height, 4);
    EXPECT_EQ(texture->Pixels()[(3 * 8 + 2) * 4], 200);
    // The eight bytes fit a 2 by 1 block, so it is the place that is refused: x 7 plus width 2
    // passes the edge at 8.
    EXPECT_THROW(texture->Update(7, 7, 2, 1, std::vector<std::uint8_t>(8)), std::invalid_argument);
    EXPECT_THROW(RenderTexture::Create(16, 16)->Update(0, 0, 1, 1, std::vector<std::uint8_t>(4)),
                 std::invalid_argument);
}

TEST(DrawList2DTest, OverlayPaintersRunInSortingOrderAndCanLeaveWhilePainting) {
    Runtime runtime;
    runtime.SetRenderEnabled(true);
    auto system = RenderSystem::For(runtime);
    std::vector<std::string> order;
    Subscription top = system->AddOverlay(10, [&](DrawList2D& list) {
        order.push_back("top");
        list.AddRect({0, 0, 1, 1}, Color::White());
    });
    // Declared before it is assigned because the painter captures it by reference and disposes it
    // from inside its own call.
    Subscription self;
    self = system->AddOverlay(0, [&](DrawList2D&) {
        order.push_back("once");
        self.Dispose();
    });
    Subscription bottom = system->AddOverlay(-5, [&](DrawList2D&) { order.push_back("bottom"); });
    runtime.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(order, (std::vector<std::string>{"bottom", "once", "top", "bottom", "top"}));
    EXPECT_EQ(system->OverlayCount(), 2u);
    // Of the painters left in the second frame, "top" alone draws, and its one rectangle makes one
    // batch.
    EXPECT_EQ(system->Backend().LastFrameStats().OverlayBatches, 1u);
    top.Dispose();
    bottom.Dispose();
    EXPECT_EQ(system->OverlayCount(), 0u);
}
