#include "app/AutoPlayer.hpp"

#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/AllyBubbleView.hpp"
#include "game/view/BubbleFacade.hpp"
#include "game/view/BubbleViewReference.hpp"
#include "game/view/DeathScreenView.hpp"
#include "game/view/ElementHandler.hpp"
#include "game/view/GamePlayView.hpp"
#include "game/view/InputFacade.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

using zem::quellar::model::data::EElementalType;
using zem::quellar::model::remote::EElementsSide;
using zem::quellar::model::remote::EGameMode;
using EGamePlayState = zem::quellar::model::scene::GamePlayModel::EGamePlayState;
namespace view = zem::quellar::view;

// The finger the player uses; a second one is never needed.
constexpr std::int32_t Finger = 0;
// Pixels of every aiming drag: far beyond the few pixels that reach the jump's cap, so the jump
// is always the level's full jump and only its direction is chosen.
constexpr float DragPixels = 60.0f;
// Frames the bubble must rest in its ally before a jump (the ally's pull calms it), and the
// longest it waits for that.
constexpr int RestFrames = 20;
constexpr int MaxWaitFrames = 150;
// A jump is over when the bubble rests in an ally again, or after this long in the air.
constexpr int MaxFlightFrames = 360;

template <typename T>
T* InScene(engine::Scene& scene) {
    return scene.Context().Container().TryResolve<T>();
}

glm::vec2 Centre(const engine::RectTransform& rect) {
    return engine::ui::RectTransformUtility::ScreenRect(rect).Center();
}

// The lower angle (radians, from the horizontal) at which a throw of `speed` under `gravity`
// passes through (dx, dy); none when the point is out of reach.
std::optional<float> ThrowAngle(float dx, float dy, float speed, float gravity) {
    const float v2 = speed * speed;
    const float x = std::abs(dx);
    if (x < 1e-3f) return dy <= v2 / (2.0f * gravity) ? std::optional<float>(1.5707963f) : std::nullopt;
    const float root = v2 * v2 - gravity * (gravity * x * x + 2.0f * dy * v2);
    if (root < 0.0f) return std::nullopt;
    const float angle = std::atan((v2 - std::sqrt(root)) / (gravity * x));
    return dx >= 0.0f ? angle : 3.14159265f - angle;
}

} // namespace

AutoPlayer::AutoPlayer(engine::Runtime& runtime) : _runtime(runtime) {
    // After the frame's movement and camera follow: what the next frame's screen will show.
    _hook = runtime.AddHook(engine::FramePhase::AfterLateUpdate, [this] { Frame(); }, 1000);
    engine::Log::Info("Autoplay: playing through the touch input and the element keys");
}

bool AutoPlayer::OnAd() {
    // A full-screen ad stands over everything: wait for its reward (a rewarded one), then close it.
    engine::Scene& holder = _runtime.Scenes().ProjectScene();
    for (std::size_t i = 0; i < holder.RootCount(); ++i) {
        auto* overlay = holder.GetRoot(i).GetComponent<engine::services::AdOverlay>();
        if (overlay == nullptr || !overlay->GameObject().ActiveInHierarchy()) continue;
        if (overlay->CanClose() && (overlay->Format() != engine::services::AdFormat::Rewarded || overlay->CountdownDone()) &&
            ++_adFrames % 30 == 0) {
            const glm::vec2 at =
                Centre(*overlay->CloseButton().GameObject().GetComponent<engine::RectTransform>());
            engine::Input& input = engine::Input::For(_runtime);
            input.PushPointer({Finger, engine::PointerPhase::Down, engine::PointerKind::Touch, at, {}});
            input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, at, {}});
        }
        return true;
    }
    _adFrames = 0;
    return false;
}

void AutoPlayer::Frame() {
    if (OnAd()) {
        _phase = Phase::Waiting;
        return;
    }
    engine::Scene* scene = _runtime.Scenes().GetSceneByName("gameplay");
    if (scene == nullptr || !scene->IsLoaded()) {
        _phase = Phase::Waiting;
        return;
    }
    auto* model = InScene<zem::quellar::model::scene::GamePlayModel>(*scene);
    if (model == nullptr) return;
    switch (model->GamePlayState.Value()) {
    case EGamePlayState::Playing:
        _deathFrames = 0;
        Play(*scene);
        break;
    case EGamePlayState::Death: OnDeathScreen(*scene); break;
    default: _phase = Phase::Waiting; break;
    }
}

