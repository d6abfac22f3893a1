#pragma once
// CameraController: the gameplay camera rig. It holds the camera (a child whose local position
// the fit sets), the camera's range volume (a sphere trigger tagged "ActiveRange" whose radius the
// load state sets per level; moving allies animate only inside it) and the background (scaled per
// level). The playing state moves the rig with the bubble.
//
// Fit decides what the camera shows of a level, inside the play area: the part of the camera's
// picture that no control covers (below the HUD's top bar, above the input panel). The bubble
// rests with the whole ally that holds it just above the panel, and the view is large enough that
// the next ally, whatever the level's tallest gap, stands whole below the top bar. The camera
// follows the bubble's height exactly, so where the bubble rests on screen it stays in flight.
//
// The picture is a portrait column: on a window wider than 9:16 (landscape, a tablet) the camera
// draws a centred 9:16 column and the HUD lays itself out over the same column, the sides left
// to the letterbox.
#include "engine/physics/Fwd.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Rect.hpp"
#include "game/model/data/LevelData.hpp"

namespace zem::quellar::view {

class CameraController : public engine::Component {
public:
    // What the camera shows of a level: its orthographic size (half the view's height) and how
    // far above the bubble the view's centre stands (the camera's local height in the rig;
    // negative when the bubble rests above the middle of the picture).
    struct LevelView {
        float Size = 0.0f;
        float FollowHeight = 0.0f;
    };

    // The picture the fit is made for: its width / height, the shares of its height that the
    // top bar and the bottom controls (input panel, banner) cover, and the radius of an ally's
    // look at the level's reference size (allies grow with the level's CameraSize).
    struct Frame {
        float Aspect = 9.0f / 16.0f;
        float TopShare = 0.0f;
        float BottomShare = 0.0f;
        float AllyRadius = 1.4f;
    };

    // The portrait column's shape.
    static constexpr float ColumnAspect = 9.0f / 16.0f;
    // The view for `level` in `frame`:
    // - the size is the level's CameraSize, or more when the shaft's walls would not fit across
    //   (a tall phone), or when the play area is too short to show the ally that holds the
    //   bubble and the ally of the level's tallest gap above it, both whole (the end line above
    //   the last ally counts as a gap too);
    // - the bubble rests as low as the play area allows with its ally whole above the bottom
    //   controls, which leaves the most of the shaft in sight above it.
    static LevelView Fit(const model::data::LevelData& level, const Frame& frame);
    // How far above the bubble the view shows the shaft clear of the top bar.
    static float ClearHeightAbove(const LevelView& view, const Frame& frame);
    // The radius of an ally's look on `level` in `frame`.
    static float AllyRadius(const model::data::LevelData& level, const Frame& frame);
    // The camera's viewport (fractions of the screen) for a screen of `width` x `height` pixels:
    // all of it up to 9:16, else a centred 9:16 column.
    static engine::Rect ColumnViewport(float width, float height);

    // Authored in the scene.
    engine::render::Camera* Camera = nullptr;
    engine::Transform* BgTransform = nullptr;
    // The part of the HUD that no control covers (see above).
    engine::RectTransform* PlayArea = nullptr;
    // An ally's radius at the first level's camera size (model::BubbleFlight::ReferenceCameraSize),
    // its shell and badge included.
    float AllyRadiusAtReference = 1.4f;

    engine::physics::SphereCollider* RangeCollider() const noexcept { return _RangeCollider; }
    void SetRangeCollider(engine::physics::SphereCollider* rangeCollider) noexcept { _RangeCollider = rangeCollider; }

    // Fits the camera to `level` now (size, the camera's height in the rig) and puts the rig at
    // the level's starting bubble, so the cover over the set-up already shows the new level; the
    // fit is made again whenever the screen or the play area changes (a resize, the banner).
    void FitLevel(const model::data::LevelDataPtr& level);
    // The frame the HUD gives now (the camera's picture and the play area in it).
    Frame CurrentFrame() const;
    const LevelView& CurrentView() const noexcept { return _view; }

    // A developer aid: the rig's rotation becomes `angle` degrees about the x axis.
    void AddAngel(float angle);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void PlaceViewport();
    void ApplyFit();

    engine::physics::SphereCollider* _RangeCollider = nullptr;
    model::data::LevelDataPtr _level;
    LevelView _view;
    Frame _fitted;
    glm::vec2 _screen{0.0f, 0.0f};
};

} // namespace zem::quellar::view
