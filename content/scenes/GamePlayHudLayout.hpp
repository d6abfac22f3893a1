#pragma once
// GamePlayHudLayout: the gameplay HUD on the scene's canvas: the player's health bar with its
// number, the level progress bar between the two level numbers, the back/skip button, the ally
// health widget that stands next to the ally the bubble sits in, the floating health-change
// label, the waiting panel with the set-up progress, the death screen and the tutorial panels.
// Decorations never take pointer events, so drags reach the input panel beneath.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

#include "game/view/gameplay/CameraController.hpp"

namespace zem::quellar::content {

class GamePlayHudLayout {
public:
    // The top bar's height (health, level progress, the back button and their shade), in canvas
    // units from the top of the column.
    static constexpr float TopBarHeight = 270.0f;
    // The bottom banner's height on the column when an ad fills it (canvas units).
    static constexpr float BannerHeight = 150.0f;
    // An ally's look at the reference camera size: its shell (0.56 of its size) holds the
    // element badge in its corner too.
    static float AllyRadiusAtReference();
    // The frame the camera is fitted to on a screen of width / height `aspect` (the column's
    // shape up to 9:16, where the canvas is the column), the banner shown or not: what the
    // level figures and the tests reckon with, as the game measures it from the HUD.
    static view::CameraController::Frame ColumnFrame(float aspect, bool banner = true);
    // `allyAnchor`: the world transform the ally widget follows (the bubble's AllyHealthRoot);
    // `worldCamera`: the camera that shows it; `lessonSpot`: the input panel's free part, where
    // the lessons that ask for a drag or a tap stand (InputFacade::LessonSpot).
    static view::GamePlayView& Build(engine::GameObject& hudCanvas, engine::Transform* allyAnchor,
                                     engine::render::Camera* worldCamera, engine::Transform* lessonSpot = nullptr);
};

} // namespace zem::quellar::content
