#include "content/scenes/GamePlaySceneLayout.hpp"

#include "content/scenes/GamePlayHudLayout.hpp"
#include "content/scenes/GamePlayInputLayout.hpp"
#include "content/scenes/GamePlayLook.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/LevelGravity.hpp"
#include "content/scenes/LevelScale.hpp"
#include "core/installer/CoreSceneInstaller.hpp"
#include "engine/di/Context.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayInstaller.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <array>
#include <cstdint>

namespace zem::quellar::content {

namespace {

using engine::GameObject;
using engine::render::Color;
using engine::render::Material;
using engine::render::Meshes;
using model::data::EElementalType;
using P = GamePlayPhysics;

// The nebulae's layer: the camera keeps their picture and paints it again only when the level's
// scale or the window changes, instead of blending seven large discs over the screen every frame.
constexpr std::int32_t BackdropLayer = 14;
static_assert(BackdropLayer != P::PlayerLayer && BackdropLayer != P::AllyLayer && BackdropLayer != P::MovingAllyLayer &&
              BackdropLayer != P::HurdleLayer && BackdropLayer != P::RangeLayer);

GameObject& AddMesh(engine::Transform& parent, const char* name, const engine::render::MeshPtr& mesh,
                    const engine::render::MaterialPtr& material) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<engine::render::MeshFilter>(mesh);
    object.AddComponent<engine::render::MeshRenderer>(material);
    return object;
}

void SetUpPhysics() {
    // Gravity follows the level (LevelGravity on the environment).
    // The range volume meets moving allies only; allies and hurdles never meet each other.
    for (int layer = 0; layer < 32; ++layer) engine::physics::Physics::SetLayerCollision(P::RangeLayer, layer, false);
    engine::physics::Physics::SetLayerCollision(P::RangeLayer, P::MovingAllyLayer, true);
    for (const int a : {P::AllyLayer, P::MovingAllyLayer, P::HurdleLayer})
        for (const int b : {P::AllyLayer, P::MovingAllyLayer, P::HurdleLayer})
            engine::physics::Physics::SetLayerCollision(a, b, false);
}

// The camera rig: the controller with its range volume (a kinematic body, so it hears moving
// allies come and go), the orthographic camera and the background that scales with the view.
view::CameraController& BuildCameraRig(engine::Scene& scene) {
    GameObject& rig = GameObject::Create("CameraRig", scene);
    rig.SetLayer(P::RangeLayer);
    rig.SetTag("ActiveRange");
    auto& body = rig.AddComponent<engine::physics::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& range = rig.AddComponent<engine::physics::SphereCollider>();
    range.SetRadius(40.0f);
    range.SetIsTrigger(true);
    auto& controller = rig.AddComponent<view::CameraController>();
    controller.SetRangeCollider(&range);

    GameObject& cameraObject = GameObject::Create("Main Camera", rig.Transform());
    cameraObject.SetTag("MainCamera");
    cameraObject.Transform().SetLocalPosition({0.0f, 3.0f, -40.0f});
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetOrthographicSize(12.0f);
    camera.SetClipPlanes(0.1f, 200.0f);
    camera.SetBackgroundColor({0.015f, 0.02f, 0.07f, 1.0f});
    camera.SetBackdropMask(1u << BackdropLayer);
    controller.Camera = &camera;

    // The background: soft nebulae of the element colours far behind the shaft, fixed to the
    // view (the rig follows the bubble), scaled per level with the camera size.
    GameObject& background = GameObject::Create("Background", cameraObject.Transform());
    background.Transform().SetLocalPosition({0.0f, 0.0f, 120.0f});
    struct Cloud {
        glm::vec3 Position;
        float Size;
        Color Colour;
    };
    const std::array<Cloud, 7> clouds = {{
        {{-7.0f, 8.0f, 0.0f}, 16.0f, {0.25f, 0.12f, 0.55f, 0.10f}},
        {{8.0f, 2.0f, 2.0f}, 18.0f, {0.10f, 0.25f, 0.60f, 0.09f}},
        {{-4.0f, -9.0f, 4.0f}, 20.0f, {0.35f, 0.08f, 0.45f, 0.08f}},
        {{5.0f, -3.0f, 6.0f}, 9.0f, {0.15f, 0.45f, 0.75f, 0.07f}},
        {{-2.0f, 13.0f, 8.0f}, 11.0f, {0.55f, 0.20f, 0.50f, 0.06f}},
        {{0.0f, 0.0f, 10.0f}, 34.0f, {0.08f, 0.10f, 0.30f, 0.10f}},
        {{9.0f, 12.0f, 12.0f}, 8.0f, {0.25f, 0.55f, 0.85f, 0.05f}},
    }};
    for (const Cloud& cloud : clouds) {
        auto material = Material::Create("Nebula", cloud.Colour);
        material->Transparent = true;
        material->Lighting = 0.0f;
        material->Emission = Color(cloud.Colour.r * 0.5f, cloud.Colour.g * 0.5f, cloud.Colour.b * 0.5f);
        material->RenderQueue = -100;
        GameObject& blob = AddMesh(background.Transform(), "Nebula", Meshes::CreateSphere(0.5f, 3), material);
        blob.SetLayer(BackdropLayer);
        blob.Transform().SetLocalPosition(cloud.Position);
        blob.Transform().SetLocalScale(glm::vec3(cloud.Size));
    }
    controller.BgTransform = &background.Transform();

    // Dust drifting in the shaft: left behind in the world as the view climbs, so the climb shows.
    engine::render::ParticleSettings dust;
    dust.Duration = 4.0f;
    dust.Looping = true;
    dust.PlayOnAwake = true;
    dust.RateOverTime = 7.0f;
    dust.LifetimeMin = 6.0f;
    dust.LifetimeMax = 10.0f;
    dust.SpeedMin = 0.05f;
    dust.SpeedMax = 0.3f;
    dust.SizeMin = 0.08f;
    dust.SizeMax = 0.2f;
    dust.EndSizeFactor = 0.6f;
    dust.StartColor = {0.6f, 0.75f, 1.0f, 0.55f};
    dust.EndColor = {0.5f, 0.4f, 1.0f, 0.0f};
    dust.ShapeRadius = 16.0f;
    dust.MaxParticles = 96;
    GameObject& dustObject = GameObject::Create("Dust", rig.Transform());
    dustObject.Transform().SetLocalPosition({0.0f, 6.0f, 1.0f});
    dustObject.AddComponent<engine::render::ParticleSystem>(dust);
    return controller;
}

// A side wall: a unit-wide column whose foot is at its origin (the level scales its height),
// with a glowing seam on its inner face.
engine::Transform& BuildWall(engine::Transform& parent, const char* name, float inner) {
    GameObject& wall = GameObject::Create(name, parent);
    auto& collider = wall.AddComponent<engine::physics::BoxCollider>();
    collider.SetCenter({0.0f, 0.5f, 0.0f});
    collider.SetSize({1.0f, 1.0f, 2.0f});
    GameObject& body =
        AddMesh(wall.Transform(), "Body", Meshes::CreateBox({1.0f, 1.0f, 1.2f}, 0.0f), GamePlayLook::WallMaterial());
    body.Transform().SetLocalPosition({0.0f, 0.5f, 0.2f});
    GameObject& seam = AddMesh(wall.Transform(), "Seam", Meshes::CreateBox({0.08f, 1.0f, 0.1f}, 0.0f),
                               GamePlayLook::WallLightMaterial());
    seam.Transform().SetLocalPosition({inner * 0.5f, 0.5f, -0.45f});
    return wall.Transform();
}

// The darkness: a wide solid block tagged "Dark" whose top edge is its origin (the level sets
// its width and height); a violet glow along the edge and a deep shadow far below.
engine::Transform& BuildDarkness(engine::Transform& parent) {
    GameObject& dark = GameObject::Create("Dark", parent);
    dark.SetTag("Dark");
    auto& collider = dark.AddComponent<engine::physics::BoxCollider>();
    collider.SetCenter({0.0f, -0.5f, 0.0f});
    collider.SetSize({1.0f, 1.0f, 2.0f});
    GameObject& body = AddMesh(dark.Transform(), "Body", Meshes::CreateBox({1.0f, 1.0f, 1.0f}, 0.0f),
                               GamePlayLook::DarknessMaterial());
    body.Transform().SetLocalPosition({0.0f, -0.5f, -1.5f});
    GameObject& deep = AddMesh(dark.Transform(), "Deep", Meshes::CreateBox({1.0f, 1.0f, 1.0f}, 0.0f),
                               GamePlayLook::DarknessMaterial());
    deep.Transform().SetLocalPosition({0.0f, -30.5f, -1.5f});
    deep.Transform().SetLocalScale({1.0f, 60.0f, 1.0f});
    // The glow along the top: thin bright seam over wider faint layers (heights are fractions of
    // the darkness's height, which the level sets to VerticalRangeMax).
    constexpr std::array<std::pair<float, float>, 4> glows = {
        {{0.012f, 0.9f}, {0.04f, 0.35f}, {0.09f, 0.16f}, {0.16f, 0.08f}}};
    for (std::size_t i = 0; i < glows.size(); ++i) {
        auto material = GamePlayLook::DarknessEdgeMaterial()->Clone();
        material->BaseColor.a = glows[i].second;
        GameObject& edge = AddMesh(dark.Transform(), "Edge", Meshes::CreatePlane(1.0f, 1.0f), material);
        const float height = glows[i].first;
        edge.Transform().SetLocalPosition({0.0f, -height * 0.5f, -2.2f - 0.05f * static_cast<float>(i)});
        edge.Transform().SetLocalScale({1.0f, height, 1.0f});
    }
    return dark.Transform();
}

// The end line: a solid bar tagged "End", golden, as wide as the darkness.
engine::Transform& BuildEndLine(engine::Transform& parent) {
    GameObject& end = GameObject::Create("Endline", parent);
    end.SetTag("End");
    auto& collider = end.AddComponent<engine::physics::BoxCollider>();
    collider.SetSize({1.0f, 1.0f, 2.0f});
    AddMesh(end.Transform(), "Line", Meshes::CreateBox({1.0f, 0.35f, 0.4f}, 0.0f), GamePlayLook::EndLineMaterial());
    auto glow = GamePlayLook::EndLineMaterial()->Clone();
    glow->BaseColor.a = 0.25f;
    glow->Transparent = true;
    GameObject& halo = AddMesh(end.Transform(), "Glow", Meshes::CreatePlane(1.0f, 1.6f), glow);
    halo.Transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    return end.Transform();
}

// One of the bubble's element looks: the glowing sphere and the element's glyph on its face.
GameObject& BuildLook(engine::Transform& bubble, const char* name, EElementalType element) {
    GameObject& look = GameObject::Create(name, bubble);
    // In front of the ally it sits in (allies reach about 1 unit towards the camera).
    look.Transform().SetLocalPosition({0.0f, 0.0f, -1.6f});
    GameObject& sphere =
        AddMesh(look.Transform(), "Sphere", Meshes::CreateSphere(0.5f, 4), GamePlayLook::ElementMaterial(element));
    sphere.Transform().SetLocalScale(glm::vec3(P::BubbleRadius * 2.0f));
    if (auto glyph = GamePlayLook::GlyphMesh(element)) {
        GameObject& mark = AddMesh(look.Transform(), "Glyph", glyph, GamePlayLook::GlyphMaterial());
        mark.Transform().SetLocalPosition({0.0f, 0.0f, -P::BubbleRadius - 0.02f});
        mark.Transform().SetLocalScale(glm::vec3(P::BubbleRadius * 1.05f));
    }
    look.SetActive(false);
    return look;
}

view::BubbleFacade& BuildBubble(engine::Scene& scene) {
    GameObject& bubble = GameObject::Create("Bubble", scene);
    bubble.SetTag("Player");
    bubble.SetLayer(P::PlayerLayer);
    auto& body = bubble.AddComponent<engine::physics::Rigidbody>();
    body.SetMass(P::BubbleMass);
    body.SetUseGravity(true);
    body.SetDrag(0.0f);
    auto& collider = bubble.AddComponent<engine::physics::SphereCollider>();
    collider.SetRadius(P::BubbleRadius);

    auto& facade = bubble.AddComponent<view::BubbleFacade>();
    facade.BubbleBody = &body;
    // The looks grow with the level's camera size (the collider keeps its size).
    GameObject& looks = GameObject::Create("Looks", bubble.Transform());
    looks.AddComponent<LevelScale>();
    facade.WaterGO = &BuildLook(looks.Transform(), "WaterGO", EElementalType::Water);
    facade.FireGO = &BuildLook(looks.Transform(), "FireGO", EElementalType::Fire);
    facade.EarthGO = &BuildLook(looks.Transform(), "EarthGO", EElementalType::Earth);
    facade.AirGO = &BuildLook(looks.Transform(), "AirGO", EElementalType::Air);
    facade.WhiteGO = &BuildLook(looks.Transform(), "WhiteGO", EElementalType::Combined);
    GameObject& shell = AddMesh(looks.Transform(), "Shell", Meshes::CreateSphere(0.5f, 3),
                                GamePlayLook::ShellMaterial(EElementalType::Combined));
    shell.Transform().SetLocalScale(glm::vec3(P::BubbleRadius * 2.5f));
    shell.Transform().SetLocalPosition({0.0f, 0.0f, -1.2f});

    // The aiming arrow the tutorial shows while dragging: it points up until turned.
    GameObject& arrow = GameObject::Create("DirectionalArrow", looks.Transform());
    GameObject& arrowMesh =
        AddMesh(arrow.Transform(), "Arrow", Meshes::CreateArrow(1.0f, 0.6f, 0.12f), GamePlayLook::WallLightMaterial());
    arrowMesh.Transform().SetLocalPosition({0.0f, 1.3f, -1.8f});
    arrowMesh.Transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    arrow.SetActive(false);
    facade.DirectionalArrow = &arrow.Transform();

    GameObject& allyHealthRoot = GameObject::Create("AllyHealthRoot", bubble.Transform());
    facade.AllyHealthRoot = &allyHealthRoot.Transform();
    // Outside the playing state the bubble is hidden and inert.
    body.SetIsKinematic(true);
    bubble.SetActive(false);
    return facade;
}

// The letterbox beside the portrait column on a window wider than 9:16: deep night with a thin
// glowing seam along the column's edges, so the play field's bounds read at a glance. On a
// portrait screen both sides have no width.
void BuildLetterbox(GameObject& canvas) {
    const float half = GamePlayInputLayout::ColumnWidth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& bar = GameObject::CreateUI(side < 0.0f ? "LetterboxLeft" : "LetterboxRight", &canvas.Transform());
        auto& rect = engine::ui::Stretch(bar);
        rect.SetAnchorMin({side < 0.0f ? 0.0f : 0.5f, 0.0f});
        rect.SetAnchorMax({side < 0.0f ? 0.5f : 1.0f, 1.0f});
        rect.SetOffsetMin({side < 0.0f ? 0.0f : half, 0.0f});
        rect.SetOffsetMax({side < 0.0f ? -half : 0.0f, 0.0f});
        auto& image = bar.AddComponent<engine::ui::Image>();
        image.SetColor(Color(0.008f, 0.01f, 0.03f, 1.0f));
        image.SetRaycastTarget(false);
        GameObject& seam = GameObject::CreateUI("Seam", &bar.Transform());
        auto& seamRect = engine::ui::Stretch(seam);
        seamRect.SetAnchorMin({side < 0.0f ? 1.0f : 0.0f, 0.0f});
        seamRect.SetAnchorMax({side < 0.0f ? 1.0f : 0.0f, 1.0f});
        seamRect.SetOffsetMin({side < 0.0f ? -6.0f : 0.0f, 0.0f});
        seamRect.SetOffsetMax({side < 0.0f ? 0.0f : 6.0f, 0.0f});
        auto& seamImage = seam.AddComponent<engine::ui::Image>();
        seamImage.SetColor(Color(0.32f, 0.62f, 1.0f, 0.45f));
        seamImage.SetRaycastTarget(false);
    }
}

} // namespace

