/*
 * Converts a clip's float frames to 16-bit device frames in a ring, and mixes them out on demand.
 * Fill reads pieces and advances _written; Mix drains them and advances _read. Both counters only
 * grow, so their difference is the fill level and their remainder by the ring length is the slot.
 * Fill must keep being called until it returns false, since only it marks the end that Playing
 * waits for.
 */
#include "engine/audio/StreamVoice.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
// Frames read from the stream at a time: 32 KB of stereo floats.
constexpr std::size_t PieceFrames = 4096;
} // namespace

StreamVoice::StreamVoice(std::unique_ptr<AudioStream> reader, int channels, std::size_t frames, int deviceChannels,
                         bool loop, std::size_t ringFrames)
    : _reader(std::move(reader)),
      _channels(static_cast<std::size_t>(channels)),
      _frames(frames),
      _deviceChannels(static_cast<std::size_t>(deviceChannels)),
      _loop(loop),
      _piece(PieceFrames * _channels),
      _ring(std::max<std::size_t>(ringFrames, 1) * _deviceChannels),
      _ringFrames(std::max<std::size_t>(ringFrames, 1)) {
    // Ending here also keeps Fill from spinning forever on a looping clip of zero frames, where
    // each piece would be empty.
    if (!_reader || _frames == 0) {
        _ended.store(true);
        _failed.store(!_reader);
    }
}

bool StreamVoice::Fill() {
    if (_ended.load(std::memory_order_relaxed)) return false;
    std::uint64_t written = _written.load(std::memory_order_relaxed);
    // The acquire pairs with the release in Mix, so a slot is overwritten only after Mix has
    // finished with it.
    std::size_t space = _ringFrames - static_cast<std::size_t>(written - _read.load(std::memory_order_acquire));
    while (space > 0) {
        // A clip whose last frame exactly fills the ring is marked ended only by a later call that
        // finds space.
        if (_position == _frames) {
            if (!_loop) {
                _ended.store(true, std::memory_order_release);
                return false;
            }
            _position = 0;
        }
        // With ample space, a looping clip of 5000 frames is read as 4096, then 904, then again
        // from frame 0.
        const std::size_t count = std::min({space, _frames - _position, PieceFrames});
        if (!_reader->Read(_position, count, _piece.data())) {
            _failed.store(true, std::memory_order_release);
            _ended.store(true, std::memory_order_release);
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t* frame = &_ring[static_cast<std::size_t>((written + i) % _ringFrames) * _deviceChannels];
            for (std::size_t channel = 0; channel < _deviceChannels; ++channel) {
                const float sample = _piece[i * _channels + (_channels == 1 ? 0 : channel)];
                frame[channel] = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            }
        }
        written += count;
        // Published after the samples are in place, and per piece, so Mix can use this one while
        // the next is read.
        _written.store(written, std::memory_order_release);
        _position += count;
        space -= count;
    }
    return true;
}

void StreamVoice::Mix(std::uint8_t* target, std::uint32_t bytes, MixFunction mix) {
    if (_paused.load(std::memory_order_relaxed)) return;
    // Loaded before _written: once the end is seen, the total read next is final.
    const bool ended = _ended.load(std::memory_order_acquire);
    const std::uint64_t written = _written.load(std::memory_order_acquire);
    const std::uint64_t read = _read.load(std::memory_order_relaxed);
    const std::size_t frameBytes = _deviceChannels * sizeof(std::int16_t);
    const std::size_t wanted = bytes / frameBytes;
    const std::size_t count = std::min(wanted, static_cast<std::size_t>(written - read));
    if (count < wanted && !ended) _underruns.fetch_add(1, std::memory_order_relaxed);
    if (count == 0) return;
    const int volume = _volume.load(std::memory_order_relaxed);
    const std::size_t start = static_cast<std::size_t>(read % _ringFrames);
    // The run may cross the ring's end: with 1000 slots, read at 2900 and count 300, 100 frames
    // come from slot 900 and 200 from slot 0.
    const std::size_t first = std::min(count, _ringFrames - start);
    mix(target, reinterpret_cast<const std::uint8_t*>(&_ring[start * _deviceChannels]),
        static_cast<std::uint32_t>(first * frameBytes), volume);
    if (count > first)
        mix(target + first * frameBytes, reinterpret_cast<const std::uint8_t*>(_ring.data()),
            static_cast<std::uint32_t>((count - first) * frameBytes), volume);
    _read.store(read + count, std::memory_order_release);
}

bool StreamVoice::Playing() const noexcept {
    return !(_ended.load(std::memory_order_acquire) &&
             _read.load(std::memory_order_acquire) == _written.load(std::memory_order_acquire));
}

} // namespace engine::audio
