#include "engine/audio/Synth.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine::audio {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Correction that removes the step of a naive saw or square at a phase wrap (t in [0, 1), dt the
// phase increment per sample).
double PolyBlep(double t, double dt) {
    // Just after the wrap the correction climbs from -1 at t = 0 to 0 at t = dt. Sweep keeps dt at
    // 0.49 or less, so this window and the one before the wrap never overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap t becomes a value in (-1, 0), and the result (t + 1) squared rises from
    // 0 towards 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap01(double x) {
    return x - std::floor(x);
}

} // namespace

// Xorshift can never leave a state of zero, so the lowest bit is forced on. Seeds that differ only
// in that bit, such as 4 and 5, therefore give the same noise.
Synth::Synth(int sampleRate, std::uint64_t seed) : _sampleRate(sampleRate), _noiseState(seed | 1u) {
    if (sampleRate < 1 || sampleRate > 384000)
        throw std::invalid_argument(fmt::format("Synth: sampleRate must be within 1..384000, got {0}", sampleRate));
}

std::size_t Synth::Frames(double seconds) const noexcept {
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * _sampleRate));
}

float Synth::NoteHz(int midiNote) noexcept {
    // The 12.0 keeps the division fractional: note 70 is one twelfth of an octave up, and note 81
    // gives 440 * 2 = 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

float Synth::NextNoise() noexcept {
    // xorshift64*: fast, good enough for audio, and the same for a given seed everywhere.
    _noiseState ^= _noiseState >> 12;
    _noiseState ^= _noiseState << 25;
    _noiseState ^= _noiseState >> 27;
    const std::uint64_t bits = (_noiseState * 0x2545F4914F6CDD1DULL) >> 40; // 24 bits
    return static_cast<float>(bits) / static_cast<float>(1u << 23) - 1.0f;
}

Buffer Synth::Tone(Waveform wave, float frequency, double seconds) {
    // With equal ends the linear step is 0, so the frequency stays constant.
    return Sweep(wave, frequency, frequency, seconds, SweepCurve::Linear);
}

Buffer Synth::Sweep(Waveform wave, float fromHz, float toHz, double seconds, SweepCurve curve) {
    const std::size_t frames = Frames(seconds);
    Buffer out(frames);
    const bool exponential = curve == SweepCurve::Exponential && fromHz > 0.0f && toHz > 0.0f && fromHz != toHz;
    const double maxHz = 0.5 * _sampleRate * 0.98;
    // The frequency moves by a constant step (linear) or factor (exponential) per sample, so that
    // it runs from `fromHz` at the first sample to `toHz` at the last.
    const double span = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    const double linearStep = (static_cast<double>(toHz) - fromHz) / span;
    const double factor = exponential ? std::pow(static_cast<double>(toHz) / fromHz, 1.0 / span) : 1.0;
    double hz = fromHz;
    double phase = 0.0;
    float held = NextNoise();
    for (std::size_t i = 0; i < frames; ++i) {
        const double dt = std::min(std::fabs(hz), maxHz) / _sampleRate;
        double value = 0.0;
        switch (wave) {
        case Waveform::Sine: value = std::sin(TwoPi * phase); break;
        case Waveform::Saw: {
            // Shifted by half a cycle so the wave starts at zero.
            const double t = phase < 0.5 ? phase + 0.5 : phase - 0.5;
            value = 2.0 * t - 1.0 - (dt > 0.0 ? PolyBlep(t, dt) : 0.0);
            break;
        }
        case Waveform::Square:
            value = phase < 0.5 ? 1.0 : -1.0;
            if (dt > 0.0) value += PolyBlep(phase, dt) - PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, dt);
            break;
        case Waveform::Triangle: {
            // Starts at zero, rising.
            const double t = phase < 0.75 ? phase + 0.25 : phase - 0.75;
            value = 1.0 - 4.0 * std::fabs(t - 0.5);
            break;
        }
        case Waveform::Noise:
            // Sample-and-hold noise: a new random level every cycle gives pitched, retro noise.
            value = held;
            break;
        }
        out[i] = static_cast<float>(value);
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = NextNoise();
        }
        hz = exponential ? hz * factor : hz + linearStep;
    }
    return out;
}

Buffer Synth::Noise(double seconds) {
    Buffer out(Frames(seconds));
    for (float& s : out) s = NextNoise();
    return out;
}

Buffer Synth::Pluck(float frequency, double seconds, float damping) {
    const std::size_t frames = Frames(seconds);
    Buffer out(frames);
    if (frames == 0 || !(frequency > 0.0f)) return out;
    // The two-point average delays by half a sample: take it off the loop length to stay in tune.
    const double period = std::max(2.0, _sampleRate / static_cast<double>(frequency) - 0.5);
    const auto length = static_cast<std::size_t>(std::lround(period));
    Buffer line(length);
    float mean = 0.0f;
    for (float& s : line) {
        s = NextNoise();
        mean += s;
    }
    mean /= static_cast<float>(length);
    for (float& s : line) s -= mean; // a burst with an offset would leave a slowly decaying DC
    const float loss = 1.0f - 0.02f * std::clamp(damping, 0.0f, 1.0f);
    std::size_t index = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t next = index + 1 == length ? 0 : index + 1;
        out[i] = line[index];
        line[index] = loss * 0.5f * (line[index] + line[next]);
        index = next;
    }
    return out;
}

