// The two background tracks. Each is a few bars of stereo music built into a buffer of exactly
// the loop's length: every note is added with wrap-around (a note ringing past the end goes on
// at the start), and the final filter and echo treat the buffer as circular, so the end of the
// loop runs into its start without a seam.
//
// Each track is made in parts (engine::Steps): a few notes at a time, then each of the final
// passes over the whole loop, so that where sounds are made on the main thread (the browser) no
// part holds a frame for long. The parts run in the same order either way: the track is the same.
#include "content/sounds/detail/SoundRecipes.hpp"

#include <cmath>
#include <numbers>

namespace zem::quellar::content::detail {

namespace {

using engine::audio::Adsr;
using engine::audio::SweepCurve;
using engine::audio::Synth;
using engine::audio::Waveform;

class Track {
public:
    // Only the channels `side` names are mixed; the other stays empty. Every voice is still made,
    // in the same order, so the kept channel is the very one a stereo run makes.
    Track(Synth& synth, double seconds, MusicSide side)
        : _synth(synth),
          _left(side == MusicSide::Right ? Buffer() : Synth::Silence(synth.Frames(seconds))),
          _right(side == MusicSide::Left ? Buffer() : Synth::Silence(synth.Frames(seconds))) {}

    // Adds a mono voice at `seconds` with equal-power panning (-1 left .. 1 right).
    void Add(const Buffer& voice, double seconds, float gain, float pan = 0.0f) {
        const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
        const std::size_t offset = _synth.Frames(seconds);
        if (!_left.empty()) Synth::MixWrapped(_left, voice, offset, gain * static_cast<float>(std::cos(angle)));
        if (!_right.empty()) Synth::MixWrapped(_right, voice, offset, gain * static_cast<float>(std::sin(angle)));
    }

