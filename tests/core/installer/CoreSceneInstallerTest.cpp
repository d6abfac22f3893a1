// CoreSceneInstaller: binding itself for the scene's mediator, and the scene drawing order.
#include "core/installer/CoreSceneInstaller.hpp"

#include "tests/core/CoreTestSupport.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

#include <gtest/gtest.h>

namespace zem::core::testing {
namespace {

using installer::CoreSceneInstaller;

// The installer exists before the context and is handed over with AddInstaller, so Start has to
// bind that very component. Comparing addresses tells it from a second instance that the container
// might have made.
TEST(CoreSceneInstaller, BindsItselfInItsSceneContext) {
    CoreProject project;
    auto& installer = engine::GameObject::Create("scene").AddComponent<CoreSceneInstaller>();
    auto context = project.runtime.ProjectContext().CreateScene("scene");
    context->AddInstaller(installer);
    context->Start();
    EXPECT_EQ(&context->Container().Resolve<CoreSceneInstaller>(), &installer);
    // The binding belongs to the scene's own container and must not show up in the project's.
    EXPECT_FALSE(project.runtime.ProjectContext().Container().HasLocalBinding<CoreSceneInstaller>());
    context->Dispose();
}

TEST(CoreSceneInstaller, SceneOrderDepthSetsCameraDepthsAndCanvasOrdersSkippingDestroyedOnes) {
    engine::Runtime runtime;
    auto& installer = engine::GameObject::Create("scene").AddComponent<CoreSceneInstaller>();
    auto& first = engine::GameObject::Create("camera 0").AddComponent<engine::render::Camera>();
    auto& gone = engine::GameObject::Create("camera 1").AddComponent<engine::render::Camera>();
    auto& third = engine::GameObject::Create("camera 2").AddComponent<engine::render::Camera>();
    auto& canvasA = engine::GameObject::CreateUI("canvas 0").AddComponent<engine::ui::Canvas>();
    auto& canvasB = engine::GameObject::CreateUI("canvas 1").AddComponent<engine::ui::Canvas>();
    installer.SceneCameras = {&first, &gone, &third};
    installer.SceneCanvases = {&canvasA, &canvasB};
    // A frame runs between Destroy and the call under test, so the camera is gone by then while
    // its entry still sits in the middle of SceneCameras.
    engine::Object::Destroy(gone.GameObject());
    runtime.RunFrame(0.02);

    installer.SetSceneOrderDepth(5);
    // A camera's depth is (order + list index) / 100: index 0 gives 0.05 and index 2 gives 0.07,
    // leaving 0.06 unused. Canvases take order + index as whole numbers, counted from their own
    // list.
    EXPECT_FLOAT_EQ(first.Depth(), 0.05f);
    EXPECT_FLOAT_EQ(third.Depth(), 0.07f) << "a camera keeps its place in the list even after one before it went";
    EXPECT_EQ(canvasA.SortingOrder(), 5);
    EXPECT_EQ(canvasB.SortingOrder(), 6);
}

} // namespace
} // namespace zem::core::testing
