#pragma once
// A scene component that plays one clip on one channel (the game maps each bus to a channel) of
// the current AudioSystem.
//
// Play() starts the clip from its beginning and takes the channel: whatever the channel played
// stops. IsPlaying() is true only while this source's own sound really plays: false once a
// non-looping clip has ended, after Stop(), or once another sound took the channel. Stop() ends
// only this source's own sound. Volume and mute changes reach the playing sound at once; the
// loop flag applies from the next Play. Giving the source another clip stops its sound.
// Disabling or destroying the source stops its sound.
//
// Bad use (no clip, no channel, no audio system, a disabled source) writes an error line and
// plays nothing.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/runtime/Component.hpp"

namespace engine::audio {

class AudioSource final : public Component {
public:
    static constexpr int NoChannel = -1;

    explicit AudioSource(int channel = NoChannel) : _channel(channel) {}

    const AudioClipPtr& Clip() const noexcept { return _clip; }
    void SetClip(AudioClipPtr clip);
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    float Volume() const noexcept { return _volume; }
    // Clamped to [0, 1]; NaN is refused with an error line.
    void SetVolume(float volume);
    bool Mute() const noexcept { return _mute; }
    void SetMute(bool mute);
    int Channel() const noexcept { return _channel; }
    // Moving to another channel stops the sound on the old one.
    void SetChannel(int channel);

    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const noexcept { return _mute ? 0.0f : _volume; }
    void ApplyVolume();

    AudioClipPtr _clip;
    PlaybackId _playback = 0;
    int _channel;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
};

} // namespace engine::audio
