#include "app/AutoPlayer.hpp"

#include "app/autoplay/AimPlanner.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"

#include <glm/geometric.hpp>

#include <cmath>

namespace app {

namespace {

using autoplay::Aim;
using autoplay::AimPlanner;
using autoplay::Element;
using autoplay::FlightOutcome;
using autoplay::SeenVolume;
using autoplay::Shaft;
using zem::quellar::model::remote::EGameMode;
using EGamePlayState = zem::quellar::model::scene::GamePlayModel::EGamePlayState;
namespace view = zem::quellar::view;

template <typename T>
T* InScene(engine::Scene& scene) {
    return scene.Context().Container().TryResolve<T>();
}

// A run of landing directions this wide is worth throwing at; narrower ones are waited out
// (a moving ally coming into place, a hurdle passing) unless waiting is worse.
constexpr float GoodWindowDegrees = 4.0f;
// Frames a caught bubble settles before the first throw is weighed, and how often it is weighed.
constexpr int SettleFrames = 3;
constexpr int PlanEveryFrames = 5;
// The longest a player waits in one ally for a better throw (frames).
constexpr int LongestWait = 240;
// Pushes in one flight at most: each costs health.
constexpr int MostPushesPerFlight = 3;
constexpr int KeyRepeatFrames = 8;
// Frames a push is given to show where it carries the bubble before another is weighed.
constexpr int PushSettleFrames = 12;
// How far ahead the player looks for a hurdle coming through the ally it waits in (seconds).
constexpr float ThreatSeconds = 1.0f;
// Frames a jump is given to carry the bubble out of its ally before it counts as stuck there.
constexpr int JumpLeaveFrames = 30;

bool IsPickable(Element element) {
    const int number = static_cast<int>(element);
    return number >= 1 && number <= 4;
}

} // namespace

AutoPlayer::AutoPlayer(engine::Runtime& runtime) : _runtime(runtime), _buttons(runtime) {
    // After the frame's movement and camera follow: what the next frame's screen will show.
    _hook = runtime.AddHook(
        engine::FramePhase::AfterLateUpdate, [this] { Frame(); }, 1000);
    engine::Log::Info("Autoplay: playing through the touch input and the element keys");
}

void AutoPlayer::Frame() {
    engine::Input& input = engine::Input::For(_runtime);
    if (_buttons.HandleAd()) {
        _swipe.Cancel(input);
        return;
    }
    engine::Scene* scene = _runtime.Scenes().GetSceneByName("gameplay");
    auto* model =
        scene != nullptr && scene->IsLoaded() ? InScene<zem::quellar::model::scene::GamePlayModel>(*scene) : nullptr;
    if (model == nullptr) {
        _swipe.Cancel(input);
        return;
    }
    switch (model->GamePlayState.Value()) {
    case EGamePlayState::Playing:
        if (_dead) {
            _dead = false;
            _buttons.LeftDeathScreen();
        }
        // Read while playing: the finish clears the tutorial flag before the log line is written.
        if (auto* remote = InScene<zem::quellar::model::remote::RemoteDataModel>(*scene))
            _playingTutorial = remote->ShowTutorials();
        if (_buttons.HandleTutorialPause(*scene)) {
            _swipe.Cancel(input);
            break;
        }
        Play(*scene);
        break;
    case EGamePlayState::Death:
        if (!_dead) {
            _dead = true;
            ++_deaths;
            _swipe.Cancel(input);
            const Shaft& seen = _observer.Seen();
            engine::Log::Info("Autoplay: died at y {0:.1f} (health {1:.0f}, darkness at {2:.1f})", seen.Bubble.y,
                              seen.Health, seen.DarkTop);
        }
        _buttons.HandleDeathScreen(*scene);
        break;
    case EGamePlayState::LevelFinished:
        if (!_finished) {
            _finished = true;
            auto* remote = InScene<zem::quellar::model::remote::RemoteDataModel>(*scene);
            const auto& level = remote != nullptr ? remote->CurrentLevel.Value() : nullptr;
            // The tutorial's Id is "0": the log names it.
            const std::string name = _playingTutorial   ? std::string("the tutorial")
                                     : level != nullptr ? "level " + level->Id
                                                        : std::string("level ?");
            engine::Log::Info("Autoplay: {0} finished after {1:.1f} s with {2} deaths, {3} respawns, {4} restarts, "
                              "{5} jumps, {6} pushes",
                              name, engine::Time::UnscaledTime() - _levelStart, _deaths - _levelDeaths,
                              Respawns() - _levelRespawns, Restarts() - _levelRestarts, _launches - _levelLaunches,
                              _pushes - _levelPushes);
        }
        _swipe.Cancel(input);
        break;
    default: _swipe.Cancel(input); break;
    }
    if (model->GamePlayState.Value() != EGamePlayState::LevelFinished && _finished) {
        // The next level begins: its own counts.
        _finished = false;
        _levelStart = engine::Time::UnscaledTime();
        _levelDeaths = _deaths;
        _levelRespawns = Respawns();
        _levelRestarts = Restarts();
        _levelLaunches = _launches;
        _levelPushes = _pushes;
    }
}

bool AutoPlayer::Slingshot(engine::Scene& scene) const {
    auto* remote = InScene<zem::quellar::model::remote::RemoteDataModel>(scene);
    return remote != nullptr &&
           (remote->GameMode.Value() == EGameMode::Tapper || remote->GameMode.Value() == EGameMode::TapperInfinite);
}

void AutoPlayer::PickElement(Element element) {
    if (!IsPickable(element) || element == _observer.Seen().BubbleElement || _keyCooldown > 0) return;
    const auto key =
        static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Num1) + static_cast<int>(element) - 1);
    engine::Input& input = engine::Input::For(_runtime);
    input.PushKey(key, true);
    input.PushKey(key, false);
    _keyCooldown = KeyRepeatFrames;
}

