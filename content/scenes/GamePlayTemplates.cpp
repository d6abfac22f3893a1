#include "content/scenes/GamePlayTemplates.hpp"

#include "content/scenes/AllyShapes.hpp"
#include "content/scenes/GamePlayLook.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/AnimatorController.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Transform.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/world/AllyMovingView.hpp"
#include "game/view/gameplay/world/BubbleViewReference.hpp"
#include "game/view/gameplay/world/DistanceBasedHurdleView.hpp"
#include "game/view/gameplay/world/EffectController.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/gameplay/world/IndestructibleAllyView.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace zem::quellar::content {

namespace {

using Settings = installer::ProjectContextInstaller::Settings;
using engine::GameObject;
using engine::render::AnimationClip;
using engine::render::AnimatorConditionMode;
using engine::render::AnimatorController;
using engine::render::AnimatorParameterType;
using engine::render::Color;
using engine::render::Meshes;
using engine::render::ParticleSettings;
using model::data::EAllyShapeType;
using model::data::EAllyType;
using model::data::EElementalType;
using model::data::EHurdleType;
using P = GamePlayPhysics;

constexpr float TwoPi = 6.2831853f;

// Shared meshes: every copy of a template draws the same geometry (a copy is built afresh from
// its template's builder, so making the mesh inside the builder would make one per ally).
struct TemplateMeshes {
    engine::render::MeshPtr Shell = Meshes::CreateSphere(0.5f, 3);
    engine::render::MeshPtr Light = Meshes::CreateSphere(0.5f, 2);
    engine::render::MeshPtr Arrow = Meshes::CreateArrow(1.1f, 0.6f, 0.3f);
    engine::render::MeshPtr ZigZag = Meshes::CreateZigZag(5, P::ZigZagLength, 0.8f, 0.24f, 0.5f);
    engine::render::MeshPtr ArrowWall = Meshes::CreateBox({P::ArrowWallLength, P::ArrowWallHeight, 0.5f}, 0.08f);
};

const TemplateMeshes& Shared() {
    static const TemplateMeshes meshes;
    return meshes;
}

GameObject& AddMesh(engine::Transform& parent, const char* name, const engine::render::MeshPtr& mesh,
                    const engine::render::MaterialPtr& material) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<engine::render::MeshFilter>(mesh);
    object.AddComponent<engine::render::MeshRenderer>(material);
    return object;
}

// Every shape catches the bubble with the same sphere, the one the faint shell shows: a catch
// volume that reaches farther along a jump than the sphere (a box's corners on a diagonal, a tall
// crystal's hull upwards) holds the bubble in its drag and pull for another physics step or two,
// and the jump leaves it with half to two thirds of its speed and falls short; one that reaches
// less (a triangle's hull, 0.29 from its centre on a diagonal) lets through a bubble the level's tuning
// (JumpFlight::CatchReach, 0.46) counts as caught. The sphere (0.5) holds every shape's look (the
// body is 0.8 of its mesh: 0.46 from the centre at most as the camera sees it, a triangle's tip
// 0.5, a turning cube's corner 0.55), so a bubble seen inside a shape is inside its volume
// (tests/integration/AllyShapeReachTest.cpp flies the jumps).
constexpr view::EColliderType CatchCollider = view::EColliderType::Sphere;

// "On" runs the clip; "Distance" is the travel (the level's WallDistance - 1.7); "Level" the
// hurdle's level, which quickens it a little.
std::shared_ptr<AnimatorController> Controller(const char* moving, AnimationClip::SampleFunction sample, float period) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("On", AnimatorParameterType::Bool);
    controller->AddParameter("Distance", AnimatorParameterType::Float, 4.5f);
    controller->AddParameter("Level", AnimatorParameterType::Int);
    const auto idle = controller->AddState("Idle", AnimationClip::Create("Idle", 1.0f, true, {}));
    const auto move = controller->AddState(moving, AnimationClip::Create(moving, period, true, std::move(sample)));
    controller->AddTransition(idle, move).When("On", AnimatorConditionMode::If);
    controller->AddTransition(move, idle).When("On", AnimatorConditionMode::IfNot);
    return controller;
}

float Param(GameObject& target, const char* name) {
    auto* animator = target.GetComponent<engine::render::Animator>();
    return animator != nullptr ? animator->GetFloat(name) : 0.0f;
}

