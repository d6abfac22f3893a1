// The one-shot effects and the two looping beds of gameplay. Each recipe layers a few simple
// voices: a pitched body (sweeps, FM, plucks) for the character of the sound, a little filtered
// noise for texture, and envelopes with millisecond attacks so nothing clicks in.
#include "content/sounds/detail/SoundRecipes.hpp"

#include <cmath>
#include <numbers>

namespace zem::quellar::content::detail {

namespace {

using engine::audio::Adsr;
using engine::audio::SweepCurve;
using engine::audio::Synth;
using engine::audio::Waveform;

constexpr double TwoPi = 2.0 * std::numbers::pi;

std::size_t At(const Synth& synth, double seconds) {
    return synth.Frames(seconds);
}

// Multiplies by 1 - depth/2 + depth/2 * sin(2 pi rate t): with a rate that fits a whole number of
// times into the buffer the tremolo loops with it.
void Tremolo(Buffer& buffer, int sampleRate, double rate, float depth, double phase = 0.0) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        buffer[i] *= static_cast<float>(1.0 - depth * 0.5 + depth * 0.5 * std::sin(TwoPi * rate * t + phase));
    }
}

// A pitched bell: FM with the modulator an octave up, its brightness fading with the note.
Buffer Bell(Synth& synth, int note, double seconds, double decay) {
    Buffer bell = synth.Fm(Synth::NoteHz(note), 2.0f, 1.8f, 0.1f, seconds);
    synth.ApplyPercussive(bell, 0.002, decay);
    return bell;
}

} // namespace

Buffer PlayerJump(int rate) {
    Synth s(rate, 11);
    Buffer body = s.Sweep(Waveform::Sine, 280.0f, 820.0f, 0.22);
    s.ApplyPercussive(body, 0.004, 0.2);
    Buffer overtone = s.Sweep(Waveform::Triangle, 560.0f, 1640.0f, 0.22);
    s.ApplyPercussive(overtone, 0.004, 0.12);
    Synth::MixInto(body, overtone, 0, 0.25f);
    return body;
}

Buffer PlayerSwipe(int rate) {
    Synth s(rate, 12);
    Buffer air = s.Noise(0.32);
    s.LowPassSweep(air, 700.0f, 5000.0f, 1.2f);
    s.HighPass(air, 300.0f);
    s.ApplyAdsr(air, Adsr{0.09, 0.08, 0.6f, 0.15});
    return air;
}

Buffer PlayerDamage(int rate) {
    Synth s(rate, 13);
    Buffer thud = s.Sweep(Waveform::Sine, 190.0f, 55.0f, 0.34);
    s.ApplyPercussive(thud, 0.002, 0.3);
    Buffer crunch = s.Noise(0.12);
    s.LowPass(crunch, 2200.0f);
    s.ApplyPercussive(crunch, 0.001, 0.09);
    Buffer buzz = s.Sweep(Waveform::Square, 220.0f, 90.0f, 0.2);
    s.LowPass(buzz, 1200.0f);
    s.ApplyPercussive(buzz, 0.002, 0.16);
    Synth::MixInto(thud, crunch, 0, 0.6f);
    Synth::MixInto(thud, buzz, 0, 0.35f);
    Synth::Normalise(thud, 1.0f);
    Synth::SoftClip(thud, 1.5f); // a little grit
    return thud;
}

Buffer PlayerDarkArrowHit(int rate) {
    Synth s(rate, 14);
    Buffer hit = s.Fm(520.0f, 1.414f, 5.0f, 0.3f, 0.45); // inharmonic: a metallic strike
    s.ApplyPercussive(hit, 0.001, 0.38);
    Buffer zap = s.Sweep(Waveform::Saw, 1400.0f, 160.0f, 0.18);
    s.LowPass(zap, 3500.0f);
    s.ApplyPercussive(zap, 0.001, 0.15);
    Buffer click = s.Noise(0.03);
    s.HighPass(click, 2500.0f);
    s.ApplyPercussive(click, 0.0005, 0.025);
    Synth::Gain(hit, 0.8f);
    Synth::MixInto(hit, zap, 0, 0.5f);
    Synth::MixInto(hit, click, 0, 0.4f);
    return hit;
}

