#pragma once
// A long sound read a piece at a time instead of held whole (a music track kept in a file): a
// streamed clip (AudioClip::FulfilStream) holds the source, and a device that plays it opens a
// reader of its own and reads ahead of what it plays.
//
// The samples are interleaved 32-bit float, the clip's channel count per frame, at the clip's
// sample rate: the same samples the clip would hold.
#include <cstddef>
#include <memory>
#include <string>

namespace engine::audio {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Copies frames [first, first + count) into `out` (count x channels floats). False when they
    // cannot all be read (the file went away or is shorter than it said); `out` is then
    // unspecified. Called from one thread at a time, not necessarily the main thread.
    virtual bool Read(std::size_t first, std::size_t count, float* out) = 0;
};

class AudioStreamSource {
public:
    virtual ~AudioStreamSource() = default;
    // A new reader, or null with `error` saying why. Any thread.
    virtual std::unique_ptr<AudioStream> Open(std::string& error) const = 0;
};

using AudioStreamSourcePtr = std::shared_ptr<const AudioStreamSource>;

} // namespace engine::audio
