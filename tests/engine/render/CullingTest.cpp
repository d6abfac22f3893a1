/*
 * Checks which renderers reach the backend after culling against a camera's view. The fixture
 * submits frames to a null backend that records what each pass drew; Shape adds a sphere to the
 * world and Drawn looks for its renderer in the last frame's passes. Moves, new meshes and
 * activation changes are made between frames and judged after the next one, while destruction is
 * given two frames to take effect.
 */
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/null/NullRenderBackend.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace engine::render;

namespace {

class CullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        _runtime.SetRenderEnabled(true); // headless, but submit to the null backend
        _system = RenderSystem::For(_runtime);
        auto backend = std::make_unique<NullRenderBackend>();
        // Kept to read the records later; the system owns the backend after the move below.
        _backend = backend.get();
        _system->SetBackend(std::move(backend));
        GameObject& object = GameObject::Create("Camera");
        object.Transform().SetPosition({0, 0, -10});
        _camera = &object.AddComponent<Camera>();
        _camera->SetOrthographicSize(5.0f); // sees x in +-2.8, y in +-5
    }

    // The sphere has a radius of 0.5 at this scale, the number that the edge cases in the tests
    // count on.
    MeshRenderer& Shape(const glm::vec3& position) {
        GameObject& object = GameObject::Create("Shape");
        object.Transform().SetPosition(position);
        object.AddComponent<MeshFilter>(_sphere);
        return object.AddComponent<MeshRenderer>(Material::Create("m", Color::White()));
    }

    // Compares addresses against the last frame's passes, so call it after RunFrame and while the
    // renderer still exists.
    bool Drawn(const MeshRenderer& renderer) const {
        for (const auto& pass : _backend->LastPasses())
            if (std::find(pass.Sources.begin(), pass.Sources.end(), &renderer) != pass.Sources.end()) return true;
        return false;
    }

    Runtime _runtime;
    std::shared_ptr<RenderSystem> _system;
    NullRenderBackend* _backend = nullptr;
    Camera* _camera = nullptr;
    const MeshPtr _sphere = Meshes::CreateSphere();
};

} // namespace

TEST_F(CullingTest, OnlyRenderersInsideTheViewAreDrawn) {
    MeshRenderer& centre = Shape({0, 0, 0});
    // Half the view's width is 5 * 0.5625 = 2.8125, and this sphere starts at 2.5.
    MeshRenderer& edge = Shape({3.0f, 0, 0}); // its half-unit radius still reaches into view
    MeshRenderer& above = Shape({0, 6.0f, 0}); // wholly above the top edge
    MeshRenderer& behind = Shape({0, 0, -20}); // behind the camera
    MeshRenderer& far = Shape({0, 0, 2000}); // beyond the far plane
    _runtime.RunFrame(1.0 / 60.0);

    EXPECT_TRUE(Drawn(centre));
    EXPECT_TRUE(Drawn(edge));
    EXPECT_FALSE(Drawn(above));
    EXPECT_FALSE(Drawn(behind));
    EXPECT_FALSE(Drawn(far));
    EXPECT_TRUE(centre.IsVisible());
    EXPECT_FALSE(above.IsVisible());
    // Culled renderers still count here; the two visible ones are centre and edge.
    EXPECT_EQ(_system->LastStats().Renderers, 5u);
    EXPECT_EQ(_system->LastStats().VisibleRenderers, 2u);
    EXPECT_EQ(_backend->LastFrameStats().MeshesDrawn, 2u);

    // Following the camera brings the one above into view and drops the centre one.
    _camera->Transform().SetPosition({0, 6.0f, -10});
    // The view now covers y from 1 to 11, and the centre sphere ends at 0.5.
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Drawn(above));
    EXPECT_FALSE(Drawn(centre));
}

TEST_F(CullingTest, LayersDisabledObjectsAndRendererWithoutMeshAreNotDrawn) {
    MeshRenderer& hiddenLayer = Shape({0, 0, 0});
    hiddenLayer.GameObject().SetLayer(3);
    // Clears the bit of layer 3 and keeps the others.
    _camera->SetCullingMask(~(1u << 3));
    MeshRenderer& inactive = Shape({0, 1, 0});
    inactive.GameObject().SetActive(false);
    MeshRenderer& disabled = Shape({0, -1, 0});
    disabled.SetEnabled(false);
    GameObject& bare = GameObject::Create("No mesh");
    MeshRenderer& noMesh = bare.AddComponent<MeshRenderer>();
    MeshRenderer& shown = Shape({1, 0, 0});
    _runtime.RunFrame(1.0 / 60.0);

    EXPECT_FALSE(Drawn(hiddenLayer));
    EXPECT_FALSE(Drawn(inactive));
    EXPECT_FALSE(Drawn(disabled));
    EXPECT_FALSE(Drawn(noMesh));
    EXPECT_TRUE(Drawn(shown));
    // What remains is the hidden layer's renderer, the one without a mesh and the shown one:
    // neither a layer mask nor a missing mesh takes a renderer off the list.
    EXPECT_EQ(_system->LastStats().Renderers, 3u); // the inactive and the disabled one left the lists
}

