/*
 * Builds sound clips from code-made samples, WAV data or a loader that runs later, then measures
 * them and writes them back out as WAV. Each way of making a clip passes through CheckShape before
 * the object exists, and bad arguments throw there. A deferred clip moves from Deferred to Loading
 * in RequestSamples, then to Ready through Fulfil or FulfilStream, or to Failed through Fail;
 * ReleaseSamples takes a Ready one back to Deferred. These transitions are const and write mutable
 * members, because clips are shared as pointers to const. Problems found during them are logged
 * and kept in the state rather than thrown.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine::audio {

namespace {

// The error text in CheckShape spells this limit out as a literal, so the two have to change
// together.
constexpr int MaxSampleRate = 384000;

// WAV numbers are stored low byte first: 0x1234 is appended as 0x34, 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}
// Copies exactly four characters without a terminator, so the tag must be at least four long; "fmt
// " needs its trailing space for this.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Owns a buffer from SDL_LoadWAV_RW.
struct WavBuffer {
    Uint8* Data = nullptr;
    Uint32 Length = 0;
    // SDL_FreeWAV accepts null, so this also holds when loading failed and Data was never set.
    ~WavBuffer() { SDL_FreeWAV(Data); }
};

} // namespace

// The channel test has to come first: the modulo below would divide by zero for 0 channels. With 2
// channels, 6 samples pass as 3 frames and 7 are refused.
void AudioClip::CheckShape(std::size_t sampleCount, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("AudioClip: channels must be 1 or 2, got {0}", channels));
    if (sampleRate < 1 || sampleRate > MaxSampleRate)
        throw std::invalid_argument(fmt::format("AudioClip: sampleRate must be within 1..384000, got {0}", sampleRate));
    if (sampleCount % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(fmt::format(
            "AudioClip: interleaved must hold whole frames of {0} samples, got {1} samples", channels, sampleCount));
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels, int sampleRate) {
    CheckShape(interleaved.size(), channels, sampleRate);
    // One NaN or infinity would spread through every sum in Stats, so it is refused on entry.
    for (float s : interleaved)
        if (!std::isfinite(s))
            throw std::invalid_argument(
                fmt::format("AudioClip.FromFloat: interleaved holds a non-finite sample in clip '{0}'", name));
    // The constructor is private, which rules out std::make_shared. Handing the object to a
    // shared_ptr at once is also what makes weak_from_this work later in RequestSamples.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_format = SampleFormat::Float32;
    clip->_float = std::move(interleaved);
    return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, int channels, int sampleRate, std::size_t frames, Loader loader) {
    // The product is a whole number of frames by construction, so only the channel count and the
    // sample rate can fail here.
    CheckShape(frames * static_cast<std::size_t>(channels), channels, sampleRate);
    if (!loader)
        throw std::invalid_argument(fmt::format("AudioClip.Deferred: loader must not be empty (clip '{0}')", name));
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_format = SampleFormat::Float32;
    clip->_declaredFrames = frames;
    clip->_state = ClipState::Deferred;
    clip->_loader = std::move(loader);
    return clip;
}

void AudioClip::RequestSamples() const {
    if (_state != ClipState::Deferred) return;
    // Set before the loader runs, because a loader may call Fulfil or Fail before returning;
    // setting it afterwards would overwrite their result. It also turns a nested RequestSamples
    // into a no-op.
    _state = ClipState::Loading;
    // A copy runs: the clip keeps its loader, to be asked again after ReleaseSamples.
    Loader loader = _loader;
    // Fail clears _loader, and the loader may call Fail itself; running the local copy keeps the
    // function alive until it returns. An exception counts as a failure, unless the loader had
    // already fulfilled the clip, in which case Fail leaves it Ready.
    try {
        loader(weak_from_this());
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void AudioClip::Fulfil(std::vector<float> interleaved) const {
    if (_state == ClipState::Ready) {
        Log::Error("Audio: clip '{0}' already has its samples; the new ones are dropped", _name);
        return;
    }
    const std::size_t channels = static_cast<std::size_t>(_channels);
    // An empty delivery counts as a failure too, although FromFloat accepts an empty clip.
    if (interleaved.empty() || interleaved.size() % channels != 0) {
        Fail(fmt::format("the samples do not make whole frames of {0} channels", _channels));
        return;
    }
    for (float s : interleaved) {
        if (!std::isfinite(s)) {
            Fail("the samples hold a non-finite value");
            return;
        }
    }
    _float = std::move(interleaved);
    _state = ClipState::Ready;
}

void AudioClip::FulfilStream(AudioStreamSourcePtr source) const {
    if (_state == ClipState::Ready) {
        Log::Error("Audio: clip '{0}' already has its samples; the stream is dropped", _name);
        return;
    }
    if (!source) {
        Fail("it was given no stream");
        return;
    }
    // _float stays empty for a streamed clip, so FrameCount keeps answering with the declared
    // length.
    _stream = std::move(source);
    _state = ClipState::Ready;
}

bool AudioClip::ReleaseSamples() const {
    // Without a loader the samples could not be made again, so clips built directly from samples
    // refuse here.
    if (_state != ClipState::Ready || !_loader || _stream) return false;
    // Swapping with an empty temporary frees the memory; clear() would keep the capacity
    // allocated.
    std::vector<float>().swap(_float);
    _state = ClipState::Deferred;
    return true;
}

void AudioClip::Fail(const std::string& reason) const {
    // A failure reported after the samples arrived must not take them away.
    if (_state == ClipState::Ready) return;
    Log::Error("Audio: clip '{0}' has no samples: {1}", _name, reason);
    // Dropping the loader also releases whatever it captured. RequestSamples ignores a Failed
    // clip, so it would not run again.
    _loader = nullptr;
    _state = ClipState::Failed;
}

// Integers have no non-finite values, so the shape check is enough here.
AudioClipPtr AudioClip::FromSigned16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                     int sampleRate) {
    CheckShape(interleaved.size(), channels, sampleRate);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_format = SampleFormat::Signed16;
    clip->_s16 = std::move(interleaved);
    return clip;
}

AudioClipPtr AudioClip::FromStereo(std::string name, const std::vector<float>& left, const std::vector<float>& right,
                                   int sampleRate) {
    if (left.size() != right.size())
        throw std::invalid_argument(fmt::format(
            "AudioClip.FromStereo: right must have as many samples as left ({0}), got {1}", left.size(), right.size()));
    // Left goes to even places and right to odd ones: left {a, b} and right {c, d} become a, c, b,
    // d.
    std::vector<float> interleaved(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    return FromFloat(std::move(name), std::move(interleaved), 2, sampleRate);
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(fmt::format("AudioClip.LoadWav: cannot open WAV file {0}", path.string()));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return DecodeWav(path.stem().string(), bytes.data(), bytes.size());
    } catch (const Error& error) {
        // DecodeWav knows only the clip's name, so the path is added to its message here.
        throw Error(fmt::format("AudioClip.LoadWav: cannot load WAV file {0}: {1}", path.string(), error.Message()));
    }
}

AudioClipPtr AudioClip::DecodeWav(std::string name, const void* data, std::size_t size) {
    // SDL takes the size as an int, hence the upper bound.
    if (data == nullptr || size == 0 || size > 0x7fffffff)
        throw Error(fmt::format("AudioClip.DecodeWav: the WAV image of clip '{0}' is empty or too large", name));
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) throw Error(fmt::format("AudioClip.DecodeWav: SDL_RWFromConstMem failed: {0}", SDL_GetError()));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    // The argument 1 makes SDL close rw itself, on failure as well, so it is not closed here.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &wav.Data, &wav.Length) == nullptr)
        throw Error(fmt::format("AudioClip.DecodeWav: not a readable WAV: {0}", SDL_GetError()));
    if (spec.channels < 1) throw Error(fmt::format("AudioClip.DecodeWav: the WAV of clip '{0}' has no channels", name));

    const int outChannels = std::min<int>(spec.channels, 2);
    // Native 16-bit mono or stereo is copied without conversion. An incomplete last frame is cut
    // off, since CheckShape would refuse it: 5 stereo samples become 4.
    if (spec.format == AUDIO_S16SYS && spec.channels <= 2) {
        std::vector<std::int16_t> samples(wav.Length / sizeof(std::int16_t));
        std::memcpy(samples.data(), wav.Data, samples.size() * sizeof(std::int16_t));
        samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(outChannels));
        return FromSigned16(std::move(name), std::move(samples), outChannels, spec.freq);
    }

    SDL_AudioCVT cvt;
    // Source and target rates are equal, so only the sample format and channel count change. The
    // result is negative on error, 0 when the data already fits and 1 when a conversion must run.
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        static_cast<Uint8>(outChannels), spec.freq);
    if (built < 0) throw Error(fmt::format("AudioClip.DecodeWav: cannot convert WAV samples: {0}", SDL_GetError()));
    // SDL converts in place, so the buffer needs room for the largest intermediate size, Length
    // times len_mult. The lower bound of 1 makes it hold at least the input.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(wav.Length) *
                                   static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), wav.Data, wav.Length);
    std::size_t outBytes = wav.Length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(wav.Length);
        if (SDL_ConvertAudio(&cvt) != 0)
            throw Error(fmt::format("AudioClip.DecodeWav: cannot convert WAV samples: {0}", SDL_GetError()));
        // The converted data usually differs in size from the input: 1000 bytes of 8-bit mono
        // become 4000 bytes of float.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<float> samples(outBytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(outChannels));
    // FromFloat throws on a non-finite sample; a file containing some is loaded with silence in
    // those places instead.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
    return FromFloat(std::move(name), std::move(samples), outChannels, spec.freq);
}

std::size_t AudioClip::FrameCount() const noexcept {
    // Ready clips with samples are counted from the data: 8 stereo samples give 4 frames.
    if (_state != ClipState::Ready || _stream) return _declaredFrames;
    const std::size_t count = _format == SampleFormat::Float32 ? _float.size() : _s16.size();
    return count / static_cast<std::size_t>(_channels);
}

double AudioClip::Length() const noexcept {
    return static_cast<double>(FrameCount()) / static_cast<double>(_sampleRate);
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    // FrameCount may be only a declared length, so passing this test does not prove that samples
    // exist; the two tests below do that before any indexing.
    if (channel < 0 || channel >= _channels || frame >= FrameCount())
        throw std::out_of_range("AudioClip.Sample: frame or channel out of range");
    if (_state != ClipState::Ready)
        throw std::out_of_range(fmt::format("AudioClip.Sample: clip '{0}' has no samples yet", _name));
    if (_stream)
        throw std::out_of_range(fmt::format("AudioClip.Sample: clip '{0}' is streamed and holds no samples", _name));
    // In a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
    const std::size_t index = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    return _format == SampleFormat::Float32 ? _float[index] : static_cast<float>(_s16[index]) / 32768.0f;
}

ClipStats AudioClip::Stats() const {
    ClipStats stats;
    const std::size_t count = _format == SampleFormat::Float32 ? _float.size() : _s16.size();
    // Avoids dividing by zero; a clip without samples, deferred or streamed, reports all levels as
    // 0.
    if (count == 0) return stats;
    double sum = 0.0;
    double squares = 0.0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0. Sample uses
        // the same scale.
        const float s = _format == SampleFormat::Float32 ? _float[i] : static_cast<float>(_s16[i]) / 32768.0f;
        // Sums are kept in double to limit rounding over long clips. For 0.5 and -0.5, peak and
        // RMS are 0.5 and the offset is 0.
        sum += s;
        squares += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    stats.Peak = peak;
    stats.Rms = static_cast<float>(std::sqrt(squares / static_cast<double>(count)));
    stats.DcOffset = static_cast<float>(sum / static_cast<double>(count));
    return stats;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const bool isFloat = _format == SampleFormat::Float32;
    const std::uint16_t bytesPerSample = isFloat ? 4 : 2;
    const std::size_t sampleCount = isFloat ? _float.size() : _s16.size();
    // Samples take 2 or 4 bytes, so the data size is even and the chunk needs no padding byte.
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * bytesPerSample);
    // Float WAVs carry the extended fmt chunk (cbSize) and a fact chunk, as the format asks of
    // non-PCM encodings.
    const std::uint32_t fmtBytes = isFloat ? 18 : 16;
    const std::uint32_t factBytes = isFloat ? 12 : 0;
    // Counts everything after the RIFF tag and its size field, hence the extra 8 in the reserve
    // below. For 100 frames of 16-bit stereo this is 4 + 24 + 0 + 408 = 436, in a file of 444
    // bytes.
    const std::uint32_t riffBytes = 4 + (8 + fmtBytes) + factBytes + (8 + dataBytes);

    std::vector<std::uint8_t> out;
    out.reserve(riffBytes + 8);
    PutTag(out, "RIFF");
    PutU32(out, riffBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, fmtBytes);
    PutU16(out, isFloat ? 3 : 1); // WAVE_FORMAT_IEEE_FLOAT / WAVE_FORMAT_PCM
    PutU16(out, static_cast<std::uint16_t>(_channels));
    PutU32(out, static_cast<std::uint32_t>(_sampleRate));
    // Bytes per second, then bytes per frame and bits per sample: 176400, 4 and 16 for 16-bit
    // stereo at 44100.
    PutU32(out, static_cast<std::uint32_t>(_sampleRate) * static_cast<std::uint32_t>(_channels) * bytesPerSample);
    PutU16(out, static_cast<std::uint16_t>(_channels * bytesPerSample));
    PutU16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
    if (isFloat) {
        PutU16(out, 0);
        PutTag(out, "fact");
        PutU32(out, 4);
        PutU32(out, static_cast<std::uint32_t>(sampleCount / static_cast<std::size_t>(_channels)));
    }
    PutTag(out, "data");
    PutU32(out, dataBytes);
    const std::size_t start = out.size();
    out.resize(start + dataBytes);
    // The WAV layout is little-endian, as is every machine this runs on (x86-64, ARM64).
    static_assert(std::endian::native == std::endian::little, "WAV writing assumes a little-endian machine");
    if (isFloat)
        std::memcpy(out.data() + start, _float.data(), dataBytes);
    else
        std::memcpy(out.data() + start, _s16.data(), dataBytes);
    return out;
}

void AudioClip::SaveWav(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = EncodeWav();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writing to a stream that failed to open leaves it failed, so this test also reports a path
    // that could not be opened.
    if (!out) throw Error(fmt::format("AudioClip.SaveWav: cannot write WAV file {0}", path.string()));
}

} // namespace engine::audio
