#pragma once
// GamePlaySceneLayout: the "gameplay" scene: the world (the camera rig with its range volume
// and background, the shaft's walls, the darkness, the end line, drifting dust, the parent of
// spawned objects and the template container), the player bubble with its element looks, and
// the HUD canvas with the input screen beneath the HUD; then the scene's installer with every
// reference the gameplay rules need. The level set-up places and sizes the world per level.
#include "core/installer/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"

namespace zem::quellar::content {

class GamePlaySceneLayout {
public:
    static void Build(engine::Scene& scene, zem::core::installer::CoreSceneInstaller& sceneInstaller);
};

} // namespace zem::quellar::content
