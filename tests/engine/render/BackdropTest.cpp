// A camera's backdrop layers: drawn as one kept picture in place of the background colour, and
// painted again exactly when what the picture shows changes (checked through the null backend,
// which records what it was asked; PictureTest checks the GL backend's pixels).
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
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// A layer number, not a mask: the camera gets 1u << 3, and the clouds get the number itself.
constexpr std::int32_t BackdropLayer = 3;

// Sets up one camera whose backdrop is two clouds, with a shape in the world, and a null backend
// that records each pass. Tests change something, run a frame and read the record through Pass().
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        _runtime.SetRenderEnabled(true); // headless, but submit to the null backend
        _system = RenderSystem::For(_runtime);
        auto backend = std::make_unique<NullRenderBackend>();
        // The raw pointer is taken before the move gives the backend to the system; it stays valid
        // only while the system keeps that backend.
        _backend = backend.get();
        _system->SetBackend(std::move(backend));
        GameObject& object = GameObject::Create("Camera");
        object.Transform().SetPosition({0, 0, -10});
        _camera = &object.AddComponent<Camera>();
        _camera->SetOrthographicSize(5.0f);
        // The far plane must lie beyond the clouds, which sit 100 and 120 units ahead of the
        // camera.
        _camera->SetClipPlanes(0.1f, 200.0f);
        _camera->SetBackdropMask(1u << BackdropLayer);
        // Two clouds fixed to the view, far behind the world, and a shape in the world.
        _near = &Cloud({1.0f, 1.0f, 100.0f});
        _far = &Cloud({-1.0f, 0.0f, 120.0f});
        GameObject& shape = GameObject::Create("Shape");
        shape.AddComponent<MeshFilter>(_sphere);
        _shape = &shape.AddComponent<MeshRenderer>(Material::Create("shape", Color::White()));
    }

    // Parents the cloud to the camera, so it keeps its place in the view when the camera moves.
    // Each cloud has its own material, so a test can change one cloud's colour and leave the other
    // as it was.
    MeshRenderer& Cloud(const glm::vec3& localPosition) {
        GameObject& object = GameObject::Create("Cloud", _camera->Transform());
        object.SetLayer(BackdropLayer);
        object.Transform().SetLocalPosition(localPosition);
        object.Transform().SetLocalScale(glm::vec3(6.0f));
        object.AddComponent<MeshFilter>(_sphere);
        auto material = Material::Create("cloud", {0.3f, 0.1f, 0.6f, 0.1f});
        material->Transparent = true;
        material->Lighting = 0.0f;
        return object.AddComponent<MeshRenderer>(material);
    }

    // Needs a frame with the camera enabled to have run: front() on an empty list is undefined.
    // With a single camera the first pass is that camera's.
    const NullRenderBackend::PassRecord& Pass() const { return _backend->LastPasses().front(); }

    Runtime _runtime;
    std::shared_ptr<RenderSystem> _system;
    NullRenderBackend* _backend = nullptr;
    Camera* _camera = nullptr;
    MeshRenderer* _near = nullptr;
    MeshRenderer* _far = nullptr;
    MeshRenderer* _shape = nullptr;
    // Created by its initializer, before SetUp hands it to the clouds and the shape.
    const MeshPtr _sphere = Meshes::CreateSphere();
};

} // namespace

TEST_F(BackdropTest, BackdropPartsArePaintedBackToFrontInsteadOfTheClearAndNotDrawnAgainWithTheWorld) {
    _runtime.RunFrame(1.0 / 60.0);
    const auto& pass = Pass();
    EXPECT_TRUE(pass.HasBackdrop);
    EXPECT_TRUE(pass.BackdropPainted);
    EXPECT_FALSE(pass.Pass.ClearColor); // the picture holds the background colour
    EXPECT_TRUE(pass.Pass.ClearDepth);
    // Painted from far to near, 120 before 100, because transparent colours blend over what is
    // already there.
    EXPECT_EQ(pass.BackdropSources, (std::vector<const void*>{_far, _near}));
    EXPECT_EQ(pass.Sources, std::vector<const void*>{_shape});

    // A camera that draws over what earlier cameras left has no backdrop: its layers draw as usual.
    _camera->SetClearFlags(CameraClearFlags::Depth);
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(Pass().HasBackdrop);
    // The two clouds and the shape, now in one list.
    EXPECT_EQ(Pass().Sources.size(), 3u);
}

