#pragma once
// The audio backend over SDL2_mixer: one mixer channel per engine channel. A clip becomes a
// mixer chunk through its in-memory WAV image, so the mixer converts it to the device's format
// and owns a copy; chunks are cached per clip and freed once the clip is gone and no channel
// uses it, the rest after the device is closed.
//
// A streamed clip (a music track kept in a file) is not made into a chunk: it plays in the
// mixer's music slot, read a second ahead by a feeder thread of the backend (StreamVoice), on
// behalf of the channel it was played on, and sounds the same as the chunk would. One clip
// streams at a time; another streamed clip (or a device of another rate) gets a chunk of it
// read whole.
//
// "Is playing" asks Mix_Playing (Mix_GetChunk still returns a chunk after a halt). Nothing here
// uses Mix_ChannelFinished: it runs on the audio thread.
#include "engine/audio/IAudioBackend.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class SdlMixerAudioBackend final : public IAudioBackend {
public:
    // Opens the audio device (44.1 kHz stereo) with `channels` mixer channels. Returns nullptr and
    // sets `error` (SDL's reason) when no device opens, or when a mixer device is already open.
    static std::unique_ptr<SdlMixerAudioBackend> Open(int channels, std::string& error);
    // Halts every channel, closes the device, then frees the chunks.
    ~SdlMixerAudioBackend() override;
    // For a program's own process (its main): backends then halt their channels and free their
    // chunks but leave the device open to the process's end, which closes it at once. Closing it
    // means SDL waits out two buffers of drain (46 ms at 1024 frames), after the last frame.
    static void LeaveDeviceOpenAtEnd(bool leave) noexcept;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* Name() const noexcept override { return "sdl-mixer"; }
    bool IsSilent() const noexcept override { return false; }
    int ChannelCount() const noexcept override;
    bool Play(int channel, const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;
    void Update(double realSeconds) override;
    // A clip whose chunk is cached.
    bool Keeps(const AudioClipPtr& clip) const override;

    // The device's actual format, for diagnostics.
    int DeviceFrequency() const noexcept;
    int DeviceChannels() const noexcept;
    // Chunks in the cache.
    std::size_t CachedChunkCount() const noexcept;
    // The channel whose clip streams, or -1; the frames of it the device has mixed.
    int StreamingChannel() const noexcept;
    std::uint64_t StreamedFrames() const noexcept;

private:
    struct Impl;
    explicit SdlMixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::audio