    // Brightness and space over the whole loop, seam-safe, in FinishPasses parts.
    static constexpr int FinishPasses = 4;
    void Finish(int pass, float cutoff, double echoLeft, double echoRight, float feedback, float mix) {
        switch (pass) {
        case 0: _synth.LowPass(_left, cutoff, 0.707f, true); break;
        case 1: _synth.LowPass(_right, cutoff, 0.707f, true); break;
        case 2: _synth.Echo(_left, echoLeft, feedback, mix, true); break;
        default: _synth.Echo(_right, echoRight, feedback, mix, true); break;
        }
    }
    StereoBuffer Take() { return {std::move(_left), std::move(_right)}; }

private:
    Synth& _synth;
    Buffer _left;
    Buffer _right;
};

Buffer PadNote(Synth& s, int note, double seconds, float cutoff) {
    const float hz = Synth::NoteHz(note);
    Buffer pad = s.Tone(Waveform::Triangle, hz, seconds);
    Synth::MixInto(pad, s.Tone(Waveform::Saw, hz * 1.003f, seconds), 0, 0.35f); // slow chorus
    s.LowPass(pad, cutoff);
    return pad;
}

// A soft plucked note: the string's noisy attack filtered down to a calm, round tone.
Buffer PluckNote(Synth& s, int note, double seconds, float damping) {
    Buffer pluck = s.Pluck(Synth::NoteHz(note), seconds, damping);
    s.LowPass(pluck, 3500.0f);
    s.Fade(pluck, 0.002, 0.05);
    return pluck;
}

} // namespace

engine::Steps MusicMainHubSteps(int rate, StereoBuffer& out, MusicSide side) {
    // 80 beats a minute, eight bars: C maj7 - A m7 - F maj7 - G, then C maj7 - E m7 - F maj7 - G
    // with a slow bell melody on top. Pads, a plucked arpeggio and a soft bass throughout.
    // Twenty-four seconds.
    Synth s(rate, 101);
    const double beat = 0.75;
    const double bar = 4 * beat;
    constexpr int Bars = 8;
    Track track(s, Bars * bar, side);
    const int roots[Bars] = {36, 45, 41, 43, 36, 40, 41, 43};
    const int chords[Bars][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67},
                                 {60, 64, 67, 71}, {55, 59, 62, 64}, {53, 57, 60, 64}, {55, 59, 62, 65}};
    const int arpeggio[2][8] = {{0, 1, 2, 3, 2, 1, 2, 3}, {0, 2, 1, 3, 0, 2, 3, 2}};
    // The melody of the second half: (bar, beat, note, beats held).
    struct Note {
        int Bar;
        double Beat;
        int Pitch;
        double Length;
    };
    const Note melody[] = {{4, 0.0, 79, 2.0}, {4, 2.0, 76, 2.0}, {5, 0.0, 74, 3.0}, {5, 3.0, 71, 1.0},
                           {6, 0.0, 72, 2.0}, {6, 2.0, 76, 2.0}, {7, 0.0, 74, 4.0}};
    for (int b = 0; b < Bars; ++b) {
        const double start = b * bar;
        for (int n = 0; n < 4; ++n) {
            Buffer pad = PadNote(s, chords[b][n], bar + 1.0, 1400.0f);
            s.ApplyAdsr(pad, Adsr{0.8, 0.6, 0.8f, 1.0});
            track.Add(pad, start, 0.10f, n % 2 == 0 ? -0.35f : 0.35f);
            co_yield engine::Steps::Pause{};
        }
        for (int e = 0; e < 8; ++e) {
            const int note = chords[b][arpeggio[b / 4][e]] + 12;
            track.Add(PluckNote(s, note, 1.2, 0.4f), start + e * beat / 2, e % 4 == 0 ? 0.26f : 0.2f,
                      e % 2 == 0 ? -0.5f : 0.5f);
        }
        co_yield engine::Steps::Pause{};
        for (int half = 0; half < 2; ++half) {
            Buffer bass = s.Tone(Waveform::Sine, Synth::NoteHz(roots[b]), 1.4);
            Synth::MixInto(bass, s.Tone(Waveform::Triangle, Synth::NoteHz(roots[b] + 12), 1.4), 0, 0.15f);
            s.ApplyAdsr(bass, Adsr{0.01, 0.3, 0.6f, 0.5});
            track.Add(bass, start + half * 2 * beat, 0.35f);
        }
        if (b < 4 && b % 2 == 0) {
            Buffer bell = s.Fm(Synth::NoteHz(chords[b][3] + 12), 2.0f, 1.2f, 0.1f, 2.0);
            s.ApplyPercussive(bell, 0.003, 1.8);
            track.Add(bell, start + beat * 2.5, 0.1f, 0.2f);
        }
        co_yield engine::Steps::Pause{};
    }
    for (const Note& note : melody) {
        const double seconds = note.Length * beat + 1.2;
        Buffer bell = s.Fm(Synth::NoteHz(note.Pitch), 2.0f, 1.0f, 0.2f, seconds);
        s.ApplyAdsr(bell, Adsr{0.01, 0.4, 0.5f, 1.2});
        track.Add(bell, note.Bar * bar + note.Beat * beat, 0.14f, 0.15f);
        co_yield engine::Steps::Pause{};
    }
    for (int pass = 0; pass < Track::FinishPasses; ++pass) {
        track.Finish(pass, 7000.0f, 0.5625, 0.375, 0.35f, 0.3f);
        co_yield engine::Steps::Pause{};
    }
    out = track.Take();
}

StereoBuffer MusicMainHub(int rate) {
    StereoBuffer out;
    engine::Steps steps = MusicMainHubSteps(rate, out, MusicSide::Both);
    steps.RunToEnd();
    return out;
}