// A moving ally glides across the shaft, ±Distance about the centre, at its record's height.
std::shared_ptr<const AnimatorController> MovingAllyController() {
    static const auto controller = Controller(
        "Move",
        [](GameObject& target, float t) {
            auto* view = target.GetComponent<view::AllyMovingView>();
            const auto* data = view != nullptr ? view->Data() : nullptr;
            if (data == nullptr) return;
            const float distance = std::max(0.0f, Param(target, "Distance"));
            const float x =
                distance * std::sin(TwoPi * t / 6.0f +
                                    std::asin(std::clamp(data->Position.x / std::max(distance, 0.001f), -1.0f, 1.0f)));
            target.Transform().SetPosition({x, data->Position.y, data->Position.z});
        },
        6.0f);
    return controller;
}

// The zig-zag wall sweeps from side to side about the centre.
std::shared_ptr<const AnimatorController> ZigZagController() {
    static const auto controller = Controller(
        "Sweep",
        [](GameObject& target, float t) {
            auto* view = target.GetComponent<view::HurdleView>();
            const auto* data = view != nullptr ? view->HurdleData() : nullptr;
            if (data == nullptr) return;
            auto* animator = target.GetComponent<engine::render::Animator>();
            const float level = animator != nullptr ? static_cast<float>(animator->GetInteger("Level")) : 0.0f;
            const float travel = std::max(0.0f, Param(target, "Distance")) * 0.6f;
            const float phase = TwoPi * t / 5.0f * (1.0f + 0.25f * level);
            float x = data->Position.x + travel * std::sin(phase);
            // Inside the walls: no longer than the shaft is wide, its ends never past a wall.
            if (const float shaft = view->ShaftHalfWidth(); shaft > 0.0f) {
                glm::vec3 scale = target.Transform().LocalScale();
                scale.x = std::min(scale.y, 2.0f * shaft / P::ZigZagLength);
                target.Transform().SetLocalScale(scale);
                const float reach = std::max(0.0f, shaft - 0.5f * P::ZigZagLength * scale.x);
                x = std::clamp(x, -reach, reach);
            }
            target.Transform().SetPosition({x, data->Position.y, data->Position.z});
        },
        5.0f);
    return controller;
}

// An arrow wall reaches in from its wall across the shaft and draws back: out by up to
// 1.5 x Distance, in the direction away from its wall.
std::shared_ptr<const AnimatorController> ArrowWallController() {
    static const auto controller = Controller(
        "Reach",
        [](GameObject& target, float t) {
            auto* view = target.GetComponent<view::HurdleView>();
            const auto* data = view != nullptr ? view->HurdleData() : nullptr;
            if (data == nullptr) return;
            const float direction = data->Position.x <= 0.0f ? 1.0f : -1.0f;
            float reach = std::max(0.0f, Param(target, "Distance")) * 1.5f;
            // The arrows' tips stop short of the opposite wall.
            if (const float shaft = view->ShaftHalfWidth(); shaft > 0.0f) {
                const float length = (P::ArrowWallLength + 0.95f) * target.Transform().LocalScale().x;
                reach = std::min(reach, std::max(0.0f, std::abs(data->Position.x) + shaft - length));
            }
            const float k = 0.5f - 0.5f * std::cos(TwoPi * t / 4.0f);
            target.Transform().SetPosition(
                {data->Position.x + direction * reach * k, data->Position.y, data->Position.z});
        },
        4.0f);
    return controller;
}

// A slow turn of an ally's body, so its bevels catch the light.
std::shared_ptr<const AnimatorController> SpinController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Spin", AnimationClip::Create("Spin", 8.0f, true, [](GameObject& target, float t) {
                        target.Transform().SetLocalEulerAngles({16.0f, 30.0f * std::sin(t / 8.0f * TwoPi), 0.0f});
                    }));
        return c;
    }();
    return controller;
}

