/*
 * Turns the current level's damage amounts into losses of CurrentHealth. Each rule notes the
 * cause, the two single hits also fire an effect on the player, and then AmountsOf supplies the
 * level whose amount is subtracted. The two stay rules scale their amount by the frame time, while
 * the single hits take it whole.
 */
#include "game/model/scene/GamePlayModel.hpp"

#include "engine/base/Log.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"

namespace zem::quellar::model::scene {

GamePlayModel::GamePlayModel(remote::RemoteDataModel& remoteDataModel, engine::di::SignalBus& signalBus)
    : _remoteDataModel(remoteDataModel),
      _signalBus(signalBus) {}

// The names are string literals, so the returned views stay valid for the whole run.
std::string_view GamePlayModel::StateName(EGamePlayState state) noexcept {
    switch (state) {
    case EGamePlayState::Load: return "Load";
    case EGamePlayState::Playing: return "Playing";
    case EGamePlayState::Death: return "Death";
    case EGamePlayState::Continue: return "Continue";
    case EGamePlayState::LevelFinished: return "LevelFinished";
    }
    return "Unknown";
}

namespace {

// The level whose amounts apply now. Gameplay runs only with a level set (the load state returns
// to the main hub without one); a rule called without one is a wiring fault, logged, and costs
// nothing rather than taking the game down.
const data::LevelData* AmountsOf(const remote::RemoteDataModel& remoteDataModel, const char* rule) {
    // The pointer does not own the level. The rules use it at once and do not store it, so it need
    // not outlive CurrentLevel's hold on the record.
    const data::LevelData* level = remoteDataModel.CurrentLevel.Value().get();
    if (level == nullptr) engine::Log::Error("GamePlayModel.{0}: no current level, no damage applied", rule);
    return level;
}

} // namespace

void GamePlayModel::ApplyDarkTouchDamage() {
    // Set before the health changes, so whoever reacts to CurrentHealth by ending the game already
    // finds the right cause. The other rules do the same.
    LastDamageCause = EDamageCause::Hurdle;
    if (_remoteDataModel.ShowTutorials()) CurrentTutorialStep.SetValue(installer::ETutorialType::Damage);
    installer::SpawnPlayerEffectSignal::SpawnEffect(_signalBus, installer::EEffectType::TinyFireExplosion, false, true);
    // The loss may pass zero: health 0.25 with a damage of 0.5 leaves -0.25.
    if (const data::LevelData* level = AmountsOf(_remoteDataModel, "ApplyDarkTouchDamage"))
        CurrentHealth.SetValue(CurrentHealth.Value() - level->DarkTouchDamage);
}

// The amount is a rate per second: at 10, a frame of 0.02 s costs 0.2, and half a second costs 5
// at whatever frame rate. It fires no effect, since it runs every frame.
void GamePlayModel::ApplyDarkStayDamage(float deltaTime) {
    LastDamageCause = EDamageCause::Hurdle;
    if (const data::LevelData* level = AmountsOf(_remoteDataModel, "ApplyDarkStayDamage"))
        CurrentHealth.SetValue(CurrentHealth.Value() - level->DarkStayDamage * deltaTime);
}

void GamePlayModel::ApplyElementStayDamage(float deltaTime) {
    LastDamageCause = EDamageCause::Element;
    if (const data::LevelData* level = AmountsOf(_remoteDataModel, "ApplyElementStayDamage"))
        CurrentHealth.SetValue(CurrentHealth.Value() - level->ElementStayDamage * deltaTime);
}

// Without a current level the cause and the burst still happen; only the health loss is left out.
void GamePlayModel::ApplyInAirPushDamage() {
    LastDamageCause = EDamageCause::InAirPush;
    installer::SpawnPlayerEffectSignal::SpawnEffect(_signalBus, installer::EEffectType::EnergyExplosion, false, true);
    if (const data::LevelData* level = AmountsOf(_remoteDataModel, "ApplyInAirPushDamage"))
        CurrentHealth.SetValue(CurrentHealth.Value() - level->InAirJumpDamage);
}

} // namespace zem::quellar::model::scene