engine::Steps MusicGamePlaySteps(int rate, StereoBuffer& out, MusicSide side) {
    // 120 beats a minute, eight bars of A m - F - C - G twice: four-on-the-floor kick, snare on
    // two and four, hats, an eighth-note bass, a sixteenth-note arpeggio and a low pad; the second
    // time round the arpeggio turns and a lead line sings over it, and the last bar ends in a
    // snare run back into the top. Sixteen seconds.
    Synth s(rate, 202);
    const double beat = 0.5;
    const double bar = 4 * beat;
    constexpr int Bars = 8;
    Track track(s, Bars * bar, side);
    const int roots[4] = {45, 41, 48, 43};
    const int chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
    const int arpeggio[2][8] = {{0, 1, 2, 1, 0, 2, 1, 2}, {2, 1, 0, 1, 2, 0, 1, 0}};
    const int bassSteps[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    // The lead of the second half, one note per half bar: (pitch, halves held).
    const int lead[8][2] = {{81, 1}, {79, 1}, {77, 2}, {0, 0}, {79, 1}, {76, 1}, {74, 2}, {0, 0}};

    Buffer kick = s.Sweep(Waveform::Sine, 160.0f, 45.0f, 0.3);
    s.ApplyPercussive(kick, 0.001, 0.25);
    Buffer kickClick = s.Noise(0.006);
    s.LowPass(kickClick, 4000.0f);
    s.Fade(kickClick, 0.0005, 0.004);
    Synth::MixInto(kick, kickClick, 0, 0.3f);
    Buffer snare = s.Noise(0.2);
    s.BandPass(snare, 1800.0f, 0.7f);
    s.ApplyPercussive(snare, 0.001, 0.16);
    Buffer snareBody = s.Tone(Waveform::Triangle, 190.0f, 0.12);
    s.ApplyPercussive(snareBody, 0.001, 0.08);
    Synth::MixInto(snare, snareBody, 0, 0.6f);
    Buffer hat = s.Noise(0.05);
    s.HighPass(hat, 7000.0f);
    s.ApplyPercussive(hat, 0.0005, 0.04);
    co_yield engine::Steps::Pause{};

    for (int b = 0; b < Bars; ++b) {
        const double start = b * bar;
        const int chord = b % 4;
        const bool second = b >= 4;
        for (int q = 0; q < 4; ++q) {
            track.Add(kick, start + q * beat, 0.8f);
            if (q % 2 == 1) track.Add(snare, start + q * beat, 0.4f, 0.1f);
        }
        if (b == Bars - 1)
            for (int x = 1; x < 4; ++x) // the run into the loop's top
                track.Add(snare, start + 3 * beat + x * beat / 4, 0.18f + 0.06f * static_cast<float>(x), -0.1f);
        co_yield engine::Steps::Pause{};
        for (int e = 0; e < 8; ++e) {
            track.Add(hat, start + e * beat / 2 + (e % 2 == 1 ? 0.0 : beat / 4), e % 2 == 1 ? 0.16f : 0.07f, 0.3f);
            Buffer bass = s.Tone(Waveform::Saw, Synth::NoteHz(roots[chord] + bassSteps[e]), 0.22);
            s.LowPass(bass, 900.0f, 1.2f);
            Synth::MixInto(bass, s.Tone(Waveform::Sine, Synth::NoteHz(roots[chord] - 12), 0.22), 0, 0.5f);
            s.ApplyAdsr(bass, Adsr{0.005, 0.08, 0.5f, 0.06});
            track.Add(bass, start + e * beat / 2, 0.35f);
        }
        co_yield engine::Steps::Pause{};
        for (int x = 0; x < 16; ++x) {
            const int note = chords[chord][arpeggio[second ? 1 : 0][x % 8]] + (x >= 8 ? 12 : 0);
            Buffer arp = s.Tone(Waveform::Square, Synth::NoteHz(note), 0.12);
            s.LowPass(arp, 2500.0f);
            s.ApplyAdsr(arp, Adsr{0.003, 0.05, 0.4f, 0.05});
            track.Add(arp, start + x * beat / 4, second ? 0.08f : 0.1f, x % 2 == 0 ? -0.35f : 0.35f);
        }
        co_yield engine::Steps::Pause{};
        for (int n = 0; n < 3; ++n) {
            Buffer pad = PadNote(s, chords[chord][n] - 12, bar + 0.6, 900.0f);
            s.ApplyAdsr(pad, Adsr{0.3, 0.4, 0.7f, 0.6});
            track.Add(pad, start, 0.06f, n == 1 ? 0.0f : (n == 0 ? -0.4f : 0.4f));
        }
        co_yield engine::Steps::Pause{};
        if (second) {
            for (int half = 0; half < 2; ++half) {
                const auto& [pitch, halves] = lead[(b - 4) * 2 + half];
                if (pitch == 0) continue;
                Buffer voice = s.Tone(Waveform::Saw, Synth::NoteHz(pitch), halves * bar / 2 + 0.2);
                Synth::MixInto(voice,
                               s.Tone(Waveform::Triangle, Synth::NoteHz(pitch) * 1.004f,
                                      static_cast<double>(voice.size()) / static_cast<double>(rate)),
                               0, 0.6f);
                s.LowPass(voice, 2200.0f, 1.1f);
                s.ApplyAdsr(voice, Adsr{0.02, 0.15, 0.7f, 0.2});
                track.Add(voice, start + half * bar / 2, 0.13f, 0.1f);
            }
            co_yield engine::Steps::Pause{};
        }
    }
    for (int pass = 0; pass < Track::FinishPasses; ++pass) {
        track.Finish(pass, 9000.0f, 0.375, 0.375, 0.3f, 0.18f);
        co_yield engine::Steps::Pause{};
    }
    out = track.Take();
}

StereoBuffer MusicGamePlay(int rate) {
    StereoBuffer out;
    engine::Steps steps = MusicGamePlaySteps(rate, out, MusicSide::Both);
    steps.RunToEnd();
    return out;
}

} // namespace zem::quellar::content::detail
