#pragma once
// GameScenes: registers the builders of the game's scenes with the runtime's scene manager:
// "bootstrap" (the loading view and the boot state machine), "popup", "mainhub" and "gameplay".
// Each scene gets a CoreSceneInstaller (its drawing order, the last valid state of its machine);
// the popup, main-hub and gameplay builders lay out their scene's root and canvas, and the parts
// of the game that own those scenes add their installers and views to them.
#include "engine/runtime/Fwd.hpp"

namespace zem::quellar::content {

class GameScenes {
public:
    static void Register(engine::SceneManager& scenes);

    static void BuildBootstrap(engine::Scene& scene);
    static void BuildPopup(engine::Scene& scene);
    static void BuildMainHub(engine::Scene& scene);
    static void BuildGamePlay(engine::Scene& scene);
};

} // namespace zem::quellar::content
