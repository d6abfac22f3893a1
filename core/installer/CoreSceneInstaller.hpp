#pragma once
// CoreSceneInstaller: a scene component and installer that every scene with a state-machine
// mediator lists among its installers. It binds itself in the scene's container, so that the
// mediator receives it (StateMachineMediator::SceneInstaller), and remembers the last state of
// the scene's machine that declared itself a valid open state. It also offers the scene's
// drawing order (cameras, canvases) and virtual hooks for stacking scenes.
//
//     auto& installer = GameObject::Create("SceneContext").AddComponent<CoreSceneInstaller>();
//     scene.Context().AddInstaller(installer);
#include "engine/di/Installer.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/ui/Fwd.hpp"

#include <cstdint>
#include <optional>
#include <typeindex>
#include <vector>

namespace zem::core::installer {

class CoreSceneInstaller : public engine::Component, public engine::di::Installer {
public:
    CoreSceneInstaller() = default;
    ~CoreSceneInstaller() override;

    // The scene's cameras and screen-space canvases, in drawing order (authored).
    std::vector<engine::Ref<engine::render::Camera>> SceneCameras;
    std::vector<engine::Ref<engine::ui::Canvas>> SceneCanvases;
    // Authored settings; no code reads them.
    std::int32_t MaxCacheSeconds = 60;
    float CacheWeight = 10.0f;

    // Binds this instance as CoreSceneInstaller in the scene's container.
    void InstallBindings() override;

    const std::optional<std::type_index>& LastValidOpenState() const noexcept { return _lastValidOpenState; }
    void OnNewValidOpenState(std::type_index openState) { _lastValidOpenState = openState; }

    // Camera i gets the drawing depth (depth + i) / 100; canvas i the sorting order depth + i.
    // Destroyed entries are skipped.
    void SetSceneOrderDepth(int depth);

    // Hooks for scene stacking. The base has no default state, opens and closes at once, and
    // does nothing on wake and sleep.
    virtual std::optional<std::type_index> GetDefaultState();
    virtual engine::Promise<void> Open();
    virtual engine::Promise<void> Close();
    virtual void OnSceneWake();
    virtual void OnSceneSleep();

private:
    std::optional<std::type_index> _lastValidOpenState;
};

} // namespace zem::core::installer