void AutoPlayer::Play(engine::Scene& scene) {
    auto* facade = InScene<view::InputFacade>(scene);
    if (facade == nullptr || facade->InputPanel == nullptr || !facade->IsShown()) {
        _swipe.Cancel(engine::Input::For(_runtime));
        return;
    }
    if (!_observer.Observe(scene)) return;
    if (_keyCooldown > 0) --_keyCooldown;
    if (_swipe.Current() != autoplay::PanelSwipe::Stage::Idle) {
        ContinueSwipe();
        return;
    }
    const Shaft& shaft = _observer.Seen();
    if (shaft.InAir) {
        _framesHeld = 0;
        ++_framesFlying;
        InAir(scene);
    } else if (shaft.Holder >= 0) {
        _framesFlying = 0;
        _lastPushFrame = -1000;
        _pushesThisFlight = 0;
        ++_framesHeld;
        InVolume(scene);
    }
}

void AutoPlayer::ContinueSwipe() {
    engine::Input& input = engine::Input::For(_runtime);
    if (_swipe.Current() == autoplay::PanelSwipe::Stage::Down) {
        _swipe.Move(input, _aim);
        return;
    }
    // The finger is about to lift: the aim is weighed once more on what the screen shows now.
    const Shaft& shaft = _observer.Seen();
    _model.Prepare(shaft);
    const bool push = shaft.InAir;
    const Aim aim = push ? AimPlanner::Push(shaft, _model, _fromY) : AimPlanner::Jump(shaft, _model, _fromY);
    if (aim.Found) _aim = aim.Direction;
    _swipe.Release(input, _aim);
    if (push) {
        ++_pushes;
        ++_pushesThisFlight;
        _lastPushFrame = _framesFlying;
    } else {
        ++_launches;
        // The bubble needs a few frames to leave its ally: no second jump meanwhile (it would
        // become a push in the air).
        _framesHeld = -JumpLeaveFrames;
    }
}

