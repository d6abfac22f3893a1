/*
 * Puts the scene's installer into its container, spreads one depth over its cameras and canvases,
 * and supplies hooks that do nothing or resolve at once.
 */
#include "core/installer/CoreSceneInstaller.hpp"

#include "engine/di/DiContainer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

#include <cstddef>

namespace zem::core::installer {

CoreSceneInstaller::~CoreSceneInstaller() = default;

void CoreSceneInstaller::InstallBindings() {
    Container().Bind<CoreSceneInstaller>().FromInstance(*this);
}

// Depth 200 gives the first two cameras 2.00 and 2.01 and the first two canvases 200 and 201. A
// skipped entry still uses up its index, so the others keep their values when one is destroyed.
void CoreSceneInstaller::SetSceneOrderDepth(int depth) {
    for (std::size_t i = 0; i < SceneCameras.size(); ++i) {
        if (engine::render::Camera* camera = SceneCameras[i].Get())
            camera->SetDepth(static_cast<float>(depth + static_cast<int>(i)) / 100.0f);
    }
    for (std::size_t i = 0; i < SceneCanvases.size(); ++i) {
        if (engine::ui::Canvas* canvas = SceneCanvases[i].Get())
            canvas->SetSortingOrder(depth + static_cast<std::int32_t>(i));
    }
}

std::optional<std::type_index> CoreSceneInstaller::GetDefaultState() {
    return std::nullopt;
}

engine::Promise<void> CoreSceneInstaller::Open() {
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> CoreSceneInstaller::Close() {
    return engine::Promise<void>::Resolved();
}

void CoreSceneInstaller::OnSceneWake() {}

void CoreSceneInstaller::OnSceneSleep() {}

} // namespace zem::core::installer