TEST_F(CullingTest, ThousandsOfObjectsUpTheShaftDrawOnlyTheFewInView) {
    for (int y = 0; y < 2000; ++y) Shape({0, static_cast<float>(y), 0});
    _runtime.RunFrame(1.0 / 60.0);
    // The sphere at 5 starts at 4.5, inside the top edge; the one at 6 starts at 5.5, outside.
    EXPECT_EQ(_system->LastStats().VisibleRenderers, 6u); // y = 0 .. 5 (the one at 5 pokes in)
    std::vector<MeshRenderer*> visible;
    _system->CollectVisible(*_camera, visible);
    EXPECT_EQ(visible.size(), 6u);

    // A destroyed renderer leaves the system at the end of its frame: the next frame counts it out.
    Object::Destroy(visible.front()->GameObject());
    _runtime.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(_system->LastStats().Renderers, 1999u);
}

TEST_F(CullingTest, ANewSharedMeshReachesTheRendererAndARemovedFilterStopsItsDraws) {
    MeshRenderer& renderer = Shape({0, 4.0f, 0});
    MeshFilter& filter = *renderer.GetComponent<MeshFilter>();
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(renderer.DrawnMesh(), _sphere.get());

    // A long wall reaching down into view from above it.
    renderer.Transform().SetPosition({0, 12.0f, 0});
    // The box is 16 tall and spans y from 4 to 20, reaching below the top edge at 5, while the old
    // sphere would end at 11.5. The renderer is drawn only if culling takes its bounds from the
    // new mesh.
    filter.SetSharedMesh(Meshes::CreateBox({1.0f, 16.0f, 1.0f}));
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(renderer.DrawnMesh(), filter.SharedMesh().get());
    EXPECT_TRUE(Drawn(renderer));

    // Destroys the filter and leaves the renderer; the filter reference must not be used once the
    // frames below have run.
    Object::Destroy(filter);
    _runtime.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(renderer.DrawnMesh(), nullptr);
    EXPECT_FALSE(Drawn(renderer));
}

TEST_F(CullingTest, MovesThroughAParentAndLateMeshesReachTheCulling) {
    GameObject& group = GameObject::Create("Group");
    group.Transform().SetPosition({0, 300, 0});
    // The child has no offset of its own, so the group's position alone decides whether it is
    // seen.
    GameObject& child = GameObject::Create("Child", group.Transform());
    child.AddComponent<MeshFilter>(Meshes::CreateBox(glm::vec3(0.84f), 0.06f));
    MeshRenderer& moved = child.AddComponent<MeshRenderer>();
    GameObject& late = GameObject::Create("Late");
    // Added before its object has any mesh, and goes through one frame that way.
    MeshRenderer& lateRenderer = late.AddComponent<MeshRenderer>();
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(Drawn(moved));

    group.Transform().SetPosition({0, 0, 0}); // the child moves with its parent
    late.AddComponent<MeshFilter>(Meshes::CreateArrow());
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Drawn(moved));
    EXPECT_TRUE(Drawn(lateRenderer));

    // A re-enabled renderer comes back where it now is.
    child.SetActive(false);
    // This move and the next one happen while the child is inactive. Once active again, it must be
    // culled by its place at y = 1, not by where it was last drawn or by the -300 of the frame in
    // between.
    group.Transform().SetPosition({0, -300, 0});
    _runtime.RunFrame(1.0 / 60.0);
    group.Transform().SetPosition({0, 1, 0});
    child.SetActive(true);
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Drawn(moved));
}

TEST_F(CullingTest, APerspectiveCameraLookingAlongTheShaftStillCullsCorrectly) {
    _camera->SetOrthographic(false);
    _camera->SetFieldOfView(60.0f);
    _camera->Transform().SetPosition({0, -10, 0});
    // Turning by -90 degrees about x points the camera's forward axis, +z, along +y.
    _camera->Transform().SetEulerAngles({-90.0f, 0, 0}); // looking up the shaft (+y)
    // 510 units ahead, inside the default far plane of 1000; the other sphere is 40 units behind
    // the camera.
    MeshRenderer& ahead = Shape({0, 500, 0});
    MeshRenderer& behind = Shape({0, -50, 0});
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Drawn(ahead));
    EXPECT_FALSE(Drawn(behind));
}
