#include "engine/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine::audio;

namespace {

constexpr int Rate = 44100;

// Upward zero crossings per second over a part of the buffer: the frequency of a simple tone.
double MeasuredHz(const Buffer& b, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++crossings;
    return crossings * static_cast<double>(Rate) / static_cast<double>(to - from);
}

double Rms(const Buffer& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, b.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += b[i] * b[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Synth, OscillatorsHaveTheirPitchAndStayInRange) {
    Synth synth(Rate);
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        const Buffer tone = synth.Tone(wave, 440.0f, 1.0);
        ASSERT_EQ(tone.size(), 44100u);
        EXPECT_NEAR(MeasuredHz(tone, 0, tone.size()), 440.0, 2.0) << static_cast<int>(wave);
        // Band-limiting overshoots a little, never wildly.
        EXPECT_LT(Synth::Peak(tone), 1.2f) << static_cast<int>(wave);
        EXPECT_GT(Rms(tone), 0.5) << static_cast<int>(wave);
        EXPECT_NEAR(tone[0], 0.0f, wave == Waveform::Square ? 1.0f : 0.05f);
    }
}

TEST(Synth, SweepsMovePitchSmoothlyBetweenTheirEnds) {
    Synth synth(Rate);
    const Buffer up = synth.Sweep(Waveform::Sine, 200.0f, 1600.0f, 1.0);
    EXPECT_NEAR(MeasuredHz(up, 0, 2205), 200.0 * std::pow(8.0, 0.025), 25.0);
    EXPECT_NEAR(MeasuredHz(up, 42000, 44100), 1600.0 * std::pow(8.0, -0.025), 40.0);
    const Buffer down = synth.Sweep(Waveform::Sine, 1000.0f, 500.0f, 1.0, SweepCurve::Linear);
    EXPECT_NEAR(MeasuredHz(down, 21000, 23100), 750.0, 25.0);
    // Phase stays continuous: no sample-to-sample jump bigger than the fastest slope allows.
    float maxStep = 0.0f;
    for (std::size_t i = 1; i < up.size(); ++i) maxStep = std::max(maxStep, std::fabs(up[i] - up[i - 1]));
    EXPECT_LT(maxStep, 2.0 * std::numbers::pi * 1600.0 / Rate * 1.05);
}

TEST(Synth, NoiseIsCentredBoundedAndRepeatsForASeed) {
    Synth a(Rate, 7), b(Rate, 7), c(Rate, 8);
    const Buffer na = a.Noise(0.5), nb = b.Noise(0.5), nc = c.Noise(0.5);
    EXPECT_EQ(na, nb);
    EXPECT_NE(na, nc);
    EXPECT_LE(Synth::Peak(na), 1.0f);
    double mean = 0.0;
    for (float s : na) mean += s;
    EXPECT_NEAR(mean / static_cast<double>(na.size()), 0.0, 0.01);
    EXPECT_NEAR(Rms(na), 1.0 / std::sqrt(3.0), 0.02); // uniform in [-1, 1]
}

TEST(Synth, PluckAndFmSoundAtTheirPitchAndPluckDecays) {
    Synth synth(Rate);
    const Buffer pluck = synth.Pluck(220.0f, 1.5);
    EXPECT_GT(Rms(pluck, 0, 4410), 4.0 * Rms(pluck, 61740));
    Buffer low = pluck; // the fundamental, once the bright attack is filtered away
    synth.LowPass(low, 300.0f);
    EXPECT_NEAR(MeasuredHz(low, 4410, 30000), 220.0, 4.0);
    const Buffer bell = synth.Fm(500.0f, 2.0f, 0.0f, 0.0f, 0.5); // index 0: a plain sine
    EXPECT_NEAR(MeasuredHz(bell, 0, bell.size()), 500.0, 3.0);
}

TEST(Synth, EnvelopesShapeTheLevelAndEndSilent) {
    Synth synth(1000);
    Buffer held(1000, 1.0f);
    synth.ApplyAdsr(held, Adsr{0.1, 0.1, 0.5f, 0.2});
    EXPECT_NEAR(held[0], 0.0f, 1e-6);
    EXPECT_NEAR(held[50], 0.5f, 1e-6); // half-way up the attack
    EXPECT_NEAR(held[100], 1.0f, 1e-6); // peak
    EXPECT_NEAR(held[500], 0.5f, 1e-6); // sustain
    EXPECT_NEAR(held.back(), 0.0f, 1e-6); // released
    EXPECT_LT(held[900], 0.5f);

    Buffer hit(1000, 1.0f);
    synth.ApplyPercussive(hit, 0.01, 0.5);
    EXPECT_NEAR(hit[10], 1.0f, 1e-6);
    EXPECT_NEAR(hit[510], 0.001f, 2e-4); // -60 dB after the decay time
    EXPECT_EQ(hit.back(), 0.0f);

    Buffer faded(100, 1.0f);
    synth.Fade(faded, 0.01, 0.01);
    EXPECT_EQ(faded.front(), 0.0f);
    EXPECT_EQ(faded.back(), 0.0f);
    EXPECT_FLOAT_EQ(faded[50], 1.0f);
}

TEST(Synth, FiltersPassAndStopTheRightBands) {
    Synth synth(Rate);
    struct Case {
        const char* Name;
        void (Synth::*Filter)(Buffer&, float, float, bool) const;
        float Cutoff;
        float PassHz;
        float StopHz;
        double StopRms; // 12 dB per octave for low and high; a band-pass slopes 6 dB per side
    };
    const Case cases[] = {
        {"low", &Synth::LowPass, 500.0f, 100.0f, 8000.0f, 0.01},
        {"high", &Synth::HighPass, 2000.0f, 9000.0f, 150.0f, 0.01},
        {"band", &Synth::BandPass, 1000.0f, 1000.0f, 9000.0f, 0.08},
    };
    for (const Case& c : cases) {
        Buffer pass = synth.Tone(Waveform::Sine, c.PassHz, 0.5);
        Buffer stop = synth.Tone(Waveform::Sine, c.StopHz, 0.5);
        (synth.*c.Filter)(pass, c.Cutoff, c.Name[0] == 'b' ? 2.0f : 0.707f, false);
        (synth.*c.Filter)(stop, c.Cutoff, c.Name[0] == 'b' ? 2.0f : 0.707f, false);
        EXPECT_GT(Rms(pass, 4410), 0.6) << c.Name;
        EXPECT_LT(Rms(stop, 4410), c.StopRms) << c.Name;
    }
    // A sweep closing from bright to dark lets the top through at the start only.
    Buffer bright = synth.Tone(Waveform::Sine, 4000.0f, 1.0);
    synth.LowPassSweep(bright, 12000.0f, 200.0f);
    EXPECT_GT(Rms(bright, 0, 4410), 0.6);
    EXPECT_LT(Rms(bright, 39690), 0.02);
}

TEST(Synth, LoopFlagsKeepTheSeamContinuous) {
    // A loop of exactly 100 cycles of 441 Hz: filtering and echo with loop on must leave the
    // jump from the last sample to the first as small as any step inside the buffer.
    Synth synth(Rate);
    Buffer loop = synth.Tone(Waveform::Saw, 441.0f, 100.0 / 441.0);
    synth.LowPass(loop, 2000.0f, 0.707f, true);
    synth.Echo(loop, 0.037, 0.5f, 0.4f, true);
    float maxStep = 0.0f;
    for (std::size_t i = 1; i < loop.size(); ++i) maxStep = std::max(maxStep, std::fabs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::fabs(loop.front() - loop.back()), maxStep * 1.01f);

    // Without the flag the filter starts from rest: the seam jumps.
    Buffer plain = synth.Tone(Waveform::Saw, 441.0f, 100.0 / 441.0);
    synth.LowPass(plain, 2000.0f);
    EXPECT_GT(std::fabs(plain.front() - plain.back()), 0.1f);
}

TEST(Synth, EchoRepeatsAtItsDelay) {
    Synth synth(1000);
    Buffer impulse(1000, 0.0f);
    impulse[0] = 1.0f;
    synth.Echo(impulse, 0.1, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(impulse[0], 1.0f);
    EXPECT_FLOAT_EQ(impulse[100], 0.8f);
    EXPECT_FLOAT_EQ(impulse[200], 0.4f);
    EXPECT_FLOAT_EQ(impulse[50], 0.0f);

    Buffer wrapped(1000, 0.0f);
    wrapped[950] = 1.0f;
    synth.Echo(wrapped, 0.1, 0.5f, 0.8f, true);
    // The echo came round to the start, and so did every later lap of the circular echo train
    // (ten echoes per lap: the impulse returns at 0.5^10).
    EXPECT_NEAR(wrapped[50], 0.8 / (1.0 - std::pow(0.5, 10)), 1e-5);
    EXPECT_NEAR(wrapped[150], 0.4 / (1.0 - std::pow(0.5, 10)), 1e-5);
}

TEST(Synth, MixingGainAndLevelTools) {
    Buffer target(4, 1.0f);
    Synth::MixInto(target, Buffer{1.0f, 1.0f, 1.0f}, 3, 0.5f);
    EXPECT_EQ(target, (Buffer{1.0f, 1.0f, 1.0f, 1.5f, 0.5f, 0.5f}));
    Buffer loop(4, 0.0f);
    Synth::MixWrapped(loop, Buffer{1.0f, 2.0f, 3.0f}, 6);
    EXPECT_EQ(loop, (Buffer{3.0f, 0.0f, 1.0f, 2.0f}));

    Buffer offset{1.0f, 2.0f, 3.0f};
    Synth::RemoveDc(offset);
    EXPECT_EQ(offset, (Buffer{-1.0f, 0.0f, 1.0f}));
    Synth::Normalise(offset, 0.5f);
    EXPECT_EQ(offset, (Buffer{-0.5f, 0.0f, 0.5f}));
    Buffer silent(3, 0.0f);
    Synth::Normalise(silent, 0.9f);
    EXPECT_EQ(silent, Buffer(3, 0.0f));

    Buffer hot{2.0f, -2.0f, 0.5f, 1.0f};
    Synth::SoftClip(hot, 2.0f);
    EXPECT_LT(hot[0], 1.1f);
    EXPECT_GT(hot[1], -1.1f);
    EXPECT_FLOAT_EQ(hot[3], 1.0f);
    EXPECT_GT(hot[2], 0.5f); // quiet parts lift a little, nothing flips
}

TEST(Synth, NoteNamesAndFrameCounts) {
    EXPECT_FLOAT_EQ(Synth::NoteHz(69), 440.0f);
    EXPECT_NEAR(Synth::NoteHz(60), 261.6256f, 1e-3);
    EXPECT_NEAR(Synth::NoteHz(81), 880.0f, 1e-3);
    Synth synth(48000);
    EXPECT_EQ(synth.Frames(0.5), 24000u);
    EXPECT_EQ(synth.Frames(-1.0), 0u);
    EXPECT_THROW(Synth(0), std::invalid_argument);
}

} // namespace
