// What a backend compares to tell an unchanged frame: the overlay list's leading batches against
// the last frame's, and the cameras' passes against the last frame's. A change missed here
// shows a stale picture; one reported where nothing changed only costs time.
#include "engine/render/DrawList2D.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/detail/OverlayHistory.hpp"
#include "engine/render/detail/PassRecord.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// Three batches: a plain shade, a picture in the atlas, clipped text-like quads in the atlas.
struct Menu {
    // Belongs to this Menu, so an Update in one case cannot reach the atlas of the next.
    TexturePtr Atlas = Texture::Create(8, 8);
    RenderTexturePtr Target = RenderTexture::Create(8, 8);
    float ShadeAlpha = 0.7f;
    float LabelX = 40.0f;
    engine::Rect Clip{0, 0, 200, 200};
    bool WithTarget = false;

    // Repaints from the current fields into a cleared list, so two calls with equal fields give
    // equal batches. The two label images share texture and clip and so form one batch; the
    // optional target image comes last and leaves the batches before it as they were.
    void Paint(DrawList2D& list) const {
        list.Clear();
        list.AddRect({0, 0, 540, 960}, {0, 0, 0, ShadeAlpha});
        list.AddImage({10, 10, 100, 100}, Atlas);
        list.PushClipRect(Clip);
        list.AddImage({LabelX, 20, 10, 10}, Atlas, Color::White(), {0, 0, 0.5f, 0.5f});
        list.AddImage({LabelX + 12, 20, 10, 10}, Atlas, Color::White(), {0.5f, 0, 0.5f, 0.5f});
        list.PopClipRect();
        if (WithTarget) list.AddImage({300, 300, 50, 50}, Target);
    }
};

} // namespace

