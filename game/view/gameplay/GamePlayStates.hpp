#pragma once
// The four states of the gameplay state machine (see GamePlayMediator.hpp).
#include "engine/rx/Subscription.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zem::quellar::view {

// Sets the level up: the HUD, the camera, every ally and hurdle from the pools, the player on
// the starting bubble; 1.5 s after the set-up completed, Playing. A set-up that takes longer than
// a frame's budget continues over the next frames while the waiting panel shows its progress.
class GamePlayMediator::GamePlayStateLoad final : public GamePlayMediator::GamePlayState {
public:
    using GamePlayState::GamePlayState;
    void OnStateEnter() override;
    void OnStateExit() override;
    void OnLevelSelected(const model::data::LevelDataPtr& levelData);

    // Records one frame spawns before the rest waits for the next frame. A count, not a span of
    // real time: the set-up then takes the same frames on every machine, so a replayed input
    // meets the same level at the same frame (about 4 ms of spawning on this machine).
    static constexpr std::size_t RecordsPerFrame = 200;
    // Whether the level's allies and hurdles are all spawned (this visit).
    bool IsSetUpComplete() const noexcept { return _setUpComplete; }

private:
    // Spawns the next records until the frame's budget is spent; finishes the set-up after the last.
    void SpawnStep();
    void CompleteSetUp();
    // Ends a set-up in progress and returns what it spawned (a level changed while loading).
    void AbandonSetUp();

    model::data::LevelDataPtr _level;
    std::size_t _nextAlly = 0;
    std::size_t _nextHurdle = 0;
    bool _setUpStarted = false;
    bool _setUpComplete = false;
    engine::Subscription _setUpFrames;
};

// Play: the bubble is physical, input is shown, the per-frame handler moves the camera, the
// progress bar and the darkness; health, sounds and tutorial steps are followed.
class GamePlayMediator::GamePlayStatePlaying final : public GamePlayMediator::GamePlayState {
public:
    using GamePlayState::GamePlayState;
    void OnStateEnter() override;
    void OnStateExit() override;
    void HandleHealth();
    void HandleSounds();
    void HandleTutorials();
    void MovementLoop();

private:
    void MoveFrame(float deltaTime);
    // Kills a bubble that is beyond a wall or below the darkness; true when it did.
    bool LeftTheShaft(const glm::vec3& bubble);

    glm::vec3 _pos{0.0f};
    model::data::LevelDataPtr _levelData;
    float _darkLagMax = 0.0f;
    float _darkResetLagRange = 0.0f;
    float _minDifferenceForUIUpdate = 0.0f;
    int32_t _prevUIHealth = -1;
    int32_t _prevAllyHealth = -1;
    // Whether this state has started the ally's consume loop / the foreign-element damage loop
    // and not stopped it since.
    bool _consumeLoop = false;
    bool _oppositeLoop = false;
};

// Health ran out: the death feedback, then a rewarded respawn offer counted down on the death
// screen, or the restart panel; in the tutorial the player respawns by itself after 1.5 s.
class GamePlayMediator::GamePlayStateDeath final : public GamePlayMediator::GamePlayState {
public:
    using GamePlayState::GamePlayState;
    void OnStateEnter() override;
    void OnStateExit() override;
    void ShowRewardedScreen();
    void ShowRestartScreen();
    void OnShowRewardedClicked();
    void OnNoThanksButtonClicked();
    void OnExitButtonClicked();
    void RespawnPlayer();
    void RestartLevel();
    void ShowPopupSample();

    int32_t RewardedCount() const noexcept { return _rewardedCount; }

private:
    int32_t _rewardedCount = 0;
    engine::Subscription _rewardedCountDisposible;
};

// The end line was reached: progress is recorded and saved, the level is cleared, and 1.5 s later
// the next level loads or the main hub opens.
class GamePlayMediator::GamePlayStateLevelFinished final : public GamePlayMediator::GamePlayState {
public:
    using GamePlayState::GamePlayState;
    void OnStateEnter() override;
    void HandleLevelEnd();
};

} // namespace zem::quellar::view
