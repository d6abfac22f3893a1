#include "content/scenes/ShowcaseScene.hpp"

#include "content/scenes/AllyShapes.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace zem::quellar::content {

namespace {

using namespace engine::render;

// The element colours of the showcase columns: Water, Fire, Earth, Air, White.
const std::array<Color, 5> ColumnColours = {Color(0.15f, 0.45f, 1.0f), Color(1.0f, 0.22f, 0.1f),
                                            Color(0.2f, 0.85f, 0.25f), Color(1.0f, 0.9215686f, 0.0156863f),
                                            Color(0.95f, 0.95f, 1.0f)};
const std::array<const char*, 5> ColumnNames = {"Water", "Fire", "Earth", "Air", "White"};

// Layer seen only by the render-texture camera.
constexpr std::int32_t PictureLayer = 8;

engine::GameObject& AddMesh(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material,
                            const glm::vec3& position, const glm::vec3& scale, engine::Transform* parent = nullptr) {
    engine::GameObject& object = parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
    object.Transform().SetPosition(position);
    object.Transform().SetLocalScale(scale);
    object.AddComponent<MeshFilter>(mesh);
    object.AddComponent<MeshRenderer>(material);
    return object;
}

// A slow rocking turn about y, tilted towards the viewer so the bevels catch the light (a
// full turn would show the flat shapes edge-on).
std::shared_ptr<const AnimatorController> SpinController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Spin", AnimationClip::Create("Spin", 6.0f, true, [](engine::GameObject& target, float t) {
                        const float angle = 35.0f * std::sin(t / 6.0f * 6.2831853f);
                        target.Transform().SetLocalEulerAngles({18.0f, angle, 0.0f});
                    }));
        return c;
    }();
    return controller;
}

} // namespace

float ShowcaseScene::ShapeX(int shape, int colour) {
    // Two shapes per row, five colours each: ten columns across the 9 units of a portrait view.
    const int column = (shape % 2) * 5 + colour;
    return -3.87f + 0.86f * static_cast<float>(column);
}

float ShowcaseScene::ShapeY(int shape) {
    return 6.9f - 1.05f * static_cast<float>(shape / 2);
}

void ShowcaseScene::Register(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(Name), [](engine::Scene& scene) { Build(scene); });
}

void ShowcaseScene::Build(engine::Scene&) {
    const RenderTexturePtr picture = BuildWorld();
    BuildPicture(picture);
    BuildCanvas();
}