void AutoPlayer::InVolume(engine::Scene& scene) {
    const Shaft& shaft = _observer.Seen();
    const SeenVolume& holder = shaft.Volumes[static_cast<std::size_t>(shaft.Holder)];
    _fromY = holder.Position().y;
    // Sitting in an ally of another element drains health: match it.
    if (!holder.Hurdle) PickElement(holder.Kind);
    if (_framesHeld < SettleFrames || _framesHeld % PlanEveryFrames != 0) return;

    _model.Prepare(shaft);
    const Aim aim = AimPlanner::Jump(shaft, _model, _fromY);
    const float darkGap = shaft.Bubble.y - shaft.BubbleRadius - shaft.DarkTop;
    // A hurdle's arrows sweeping through the ally it waits in hurt as much as a bad throw.
    const bool threatened = !holder.Hurdle && _model.HitWhileStaying(shaft.Bubble, ThreatSeconds);
    const bool urgent = holder.Hurdle || threatened || holder.SecondsLeft < 1.5f ||
                        darkGap < shaft.DarkSpeed * 2.5f + 0.5f || _framesHeld > LongestWait ||
                        (IsPickable(holder.Kind) && holder.Kind != shaft.BubbleElement);
    const bool calm = glm::length(shaft.BubbleVelocity) < 2.5f || _framesHeld > 30;
    glm::vec2 direction{0.0f};
    if (aim.Found && ((aim.WindowDegrees >= GoodWindowDegrees && calm) || urgent)) {
        direction = aim.Direction;
    } else if (urgent && !aim.Found && _framesHeld % 30 == 0) {
        // Nothing lands and staying is worse: the jump that comes nearest the next ally above
        // clear of the hurdles, and a push in the air will have to do the rest.
        const SeenVolume* next = nullptr;
        for (const SeenVolume& volume : shaft.Volumes)
            if (!volume.Hurdle && volume.Position().y > _fromY + 0.5f &&
                (next == nullptr || volume.Position().y < next->Position().y))
                next = &volume;
        const glm::vec2 goal = next != nullptr ? next->Position() : shaft.Bubble + glm::vec2(0.0f, shaft.LargestGap);
        const Aim towards = AimPlanner::Towards(shaft, _model, _fromY, goal);
        // Failing that, straight up: never at a wall, which a full jump may pass through.
        direction = towards.Found ? towards.Direction : glm::vec2(0.0f, 1.0f);
    } else {
        return;
    }
    if (glm::length(direction) <= 0.0f) return;
    _aim = glm::normalize(direction);
    auto* facade = InScene<view::InputFacade>(scene);
    if (facade != nullptr) _swipe.Press(engine::Input::For(_runtime), *facade, _aim, Slingshot(scene));
}

void AutoPlayer::InAir(engine::Scene& scene) {
    if (_framesFlying < 2) return;
    const Shaft& shaft = _observer.Seen();
    _model.Prepare(shaft);
    const FlightOutcome coast = AimPlanner::Coast(shaft, _model, _fromY);
    if (coast.Succeeded(_fromY, shaft)) {
        // Landing well: the element of the ally it will land in.
        if (coast.How == FlightOutcome::End::Caught)
            PickElement(shaft.Volumes[static_cast<std::size_t>(coast.Volume)].Kind);
        return;
    }
    // Coming back into the ally it left costs nothing while that ally still holds and the
    // darkness is far: a push (health) is kept for a flight that would be lost.
    if (coast.How == FlightOutcome::End::FellBack && coast.Volume >= 0 &&
        shaft.Volumes[static_cast<std::size_t>(coast.Volume)].SecondsLeft > 3.0f &&
        shaft.Bubble.y - shaft.DarkTop > shaft.DarkSpeed * 4.0f + shaft.LargestGap * 0.5f)
        return;
    if (_pushesThisFlight >= MostPushesPerFlight || shaft.Health <= shaft.PushDamage * 1.5f || _framesFlying % 2 != 0 ||
        _framesFlying - _lastPushFrame < PushSettleFrames)
        return;
    const Aim aim = AimPlanner::Push(shaft, _model, _fromY);
    if (!aim.Found) return;
    _aim = aim.Direction;
    if (aim.Outcome.How == FlightOutcome::End::Caught)
        PickElement(shaft.Volumes[static_cast<std::size_t>(aim.Outcome.Volume)].Kind);
    auto* facade = InScene<view::InputFacade>(scene);
    if (facade != nullptr) _swipe.Press(engine::Input::For(_runtime), *facade, _aim, Slingshot(scene));
}

} // namespace app