Buffer Synth::Fm(float carrierHz, float ratio, float indexStart, float indexEnd, double seconds) {
    const std::size_t frames = Frames(seconds);
    Buffer out(frames);
    double carrier = 0.0;
    double modulator = 0.0;
    // Phases are counted in cycles, not radians, and wrapped every frame so that they stay small
    // and keep their precision in long sounds.
    const double dc = carrierHz / static_cast<double>(_sampleRate);
    const double dm = dc * ratio;
    for (std::size_t i = 0; i < frames; ++i) {
        // Runs from 0 to exactly 1, so the last frame uses `indexEnd`; a single frame uses
        // `indexStart`.
        const double x = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        const double index = indexStart + (static_cast<double>(indexEnd) - indexStart) * x;
        out[i] = static_cast<float>(std::sin(TwoPi * carrier + index * std::sin(TwoPi * modulator)));
        carrier = Wrap01(carrier + dc);
        modulator = Wrap01(modulator + dm);
    }
    return out;
}

void Synth::ApplyAdsr(Buffer& buffer, const Adsr& envelope) const {
    const std::size_t frames = buffer.size();
    const std::size_t release = std::min(Frames(envelope.Release), frames);
    const std::size_t gate = frames - release;
    const std::size_t attack = Frames(envelope.Attack);
    const std::size_t decay = Frames(envelope.Decay);
    const float sustain = std::clamp(envelope.Sustain, 0.0f, 1.0f);
    auto held = [&](std::size_t i) -> float {
        if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
        if (i < attack + decay) {
            const float x = static_cast<float>(i - attack) / static_cast<float>(decay);
            return sustain + (1.0f - sustain) * (1.0f - x) * (1.0f - x);
        }
        return sustain;
    };
    for (std::size_t i = 0; i < gate; ++i) buffer[i] *= held(i);
    const float releaseFrom = held(gate);
    for (std::size_t i = 0; i < release; ++i) {
        const float x = 1.0f - static_cast<float>(i + 1) / static_cast<float>(release);
        buffer[gate + i] *= releaseFrom * x * x;
    }
}

void Synth::ApplyPercussive(Buffer& buffer, double attack, double decay) const {
    const std::size_t attackFrames = Frames(attack);
    // exp(-6.9078) is about 0.001, so the gain is down 60 dB this many frames after the attack.
    // The floor of 1 prevents a division by zero when decay is 0.
    const double decayFrames = std::max(1.0, decay * _sampleRate);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        float gain;
        if (i < attackFrames)
            gain = static_cast<float>(i) / static_cast<float>(attackFrames);
        else
            gain = static_cast<float>(std::exp(-6.9078 * static_cast<double>(i - attackFrames) / decayFrames));
        buffer[i] *= gain;
    }
    // The exponential never reaches zero: a short fade makes the end silent, so there is no click.
    Fade(buffer, 0.0, 0.0015);
}

void Synth::Fade(Buffer& buffer, double fadeIn, double fadeOut) const {
    const std::size_t frames = buffer.size();
    const std::size_t in = std::min(Frames(fadeIn), frames);
    const std::size_t out = std::min(Frames(fadeOut), frames);
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(in)));
    for (std::size_t i = 0; i < out; ++i) {
        const double x = static_cast<double>(i + 1) / static_cast<double>(out); // the last sample is exactly 0
        buffer[frames - out + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
    }
}

void Synth::RunFilter(Buffer& buffer, FilterMode mode, float fromHz, float toHz, float q, bool loop) const {
    if (buffer.empty()) return;
    // Topology-preserving state-variable filter: stable while its cutoff moves.
    const double k = 1.0 / std::max(0.05, static_cast<double>(q));
    const double maxHz = 0.49 * _sampleRate;
    const double rate = _sampleRate;
    auto coefficient = [&](double hz) { return std::tan(std::numbers::pi * std::clamp(hz, 10.0, maxHz) / rate); };
    const bool moving = fromHz != toHz && fromHz > 0.0f && toHz > 0.0f;
    // The output as a mix of the three responses, so the loop has no branch on the mode.
    const double wantLow = mode == FilterMode::Low ? 1.0 : 0.0;
    const double wantBand = mode == FilterMode::Band ? 1.0 : 0.0;
    const double wantHigh = mode == FilterMode::High ? 1.0 : 0.0;
    const std::size_t frames = buffer.size();
    double ic1 = 0.0;
    double ic2 = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    auto setCutoff = [&](double hz) {
        const double g = coefficient(hz);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    };
    auto step = [&](double v0) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return wantLow * v2 + wantBand * v1 + wantHigh * (v0 - k * v1 - v2);
    };
    setCutoff(fromHz);
    if (!moving) {
        // A circular buffer: one pass settles the state to what the loop's end leaves behind.
        if (loop)
            for (float s : buffer) step(s);
        for (float& s : buffer) s = static_cast<float>(step(s));
        return;
    }
    // The cutoff glides exponentially; its coefficients are renewed every 16 samples, finely
    // enough to be smooth and far cheaper than a tangent per sample.
    const double span = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    const double ratio = static_cast<double>(toHz) / fromHz;
    for (std::size_t i = 0; i < frames; ++i) {
        if (i % 16 == 0) setCutoff(fromHz * std::pow(ratio, static_cast<double>(i) / span));
        buffer[i] = static_cast<float>(step(buffer[i]));
    }
}

