#pragma once
// What the audio layer needs from a sound device: a fixed number of channels (voices), each
// playing at most one clip at a time. Playing on a channel replaces what it played. Volumes are
// in [0, 1] and already include the listener's global volume (AudioSystem applies it).
//
// Two implementations: SdlMixerAudioBackend (a real device through SDL2_mixer) and
// NullAudioBackend (no device; keeps the same bookkeeping on a clock and records what plays).
// Main thread only.
#include "engine/audio/AudioClip.hpp"

namespace engine::audio {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // "sdl-mixer" or "null".
    virtual const char* Name() const noexcept = 0;
    // True when nothing reaches a speaker (no device).
    virtual bool IsSilent() const noexcept = 0;
    virtual int ChannelCount() const noexcept = 0;

    // Starts `clip` from its beginning on `channel` (0 <= channel < ChannelCount(), clip not
    // null: the caller checks), looping until stopped when `loop` is set. Returns false, after
    // logging why, when the device refuses.
    virtual bool Play(int channel, const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // True while the channel's clip sounds: false once a non-looping clip has ended or the
    // channel was stopped. A paused channel still counts as playing.
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Pauses or resumes every channel, keeping positions.
    virtual void SetPaused(bool paused) = 0;
    // Once per frame, with the real seconds since the previous frame.
    virtual void Update(double realSeconds) = 0;
    // True when the device keeps its own copy of `clip` and plays it without the clip's samples
    // (a clip that gave them back need not make them again to be played).
    virtual bool Keeps(const AudioClipPtr& /*clip*/) const { return false; }
};

} // namespace engine::audio
