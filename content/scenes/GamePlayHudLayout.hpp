#pragma once
// GamePlayHudLayout: the gameplay HUD on the scene's canvas: the player's health bar with its
// number, the level progress bar between the two level numbers, the back/skip button, the ally
// health widget that stands next to the ally the bubble sits in, the floating health-change
// label, the waiting panel with the set-up progress, the death screen and the tutorial panels.
// Decorations never take pointer events, so drags reach the input panel beneath.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::content {

class GamePlayHudLayout {
public:
    // `allyAnchor`: the world transform the ally widget follows (the bubble's AllyHealthRoot);
    // `worldCamera`: the camera that shows it.
    static view::GamePlayView& Build(engine::GameObject& hudCanvas, engine::Transform* allyAnchor,
                                     engine::render::Camera* worldCamera);
};

} // namespace zem::quellar::content
