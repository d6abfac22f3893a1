/*
 * Keeps the player record, the observable values and the level choice of the run in step. A
 * setting is written to the record first and then published. A level is chosen from the mode and
 * an index, where the index set for the run takes precedence over the record's progress, and the
 * result is published through CurrentLevel. SeedUserData has to come before the setters, the level
 * choice and Vibrate, because they dereference UserData without a check.
 */
#include "game/model/remote/RemoteDataModel.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/di/SignalBus.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/signal/PlaySoundSignal.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

namespace zem::quellar::model::remote {

RemoteDataModel::RemoteDataModel(StaticDataModel& staticDataModel, model::data::ProjectSettingsRecord& settings,
                                 engine::di::SignalBus& signalBus, manager::LevelCreator& levelCreator,
                                 engine::device::Device* device)
    : _staticDataModel(staticDataModel),
      _settings(settings),
      _signalBus(signalBus),
      _levelCreator(levelCreator),
      _device(device) {}

// userData must not be null: its fields are read as soon as it is stored.
void RemoteDataModel::SeedUserData(std::shared_ptr<data::UserData> userData) {
    UserData = std::move(userData);
    ElementsSide.SetValue(UserData->ElementsSide);
    MusicVolume.SetValue(UserData->MusicVolume);
    SoundVolume.SetValue(UserData->SoundsVolume);
    VibrateMobile.SetValue(UserData->Vibrate);
}

void RemoteDataModel::PlayButtonClick() {
    // Lenient: a context without a sound handler stays silent instead of failing.
    _signalBus.TryFire(installer::PlaySoundSignal(manager::ESoundName::ButtonClick));
}

void RemoteDataModel::SetElementSide(bool isLeft) {
    PlayButtonClick();
    const EElementsSide side = isLeft ? EElementsSide::Left : EElementsSide::Right;
    // The record changes before the observable, so a subscriber that reads UserData on the change
    // finds the new side there. The other setters keep the same order.
    UserData->ElementsSide = side;
    ElementsSide.SetValue(side);
}

void RemoteDataModel::SetMusicMute(bool isActive) {
    PlayButtonClick();
    // The earlier volume is not remembered. With a record at 0.4 and a default of 1, switching off
    // and on again gives 1.
    const float volume = isActive ? _settings.MusicVolumeDefault : 0.0f;
    UserData->MusicVolume = volume;
    MusicVolume.SetValue(volume);
}

void RemoteDataModel::SetSoundMute(bool isActive) {
    PlayButtonClick();
    const float volume = isActive ? _settings.SoundVolumeDefault : 0.0f;
    UserData->SoundsVolume = volume;
    SoundVolume.SetValue(volume);
}

void RemoteDataModel::SetVibrate(bool isActive) {
    PlayButtonClick();
    UserData->Vibrate = isActive;
    VibrateMobile.SetValue(isActive);
}

void RemoteDataModel::UpdateClearLevel() {
    // Stays null in the tap modes, which skips both increments below while the save request still
    // goes out.
    int32_t* progress = nullptr;
    switch (GameMode.Value()) {
    case EGameMode::Pusher: progress = &UserData->PusherLevel; break;
    case EGameMode::PusherInfinite: progress = &UserData->EndlessLevel; break;
    default: engine::Log::Error("Something went wrong."); break;
    }
    // Saturating: a record at the last level number stays there instead of overflowing.
    if (progress != nullptr && (!_levelIndexForRun || *_levelIndexForRun == *progress) &&
        *progress < model::data::UserData::MaxLevel)
        *progress += 1;
    // Must follow the record's step, which compares the index just played with the progress. With
    // both at 5, both become 6; with the run at 9 and the record at 5, the record stays at 5 and
    // the run goes on to 10. Raising the run index first would break the match in the first case.
    if (progress != nullptr && _levelIndexForRun && *_levelIndexForRun < model::data::UserData::MaxLevel)
        *_levelIndexForRun += 1;
    _signalBus.Fire(installer::SaveUserDataSignal{});
}

void RemoteDataModel::SetLevelToTutorial() {
    CurrentLevel.SetValue(_staticDataModel.MetaData->Tutorial);
}

bool RemoteDataModel::SetToCurrentLevel() {
    switch (GameMode.Value()) {
    case EGameMode::Pusher: {
        const auto& levels = _staticDataModel.MetaData->Levels;
        // value_or evaluates its argument even when a run index is set, so the record is needed
        // here in either case.
        const int32_t index = _levelIndexForRun.value_or(UserData->PusherLevel);
        // Widened to a signed type so that the comparison with index is signed as well.
        const auto total = static_cast<int64_t>(levels.size());
        if (index >= 0 && index < total) {
            CurrentLevel.SetValue(levels[static_cast<std::size_t>(index)]);
            return true;
        }
        // Reached with index 10 of 10 levels, for example, since indexes start at zero.
        // CurrentLevel keeps its previous value.
        engine::Log::Error("Level #: {0} not Available. Total Levels: {1}", index, total);
        return false;
    }
    case EGameMode::PusherInfinite:
        CurrentLevel.SetValue(GenerateLevel(_levelIndexForRun.value_or(UserData->EndlessLevel)));
        return true;
    default: engine::Log::Error("Something went wrong."); return false;
    }
}

// Follows the same choice as SetToCurrentLevel but logs nothing and leaves CurrentLevel alone. In
// endless mode it generates a record of its own, so the pointer returned here is not the one
// SetToCurrentLevel publishes later.
data::LevelDataPtr RemoteDataModel::UpcomingLevel() const {
    switch (GameMode.Value()) {
    case EGameMode::Pusher: {
        const auto& levels = _staticDataModel.MetaData->Levels;
        const int32_t index = _levelIndexForRun.value_or(UserData->PusherLevel);
        if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
            return levels[static_cast<std::size_t>(index)];
        return nullptr;
    }
    case EGameMode::PusherInfinite: return GenerateLevel(_levelIndexForRun.value_or(UserData->EndlessLevel));
    default: return nullptr;
    }
}

// Mode and run index stay set even when the result is false, until they are replaced or
// EndChoicesForRun drops the index.
bool RemoteDataModel::PlayLevelForRun(EGameMode mode, int32_t index) {
    GameMode.SetValue(mode);
    _levelIndexForRun = index;
    return SetToCurrentLevel();
}

// Draws the tuning for the index first, then the layout from it. Each call allocates a new record,
// so replaying the same index still gives CurrentLevel a different object.
data::LevelDataPtr RemoteDataModel::GenerateLevel(int32_t index) const {
    return std::make_shared<const data::LevelData>(_levelCreator.GenerateLevel(_levelCreator.GetLevelMeta(index)));
}

data::AllyObjectData RemoteDataModel::GenerateStartingBubbleAt(float y) const {
    return _levelCreator.CreateStartingBubble(y);
}

void RemoteDataModel::Vibrate() {
    // Tested before the device, so a player with vibration off causes no error line where no
    // device is bound.
    if (!UserData->Vibrate) return;
    if (_device == nullptr) {
        engine::Log::Error("Vibrate: no device is bound in the project context");
        return;
    }
    _device->Vibrate();
}

} // namespace zem::quellar::model::remote
