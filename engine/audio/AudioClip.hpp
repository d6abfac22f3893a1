#pragma once
// A sound held in memory: interleaved PCM (mono or stereo, 32-bit float or signed 16-bit) at a
// sample rate, with a name. Clips are immutable once made and shared by pointer: a source holds
// the very clip it was given, so "is this bus still playing that clip?" is a pointer comparison.
//
// Clips come from samples made in code (the game's sounds are synthesised) or from a WAV file.
// EncodeWav() gives the clip as a complete RIFF/WAVE file in memory, which is how the mixer
// backend hands clips to the device (the mixer converts them to the device's format).
//
// A deferred clip (Deferred) knows its name, shape and length at once but gets its samples
// later: the first RequestSamples() runs its loader, which makes them wherever it likes (a
// worker thread) and hands them back on the main thread through Fulfil (or Fail). A device that
// keeps its own copy may give a deferred clip's samples back (ReleaseSamples). Until then
// the clip has no samples, FrameCount() is the declared length, and IsReady() is false; a
// silent device can "play" it on that length without the samples ever being made. Its
// content never changes once it is there, so the clip still reads as immutable.
//
// A deferred clip may instead be fulfilled with a stream (FulfilStream): it is then Ready and
// IsStreamed, holds no samples, and a device reads it a piece at a time from the stream's
// source as it plays (a music track kept in a file costs a few hundred kilobytes, not its whole
// length).
#include "engine/audio/AudioStream.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

enum class SampleFormat : std::uint8_t { Float32, Signed16 };

// Levels of a clip, over all channels, in full-scale units (1.0 = the largest sample value).
struct ClipStats {
    float Peak = 0.0f; // largest absolute sample
    float Rms = 0.0f; // root mean square
    float DcOffset = 0.0f; // mean sample value
};

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// How far a clip's samples are: Ready (there), Deferred (not asked for yet), Loading (the
// loader runs), Failed (the loader gave up; the clip stays silent).
enum class ClipState : std::uint8_t { Ready, Deferred, Loading, Failed };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Makes a deferred clip's samples; called once, on the main thread, at the first
    // RequestSamples(). It must end (now or later, on the main thread) in Fulfil or Fail on the
    // clip, which it may hold only weakly.
    using Loader = std::function<void(std::weak_ptr<const AudioClip> clip)>;

    // A clip of `frames` frames whose samples come from `loader`. Throws std::invalid_argument
    // like FromFloat for a bad shape, and (naming "loader") for an empty loader.
    static AudioClipPtr Deferred(std::string name, int channels, int sampleRate, std::size_t frames, Loader loader);

    // `interleaved` holds frames of `channels` samples each. Throws std::invalid_argument (naming
    // the parameter) for channels other than 1 or 2, a sample rate outside 1..384000, a sample
    // count that is not a whole number of frames, or a non-finite float sample.
    static AudioClipPtr FromFloat(std::string name, std::vector<float> interleaved, int channels, int sampleRate);
    static AudioClipPtr FromSigned16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                     int sampleRate);
    // Two channels of equal length, interleaved into one stereo clip.
    static AudioClipPtr FromStereo(std::string name, const std::vector<float>& left, const std::vector<float>& right,
                                   int sampleRate);

    // Loads a WAV file (any encoding SDL reads). 16-bit integer files stay Signed16, everything
    // else becomes Float32; more than two channels are mixed down to stereo. The clip is named
    // after the file's stem. Throws engine::Error naming the file and SDL's reason on failure.
    static AudioClipPtr LoadWav(const std::filesystem::path& path);
    // The same from a WAV file image in memory.
    static AudioClipPtr DecodeWav(std::string name, const void* data, std::size_t size);

    const std::string& Name() const noexcept { return _name; }
    int Channels() const noexcept { return _channels; }
    int SampleRate() const noexcept { return _sampleRate; }
    SampleFormat Format() const noexcept { return _format; }
    // Frames (samples per channel); the declared length while a deferred clip has no samples.
    std::size_t FrameCount() const noexcept;

    ClipState State() const noexcept { return _state; }
    bool IsReady() const noexcept { return _state == ClipState::Ready; }
    // Starts a deferred clip's loader once; does nothing for any other state. Main thread.
    void RequestSamples() const;
    // Gives a deferred clip its samples (interleaved Float32 of the declared channel count);
    // from then on it is Ready. Main thread. Ignored, after an error line, for a clip that is
    // already Ready or for samples of the wrong shape (the clip then Fails).
    void Fulfil(std::vector<float> interleaved) const;
    // Gives a deferred clip a source to stream its declared frames from instead of samples; from
    // then on it is Ready and IsStreamed. Main thread. Ignored like Fulfil for a clip that is
    // already Ready; a null source fails the clip.
    void FulfilStream(AudioStreamSourcePtr source) const;
    bool IsStreamed() const noexcept { return _stream != nullptr; }
    // The source of a streamed clip, else null.
    const AudioStreamSourcePtr& Stream() const noexcept { return _stream; }
    // The loader could not make the samples: the clip stays silent. Main thread.
    void Fail(const std::string& reason) const;
    // A ready deferred clip gives its samples back (a device that keeps its own copy no longer
    // needs them); they are asked for again at the next RequestSamples. False, with nothing
    // changed, for any other clip (a streamed one holds no samples). Main thread.
    bool ReleaseSamples() const;
    // Seconds.
    double Length() const noexcept;

    // Sample of `channel` in frame `frame`, as a float in [-1, 1]. A streamed clip has none here
    // (std::out_of_range): read its stream.
    float Sample(std::size_t frame, int channel) const;
    // Only one of these holds data, the one of Format().
    const std::vector<float>& FloatSamples() const noexcept { return _float; }
    const std::vector<std::int16_t>& Signed16Samples() const noexcept { return _s16; }

    ClipStats Stats() const;

    // A complete WAV file image: IEEE float for Float32 clips, 16-bit PCM for Signed16 clips.
    std::vector<std::uint8_t> EncodeWav() const;
    // Writes EncodeWav() to `path`; throws engine::Error when the file cannot be written.
    void SaveWav(const std::filesystem::path& path) const;

private:
    AudioClip() = default;
    static void CheckShape(std::size_t sampleCount, int channels, int sampleRate);

    std::string _name;
    int _channels = 1;
    int _sampleRate = 44100;
    SampleFormat _format = SampleFormat::Float32;
    std::size_t _declaredFrames = 0;
    // A deferred clip's samples and state change once, on the main thread; nothing else does.
    mutable ClipState _state = ClipState::Ready;
    mutable Loader _loader;
    mutable std::vector<float> _float;
    mutable AudioStreamSourcePtr _stream;
    std::vector<std::int16_t> _s16;
};

} // namespace engine::audio
