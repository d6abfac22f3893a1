#pragma once
// A small synthesis toolkit for game sounds, working on mono float buffers at one sample rate:
// oscillators (sine, square, saw, triangle, noise) with pitch sweeps, a plucked string and a
// two-operator FM voice; ADSR and percussive envelopes and fades; state-variable filters (also
// with a moving cutoff); echo; mixing, gain, soft clipping, DC removal and normalising.
//
// Square and saw are band-limited (PolyBLEP), so high notes and fast sweeps do not alias into
// harsh tones. Every oscillator keeps its phase continuous through a sweep. Noise comes from the
// synth's own seeded generator: the same seed gives the same sound.
//
// Loops: MixWrapped adds a note modulo the buffer's length, and the filters and Echo take a
// `loop` flag that treats the buffer as circular, so a track built this way joins its end to
// its start without a click.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::audio {

using Buffer = std::vector<float>;

enum class Waveform : std::uint8_t { Sine, Square, Saw, Triangle, Noise };
enum class SweepCurve : std::uint8_t { Linear, Exponential };

// Times in seconds, Sustain as a level in [0, 1]. The note is held for the buffer's length minus
// Release, then released.
struct Adsr {
    double Attack = 0.005;
    double Decay = 0.05;
    float Sustain = 0.7f;
    double Release = 0.1;
};

class Synth {
public:
    // Throws std::invalid_argument (naming "sampleRate") outside 1..384000.
    explicit Synth(int sampleRate = 44100, std::uint64_t seed = 0x5eed);

    int SampleRate() const noexcept { return _sampleRate; }
    // Frames in `seconds` (rounded; negative gives 0).
    std::size_t Frames(double seconds) const noexcept;
    // Equal temperament, note 69 = 440 Hz.
    static float NoteHz(int midiNote) noexcept;

    // --- Sources (amplitude 1 unless said) ---
    Buffer Tone(Waveform wave, float frequency, double seconds);
    // Frequency moves from `fromHz` to `toHz` over the buffer.
    Buffer Sweep(Waveform wave, float fromHz, float toHz, double seconds, SweepCurve curve = SweepCurve::Exponential);
    Buffer Noise(double seconds);
    // A plucked string (Karplus-Strong): bright attack, natural decay. `damping` in (0, 1]:
    // higher decays faster.
    Buffer Pluck(float frequency, double seconds, float damping = 0.5f);
    // Sine carrier phase-modulated by a sine at carrier x `ratio`; the modulation index moves
    // from `indexStart` to `indexEnd` (bells, clicks, metallic hits).
    Buffer Fm(float carrierHz, float ratio, float indexStart, float indexEnd, double seconds);
    static Buffer Silence(std::size_t frames) { return Buffer(frames, 0.0f); }

    // --- Envelopes ---
    void ApplyAdsr(Buffer& buffer, const Adsr& envelope) const;
    // Linear attack, then exponential decay to -60 dB after `decay` seconds.
    void ApplyPercussive(Buffer& buffer, double attack, double decay) const;
    // Raised-cosine fades at both ends (either may be 0).
    void Fade(Buffer& buffer, double fadeIn, double fadeOut) const;

    // --- Filters (12 dB per octave; `q` 0.707 is flat). `loop`: the buffer is circular. ---
    void LowPass(Buffer& buffer, float cutoffHz, float q = 0.707f, bool loop = false) const;
    void HighPass(Buffer& buffer, float cutoffHz, float q = 0.707f, bool loop = false) const;
    void BandPass(Buffer& buffer, float centreHz, float q = 1.0f, bool loop = false) const;
    // Low-pass whose cutoff glides exponentially from `fromHz` to `toHz` over the buffer.
    void LowPassSweep(Buffer& buffer, float fromHz, float toHz, float q = 0.707f) const;

    // --- Effects ---
    // Adds echoes `delaySeconds` apart, each `feedback` times the previous, at level `mix`.
    // Without `loop` the echoes stop at the buffer's end; with it they wrap to its start.
    void Echo(Buffer& buffer, double delaySeconds, float feedback, float mix, bool loop = false) const;
    // tanh saturation normalised so that full scale stays full scale.
    static void SoftClip(Buffer& buffer, float drive);

    // --- Mixing ---
    // Adds `source` x `gain` into `target` starting at frame `offset`; `target` grows as needed.
    static void MixInto(Buffer& target, const Buffer& source, std::size_t offset, float gain = 1.0f);
    // The same, but frames past the end of `target` wrap around to its start (loops).
    static void MixWrapped(Buffer& target, const Buffer& source, std::size_t offset, float gain = 1.0f);
    static void Gain(Buffer& buffer, float gain);
    // Subtracts the mean.
    static void RemoveDc(Buffer& buffer);
    // Scales so the largest absolute sample equals `peak` (a silent buffer stays silent).
    static void Normalise(Buffer& buffer, float peak);
    static float Peak(const Buffer& buffer) noexcept;

private:
    enum class FilterMode : std::uint8_t { Low, High, Band };
    void RunFilter(Buffer& buffer, FilterMode mode, float fromHz, float toHz, float q, bool loop) const;
    float NextNoise() noexcept;

    int _sampleRate;
    std::uint64_t _noiseState;
};

} // namespace engine::audio