Buffer PlayerOppositeStayDamage(int rate) {
    // One second; every frequency is a whole number of hertz, so each voice ends where it began.
    Synth s(rate, 15);
    const double length = 1.0;
    Buffer hum = s.Tone(Waveform::Saw, 55.0f, length);
    Synth::MixInto(hum, s.Tone(Waveform::Saw, 56.0f, length), 0, 0.8f); // a slow, uneasy beat
    Synth::MixInto(hum, s.Tone(Waveform::Sine, 110.0f, length), 0, 0.5f);
    s.LowPass(hum, 420.0f, 1.4f, true);
    Buffer grit = s.Noise(length);
    s.BandPass(grit, 320.0f, 1.5f, true);
    Synth::MixInto(hum, grit, 0, 0.5f);
    Tremolo(hum, rate, 4.0, 0.5f);
    return hum;
}

Buffer PlayerDeath(int rate) {
    Synth s(rate, 16);
    Buffer out = Synth::Silence(At(s, 1.7));
    Buffer fall = s.Sweep(Waveform::Triangle, 660.0f, 70.0f, 1.2);
    s.LowPassSweep(fall, 4000.0f, 300.0f);
    s.ApplyAdsr(fall, Adsr{0.005, 0.2, 0.6f, 0.6});
    Buffer sub = s.Sweep(Waveform::Sine, 110.0f, 40.0f, 1.2);
    s.ApplyPercussive(sub, 0.003, 1.0);
    Buffer dust = s.Noise(0.5);
    s.LowPassSweep(dust, 3000.0f, 200.0f);
    s.ApplyPercussive(dust, 0.002, 0.45);
    Synth::MixInto(out, fall, 0);
    Synth::MixInto(out, sub, 0, 0.5f);
    Synth::MixInto(out, dust, 0, 0.25f);
    s.Echo(out, 0.18, 0.3f, 0.3f);
    return out;
}

Buffer ButtonClick(int rate) {
    Synth s(rate, 17);
    Buffer tick = s.Fm(1500.0f, 2.0f, 2.5f, 0.0f, 0.06);
    s.ApplyPercussive(tick, 0.0008, 0.05);
    Buffer body = s.Tone(Waveform::Sine, 900.0f, 0.06);
    s.ApplyPercussive(body, 0.001, 0.04);
    Synth::MixInto(tick, body, 0, 0.5f);
    s.LowPass(tick, 7000.0f);
    return tick;
}

Buffer GamePlayExitDeath(int rate) {
    // A falling D-minor line, A4 F4 D4 A3, the last note held, over a soft low D.
    Synth s(rate, 18);
    Buffer out = Synth::Silence(At(s, 2.2));
    const int notes[] = {69, 65, 62, 57};
    for (int i = 0; i < 4; ++i) {
        Buffer pluck = s.Pluck(Synth::NoteHz(notes[i]), i == 3 ? 1.4 : 0.9, 0.6f);
        s.LowPass(pluck, 2500.0f); // dull and sad, not bright
        s.Fade(pluck, 0.0, 0.05);
        Synth::MixInto(out, pluck, At(s, 0.2 * i), i == 3 ? 0.9f : 0.7f);
    }
    Buffer low = s.Tone(Waveform::Triangle, Synth::NoteHz(50), 1.6);
    s.LowPass(low, 600.0f);
    s.ApplyAdsr(low, Adsr{0.3, 0.4, 0.6f, 0.7});
    Synth::MixInto(out, low, At(s, 0.2), 0.35f);
    s.Echo(out, 0.24, 0.35f, 0.3f);
    return out;
}

Buffer GamePlayExitSuccess(int rate) {
    // A rising C-major arpeggio of bells, C5 E5 G5 C6, the top note doubled by a pluck.
    Synth s(rate, 19);
    Buffer out = Synth::Silence(At(s, 2.2));
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Synth::MixInto(out, Bell(s, notes[i], 1.0, i == 3 ? 0.9 : 0.5), At(s, 0.11 * i), 0.6f);
    Buffer shimmer = s.Pluck(Synth::NoteHz(84), 1.2, 0.3f);
    s.Fade(shimmer, 0.0, 0.05);
    Synth::MixInto(out, shimmer, At(s, 0.33), 0.35f);
    s.Echo(out, 0.16, 0.35f, 0.3f);
    return out;
}