// What every ally has: the view on the root (scaled by AllyScale) with its "Bubble" volume and
// the reference naming the view, its catch sphere (the one collider every shape switches on), the
// body that shows shape and element, and a faint shell that marks the catch volume.
template <typename View>
void BuildAlly(GameObject& root, int layer, bool spin) {
    root.SetTag("Bubble");
    root.SetLayer(layer);
    root.AddComponent<LevelScale>().BaseScale = P::AllyScale;
    root.Transform().SetLocalScale(glm::vec3(P::AllyScale));
    auto& view = root.AddComponent<View>();
    root.AddComponent<view::BubbleViewReference>().BubbleView = &view;

    auto& sphere = root.AddComponent<engine::physics::SphereCollider>();
    sphere.SetRadius(model::BubbleFlight::HoldRadius);
    sphere.SetIsTrigger(true);
    sphere.SetEnabled(false);
    view.Colliders = {{CatchCollider, &sphere}};

    GameObject& shell =
        AddMesh(root.Transform(), "Shell", Shared().Shell, GamePlayLook::ShellMaterial(EElementalType::Combined));
    shell.Transform().SetLocalScale(glm::vec3(1.12f));
    shell.Transform().SetLocalPosition({0.0f, 0.0f, 0.15f});
    GameObject& body = AddMesh(root.Transform(), "Body", AllyShapes::Mesh(EAllyShapeType::Sphere),
                               GamePlayLook::ElementMaterial(EElementalType::Combined));
    body.Transform().SetLocalScale(glm::vec3(0.8f));
    view.BubbleMesh = body.GetComponent<engine::render::MeshFilter>();
    view.BubbleRenderer = body.GetComponent<engine::render::MeshRenderer>();
    if (spin) {
        auto& animator = body.AddComponent<engine::render::Animator>(SpinController());
        animator.SetCullingMode(engine::render::AnimatorCullingMode::CullCompletely);
    }

    // The element's glyph on a dark badge with a light rim at the upper right of the shell, in
    // front of it: off the centre, where the player bubble sits with a glyph of its own, and clear
    // of the health bar (lower right) and a moving ally's trail lights (left and right). On the
    // root, so it does not spin with the body.
    GameObject& badge = GameObject::Create("GlyphBadge", root.Transform());
    badge.Transform().SetLocalPosition({0.37f, 0.37f, -0.62f});
    GameObject& rim = AddMesh(badge.Transform(), "Rim", Shared().Light, GamePlayLook::GlyphBadgeRimMaterial());
    rim.Transform().SetLocalScale({0.36f, 0.36f, 0.02f});
    GameObject& disc = AddMesh(badge.Transform(), "Disc", Shared().Light, GamePlayLook::GlyphBadgeMaterial());
    disc.Transform().SetLocalScale({0.32f, 0.32f, 0.02f});
    disc.Transform().SetLocalPosition({0.0f, 0.0f, -0.015f});
    GameObject& glyph = AddMesh(badge.Transform(), "Glyph", nullptr, GamePlayLook::GlyphMaterial());
    glyph.Transform().SetLocalScale(glm::vec3(0.2f));
    glyph.Transform().SetLocalPosition({0.0f, 0.0f, -0.03f});
    view.GlyphBadge = &badge;
    view.GlyphMesh = glyph.GetComponent<engine::render::MeshFilter>();
    for (int32_t i = 0; i < model::data::EElementalTypeCount; ++i)
        view.GlyphMeshes[static_cast<std::size_t>(i)] = GamePlayLook::GlyphMesh(static_cast<EElementalType>(i));
    badge.SetActive(false);
}

const GameObject& AllyTemplate(EAllyType type) {
    switch (type) {
    case EAllyType::Moving:
        return GameObject::CreateTemplate("AllyMoving", [](GameObject& root) {
            BuildAlly<view::AllyMovingView>(root, P::MovingAllyLayer, true);
            auto& view = *root.GetComponent<view::AllyMovingView>();
            view.Bubble = &root.Transform();
            auto& animator = root.AddComponent<engine::render::Animator>(MovingAllyController());
            animator.SetCullingMode(engine::render::AnimatorCullingMode::CullCompletely);
            view.Animator = &animator;
            // Two small trailing lights tell a moving ally from a resting one.
            for (const float side : {-1.0f, 1.0f}) {
                GameObject& light =
                    AddMesh(root.Transform(), "Trail", Shared().Light, GamePlayLook::WallLightMaterial());
                light.Transform().SetLocalScale(glm::vec3(0.12f));
                light.Transform().SetLocalPosition({0.62f * side, 0.0f, 0.0f});
            }
        });
    case EAllyType::Indestructible:
        return GameObject::CreateTemplate("AllyIndestructible", [](GameObject& root) {
            BuildAlly<view::IndestructibleAllyView>(root, P::AllyLayer, true);
            // A bright ring marks the safe starting bubble.
            GameObject& ring = AddMesh(root.Transform(), "SafeRing", Shared().Shell,
                                       GamePlayLook::ShellMaterial(EElementalType::Combined));
            ring.Transform().SetLocalScale(glm::vec3(1.3f));
            ring.Transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
        });
    case EAllyType::Bubble: break;
    }
    return GameObject::CreateTemplate(
        "AllyBubble", [](GameObject& root) { BuildAlly<view::AllyBubbleView>(root, P::AllyLayer, true); });
}

