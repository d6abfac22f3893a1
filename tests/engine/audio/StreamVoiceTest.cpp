/*
 * Checks the playback of a streamed clip against values worked out directly from its samples.
 * Signal makes interleaved floats, MemoryStream serves them to a StreamVoice, and Drain alternates
 * Fill with Mix so that the voice writes into a 16-bit stereo buffer through SDL. Device turns one
 * source sample into the value expected there, which lets the tests compare exactly instead of
 * within a tolerance.
 */
#include "engine/audio/StreamVoice.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace engine::audio;

namespace {

// A stream over samples in memory that can be told to fail from a frame on.
class MemoryStream final : public AudioStream {
public:
    MemoryStream(const std::vector<float>& samples, int channels, std::size_t failFrom = SIZE_MAX)
        : _samples(samples),
          _channels(static_cast<std::size_t>(channels)),
          _failFrom(failFrom) {}
    // Positions and counts are in frames, so both are multiplied by the channel count: in stereo,
    // first 1000 and count 500 copy floats 2000 to 2999.
    bool Read(std::size_t first, std::size_t count, float* out) override {
        // A read that crosses the limit is refused whole and leaves out untouched. With a limit of
        // 1500, a read of 500 frames from 1000 succeeds and one of 501 fails.
        if (first + count > _failFrom) return false;
        std::copy_n(_samples.begin() + static_cast<std::ptrdiff_t>(first * _channels), count * _channels, out);
        return true;
    }

private:
    // Held by reference, so the vector must outlive the voice that owns this stream; the tests
    // declare it first.
    const std::vector<float>& _samples;
    std::size_t _channels;
    std::size_t _failFrom;
};

// The device's own mixing function, as the backend hands it over.
void MixS16(std::uint8_t* target, const std::uint8_t* source, std::uint32_t bytes, int volume) {
    SDL_MixAudioFormat(target, source, AUDIO_S16SYS, bytes, volume);
}

std::int16_t Device(float sample) {
    // Clamping comes before the scaling because 1.2 * 32767 would not fit in 16 bits. Full scale
    // is symmetric: -1.2 gives -32767, not -32768.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Drains `frames` stereo device frames in pieces of the given sizes (in turn), filling between.
std::vector<std::int16_t> Drain(StreamVoice& voice, std::size_t frames, const std::vector<std::size_t>& pieces) {
    // Starts at zero because mixing adds to what the target holds; frames the voice does not
    // supply therefore read as silence.
    std::vector<std::int16_t> out(frames * 2, 0);
    std::size_t done = 0;
    for (std::size_t i = 0; done < frames; ++i) {
        voice.Fill();
        // The sizes repeat in turn and the last piece is cut to fit. The list must not be empty,
        // and a list of zeros would never finish.
        const std::size_t piece = std::min(pieces[i % pieces.size()], frames - done);
        // A stereo frame is two samples of two bytes, hence done * 2 as the sample offset and
        // piece * 4 as the byte count.
        voice.Mix(reinterpret_cast<std::uint8_t*>(out.data() + done * 2), static_cast<std::uint32_t>(piece * 4),
                  &MixS16);
        done += piece;
    }
    return out;
}

// A test signal that reaches past full scale, so the clamping shows.
std::vector<float> Signal(std::size_t frames, int channels) {
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    // The phase runs over the interleaved index, so left and right differ within a frame and
    // swapped channels would show.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 1.2f * std::sin(0.0137f * static_cast<float>(i));
    return samples;
}

TEST(StreamVoiceTest, ALoopedStreamGivesTheClipsDeviceFramesAcrossTheWrapBitForBit) {
    struct Case {
        const char* What;
        int Channels;
        std::size_t Frames;
        std::size_t Ring;
    };
    // A ring smaller than the clip, and a clip shorter than the ring (many wraps per fill).
    for (const Case& c :
         {Case{"stereo, ring shorter than the clip", 2, 10007, 3001}, Case{"mono, on both speakers", 1, 5003, 2048},
          Case{"a clip shorter than the ring", 2, 700, 4096}}) {
        SCOPED_TRACE(c.What);
        const std::vector<float> samples = Signal(c.Frames, c.Channels);
        StreamVoice voice(std::make_unique<MemoryStream>(samples, c.Channels), c.Channels, c.Frames, 2, true, c.Ring);
        // Two whole laps and a third of another, so playback crosses the clip's end twice: 700
        // frames give 1400 + 233 = 1633.
        const std::size_t total = c.Frames * 2 + c.Frames / 3;
        const std::vector<std::int16_t> out = Drain(voice, total, {512, 1024, 37, 2000});
        std::size_t mismatches = 0;
        for (std::size_t f = 0; f < total; ++f)
            for (std::size_t ch = 0; ch < 2; ++ch) {
                const std::size_t frame = f % c.Frames;
                // A mono clip has one sample per frame, and both speakers are expected to carry
                // it.
                const float sample = samples[frame * static_cast<std::size_t>(c.Channels) + (c.Channels == 1 ? 0 : ch)];
                mismatches += out[f * 2 + ch] != Device(sample);
            }
        EXPECT_EQ(mismatches, 0u);
        EXPECT_EQ(voice.Underruns(), 0u);
        EXPECT_TRUE(voice.Playing());
    }
}

TEST(StreamVoiceTest, AClipThatDoesNotLoopEndsAndAFailedReadEndsAfterWhatWasRead) {
    const std::vector<float> samples = Signal(3000, 2);
    StreamVoice once(std::make_unique<MemoryStream>(samples, 2), 2, 3000, 2, false, 1024);
    // The fifth piece covers frames 2800 to 3499, so the clip ends in the middle of a Mix call.
    const std::vector<std::int16_t> out = Drain(once, 4000, {700});
    EXPECT_FALSE(once.Playing());
    EXPECT_FALSE(once.Failed());
    EXPECT_EQ(once.FramesMixed(), 3000u);
    EXPECT_EQ(out[2999 * 2], Device(samples[2999 * 2]));
    EXPECT_EQ(out[3000 * 2], 0) << "nothing after the end";

    // Looping is on, so reaching the clip's end cannot be what stops this voice.
    StreamVoice broken(std::make_unique<MemoryStream>(samples, 2, 1500), 2, 3000, 2, true, 1000);
    Drain(broken, 4000, {500});
    EXPECT_TRUE(broken.Failed());
    EXPECT_FALSE(broken.Playing());
    EXPECT_LE(broken.FramesMixed(), 1500u) << "nothing past the failed read is played";
}

TEST(StreamVoiceTest, PauseHoldsThePlaceAndVolumeScalesLikeAMixerChannel) {
    const std::vector<float> samples = Signal(2000, 2);
    StreamVoice voice(std::make_unique<MemoryStream>(samples, 2), 2, 2000, 2, true, 1000);
    voice.Fill();
    std::vector<std::int16_t> out(200, 0);
    voice.SetPaused(true);
    // 400 bytes are 100 stereo frames, which fill the 200 samples of out exactly.
    voice.Mix(reinterpret_cast<std::uint8_t*>(out.data()), 400, &MixS16);
    EXPECT_EQ(voice.FramesMixed(), 0u);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    voice.SetPaused(false);
    voice.SetVolume(64);
    voice.Mix(reinterpret_cast<std::uint8_t*>(out.data()), 400, &MixS16);
    EXPECT_EQ(voice.FramesMixed(), 100u);
    // Comparing from samples[0] shows that the pause skipped nothing. Volume 64 of SDL's 128
    // halves each value, and the integer division drops the fraction: 101 becomes 50.
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], Device(samples[i]) * 64 / 128) << i;
}

} // namespace
