#pragma once
// The run's sound: one backend (a real device or the silent null backend) and the bookkeeping
// that sources share on top of it.
//
// Every Play on a channel gets a fresh playback id; a channel belongs to the playback that
// started last. A source keeps its id, so that Stop, SetVolume and IsPlaying act only while
// its own playback still holds the channel: stopping a source whose channel was since taken by
// another sound leaves that sound alone.
//
// The listener's global volume multiplies every channel's volume; pausing holds every channel.
// Sounds started while paused wait, paused, for the resume.
//
// A deferred clip (AudioClip::Deferred) played on a device that sounds is asked for its samples
// and starts from its beginning at the first frame after they arrive, as long as its playback
// still holds the channel; meanwhile it counts as playing. A silent device never asks for
// samples: it plays the clip's declared length. Nor does a device that keeps its own copy of
// the clip (IAudioBackend::Keeps): a clip that gave its samples back to it plays from there.
//
// One system is current at a time (the most recently made one that still lives); AudioSource
// and AudioListener use it. Main thread only.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/IAudioBackend.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

using PlaybackId = std::uint64_t; // 0: none

enum class AudioDevice : std::uint8_t {
    Auto, // the real device when one opens, else silent (one log line says why)
    Null, // silent from the start (headless runs)
};

class AudioSystem {
public:
    static constexpr int DefaultChannelCount = 8;

    // Throws std::invalid_argument (naming "backend") for a null backend.
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Auto tries the SDL mixer device; when it cannot be opened it logs the information line
    // "Audio device unavailable, running silent: <SDL error>" and runs on the null backend.
    // Never throws for a missing device.
    static std::unique_ptr<AudioSystem> Open(AudioDevice device = AudioDevice::Auto,
                                             int channels = DefaultChannelCount);
    static AudioSystem* Current() noexcept;

    IAudioBackend& Backend() noexcept { return *_backend; }
    const IAudioBackend& Backend() const noexcept { return *_backend; }
    bool IsSilent() const noexcept { return _backend->IsSilent(); }
    int ChannelCount() const noexcept { return static_cast<int>(_channels.size()); }

    // Starts `clip` from the beginning on `channel` at `volume` (clamped to [0, 1]), replacing
    // the channel's sound. Returns the new playback id, or 0 after an error line for a channel
    // out of range, a missing clip or a device refusal. An empty clip (no frames) is refused
    // too, after stopping the channel's sound as any play would.
    PlaybackId Play(int channel, const AudioClipPtr& clip, bool loop, float volume);
    // Stops the channel only when `playback` still holds it; returns whether it stopped it.
    bool Stop(int channel, PlaybackId playback);
    // True while `playback` holds the channel and its clip really sounds.
    bool IsPlaying(int channel, PlaybackId playback) const;
    // Sets the volume of `playback` if it still holds the channel.
    void SetVolume(int channel, PlaybackId playback, float volume);
    // The playback that holds the channel (the last started; it may have ended), or 0.
    PlaybackId ChannelOwner(int channel) const noexcept;

    float MasterVolume() const noexcept { return _masterVolume; }
    // Clamped to [0, 1]; reaches the playing channels at once. NaN is refused with an error line.
    void SetMasterVolume(float volume);
    bool Paused() const noexcept { return _paused; }
    void SetPaused(bool paused);

    // Starts the sounds whose deferred clips got their samples, then moves the backend's clock
    // on by real seconds (the null backend plays on; the device runs by itself).
    void Advance(double realSeconds);
    // Advances by the frame's real (unscaled) time at the start of every frame of `runtime`,
    // until this system or the runtime ends. A later call replaces the earlier runtime.
    void FollowRuntime(Runtime& runtime);

private:
    struct ChannelRecord {
        PlaybackId Owner = 0;
        float Volume = 1.0f; // the source's volume, before the master volume
        AudioClipPtr Waiting; // a deferred clip the owner plays once its samples are there
        bool WaitingLoop = false;
    };
    void StartWaiting();
    bool ValidChannel(int channel) const noexcept;
    float Effective(float volume) const noexcept { return volume * _masterVolume; }

    std::unique_ptr<IAudioBackend> _backend;
    std::vector<ChannelRecord> _channels;
    float _masterVolume = 1.0f;
    bool _paused = false;
    Subscription _frameHook;
};

} // namespace engine::audio
