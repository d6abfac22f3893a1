/*
 * Plays sounds through a fixed array of audio sources, one per bus, indexed by the bus's number.
 * Construct only stores pointers, Awake fills the array, and Start subscribes to the volumes and
 * the sound signal, so they must run in that order. A request goes from the signal to PlaySound,
 * which looks the name up with Find, picks the source with Source and loads clip, loop flag and
 * volume into it. Volume changes reach the sources through the same array, and OnDestroy ends the
 * subscriptions.
 */
#include "game/manager/AudioManager.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Transform.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/PlaySoundSignal.hpp"

namespace zem::quellar::manager {

void AudioManager::Construct(model::data::ProjectSettingsRecord& settings,
                             model::remote::RemoteDataModel& remoteDataModel, engine::di::SignalBus& signalBus) {
    _settings = &settings;
    _remoteDataModel = &remoteDataModel;
    _signalBus = &signalBus;
}

void AudioManager::Awake() {
    for (int32_t bus = 0; bus < AudioBusCount; ++bus) {
        engine::GameObject& holder =
            engine::GameObject::Create(std::string(ToString(static_cast<EAudioBus>(bus))), Transform());
        // One mixer channel per bus: the bus's value is its channel.
        _audioSources[static_cast<std::size_t>(bus)] = &holder.AddComponent<engine::audio::AudioSource>(bus);
    }
    GameObject().AddComponent<engine::audio::AudioListener>();
}

void AudioManager::Start() {
    if (_remoteDataModel == nullptr || _signalBus == nullptr) {
        engine::Log::Error("AudioManager started without its dependencies; it follows no volume and no sound request");
        return;
    }
    _subscriptions.Add(_remoteDataModel->MusicVolume.Subscribe([this](float volume) { SetVolumeMusic(volume); }));
    _subscriptions.Add(_remoteDataModel->SoundVolume.Subscribe([this](float volume) { SetVolumeSfx(volume); }));
    _subscriptions.Add(_signalBus->Subscribe<installer::PlaySoundSignal>(
        [this](const installer::PlaySoundSignal& signal) { PlaySound(signal.SoundName); }));
}

void AudioManager::OnDestroy() {
    // The callbacks made in Start hold this, so none of them may outlive the component.
    _subscriptions.Dispose();
}

engine::audio::AudioSource* AudioManager::Source(EAudioBus bus) const {
    const auto index = static_cast<int32_t>(bus);
    // Bus numbers also come from the authored table, so one outside 0 to AudioBusCount - 1 answers
    // null instead of indexing past the array.
    if (index < 0 || index >= AudioBusCount) return nullptr;
    return _audioSources[static_cast<std::size_t>(index)];
}

const model::data::AudioTuple* AudioManager::Find(ESoundName soundName) const {
    if (_settings == nullptr) return nullptr;
    auto found = _settings->AudioClips.find(soundName);
    if (found == _settings->AudioClips.end()) {
        engine::Log::Error("AudioManager: {0} is not in the audio table", ToString(soundName));
        return nullptr;
    }
    return &found->second;
}

void AudioManager::PlaySound(ESoundName soundName) {
    const auto* tuple = Find(soundName);
    if (tuple == nullptr) return;
    engine::audio::AudioSource* source = Source(tuple->AudioBus);
    if (source == nullptr) {
        engine::Log::Error("AudioManager: {0} names a bus that does not exist", ToString(soundName));
        return;
    }
    const bool music = tuple->AudioBus == EAudioBus::Background;
    // The model is dereferenced unchecked: Construct sets it together with _settings, and without
    // _settings Find has already answered null.
    float volume = music ? _remoteDataModel->MusicVolume.Value() : _remoteDataModel->SoundVolume.Value();
    // User data, once present, overrides the published volumes: with 0.2 in the user data and 0.8
    // published, the sound starts at 0.2.
    if (const auto& user = _remoteDataModel->UserData) volume = music ? user->MusicVolume : user->SoundsVolume;
    source->SetClip(tuple->Audio);
    source->SetLoop(tuple->Loop);
    source->SetVolume(volume);
    source->Play();
}

void AudioManager::StopSound(ESoundName soundName) {
    const auto* tuple = Find(soundName);
    if (tuple == nullptr) return;
    engine::audio::AudioSource* source = Source(tuple->AudioBus);
    // Names can share a bus, so the clip tells whether this sound is still the one loaded;
    // stopping without the check would cut off whatever replaced it.
    if (source != nullptr && source->Clip() == tuple->Audio) {
        source->Stop();
        return;
    }
    engine::Log::Info("Unable to stop. Bus not playing {0}", ToString(soundName));
}

void AudioManager::SetVolumeMusic(float volume) {
    if (auto* source = Source(EAudioBus::Background)) source->SetVolume(volume);
}

void AudioManager::SetVolumeSfx(float volume) {
    for (int32_t bus = 0; bus < AudioBusCount; ++bus) {
        if (static_cast<EAudioBus>(bus) == EAudioBus::Background) continue;
        if (auto* source = _audioSources[static_cast<std::size_t>(bus)]) source->SetVolume(volume);
    }
}

void AudioManager::StopLoopingSounds() {
    for (int32_t bus = 0; bus < AudioBusCount; ++bus) {
        if (static_cast<EAudioBus>(bus) == EAudioBus::Background) continue;
        auto* source = _audioSources[static_cast<std::size_t>(bus)];
        // The loop flag is the one PlaySound last set on this bus; one-shot sounds are left to run
        // out.
        if (source != nullptr && source->Loop()) source->Stop();
    }
}

} // namespace zem::quellar::manager