void AutoPlayer::OnDeathScreen(engine::Scene& scene) {
    engine::Input& input = engine::Input::For(_runtime);
    if (_phase == Phase::Pressed || _phase == Phase::Dragged) {
        input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, _press + _drag, {}});
        _phase = Phase::Waiting;
    }
    // A player reads the screen before tapping.
    if (++_deathFrames % 45 != 0) return;
    auto* gamePlayView = InScene<view::GamePlayView>(scene);
    if (gamePlayView == nullptr || gamePlayView->DeathScreen == nullptr) return;
    view::DeathScreenView& death = *gamePlayView->DeathScreen;
    engine::ui::Button* button = nullptr;
    if (death.RewardedPanel != nullptr && death.RewardedPanel->ActiveInHierarchy() && death.ShowRewardedButton != nullptr &&
        death.ShowRewardedButton->GameObject().ActiveInHierarchy()) {
        button = death.ShowRewardedButton;
        ++_respawns;
    } else if (death.RestartPanel != nullptr && death.RestartPanel->ActiveInHierarchy() && death.RestartLevel != nullptr) {
        button = death.RestartLevel;
        ++_restarts;
    }
    if (button == nullptr) return;
    const glm::vec2 at = Centre(*button->GameObject().GetComponent<engine::RectTransform>());
    input.PushPointer({Finger, engine::PointerPhase::Down, engine::PointerKind::Touch, at, {}});
    input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, at, {}});
    _from = _target = nullptr;
}

