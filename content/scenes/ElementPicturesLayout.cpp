#include "content/scenes/ElementPicturesLayout.hpp"

#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/AnimatorController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"

#include <array>
#include <cmath>
#include <memory>

namespace zem::quellar::content {

namespace {

using engine::render::Color;

constexpr int CellPixels = 128;
constexpr int Cells = 6;
// World units per cell: the bubble (diameter 1) with room for its halo.
constexpr float CellUnits = 1.5f;

// The glow of each element, in the order of the cells: Water, Fire, Earth, Air, White, Dark.
const std::array<Color, Cells> CellColours = {Color(0.20f, 0.55f, 1.0f),  Color(1.0f, 0.32f, 0.12f),
                                              Color(0.25f, 0.85f, 0.35f), Color(1.0f, 0.88f, 0.2f),
                                              Color(0.92f, 0.95f, 1.0f),  Color(0.42f, 0.12f, 0.62f)};
const std::array<const char*, Cells> CellNames = {"Water", "Fire", "Earth", "Air", "White", "Dark"};

// A slow breath: the bubble swells by a few percent and back every 2.4 s; each bubble starts at
// another phase so the row does not pulse in step.
std::shared_ptr<const engine::render::AnimatorController> BreathController() {
    // One controller serves all six bubbles. The clip works on the target it is given and captures
    // nothing, so each Animator can play it at its own phase.
    static const std::shared_ptr<const engine::render::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::render::AnimatorController>();
        c->AddState("Breathe", engine::render::AnimationClip::Create(
                                   "Breathe", 2.4f, true, [](engine::GameObject& target, float t) {
                                       // The scale is 1.045 at 0.6 s and 0.955 at 1.8 s. One full
                                       // sine turn fits the 2.4 s clip, so the loop closes without
                                       // a jump.
                                       const float s = 1.0f + 0.045f * std::sin(t / 2.4f * 6.2831853f);
                                       target.Transform().SetLocalScale(glm::vec3(s));
                                   }));
        return c;
    }();
    return controller;
}

} // namespace

view::GamePlayRenderers& ElementPicturesLayout::Build() {
    engine::GameObject& studio = engine::GameObject::Create("ElementPictures");
    studio.Transform().SetPosition({StudioX, 0.0f, 0.0f});
    auto& renderers = studio.AddComponent<view::GamePlayRenderers>();

    const auto texture = engine::render::RenderTexture::Create(CellPixels * Cells, CellPixels);
    std::array<engine::Rect, Cells> cells{};
    const float rowWidth = CellUnits * static_cast<float>(Cells);
    // A bubble is about 85 pixels across in its cell: two subdivisions (320 triangles) leave its
    // outline within half a pixel of the ally sphere's three (1280), and the six are drawn again
    // every frame as they breathe, so the rasteriser's per-triangle work is a quarter.
    const engine::render::MeshPtr sphere = engine::render::Meshes::CreateSphere(0.5f, 2);
    for (int i = 0; i < Cells; ++i) {
        const auto index = static_cast<std::size_t>(i);
        cells[index] = {static_cast<float>(i) / static_cast<float>(Cells), 0.0f, 1.0f / static_cast<float>(Cells),
                        1.0f};

        engine::GameObject& holder = engine::GameObject::Create(CellNames[index], studio.Transform());
        holder.Transform().SetLocalPosition(
            {-rowWidth * 0.5f + CellUnits * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f});
        engine::GameObject& bubble = engine::GameObject::Create("Bubble", holder.Transform());
        bubble.SetLayer(PictureLayer);
        bubble.AddComponent<engine::render::MeshFilter>(sphere);
        const float emission = i == 5 ? 0.55f : 0.32f;
        bubble.AddComponent<engine::render::MeshRenderer>(engine::render::Material::Glowing(
            std::string("Picture ") + CellNames[index], CellColours[index], emission, 1.5f));
        auto& animator = bubble.AddComponent<engine::render::Animator>(BreathController());
        animator.Play("Breathe", std::fmod(static_cast<float>(i) * 0.37f, 1.0f));
    }

    engine::GameObject& cameraObject = engine::GameObject::Create("PictureCamera", studio.Transform());
    cameraObject.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(CellUnits * 0.5f);
    camera.SetClipPlanes(0.1f, 30.0f);
    camera.SetCullingMask(1u << PictureLayer);
    // Transparent around the bubbles, so each picture sits on its button's own background.
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    camera.SetTargetTexture(texture);
    renderers.PictureCamera = &camera;
    renderers.SetPictures(texture, cells);
    return renderers;
}

} // namespace zem::quellar::content