void GamePlaySceneLayout::Build(engine::Scene& scene, zem::core::installer::CoreSceneInstaller& sceneInstaller) {
    SetUpPhysics();
    view::CameraController& cameraRig = BuildCameraRig(scene);

    GameObject& environment = GameObject::Create("Environment", scene);
    environment.AddComponent<LevelGravity>();
    engine::Transform& leftWall = BuildWall(environment.Transform(), "LeftWall", 1.0f);
    engine::Transform& rightWall = BuildWall(environment.Transform(), "RightWall", -1.0f);
    engine::Transform& dark = BuildDarkness(environment.Transform());
    engine::Transform& endLine = BuildEndLine(environment.Transform());
    GameObject& spawned = GameObject::Create("EnvironmentRoot", environment.Transform());
    // Pooled copies wait here between their uses (the pool switches each one off).
    GameObject& templates = GameObject::Create("Templates", scene);

    view::BubbleFacade& bubble = BuildBubble(scene);

    GameObject& canvasObject = GameObject::CreateUI("GamePlayCanvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(10);
    // The whole 1080 x 1920 column stays on screen whatever the window's shape: a taller phone
    // gets a taller column, a wider window the column in its middle with the letterbox beside it
    // (the camera draws the same column, CameraController::ColumnViewport).
    canvas.SetScreenMatchMode(engine::ui::CanvasScreenMatchMode::Expand);
    BuildLetterbox(canvasObject);
    // The input screen lies under the HUD: the HUD's covers (waiting, death) shut it off while
    // shown, and everything else of the HUD lets drags through.
    view::InputFacade& input = GamePlayInputLayout::Build(canvasObject);
    view::GamePlayView& view =
        GamePlayHudLayout::Build(canvasObject, bubble.AllyHealthRoot, cameraRig.Camera, input.LessonSpot);
    cameraRig.PlayArea = view.PlayArea;
    cameraRig.AllyRadiusAtReference = GamePlayHudLayout::AllyRadiusAtReference();
    view.EnvironmentRoot = &spawned.Transform();
    view.LeftWall = &leftWall;
    view.RightWall = &rightWall;
    view.Dark = &dark;
    view.Endline = &endLine;
    bubble.AllyBubbleHealth = view.AllyHealthWidget;

    auto& installer = sceneInstaller.GameObject().AddComponent<view::GamePlayInstaller>();
    installer.SetTemplateContainer(templates.Transform());
    installer.SetBubbleFacade(bubble);
    installer.SetGamePlayView(view);
    installer.SetCameraController(cameraRig);
    installer.SetInputFacade(input);
    installer.SetGamePlayRenderers(GamePlayInputLayout::Renderers(input));
    installer.SetCamera(*cameraRig.Camera);
    scene.Context().AddInstaller(installer);
}

} // namespace zem::quellar::content