// A dark arrow: a pointed head flying in `direction` (+1 right), a trigger tagged "DarkArrow".
void AddDarkArrow(engine::Transform& parent, glm::vec3 position, float direction) {
    GameObject& arrow = AddMesh(parent, "DarkArrow", Shared().Arrow, GamePlayLook::DarkArrowMaterial());
    arrow.SetTag("DarkArrow");
    arrow.SetLayer(P::HurdleLayer);
    arrow.Transform().SetLocalPosition(position);
    if (direction < 0.0f) arrow.Transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    auto& collider = arrow.AddComponent<engine::physics::BoxCollider>();
    collider.SetSize({1.0f, 0.5f, 1.0f});
    collider.SetIsTrigger(true);
}

template <typename View>
View& BuildHurdleRoot(GameObject& root, glm::vec3 volumeCentre, glm::vec3 volumeSize,
                      std::shared_ptr<const AnimatorController> controller) {
    root.SetTag("Bubble");
    root.SetLayer(P::HurdleLayer);
    root.AddComponent<LevelScale>();
    auto& view = root.AddComponent<View>();
    root.AddComponent<view::BubbleViewReference>().BubbleView = &view;
    auto& volume = root.AddComponent<engine::physics::BoxCollider>();
    volume.SetCenter(volumeCentre);
    volume.SetSize(volumeSize);
    volume.SetIsTrigger(true);
    auto& animator = root.AddComponent<engine::render::Animator>(std::move(controller));
    animator.SetCullingMode(engine::render::AnimatorCullingMode::CullCompletely);
    view.Animator = &animator;
    return view;
}

const GameObject& HurdleTemplate(EHurdleType type) {
    if (type == EHurdleType::ZigZag)
        return GameObject::CreateTemplate("HurdleZigZag", [](GameObject& root) {
            BuildHurdleRoot<view::DistanceBasedHurdleView>(
                root, {0.0f, 0.0f, 0.0f}, {P::ZigZagLength, P::ZigZagHeight, 1.0f}, ZigZagController());
            GameObject& wall = AddMesh(root.Transform(), "ZigZag", Shared().ZigZag, GamePlayLook::HurdleMaterial());
            // The mesh is centred on its origin, as the volume is on the root: what is drawn is
            // what hurts (it was drawn half its length to the left of its volume, and lower).
            wall.Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        });
    const float direction = type == EHurdleType::ArrowLR ? 1.0f : -1.0f;
    return GameObject::CreateTemplate(
        type == EHurdleType::ArrowLR ? "HurdleArrowLR" : "HurdleArrowRL", [direction](GameObject& root) {
            // The wall reaches from the side wall (the root, at x = ±WallDistance) into the shaft.
            const float length = P::ArrowWallLength;
            BuildHurdleRoot<view::DistanceBasedHurdleView>(root, {direction * length * 0.5f, 0.0f, 0.0f},
                                                           {length, P::ArrowWallHeight, 1.0f}, ArrowWallController());
            GameObject& bar = AddMesh(root.Transform(), "Wall", Shared().ArrowWall, GamePlayLook::HurdleMaterial());
            bar.Transform().SetLocalPosition({direction * length * 0.5f, 0.0f, 0.0f});
            // The arrows ride on the wall's tip, pointing across the shaft.
            AddDarkArrow(root.Transform(), {direction * (length + 0.45f), 0.42f, 0.0f}, direction);
            AddDarkArrow(root.Transform(), {direction * (length + 0.45f), -0.42f, 0.0f}, direction);
        });
}

ParticleSettings Burst(std::uint32_t count, float lifetime, float speedMin, float speedMax, float size, Color start,
                       Color end) {
    ParticleSettings s;
    s.Duration = lifetime;
    s.Looping = false;
    s.PlayOnAwake = false;
    s.Bursts = {{0.0f, count}};
    s.LifetimeMin = lifetime * 0.6f;
    s.LifetimeMax = lifetime;
    s.SpeedMin = speedMin;
    s.SpeedMax = speedMax;
    s.SizeMin = size * 0.6f;
    s.SizeMax = size;
    s.EndSizeFactor = 0.2f;
    s.StartColor = start;
    s.EndColor = end;
    s.Drag = 1.5f;
    s.ShapeRadius = 0.3f;
    s.MaxParticles = count + 16;
    return s;
}