TEST(HeldLayerRecordTest, TheOverlayStaysTheSameUpToItsFirstChangedBatch) {
    struct Case {
        std::string Name;
        std::function<void(Menu&)> Change;
        // How many batches from the front must still match after the change. The count ends at the
        // first difference, even if later batches are equal.
        std::size_t Same;
    };
    // The batches are 0 the shade, 1 the picture and 2 the label. A moved label leaves 0 and 1
    // alone, giving 2. New atlas pixels already spoil batch 1, which samples the atlas, giving 1,
    // although its vertices did not move.
    const std::vector<Case> cases = {
        {"nothing", [](Menu&) {}, 3},
        {"the shade's alpha", [](Menu& m) { m.ShadeAlpha = 0.69f; }, 0},
        {"a moved label", [](Menu& m) { m.LabelX += 0.5f; }, 2},
        {"the label's clip", [](Menu& m) { m.Clip.Height = 150; }, 2},
        {"new pixels in the atlas", [](Menu& m) { m.Atlas->Update(0, 0, 1, 1, std::vector<std::uint8_t>(4, 255)); }, 1},
        {"a batch added at the end", [](Menu& m) { m.WithTarget = true; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Menu menu;
        DrawList2D list;
        detail::OverlayHistory history;
        menu.Paint(list);
        EXPECT_EQ(history.SameLeadingBatches(list), 0u) << "nothing remembered yet";
        history.Remember(list);
        c.Change(menu);
        // The same list is cleared and filled again, so what the history remembered must not
        // depend on the list's contents staying in place.
        menu.Paint(list);
        EXPECT_EQ(history.SameLeadingBatches(list), c.Same);
    }
}

TEST(HeldLayerRecordTest, ARenderTextureBatchIsComparedByItsPlaceNotByHowOftenItWasDrawn) {
    Menu menu;
    menu.WithTarget = true;
    DrawList2D list;
    detail::OverlayHistory history;
    menu.Paint(list);
    history.Remember(list);
    // Counts as another drawing into the target while the overlay's own quads stay as they are;
    // all four batches must still match.
    menu.Target->MarkDrawn();
    menu.Paint(list);
    EXPECT_EQ(history.SameLeadingBatches(list), 4u);
    history.Forget();
    EXPECT_EQ(history.SameLeadingBatches(list), 0u);
}

namespace {

// A scene whose recording covers the kinds of entry a PassRecord takes here: a pass into a
// texture, a pass to the screen, meshes, a backdrop and particles. The cases change one field at a
// time and record again.
struct World {
    MeshPtr Ball = Meshes::CreateSphere();
    MaterialPtr Look = Material::Create("ball", {0.2f, 0.4f, 1.0f, 1.0f});
    RenderTexturePtr Target = RenderTexture::Create(16, 16);
    glm::mat4 Place{1.0f};
    std::vector<ParticleInstance> Sparks{{{1, 2, 3}, 0.5f, Color::White()}};
    bool ClearTarget = true;
    bool BackdropChanged = false;

    // Clears the record first, so it can be reused. The same draw goes into the texture pass, the
    // backdrop and the screen pass, so a change to the ball, its material or its place touches
    // three entries at once.
    void Record(detail::PassRecord& record) const {
        record.Clear();
        RenderPass picture;
        picture.Target = Target.get();
        picture.ClearColor = ClearTarget;
        record.AddPass(picture);
        const MeshDraw draw{Ball.get(), Look.get(), Place, nullptr};
        record.AddMeshes({&draw, 1});
        record.AddEndPass();
        RenderPass screen;
        screen.ViewportWidth = 540;
        screen.ViewportHeight = 960;
        record.AddPass(screen);
        // The World's own address is passed first, so that argument is equal in two records made
        // from one World and cannot cause a difference by itself.
        record.AddBackdrop(this, {&draw, 1}, BackdropChanged);
        record.AddMeshes({&draw, 1});
        record.AddParticles(Sparks, ParticleBlend::Additive);
        record.AddEndPass();
    }
};

} // namespace

TEST(HeldLayerRecordTest, ThePassesAreTheSameOnlyWhenEveryDrawLeavesTheSamePixels) {
    struct Case {
        std::string Name;
        std::function<void(World&)> Change;
        bool Same;
    };
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, true},
        {"a moved ball", [](World& w) { w.Place[3][1] = 0.001f; }, false},
        {"the material's colour", [](World& w) { w.Look->BaseColor.a = 0.99f; }, false},
        {"the material's rim", [](World& w) { w.Look->FresnelIntensity = 0.5f; }, false},
        {"the mesh's geometry",
         [](World& w) {
             // Puts back the very same vertices and indices, and a change is still expected:
             // setting geometry counts as new geometry without its contents being compared.
             w.Ball->SetGeometry({w.Ball->Vertices().begin(), w.Ball->Vertices().end()},
                                 {w.Ball->Indices().begin(), w.Ball->Indices().end()});
         },
         false},
        {"a moved spark", [](World& w) { w.Sparks[0].Position.x += 0.01f; }, false},
        {"one spark more", [](World& w) { w.Sparks.push_back(w.Sparks[0]); }, false},
        {"the backdrop's picture painted again", [](World& w) { w.BackdropChanged = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        World world;
        // Both records come from one World, so mesh and material addresses are equal in them. A
        // changed colour can only be noticed if the record took the material's values when it was
        // made, not just the pointer.
        detail::PassRecord before, now;
        world.Record(before);
        c.Change(world);
        world.Record(now);
        EXPECT_EQ(now.SameAs(before), c.Same);
        // Holds for the changed scenes too: being repeatable depends on the passes themselves, not
        // on whether they match an earlier record.
        EXPECT_TRUE(now.Repeatable());
    }
}

TEST(HeldLayerRecordTest, APassThatDrawsOverWhatARenderTextureHadIsNeverRepeatable) {
    World world;
    // The texture pass now keeps the old picture, and that single pass makes the whole record
    // unrepeatable, although the screen pass is the same as before.
    world.ClearTarget = false;
    detail::PassRecord record;
    world.Record(record);
    EXPECT_FALSE(record.Repeatable()) << "the same draws add up in the texture frame after frame";
    EXPECT_TRUE(record.Draws());
    // Clearing must also reset the verdict, or one such pass would mark later recordings as well.
    record.Clear();
    EXPECT_TRUE(record.Repeatable());
    EXPECT_FALSE(record.Draws());
}