void AutoPlayer::Play(engine::Scene& scene) {
    auto* bubble = InScene<view::BubbleFacade>(scene);
    auto* facade = InScene<view::InputFacade>(scene);
    auto* gamePlayView = InScene<view::GamePlayView>(scene);
    auto* remote = InScene<zem::quellar::model::remote::RemoteDataModel>(scene);
    auto* model = InScene<zem::quellar::model::scene::GamePlayModel>(scene);
    if (bubble == nullptr || facade == nullptr || gamePlayView == nullptr || remote == nullptr || model == nullptr ||
        bubble->BubbleBody == nullptr || facade->InputPanel == nullptr || !facade->IsShown())
        return;
    const auto level = remote->CurrentLevel.Value();
    if (level == nullptr) return;
    engine::Input& input = engine::Input::For(_runtime);
    ++_framesInPhase;

    switch (_phase) {
    case Phase::Pressed:
        input.PushPointer({Finger, engine::PointerPhase::Move, engine::PointerKind::Touch, _press + _drag, _drag});
        _phase = Phase::Dragged;
        return;
    case Phase::Dragged:
        input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, _press + _drag, {}});
        _phase = Phase::Flying;
        _framesInPhase = 0;
        ++_launches;
        return;
    case Phase::Flying:
        if (_framesInPhase == 2 && _elementKey > 0) {
            // The bubble is on its way: the target's element, before it lands.
            const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Num1) + _elementKey - 1);
            input.PushKey(key, true);
            input.PushKey(key, false);
        }
        if (_framesInPhase < 10) return;
        if (bubble->IsInAir() && _framesInPhase < MaxFlightFrames) return;
        // Came back down where it started: the next throw tries another angle.
        if (!bubble->IsInAir() && bubble->CurrentVolume() != nullptr && _from != nullptr &&
            &bubble->CurrentVolume()->Transform() == _from)
            ++_misses;
        else
            _misses = 0;
        _phase = Phase::Waiting;
        _framesInPhase = 0;
        _restingFrames = 0;
        return;
    case Phase::Waiting: break;
    }

    if (bubble->IsInAir()) {
        _restingFrames = 0;
        return;
    }
    const glm::vec3 position = bubble->Transform().Position();
    const glm::vec3 velocity = bubble->BubbleBody->Velocity();
    const engine::Transform* current = bubble->CurrentVolume() != nullptr ? &bubble->CurrentVolume()->Transform() : nullptr;
    const glm::vec2 centre = current != nullptr ? glm::vec2(current->Position()) : glm::vec2(position);
    if (glm::length(glm::vec2(velocity)) < 1.0f && glm::length(glm::vec2(position) - centre) < 0.4f) ++_restingFrames;
    if (_restingFrames < RestFrames && _framesInPhase < MaxWaitFrames) return;

    // The next ally above: the lowest one standing higher than the one the bubble is in.
    const view::AllyBubbleView* next = nullptr;
    if (gamePlayView->EnvironmentRoot != nullptr) {
        for (view::AllyBubbleView* ally : gamePlayView->EnvironmentRoot->GameObject().GetComponentsInChildren<view::AllyBubbleView>()) {
            if (!ally->GameObject().ActiveInHierarchy()) continue;
            const float y = ally->Transform().Position().y;
            if (y <= centre.y + 0.5f) continue;
            if (next == nullptr || y < next->Transform().Position().y) next = ally;
        }
    }
    // Past the last ally the end line waits above: straight up.
    const glm::vec2 goal = next != nullptr ? glm::vec2(next->Transform().Position())
                                           : glm::vec2(centre.x, centre.y + static_cast<float>(level->VerticalRangeMax));

    // The throw: the level's exit speed, the world's gravity, from the ally's edge.
    const float speed = zem::quellar::content::GamePlayPhysics::ExitSpeed(level->ForceLimit, level->CameraSize);
    float gravity = 9.81f;
    if (auto physics = engine::physics::PhysicsSystem::For(_runtime)) gravity = std::max(0.5f, -physics->World().Gravity().y);
    const float reach = 0.46f * zem::quellar::content::GamePlayPhysics::AllyScale *
                            zem::quellar::content::LevelScale::Factor(level->CameraSize) +
                        zem::quellar::content::GamePlayPhysics::BubbleRadius;
    glm::vec2 toGoal = goal - glm::vec2(position);
    float angle = std::atan2(toGoal.y, toGoal.x);
    // Two passes: the throw starts where the bubble leaves its ally, which depends on the angle.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 exit = centre + glm::vec2(std::cos(angle), std::sin(angle)) * reach;
        const glm::vec2 d = goal - exit;
        if (const auto solved = ThrowAngle(d.x, d.y, speed, gravity)) angle = *solved;
        else angle = std::atan2(d.y, d.x) + (d.x >= 0.0f ? 0.35f : -0.35f);
    }
    // After a throw that fell back, the next ones try angles on either side of the aim, further
    // each time: steeper, flatter, steeper still, ... (never past straight up).
    if (_misses > 0) {
        const float step = 0.1f * static_cast<float>((_misses + 1) / 2);
        const float steeper = (_misses % 2 == 1) ? step : -step;
        const float up = 1.5707963f;
        if (angle <= up)
            angle = std::min(angle + steeper, up - 0.02f);
        else
            angle = std::max(angle - steeper, up + 0.02f);
        angle = std::clamp(angle, 0.15f, 3.14159265f - 0.15f);
    }
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};


    const bool slingshot = remote->GameMode.Value() == EGameMode::Tapper || remote->GameMode.Value() == EGameMode::TapperInfinite;
    _drag = (slingshot ? -direction : direction) * DragPixels;
    // The middle of the part of the panel the element buttons leave free, kept so the drag stays
    // on the panel.
    const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*facade->InputPanel);
    const bool buttonsLeft = facade->Elements() != nullptr && facade->Elements()->ElementsSide() == EElementsSide::Left;
    const float freeX = panel.X + (buttonsLeft ? 0.38f : 0.0f) * panel.Width;
    _press = {freeX + 0.31f * panel.Width, panel.Y + panel.Height * 0.5f};
    _press -= _drag * 0.5f;

    const EElementalType element = next != nullptr ? next->ElementalType() : EElementalType::None;
    const int number = static_cast<int>(element);
    _elementKey = number >= 1 && number <= 4 && element != model->CurrentBubbleElement.Value() ? number : 0;
    _from = current;
    _target = next != nullptr ? &next->Transform() : nullptr;

    input.PushPointer({Finger, engine::PointerPhase::Down, engine::PointerKind::Touch, _press, {}});
    _phase = Phase::Pressed;
    _framesInPhase = 0;
}

} // namespace app