void Synth::LowPass(Buffer& buffer, float cutoffHz, float q, bool loop) const {
    // Equal ends select the fixed-cutoff path of RunFilter, the one that honours `loop`.
    RunFilter(buffer, FilterMode::Low, cutoffHz, cutoffHz, q, loop);
}
void Synth::HighPass(Buffer& buffer, float cutoffHz, float q, bool loop) const {
    RunFilter(buffer, FilterMode::High, cutoffHz, cutoffHz, q, loop);
}
void Synth::BandPass(Buffer& buffer, float centreHz, float q, bool loop) const {
    RunFilter(buffer, FilterMode::Band, centreHz, centreHz, q, loop);
}
void Synth::LowPassSweep(Buffer& buffer, float fromHz, float toHz, float q) const {
    RunFilter(buffer, FilterMode::Low, fromHz, toHz, q, false);
}

void Synth::Echo(Buffer& buffer, double delaySeconds, float feedback, float mix, bool loop) const {
    const std::size_t frames = buffer.size();
    const std::size_t delay = Frames(delaySeconds);
    if (delay == 0 || delay >= frames || frames == 0) return;
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    // line[t] = x[t] + fb * line[t - delay], run on through the passes as one stretch of time;
    // the output adds line delayed once more. Only the last `delay` values of the line are ever
    // read, so a ring of that length holds it: the track is filtered in place, without a second
    // buffer of its length.
    int passes = 1;
    if (loop) {
        // Each pass carries the echoes once more around the loop; stop when they are inaudible.
        const double echoesPerPass = static_cast<double>(frames) / static_cast<double>(delay);
        const double echoesNeeded = fb > 0.0f ? std::log(1e-4) / std::log(static_cast<double>(fb)) : 1.0;
        passes = std::clamp(static_cast<int>(std::ceil(echoesNeeded / echoesPerPass)) + 1, 2, 32);
    }
    Buffer line(delay, 0.0f);
    std::size_t slot = 0; // line[t - delay] sits where line[t] goes
    auto advance = [&](std::size_t n) {
        const float previous = line[slot];
        line[slot] = buffer[n] + fb * previous;
        if (++slot == delay) slot = 0;
        return previous;
    };
    for (int pass = 0; pass + 1 < passes; ++pass)
        for (std::size_t n = 0; n < frames; ++n) advance(n);
    // The last pass writes the output behind it: frame n >= delay hears the line of n - delay,
    // which the ring hands over as it is replaced. The first `delay` frames hear the end of the
    // line (around the loop) or nothing, and keep their dry samples until then.
    for (std::size_t n = 0; n < frames; ++n) {
        const float previous = advance(n);
        if (n >= delay) buffer[n] += mix * previous;
    }
    for (std::size_t n = 0; n < delay; ++n) {
        // The ring now holds the line's last `delay` values, the oldest at `slot`.
        const float delayed = loop ? line[(slot + n) % delay] : 0.0f;
        buffer[n] += mix * delayed;
    }
}

void Synth::SoftClip(Buffer& buffer, float drive) {
    if (!(drive > 0.0f)) return;
    const float scale = 1.0f / std::tanh(drive);
    for (float& s : buffer) s = std::tanh(drive * s) * scale;
}

void Synth::MixInto(Buffer& target, const Buffer& source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

void Synth::MixWrapped(Buffer& target, const Buffer& source, std::size_t offset, float gain) {
    const std::size_t frames = target.size();
    if (frames == 0) return;
    std::size_t index = offset % frames;
    for (float s : source) {
        target[index] += gain * s;
        if (++index == frames) index = 0;
    }
}

void Synth::Gain(Buffer& buffer, float gain) {
    for (float& s : buffer) s *= gain;
}

void Synth::RemoveDc(Buffer& buffer) {
    if (buffer.empty()) return;
    double sum = 0.0;
    for (float s : buffer) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
    for (float& s : buffer) s -= mean;
}

float Synth::Peak(const Buffer& buffer) noexcept {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalise(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 0.0f) Gain(buffer, peak / current);
}

} // namespace engine::audio
