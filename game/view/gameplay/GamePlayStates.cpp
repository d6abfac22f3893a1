// The gameplay state base, the load state and the playing state.
#include "game/view/gameplay/GamePlayStates.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Slider.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <cmath>

namespace zem::quellar::view {

namespace {

using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
using manager::ESoundName;
using model::data::EElementalType;

} // namespace

// Every state gets the mediator's collaborators under short names, so the derived states below
// work on View, GamePlayModel and the rest directly and turn to Mediator only for its own
// operations, such as spawning.
GamePlayMediator::GamePlayState::GamePlayState(GamePlayMediator& mediator)
    : StateBehaviour(mediator),
      Mediator(mediator),
      View(mediator._view),
      TemplatePool(mediator._templatePool),
      GamePlayModel(mediator._gamePlayModel),
      BootstrapModel(mediator._bootstrapModel),
      RemoteDataModel(mediator._remoteDataModel),
      StaticDataModel(mediator._staticDataModel),
      CameraController(mediator._cameraController),
      InputFacade(mediator._inputFacade),
      BubbleFacade(mediator._bubbleFacade) {}

// The handle called AudioManager is viewed here as the game's concrete manager, the type that has
// PlaySound, StopSound and StopLoopingSounds.
manager::AudioManager& GamePlayMediator::GamePlayState::Audio() const {
    return AudioManager.As<manager::AudioManager>();
}

manager::AnalyticsManager& GamePlayMediator::GamePlayState::Analytics() const {
    return AnalyticsManager.As<manager::AnalyticsManager>();
}

// Shared entry step that the load and playing states call first. It decides between a moving,
// visible bubble and a frozen, hidden one.
void GamePlayMediator::GamePlayState::OnStateEnter() {
    StateBehaviour::OnStateEnter();
    // The choice rests on the model's value and not on the class of the state being entered, so
    // the model must already hold the new state when this runs.
    const EGamePlayState state = GamePlayModel.GamePlayState.Value();
    Analytics().SetCurrentScreen("GamePlay", model::scene::GamePlayModel::StateName(state));
    engine::physics::Rigidbody* body = BubbleFacade.BubbleBody;
    if (state == EGamePlayState::Playing) {
        if (body != nullptr) body->SetIsKinematic(false);
        BubbleFacade.Show();
        engine::Log::Info("Making Character movable.");
    } else {
        // A kinematic body is not moved by forces or gravity, so the hidden bubble stays put until
        // Playing is entered.
        if (body != nullptr) body->SetIsKinematic(true);
        BubbleFacade.Hide();
        engine::Log::Info("Stopping the Character movable.");
    }
}

// ---- Load ---------------------------------------------------------------------------------

void GamePlayMediator::GamePlayStateLoad::OnStateEnter() {
    GamePlayState::OnStateEnter();
    // Both flags are cleared before the subscription below, because OnLevelSelected reads
    // _setUpStarted and would otherwise take a finished earlier visit for a set-up in progress.
    _setUpStarted = false;
    _setUpComplete = false;
    View.SetIsWaiting(true);
    HideInput();
    Disposables.Add(RemoteDataModel.CurrentLevel.Subscribe(
        [this](const model::data::LevelDataPtr& level) { OnLevelSelected(level); }));
}

void GamePlayMediator::GamePlayStateLoad::OnStateExit() {
    GamePlayState::OnStateExit();
    // Leaving with records still waiting must stop the per-frame steps, and dropping _level makes
    // SpawnStep return at once if it is called again.
    _setUpFrames.Dispose();
    _level.reset();
}

// Runs for each level the model delivers while the load state listens: it clears earlier spawns,
// lays out the view and camera, then spawns the first batch itself and leaves the rest to a frame
// timer.
void GamePlayMediator::GamePlayStateLoad::OnLevelSelected(const model::data::LevelDataPtr& levelData) {
    // _setUpStarted stays true after completion, so a level that changes during the wait before
    // Playing also has its spawned records returned first.
    if (_setUpStarted) AbandonSetUp();
    if (levelData == nullptr) {
        engine::Log::Error("Level not selected.");
        BootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
        return;
    }
    const model::data::LevelData& level = *levelData;
    const bool tutorial = RemoteDataModel.ShowTutorials();
    // The tutorial wins over the game mode, so a tutorial run in Pusher mode is logged as
    // TutorialBegin and not as a level start.
    if (tutorial)
        Analytics().LogEvent(manager::EAnalyticEvent::TutorialBegin);
    else if (RemoteDataModel.GameMode.Value() == model::remote::EGameMode::Pusher)
        Analytics().LevelStartEvent(level.Number());
    else
        Analytics().LogEvent(manager::EAnalyticEvent::InfiniteLevelStart, "Level",
                             static_cast<int64_t>(level.Number()));
    View.RefreshView(level, tutorial);

    // The collider reaches three times the active range: a range of 10 gives a radius of 30.
    if (engine::physics::SphereCollider* range = CameraController.RangeCollider())
        range->SetRadius(level.ActiveVerticalRange() * 3.0f);
    // A CameraSize of 11 leaves the background at scale 1 and 22 doubles it, so it grows in step
    // with the view.
    if (CameraController.BgTransform != nullptr)
        CameraController.BgTransform->SetLocalScale(glm::vec3(1.0f) * (level.CameraSize / 11.0f));
    // The view is fitted and placed at the starting bubble before anything is spawned, so the
    // cover over the set-up already shows the new level, not the old one's height.
    CameraController.FitLevel(levelData);

    // The pointer is kept because later frames go on reading the same level's lists, and both
    // cursors restart at 0 since AbandonSetUp leaves them alone.
    _level = levelData;
    _nextAlly = 0;
    _nextHurdle = 0;
    _setUpStarted = true;
    _setUpComplete = false;
    View.SetLoadProgress(0.0f);
    SpawnStep();
    // A level of up to 200 records is finished by the call above and needs no timer. One started
    // anyway would tick on with nothing to do, as CompleteSetUp has already made its Dispose call.
    if (!_setUpComplete) _setUpFrames = engine::Timers::EveryFrame([this](float) { SpawnStep(); });
}

// The two cursors carry the position from one frame to the next, and hurdles begin only when the
// allies are used up.
void GamePlayMediator::GamePlayStateLoad::SpawnStep() {
    if (_level == nullptr || _setUpComplete) return;
    const model::data::LevelData& level = *_level;
    const std::size_t total = level.Allies.size() + level.Hurdles.size();
    // Both lists share one budget. With 150 allies and 100 hurdles the first step spawns 150
    // allies and 50 hurdles and reports 200 / 250 = 0.8; the second spawns the last 50 hurdles and
    // completes.
    for (std::size_t spawned = 0; spawned < RecordsPerFrame; ++spawned) {
        if (_nextAlly < level.Allies.size())
            Mediator.SpawnAlly(level.Allies[_nextAlly++]);
        else if (_nextHurdle < level.Hurdles.size())
            Mediator.SpawnHurdle(level.Hurdles[_nextHurdle++]);
        else
            break;
    }
    const std::size_t done = _nextAlly + _nextHurdle;
    // A level without records has 0 for both counts and goes straight to completion, so the
    // division never meets a zero total.
    if (done < total) {
        View.SetLoadProgress(static_cast<float>(done) / static_cast<float>(total));
        return;
    }
    CompleteSetUp();
}

void GamePlayMediator::GamePlayStateLoad::CompleteSetUp() {
    _setUpComplete = true;
    // This may run inside the timer's own callback, where it ends the frame steps, or from the
    // very first batch, before a timer exists.
    _setUpFrames.Dispose();
    View.SetLoadProgress(1.0f);
    const model::data::LevelData& level = *_level;
    // The first ally in the list is the starting bubble, so the order of Allies matters to the
    // player's position.
    if (level.Allies.empty()) {
        engine::Log::Error("Level {0} has no starting bubble; the player starts at the origin", level.Id);
        Mediator.ResetPlayer(0.0f, 0.0f);
    } else {
        const glm::vec3& start = level.Allies.front().Position;
        Mediator.ResetPlayer(start.x, start.y);
    }
    GamePlayModel.CurrentBubbleElement.SetValue(level.StartingElementalType);
    // The timer joins the level subscription in Disposables and so shares its lifetime. Playing is
    // requested through the model's value, not by calling the next state.
    Disposables.Add(
        engine::Timers::After(1.5f, [this] { GamePlayModel.GamePlayState.SetValue(EGamePlayState::Playing); }));
}

// The timer goes first so that no further step can spawn while the allies and hurdles are being
// returned. The caller then either starts a new level or, for a null one, leaves for the main hub.
void GamePlayMediator::GamePlayStateLoad::AbandonSetUp() {
    _setUpFrames.Dispose();
    _setUpStarted = false;
    _setUpComplete = false;
    _level.reset();
    Mediator.DeSpawnAllAllies();
    Mediator.DeSpawnAllHurdles();
}

// ---- Playing ------------------------------------------------------------------------------

void GamePlayMediator::GamePlayStatePlaying::OnStateEnter() {
    GamePlayState::OnStateEnter();
    RemoteDataModel.Vibrate();
    // The lines below read _levelData straight away, so they depend on Subscribe delivering the
    // current level during the call. With no level the distances are 0 and the time scale is 1.
    Disposables.Add(
        RemoteDataModel.CurrentLevel.Subscribe([this](const model::data::LevelDataPtr& level) { _levelData = level; }));
    HandleHealth();
    HandleSounds();
    HandleTutorials();
    const float rangeMax = _levelData != nullptr ? static_cast<float>(_levelData->VerticalRangeMax) : 0.0f;
    // With a VerticalRangeMax of 10 the darkness may trail by up to 40 units, and once it trails
    // further it is put back 20 below.
    _darkLagMax = rangeMax * 4.0f;
    _darkResetLagRange = rangeMax * 2.0f;
    // One hundredth of the stage: on a stage of 500 the progress bar moves only after a gain of
    // more than 5 units.
    _minDifferenceForUIUpdate = _levelData != nullptr ? _levelData->StageLength / 100.0f : 0.0f;
    engine::Time::SetTimeScale(_levelData != nullptr ? _levelData->TimeStep : 1.0f);
    View.SetIsWaiting(false);
    ShowInput();
    MovementLoop();
}

void GamePlayMediator::GamePlayStatePlaying::OnStateExit() {
    Audio().StopLoopingSounds();
    GamePlayState::OnStateExit();
    // Undoes the level's TimeStep, which would otherwise carry over into the states that follow.
    engine::Time::SetTimeScale(1.0f);
}

// Both subscriptions compare whole numbers, so a steady drain refreshes a widget only when the
// whole number changes and not for each fraction.
void GamePlayMediator::GamePlayStatePlaying::HandleHealth() {
    Disposables.Add(GamePlayModel.CurrentHealth.Subscribe([this](float health) {
        const auto whole = static_cast<int32_t>(std::trunc(health));
        if (whole != _prevUIHealth) {
            // The effect shows the loss since the last whole value: from 60 to 57.5 it is 2.5. The
            // initial -1 lies below any normal health, so the first value fills the bar without an
            // effect.
            if (whole < _prevUIHealth) Mediator.ShowHealthEffect(static_cast<float>(_prevUIHealth) - health, true);
            _prevUIHealth = whole;
            View.SetHealth(health > 0.0f ? health : 0.0f, 100.0f);
        }
        // Any health at or below zero is a death, whether or not its whole number just changed:
        // the darkness setting 0.4 to 0 used to leave the bubble alive on an empty bar, to sink
        // through the darkness and fall for ever.
        if (!(health > 0.0f)) GamePlayModel.GamePlayState.SetValue(EGamePlayState::Death);
    }));
    Disposables.Add(GamePlayModel.AllyBubbleHealth.Subscribe([this](float health) {
        const auto whole = static_cast<int32_t>(std::trunc(health));
        if (whole == _prevAllyHealth) return;
        _prevAllyHealth = whole;
        // The level is read at the time of the change, so the widget's total follows a level
        // switch; a null level gives a total of 0.
        const model::data::LevelData* level = RemoteDataModel.CurrentLevel.Value().get();
        View.SetAllyHealth(health, level != nullptr ? level->BubblesLifetime : 0.0f);
    }));
}

void GamePlayMediator::GamePlayStatePlaying::HandleSounds() {
    manager::AudioManager& audio = Audio();
    audio.PlaySound(ESoundName::PlayerSpawn);
    // The two loops are stopped only when this state started them: the subscriptions' first
    // calls, every element switch outside a foreign ally and every leaving of an ally would
    // otherwise stop loops that never played, and the audio manager logs each such stop as a
    // stop of a sound its bus is not playing. That line is kept for a loop whose bus another
    // sound has since taken.
    _consumeLoop = false;
    _oppositeLoop = false;
    // The flag comes in by reference so that one lambda serves both loops. Since audio is itself a
    // reference, the capture refers to the manager and not to a local, and the copies held by the
    // subscriptions stay valid after this function returns.
    const auto play = [&audio](ESoundName sound, bool& playing) {
        audio.PlaySound(sound);
        playing = true;
    };
    const auto stop = [&audio](ESoundName sound, bool& playing) {
        if (!playing) return;
        playing = false;
        audio.StopSound(sound);
    };
    // A Fire bubble on a Water ally gets both loops; on a Fire or Combined ally only the consume
    // loop; on Dark only the damage loop; on None neither.
    Disposables.Add(GamePlayModel.TargetedElement.Subscribe([this, play, stop](EElementalType targeted) {
        if (targeted != EElementalType::Dark && targeted != EElementalType::None) {
            play(ESoundName::BubbleConsume, _consumeLoop);
        } else {
            stop(ESoundName::BubbleConsume, _consumeLoop);
            if (targeted == EElementalType::None) {
                stop(ESoundName::PlayerOppositeStayDamage, _oppositeLoop);
                return;
            }
        }
        if (targeted == EElementalType::Combined || targeted == GamePlayModel.CurrentBubbleElement.Value())
            stop(ESoundName::PlayerOppositeStayDamage, _oppositeLoop);
        else
            play(ESoundName::PlayerOppositeStayDamage, _oppositeLoop);
    }));
    // Switching element changes only whether the target is foreign, so the consume loop is left
    // alone. A Fire bubble on Water that turns to Water loses the damage loop and goes on
    // consuming. A Combined target needs nothing, as the handler above has already stopped the
    // loop.
    Disposables.Add(GamePlayModel.CurrentBubbleElement.Subscribe([this, play, stop](EElementalType element) {
        const EElementalType targeted = GamePlayModel.TargetedElement.Value();
        if (targeted == EElementalType::None || targeted == element)
            stop(ESoundName::PlayerOppositeStayDamage, _oppositeLoop);
        else if (targeted != EElementalType::Combined)
            play(ESoundName::PlayerOppositeStayDamage, _oppositeLoop);
    }));
}

void GamePlayMediator::GamePlayStatePlaying::MovementLoop() {
    Disposables.Add(engine::Timers::EveryFrame([this](float deltaTime) { MoveFrame(deltaTime); }));
}

// One frame of play in a fixed order: camera, death check, progress bar, darkness. A death ends
// the frame early, with the camera already at the bubble's height.
void GamePlayMediator::GamePlayStatePlaying::MoveFrame(float deltaTime) {
    engine::Transform& rig = CameraController.Transform();
    _pos = rig.Position();
    // Only the height follows the bubble; the rig keeps its own x and z, so sideways movement does
    // not shift the view.
    _pos.y = BubbleFacade.Transform().Position().y;
    rig.SetPosition(_pos);
    if (LeftTheShaft(BubbleFacade.Transform().Position())) return;
    // The difference is signed, so the bar only rises and keeps the greatest height when the
    // bubble falls. With a threshold of 5 and the bar at 20, a height of 24 changes nothing and 26
    // moves it to 26.
    if (engine::ui::Slider* progress = View.LevelProgressSlider;
        progress != nullptr && _pos.y - progress->Value() > _minDifferenceForUIUpdate)
        progress->SetValue(_pos.y);
    if (!GamePlayModel.MoveDark || View.Dark == nullptr) return;
    engine::Transform& dark = *View.Dark;
    glm::vec3 darkPosition = dark.Position();
    // The darkness keeps its own depth: it must stay in the bubble's plane to touch it.
    if (_pos.y - darkPosition.y > _darkLagMax)
        darkPosition = glm::vec3(_pos.x, _pos.y - _darkResetLagRange, darkPosition.z);
    const float speed = _levelData != nullptr ? _levelData->DarkSpeed : 0.0f;
    darkPosition.y += speed * deltaTime;
    dark.SetPosition(darkPosition);
}

// The walls and the darkness are solid, but a bubble can still get past them (pushed through by
// the rising darkness, or faster than any contact): whatever the path, a bubble whose centre is
// beyond a wall's middle or below the darkness's top edge has left the level, and dies there.
bool GamePlayMediator::GamePlayStatePlaying::LeftTheShaft(const glm::vec3& bubble) {
    // The comparisons are negated so that a position that is not a number, for which every
    // comparison is false, also counts as outside. An anchor that is null skips its own test.
    const bool pastLeft = View.LeftWall != nullptr && !(bubble.x >= View.LeftWall->Position().x);
    const bool pastRight = View.RightWall != nullptr && !(bubble.x <= View.RightWall->Position().x);
    const bool belowDark = View.Dark != nullptr && !(bubble.y >= View.Dark->Position().y);
    if (!pastLeft && !pastRight && !belowDark) return false;
    engine::Log::Info("The bubble left the shaft at ({0}, {1}) {2}: it dies there", bubble.x, bubble.y,
                      belowDark ? "below the darkness" : "beyond a wall");
    // Setting health through the model also empties the health bar, by way of the subscription
    // made in HandleHealth.
    GamePlayModel.CurrentHealth.SetValue(0.0f);
    GamePlayModel.GamePlayState.SetValue(EGamePlayState::Death); // health may have been 0 already
    return true;
}

} // namespace zem::quellar::view
