#pragma once
// RemoteDataModel: the one owner of the live player record and of the current run's choices (game
// mode, level being played). Publishes the record's settings as observable values, applies the
// settings toggles, advances progress when a level is cleared and picks the next level: an
// authored campaign level, a generated endless level or the tutorial level. Main thread only.
#include "engine/device/Fwd.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/rx/ReactiveProperty.hpp"
#include "game/model/Fwd.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/EElementsSide.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/data/UserData.hpp"
#include "game/model/remote/EGameMode.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace zem::quellar::model::remote {

class RemoteDataModel {
public:
    using Inject = engine::di::Deps<StaticDataModel, model::data::ProjectSettingsRecord, engine::di::SignalBus,
                                    manager::LevelCreator, engine::device::Device*>;
    RemoteDataModel(StaticDataModel& staticDataModel, model::data::ProjectSettingsRecord& settings,
                    engine::di::SignalBus& signalBus, manager::LevelCreator& levelCreator,
                    engine::device::Device* device);

private:
    // Fields in the order of their roles: first what the model reads (the static levels, the
    // settings' default volumes, the bus its sound and save requests go out on), then what it owns
    // and publishes (the live record and the observables that mirror it), last what it calls (the
    // level generator, the device's vibration). Members are built in this order, but nothing here
    // depends on it (the observables start at their defaults and read no source), so the order
    // serves the reader: the inputs come before the state they feed.
    StaticDataModel& _staticDataModel;
    model::data::ProjectSettingsRecord& _settings;
    engine::di::SignalBus& _signalBus;

public:
    // The live record; null until seeded. Setters change its fields in place.
    std::shared_ptr<data::UserData> UserData;
    // The level gameplay is to play; a new record object counts as a change.
    engine::ReactiveProperty<data::LevelDataPtr> CurrentLevel;
    engine::ReactiveProperty<EGameMode> GameMode{EGameMode::Pusher};
    // Side of the element buttons as currently shown.
    engine::ReactiveProperty<EElementsSide> ElementsSide{EElementsSide::Right};
    engine::ReactiveProperty<float> MusicVolume{0.0f};
    engine::ReactiveProperty<float> SoundVolume{0.0f};
    engine::ReactiveProperty<bool> VibrateMobile{false};

private:
    manager::LevelCreator& _levelCreator;
    engine::device::Device* _device;

public:
    // Makes `userData` the live record (the object itself) and copies its side, volumes and
    // vibration flag into the observable values, in that order.
    void SeedUserData(std::shared_ptr<data::UserData> userData);

    // The settings toggles; each plays the button click first. They do not save.
    void SetElementSide(bool isLeft);
    // True means music on (at the project's default volume), false sets 0.
    void SetMusicMute(bool isActive);
    void SetSoundMute(bool isActive);
    void SetVibrate(bool isActive);

    // Advances the progress of the current mode (Pusher: PusherLevel, PusherInfinite: EndlessLevel;
    // other modes: "Something went wrong.") and requests a save in every case. While a level chosen
    // for the run is played (PlayLevelForRun), the run goes on with the level after it, and the
    // record advances only when the finished level is the one it stands at: a level picked by hand
    // neither skips the player ahead nor counts for an earlier one.
    void UpdateClearLevel();
    void SetLevelToTutorial();
    // Sets CurrentLevel to the level the progress points at; false, after an error line, when the
    // campaign is exhausted or the mode has no level choice.
    bool SetToCurrentLevel();
    // The level SetToCurrentLevel would choose now, without choosing it (the waiting panel names
    // it before it loads); null when there is none.
    data::LevelDataPtr UpcomingLevel() const;
    // Plays level `index` of `mode` in this run (the --level option), whatever the record's
    // progress; the levels after it follow it. False, as SetToCurrentLevel, when there is none.
    bool PlayLevelForRun(EGameMode mode, int32_t index);
    // The menu plays from the record again: the choices made for the run (level, tutorial) end.
    void EndChoicesForRun() {
        _levelIndexForRun.reset();
        _showTutorialsForRun.reset();
    }
    // A new level record of the generator for `index`.
    data::LevelDataPtr GenerateLevel(int32_t index) const;
    data::AllyObjectData GenerateStartingBubbleAt(float y) const;
    // One short vibration when the record allows it.
    void Vibrate();

    // Whether the tutorial plays: the record's flag, unless this run chose by hand (the --level
    // option), which plays as chosen while the record keeps, and saves, its own flag.
    bool ShowTutorials() const { return _showTutorialsForRun.value_or(UserData->ShowTutorials); }
    void SetShowTutorialsForRun(bool show) { _showTutorialsForRun = show; }
    // The tutorial was finished or skipped: the record's flag is cleared (for good, once saved)
    // and a choice made for the run ends with it.
    void CompleteTutorial() {
        UserData->ShowTutorials = false;
        _showTutorialsForRun.reset();
    }

private:
    void PlayButtonClick();

    std::optional<bool> _showTutorialsForRun;
    std::optional<int32_t> _levelIndexForRun;
};

} // namespace zem::quellar::model::remote