// An effect: the emitter on the root (with a glow child) and the controller that plays it.
const GameObject& EffectTemplate(installer::EEffectType type) {
    return GameObject::CreateTemplate(std::string(installer::ToString(type)), [type](GameObject& root) {
        using T = installer::EEffectType;
        ParticleSettings main, glow;
        switch (type) {
        case T::DustExplosion:
            main = Burst(60, 1.2f, 1.5f, 6.0f, 0.45f, {0.95f, 0.95f, 1.0f, 0.9f}, {0.6f, 0.7f, 1.0f, 0.0f});
            main.Gravity = {0.0f, -3.0f, 0.0f};
            glow = Burst(10, 0.6f, 0.2f, 1.0f, 1.6f, {0.7f, 0.8f, 1.0f, 0.5f}, {0.4f, 0.5f, 1.0f, 0.0f});
            break;
        case T::EnergyExplosion:
            main = Burst(40, 0.7f, 3.0f, 7.0f, 0.3f, {0.5f, 0.95f, 1.0f, 1.0f}, {0.2f, 0.4f, 1.0f, 0.0f});
            glow = Burst(6, 0.4f, 0.1f, 0.5f, 1.8f, {0.4f, 0.9f, 1.0f, 0.6f}, {0.2f, 0.5f, 1.0f, 0.0f});
            break;
        case T::PlasmaExplosion:
            main = Burst(120, 1.8f, 2.0f, 11.0f, 0.5f, {1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.3f, 0.8f, 0.0f});
            main.Gravity = {0.0f, -2.0f, 0.0f};
            glow = Burst(16, 1.0f, 0.2f, 1.5f, 3.0f, {1.0f, 0.8f, 0.4f, 0.5f}, {1.0f, 0.3f, 0.6f, 0.0f});
            break;
        case T::SmokeEffect:
            main = Burst(24, 2.5f, 0.3f, 1.2f, 1.4f, {0.4f, 0.35f, 0.55f, 0.45f}, {0.1f, 0.1f, 0.2f, 0.0f});
            main.Gravity = {0.0f, 0.6f, 0.0f};
            main.Blend = engine::render::ParticleBlend::Alpha;
            glow = Burst(4, 1.5f, 0.1f, 0.3f, 2.0f, {0.5f, 0.4f, 0.7f, 0.2f}, {0.2f, 0.2f, 0.3f, 0.0f});
            break;
        case T::TinyFireExplosion:
            main = Burst(36, 0.6f, 2.0f, 5.0f, 0.3f, {1.0f, 0.75f, 0.25f, 1.0f}, {1.0f, 0.15f, 0.05f, 0.0f});
            main.Gravity = {0.0f, 2.5f, 0.0f};
            glow = Burst(6, 0.4f, 0.1f, 0.6f, 1.3f, {1.0f, 0.4f, 0.1f, 0.6f}, {0.8f, 0.1f, 0.0f, 0.0f});
            break;
        }
        auto& system = root.AddComponent<engine::render::ParticleSystem>(main);
        GameObject& glowObject = GameObject::Create("Glow", root.Transform());
        glowObject.AddComponent<engine::render::ParticleSystem>(glow);
        root.AddComponent<view::EffectController>().ParticleSystem = &system;
    });
}

} // namespace

void GamePlayTemplates::Author(Settings& settings) {
    if (settings.BubblesTemplates.empty())
        for (const EAllyType type : {EAllyType::Bubble, EAllyType::Moving, EAllyType::Indestructible})
            settings.BubblesTemplates.push_back({type, &AllyTemplate(type)});
    if (settings.HurdlesTemplates.empty())
        for (const EHurdleType type : {EHurdleType::ZigZag, EHurdleType::ArrowLR, EHurdleType::ArrowRL})
            settings.HurdlesTemplates.push_back({type, &HurdleTemplate(type)});
    if (settings.EffectTemplates.empty())
        for (int32_t i = 0; i < installer::EffectTypeCount; ++i) {
            const auto type = static_cast<installer::EEffectType>(i);
            settings.EffectTemplates.push_back({type, &EffectTemplate(type)});
        }
    if (settings.ElementsMaterialsPaths.empty())
        for (int32_t i = 0; i < model::data::EElementalTypeCount; ++i) {
            const auto element = static_cast<EElementalType>(i);
            settings.ElementsMaterialsPaths.push_back({element, {GamePlayLook::ElementMaterial(element)}});
        }
    if (settings.AllyShapePaths.empty())
        for (int32_t i = 0; i < model::data::EAllyShapeTypeCount; ++i) {
            const auto shape = static_cast<EAllyShapeType>(i);
            settings.AllyShapePaths.push_back({shape, AllyShapes::Mesh(shape), CatchCollider});
        }
}

} // namespace zem::quellar::content
