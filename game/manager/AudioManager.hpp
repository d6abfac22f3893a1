#pragma once
// AudioManager: plays every sound of the game by name. The authored audio table (the settings'
// AudioClips) gives each name a clip, a bus and a loop flag; each bus is one voice (an audio
// source on a child object named after the bus), so a sound played on a bus replaces what it
// played. Music volume applies to the Background bus, sound volume to all the others; both follow
// RemoteDataModel. A component on its own object of the project's holder scene, alive for the run.
#include "core/IAudioManager.hpp"
#include "engine/audio/Fwd.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "game/model/data/EAudioBus.hpp"
#include "game/model/data/ESoundName.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/Fwd.hpp"

#include <array>

namespace zem::quellar::manager {

class AudioManager final : public engine::Component, public zem::core::IAudioManager {
public:
    void Construct(model::data::ProjectSettingsRecord& settings, model::remote::RemoteDataModel& remoteDataModel,
                   engine::di::SignalBus& signalBus);

    // Creates the eight bus objects with their sources and the listener.
    void Awake() override;
    // Follows the two volumes and answers PlaySoundSignal for the rest of the run.
    void Start() override;
    void OnDestroy() override;

    void PlaySound(ESoundName soundName);
    // Stops the sound only while its bus still holds its clip; otherwise logs
    // "Unable to stop. Bus not playing <name>" and leaves the bus alone.
    void StopSound(ESoundName soundName);
    void SetVolumeMusic(float volume);
    void SetVolumeSfx(float volume);
    // Stops every looping effect; the music plays on.
    void StopLoopingSounds();

    // The source of a bus (null before Awake).
    engine::audio::AudioSource* Source(EAudioBus bus) const;

private:
    const model::data::AudioTuple* Find(ESoundName soundName) const;

    model::data::ProjectSettingsRecord* _settings = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    std::array<engine::audio::AudioSource*, AudioBusCount> _audioSources{};
    engine::CompositeDisposable _subscriptions;
};

} // namespace zem::quellar::manager
