#pragma once
// A sound held in memory: interleaved PCM (mono or stereo, 32-bit float or signed 16-bit) at a
// sample rate, with a name. Clips are immutable once made and shared by pointer: a source holds
// the very clip it was given, so "is this bus still playing that clip?" is a pointer comparison.
//
// Clips come from samples made in code (the game's sounds are synthesised) or from a WAV file.
// EncodeWav() gives the clip as a complete RIFF/WAVE file in memory, which is how the mixer
// backend hands clips to the device (the mixer converts them to the device's format).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

enum class SampleFormat : std::uint8_t { Float32, Signed16 };

// Levels of a clip, over all channels, in full-scale units (1.0 = the largest sample value).
struct ClipStats {
    float Peak = 0.0f;       // largest absolute sample
    float Rms = 0.0f;        // root mean square
    float DcOffset = 0.0f;   // mean sample value
};

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // `interleaved` holds frames of `channels` samples each. Throws std::invalid_argument (naming
    // the parameter) for channels other than 1 or 2, a sample rate outside 1..384000, a sample
    // count that is not a whole number of frames, or a non-finite float sample.
    static AudioClipPtr FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate);
    static AudioClipPtr FromSigned16(std::string name, std::vector<std::int16_t> interleaved,
                                     int channels, int sampleRate);
    // Two channels of equal length, interleaved into one stereo clip.
    static AudioClipPtr FromStereo(std::string name, const std::vector<float>& left,
                                   const std::vector<float>& right, int sampleRate);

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
    // Frames (samples per channel).
    std::size_t FrameCount() const noexcept;
    // Seconds.
    double Length() const noexcept;

    // Sample of `channel` in frame `frame`, as a float in [-1, 1].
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
    std::vector<float> _float;
    std::vector<std::int16_t> _s16;
};

} // namespace engine::audio