RenderTexturePtr ShowcaseScene::BuildWorld() {
    // The main camera: orthographic, looking along +z at the z = 0 plane.
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.Transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(CameraSize);
    camera.SetBackgroundColor({0.03f, 0.03f, 0.09f, 1.0f});
    camera.SetCullingMask(~(1u << PictureLayer));

    // The twelve shapes in every colour.
    engine::GameObject& shapes = engine::GameObject::Create("Shapes");
    std::array<MaterialPtr, 5> materials;
    for (std::size_t c = 0; c < materials.size(); ++c)
        materials[c] = Material::Glowing(ColumnNames[c], ColumnColours[c], c == 4 ? 0.15f : 0.3f, 1.4f);
    for (int s = 0; s < model::data::EAllyShapeTypeCount; ++s) {
        const auto kind = static_cast<model::data::EAllyShapeType>(s);
        for (int c = 0; c < 5; ++c) {
            engine::GameObject& shape =
                AddMesh(std::string(AllyShapes::Name(kind)) + " " + ColumnNames[static_cast<std::size_t>(c)],
                        AllyShapes::Mesh(kind), materials[static_cast<std::size_t>(c)], {ShapeX(s, c), ShapeY(s), 0.0f},
                        glm::vec3(0.72f), &shapes.Transform());
            Animator& animator = shape.AddComponent<Animator>(SpinController());
            animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
            // Start each turn at another angle, so the row does not spin in step.
            animator.Play("Spin", static_cast<float>((s * 5 + c) % 12) / 12.0f);
        }
    }

    // The level's parts: side walls, a zig-zag hurdle, arrow hurdles, a see-through plane.
    const MaterialPtr wall = Material::Glowing("Wall", {0.35f, 0.4f, 0.6f}, 0.1f, 0.6f);
    wall->HaloColor = Color::Clear();
    const MeshPtr wallMesh = Meshes::CreateBox({0.25f, 1.0f, 0.6f});
    AddMesh("Left Wall", wallMesh, wall, {-4.45f, 0.0f, 0.0f}, {1.0f, 16.0f, 1.0f});
    AddMesh("Right Wall", wallMesh, wall, {4.45f, 0.0f, 0.0f}, {1.0f, 16.0f, 1.0f});
    const MaterialPtr hurdle = Material::Glowing("Hurdle", {0.85f, 0.2f, 0.9f}, 0.35f, 1.0f);
    AddMesh("ZigZag", Meshes::CreateZigZag(5, 7.5f, 0.7f, 0.16f, 0.3f), hurdle, {0.0f, -0.2f, 0.0f}, glm::vec3(1.0f));
    const MaterialPtr dark = Material::Glowing("Dark Arrow", {0.25f, 0.05f, 0.35f}, 0.2f, 1.6f);
    const MeshPtr arrow = Meshes::CreateArrow(1.4f, 0.7f, 0.25f);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& a = AddMesh("Arrow", arrow, i == 1 ? dark : hurdle,
                                        {-2.4f + 2.4f * static_cast<float>(i), -1.5f, 0.0f}, glm::vec3(1.0f));
        if (i == 2) a.Transform().SetEulerAngles({0.0f, 0.0f, 180.0f});
    }
    MaterialPtr glass = Material::Glowing("Glass", {0.6f, 0.8f, 1.0f, 0.25f}, 0.05f, 0.8f);
    glass->Transparent = true;
    AddMesh("Plane", Meshes::CreatePlane(8.6f, 0.5f), glass, {0.0f, -2.45f, 0.5f}, glm::vec3(1.0f));

    // A looping burst of sparks.
    engine::GameObject& burst = engine::GameObject::Create("Burst");
    burst.Transform().SetPosition({BurstX, BurstY, -0.5f});
    ParticleSettings sparks;
    sparks.Duration = 1.5f;
    sparks.Looping = true;
    sparks.Bursts = {{0.0f, 48}};
    sparks.RateOverTime = 10.0f;
    sparks.LifetimeMin = 0.8f;
    sparks.LifetimeMax = 1.4f;
    sparks.SpeedMin = 0.6f;
    sparks.SpeedMax = 2.2f;
    sparks.SizeMin = 0.25f;
    sparks.SizeMax = 0.5f;
    sparks.EndSizeFactor = 0.2f;
    sparks.StartColor = {1.0f, 0.75f, 0.25f, 1.0f};
    sparks.EndColor = {1.0f, 0.2f, 0.05f, 0.0f};
    sparks.Gravity = {0.0f, -1.5f, 0.0f};
    sparks.Drag = 0.8f;
    burst.AddComponent<ParticleSystem>(sparks);
    // A smaller child emitter: Play on the parent restarts both.
    engine::GameObject& glow = engine::GameObject::Create("Burst Glow", burst.Transform());
    ParticleSettings halo;
    halo.Duration = 1.5f;
    halo.Looping = true;
    halo.Bursts = {{0.0f, 12}};
    halo.SpeedMin = 0.1f;
    halo.SpeedMax = 0.4f;
    halo.SizeMin = 0.8f;
    halo.SizeMax = 1.2f;
    halo.StartColor = {0.4f, 0.6f, 1.0f, 0.7f};
    halo.EndColor = {0.2f, 0.3f, 1.0f, 0.0f};
    glow.AddComponent<ParticleSystem>(halo);

    // The picture: a second camera far to the side draws a fire star and a water bubble into a
    // render texture.
    const RenderTexturePtr picture = RenderTexture::Create(256, 256);
    engine::GameObject& pictureCamera = engine::GameObject::Create("Picture Camera");
    pictureCamera.Transform().SetPosition({100.0f, 0.0f, -10.0f});
    Camera& rtCamera = pictureCamera.AddComponent<Camera>();
    rtCamera.SetOrthographicSize(1.2f);
    rtCamera.SetTargetTexture(picture);
    rtCamera.SetCullingMask(1u << PictureLayer);
    rtCamera.SetBackgroundColor({0.1f, 0.02f, 0.15f, 1.0f});
    engine::GameObject& star = AddMesh("Picture Star", AllyShapes::Mesh(model::data::EAllyShapeType::Star),
                                       materials[1], {99.6f, 0.25f, 0.0f}, glm::vec3(1.5f));
    star.SetLayer(PictureLayer);
    star.AddComponent<Animator>(SpinController());
    engine::GameObject& bubble = AddMesh("Picture Bubble", AllyShapes::Mesh(model::data::EAllyShapeType::Sphere),
                                         materials[0], {100.6f, -0.55f, -0.5f}, glm::vec3(0.8f));
    bubble.SetLayer(PictureLayer);
    return picture;
}

void ShowcaseScene::BuildPicture(const RenderTexturePtr& picture) {
    // A canvas of its own under the controls' canvas; canvas units are twice the pixels of a
    // 540 x 960 screen (reference resolution 1080 x 1920).
    engine::GameObject& canvasObject = engine::GameObject::CreateUI("Picture Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(5);
    constexpr float Units = 2.0f, Border = 6.0f;
    auto& frame =
        engine::ui::Box("Picture Frame", canvasObject.Transform(), PictureX * Units - Border, PictureY * Units - Border,
                        PictureSize * Units + 2.0f * Border, PictureSize * Units + 2.0f * Border);
    auto& frameImage = frame.GameObject().AddComponent<engine::ui::Image>();
    frameImage.SetColor({0.9f, 0.9f, 1.0f, 0.8f});
    frameImage.SetRaycastTarget(false);
    // The render texture as a UI picture inside the frame.
    auto& rect = engine::ui::Stretch(engine::GameObject::CreateUI("Render Texture Picture", &frame), Border);
    auto& image = rect.GameObject().AddComponent<engine::ui::Image>();
    image.SetTexture(picture);
    image.SetRaycastTarget(false);
}

} // namespace zem::quellar::content