TEST_F(BackdropTest, ThePictureIsPaintedAgainExactlyWhenWhatItShowsChanges) {
    // One change and whether it must repaint the picture. Steps build on each other: each starts
    // from the state the earlier ones left.
    struct Step {
        std::string What;
        std::function<void()> Change;
        bool Painted;
    };
    Transform& camera = _camera->Transform();
    const std::vector<Step> steps = {
        {"nothing", [] {}, false},
        {"the view climbs, its backdrop with it",
         [&] {
             camera.SetPosition({0, 40, -10});
         },
         false},
        {"far up the shaft, where positions lose their last bits",
         [&] {
             // Near 2500 neighbouring floats are about 0.00024 apart, so a cloud's world position
             // minus the camera's may no longer give its exact local offset. That rounding must
             // not count as a change.
             camera.SetPosition({3.3f, 2500.3f, -10});
         },
         false},
        {"a world object moves",
         [&] {
             // Placed inside the camera's new view, so the move can be seen, yet the shape isn't
             // part of the picture.
             _shape->Transform().SetPosition({1, 2500.3f, 0});
         },
         false},
        {"a cloud moves in the view",
         [&] {
             _near->Transform().SetLocalPosition({1.5f, 1.0f, 100.0f});
         },
         true},
        {"a cloud grows", [&] { _far->Transform().SetLocalScale(glm::vec3(7.0f)); }, true},
        {"a cloud's colour", [&] { _near->GetMaterial().BaseColor.a = 0.2f; }, true},
        {"a cloud's emission", [&] { _far->GetMaterial().Emission = Color(0.1f, 0.0f, 0.0f); }, true},
        {"the view widens", [&] { _camera->SetOrthographicSize(6.0f); }, true},
        {"the background colour",
         [&] {
             _camera->SetBackgroundColor({0.1f, 0.0f, 0.0f, 1.0f});
         },
         true},
        {"the window", [] { Screen::SetSize(600, 960); }, true},
        {"the camera's rectangle",
         [&] {
             _camera->SetViewportRect({0.25f, 0.0f, 0.5f, 1.0f});
         },
         true},
        {"a cloud goes", [&] { _near->SetEnabled(false); }, true},
        {"and comes back", [&] { _near->SetEnabled(true); }, true},
    };
    // The first paint happens before the steps; otherwise the step that changes nothing would
    // report a repaint.
    _runtime.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(Pass().BackdropPainted);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Change();
        _runtime.RunFrame(1.0 / 60.0);
        ASSERT_TRUE(Pass().HasBackdrop);
        EXPECT_EQ(Pass().BackdropPainted, step.Painted);
        // The sources are recorded in frames that reuse the picture as well, so the count is
        // checked at each step: one while _near is off.
        EXPECT_EQ(Pass().BackdropSources.size(), _near->Enabled() ? 2u : 1u);
        // Once painted, the same picture serves the frames that follow.
        _runtime.RunFrame(1.0 / 60.0);
        EXPECT_FALSE(Pass().BackdropPainted);
    }
}

TEST_F(BackdropTest, ADisabledCameraLetsItsPictureGoAndPaintsItAgainWhenBack) {
    _runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(_backend->KeptBackdrops().size(), 1u);
    _camera->SetEnabled(false);
    _runtime.RunFrame(1.0 / 60.0);
    // One frame without the camera is enough for its picture to be dropped.
    EXPECT_TRUE(_backend->KeptBackdrops().empty());
    _camera->SetEnabled(true);
    _runtime.RunFrame(1.0 / 60.0);
    // Nothing in the view has changed, but the old picture is gone and must be made anew.
    EXPECT_TRUE(Pass().BackdropPainted);
}