Buffer InAirJump(int rate) {
    Synth s(rate, 20);
    Buffer puff = s.Noise(0.22);
    s.BandPass(puff, 1800.0f, 0.8f);
    s.LowPass(puff, 5000.0f); // a puff of air, not a hiss
    s.ApplyAdsr(puff, Adsr{0.01, 0.06, 0.4f, 0.1});
    Buffer lift = s.Sweep(Waveform::Sine, 520.0f, 1300.0f, 0.22);
    s.ApplyPercussive(lift, 0.003, 0.18);
    Synth::Gain(puff, 0.6f);
    Synth::MixInto(puff, lift, 0, 0.6f);
    return puff;
}

Buffer InAirJumpFail(int rate) {
    Synth s(rate, 21);
    Buffer bonk = s.Sweep(Waveform::Square, 320.0f, 110.0f, 0.28);
    s.LowPassSweep(bonk, 2500.0f, 400.0f);
    s.ApplyPercussive(bonk, 0.002, 0.22);
    Buffer thump = s.Sweep(Waveform::Sine, 160.0f, 70.0f, 0.2);
    s.ApplyPercussive(thump, 0.002, 0.15);
    Synth::MixInto(bonk, thump, 0, 0.6f);
    return bonk;
}

Buffer BubbleDespawn(int rate) {
    // A pop, a droplet and a short fizz.
    Synth s(rate, 22);
    Buffer out = s.Sweep(Waveform::Sine, 1400.0f, 260.0f, 0.09);
    s.ApplyPercussive(out, 0.0008, 0.07);
    Buffer droplet = s.Sweep(Waveform::Sine, 600.0f, 1500.0f, 0.06);
    s.ApplyPercussive(droplet, 0.001, 0.05);
    Buffer fizz = s.Noise(0.3);
    s.HighPass(fizz, 3000.0f);
    s.LowPass(fizz, 10000.0f);
    s.ApplyPercussive(fizz, 0.002, 0.25);
    Synth::MixInto(out, droplet, At(s, 0.05), 0.4f);
    Synth::MixInto(out, fizz, At(s, 0.01), 0.18f);
    return out;
}

Buffer BubbleConsume(int rate) {
    // Two seconds of gentle shimmer with a few bubbles. Frequencies are whole hertz and the
    // swells run at 0.5 and 1 Hz, so the bed loops without a seam; the bubbles wrap around.
    Synth s(rate, 23);
    const double length = 2.0;
    Buffer bed = Synth::Silence(At(s, length));
    const float tones[] = {523.0f, 784.0f, 1046.0f};
    const double swellRate[] = {0.5, 1.0, 0.5};
    for (int i = 0; i < 3; ++i) {
        Buffer tone = s.Tone(Waveform::Sine, tones[i], length);
        Tremolo(tone, rate, swellRate[i], 0.8f, i * 2.1);
        Synth::MixInto(bed, tone, 0, i == 0 ? 0.35f : 0.2f);
    }
    const double bubbles[] = {0.15, 0.62, 0.9, 1.37, 1.95};
    for (int i = 0; i < 5; ++i) {
        Buffer blip = s.Sweep(Waveform::Sine, 300.0f + 90.0f * static_cast<float>(i),
                              900.0f + 120.0f * static_cast<float>(i), 0.06);
        s.ApplyPercussive(blip, 0.002, 0.05);
        Synth::MixWrapped(bed, blip, At(s, bubbles[i]), 0.5f);
    }
    s.LowPass(bed, 3000.0f, 0.707f, true);
    return bed;
}

Buffer PlayerSpawn(int rate) {
    // A rising glow and a quick run of bells.
    Synth s(rate, 24);
    Buffer out = Synth::Silence(At(s, 1.1));
    Buffer rise = s.Sweep(Waveform::Sine, 220.0f, 880.0f, 0.5);
    s.ApplyAdsr(rise, Adsr{0.02, 0.1, 0.7f, 0.25});
    Synth::MixInto(out, rise, 0, 0.6f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Synth::MixInto(out, Bell(s, notes[i], 0.5, 0.4), At(s, 0.25 + 0.08 * i), 0.35f);
    s.Echo(out, 0.12, 0.3f, 0.25f);
    return out;
}

} // namespace zem::quellar::content::detail
