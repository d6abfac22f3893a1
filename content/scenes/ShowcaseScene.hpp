#pragma once
// The developer showcase scene "showcase": every look the engine draws on one screen.
//   3D half: the twelve ally shapes in the four element colours and white (slowly turning,
//   animated by animators that stop when unseen), the level's parts (walls, a zig-zag, arrows,
//   a plane), a looping particle burst, and a second camera drawing into a render texture that
//   a UI picture shows on the screen.
//   Canvas half: the user-interface toolkit's controls (button, toggle, slider, filled image,
//   text, input field), built by its own function next to the 3D half's.
// Run it with `quellar3d --scene showcase`.
#include "engine/render/RenderTexture.hpp"
#include "engine/runtime/Fwd.hpp"

#include <string_view>

namespace zem::quellar::content {

class ShowcaseScene {
public:
    static constexpr std::string_view Name = "showcase";

    // Registers the scene's builder under Name.
    static void Register(engine::SceneManager& scenes);
    // Builds both halves into the scene being loaded.
    static void Build(engine::Scene& scene);

    // --- the 3D half ---
    // World placement of the shape of kind `shape` (0..11) in colour column `colour` (0..4:
    // Water, Fire, Earth, Air, White).
    static float ShapeX(int shape, int colour);
    static float ShapeY(int shape);
    // The main camera's orthographic size and position: the grid of shapes fills the top of a
    // portrait screen.
    static constexpr float CameraSize = 8.0f;
    // Screen rectangle (pixels, bottom-left origin, at 540 x 960) of the render-texture picture.
    static constexpr float PictureX = 330.0f, PictureY = 24.0f, PictureSize = 190.0f;
    // World position of the particle burst.
    static constexpr float BurstX = -2.6f, BurstY = -3.8f;

    // Builds the cameras, shapes, level parts, particles and the render texture; returns the
    // texture that the picture shows.
    static engine::render::RenderTexturePtr BuildWorld();
    // Shows `picture` as a UI image (on a canvas of its own) at the picture rectangle, scaled
    // with the screen like every canvas.
    static void BuildPicture(const engine::render::RenderTexturePtr& picture);

    // --- the canvas half (ShowcaseSceneCanvas.cpp) ---
    // A canvas with one of each user-interface control (button, toggles, stars, slider, health
    // bar, radial timer, input field, icons, a pulsing group), live under the pointer.
    static void BuildCanvas();
};

} // namespace zem::quellar::content
