/*
 * Passes a scene component's settings on to the current AudioSystem. Play stores the id it gets in
 * _playback, and together with _channel that id names the sound in later calls; 0 means there is
 * no sound to act on. Setters that change the clip or the channel stop the sound first, while
 * volume and mute go through ApplyVolume.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    // The sound that plays must be the clip the source names.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would hand NaN back unchanged, since comparisons with NaN are false.
    if (std::isnan(volume)) {
        Log::Error("AudioSource '{0}': the volume must be a number; keeping {1}", Name(), _volume);
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::SetChannel(int channel) {
    if (channel == _channel) return;
    // Stop needs the old _channel: the id was issued for it and would match nothing on the new
    // one, leaving the sound running.
    Stop();
    _channel = channel;
}

void AudioSource::ApplyVolume() {
    if (_playback == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(_channel, _playback, EffectiveVolume());
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        Log::Error("AudioSource '{0}': no audio system is running; nothing plays", Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Error("AudioSource '{0}': cannot play while disabled or inactive", Name());
        return;
    }
    if (_channel == NoChannel) {
        Log::Error("AudioSource '{0}': no channel set; nothing plays", Name());
        return;
    }
    if (!_clip) {
        Log::Error("AudioSource '{0}': no clip set; nothing plays", Name());
        return;
    }
    // A refused play returns 0, so later Stop and volume calls do nothing.
    _playback = system->Play(_channel, _clip, _loop, EffectiveVolume());
}

void AudioSource::Stop() {
    if (_playback == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->Stop(_channel, _playback);
    _playback = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->IsPlaying(_channel, _playback);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine::audio
