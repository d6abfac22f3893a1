#pragma once
// One streamed clip on its way to a 16-bit device: a ring of device-format frames that a feeder
// thread keeps topped up from the clip's stream and the device's mixing thread drains.
//
// The frames are converted exactly as a clip held whole is for such a device (each float
// clamped to [-1, 1], times 32767, rounded; a mono clip on both speakers of a stereo device),
// and mixed onto the device's buffer through the same function at the same volume as a mixer
// channel: a streamed track sounds sample for sample like the same track held whole. A loop
// wraps from the last frame to the first with nothing between them.
//
// Threads: Fill on one feeder thread, Mix on the device's thread, the rest on any. The ring is
// single-producer, single-consumer; nothing on either path allocates or locks.
#include "engine/audio/AudioStream.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

class StreamVoice {
public:
    // Mixes `bytes` of signed 16-bit device frames from `source` onto `target` at `volume`
    // (0..128): SDL_MixAudioFormat on a real device.
    using MixFunction = void (*)(std::uint8_t* target, const std::uint8_t* source, std::uint32_t bytes, int volume);

    // `reader` gives `frames` frames of `channels` (1 or 2) floats; the device takes
    // `deviceChannels` (1 or 2, at least `channels`) 16-bit samples a frame. The ring holds
    // `ringFrames` frames.
    StreamVoice(std::unique_ptr<AudioStream> reader, int channels, std::size_t frames, int deviceChannels, bool loop,
                std::size_t ringFrames);

    // Feeder: tops the ring up from the stream. Returns false once there is nothing more to
    // read (the end of a clip that does not loop, or a failed read).
    bool Fill();
    // Device thread: mixes what the ring holds, up to `bytes`, onto `target`; while paused,
    // nothing (the position holds). A ring run dry leaves the rest of `target` as it was.
    void Mix(std::uint8_t* target, std::uint32_t bytes, MixFunction mix);

    void SetVolume(int volume) noexcept { _volume.store(volume, std::memory_order_relaxed); }
    int Volume() const noexcept { return _volume.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) noexcept { _paused.store(paused, std::memory_order_relaxed); }
    // True until a clip that does not loop has been mixed to its end, or a read failed and
    // what was read before it has been mixed.
    bool Playing() const noexcept;
    // A read of the stream failed (the voice ends).
    bool Failed() const noexcept { return _failed.load(std::memory_order_acquire); }
    // Frames mixed so far, and times the ring ran dry while playing.
    std::uint64_t FramesMixed() const noexcept { return _read.load(std::memory_order_acquire); }
    std::uint64_t Underruns() const noexcept { return _underruns.load(std::memory_order_relaxed); }

private:
    std::unique_ptr<AudioStream> _reader;
    std::size_t _channels;
    std::size_t _frames;
    std::size_t _deviceChannels;
    bool _loop;
    std::size_t _position = 0; // the next frame of the clip to read (feeder only)
    std::vector<float> _piece; // feeder only
    std::vector<std::int16_t> _ring;
    std::size_t _ringFrames;
    std::atomic<std::uint64_t> _written{0}; // frames put in the ring, ever
    std::atomic<std::uint64_t> _read{0}; // frames taken from it, ever
    std::atomic<bool> _ended{false}; // nothing more will be written
    std::atomic<bool> _failed{false};
    std::atomic<bool> _paused{false};
    std::atomic<int> _volume{128};
    std::atomic<std::uint64_t> _underruns{0};
};

} // namespace engine::audio
