#pragma once
// CameraController: the gameplay camera rig. It holds the camera (a child whose local position
// the load state sets), the camera's range volume (a sphere trigger tagged "ActiveRange" whose
// radius the load state sets per level; moving allies animate only inside it) and the background
// (scaled per level). The playing state moves the rig with the bubble.
//
// Fit decides what the camera shows of a level. The level's CameraSize and a view centre
// VerticalRangeMax / 3 above the bubble show the next ally only while the gaps stay short: the
// generator's gaps grow about three times faster than its camera size, so from about level 20
// the tallest gap's ally stands under the HUD's top bar and from about level 67 above the top
// of the screen, where a player cannot aim at it. Fit keeps the level's own view wherever it
// shows the tallest gap and otherwise first lowers the bubble on screen, then widens the view.
#include "engine/physics/Fwd.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "game/model/data/LevelData.hpp"

namespace zem::quellar::view {

class CameraController : public engine::Component {
public:
    // What the camera shows of a level: its orthographic size (half the view's height) and how
    // far above the bubble the view's centre stands (the camera's local height in the rig).
    struct LevelView {
        float Size = 0.0f;
        float FollowHeight = 0.0f;
    };

    // Share of the screen's height that the HUD's top bar (health, level progress) covers.
    static constexpr float HudTopShare = 0.15f;
    // Share of the view's size kept free above the centre of the tallest gap's ally: the ally's
    // own half height (about 0.09 of the camera size while allies grow with it) and some air.
    static constexpr float AllyRoomShare = 0.12f;
    // The bubble never sits lower than this share of the screen's height above its bottom edge
    // (the banner and the element buttons are there).
    static constexpr float LowestBubbleShare = 0.22f;

    // The view for `level` on a screen of width / height `aspect`:
    // - the size is the level's CameraSize, or more when the shaft's walls would not fit across
    //   (a tall phone), or when even the lowest bubble position cannot show the tallest gap;
    // - the centre stands VerticalRangeMax / 3 above the bubble, or higher (the bubble lower on
    //   screen) as far as it takes for the ally of the tallest gap to stand below the top bar.
    static LevelView Fit(const model::data::LevelData& level, float aspect);
    // How far above the bubble the view shows the shaft clear of the top bar, for a view.
    static float ClearHeightAbove(const LevelView& view);

    // Authored in the scene.
    engine::render::Camera* Camera = nullptr;
    engine::Transform* BgTransform = nullptr;

    engine::physics::SphereCollider* RangeCollider() const noexcept { return _RangeCollider; }
    void SetRangeCollider(engine::physics::SphereCollider* rangeCollider) noexcept { _RangeCollider = rangeCollider; }

    // A developer aid: the rig's rotation becomes `angle` degrees about the x axis.
    void AddAngel(float angle);

private:
    engine::physics::SphereCollider* _RangeCollider = nullptr;
};

} // namespace zem::quellar::view
