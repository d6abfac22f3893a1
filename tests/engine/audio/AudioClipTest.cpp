/*
 * Checks how audio clips are built, measured, saved and read back. Clips are made from float,
 * 16-bit or separate stereo samples, and malformed shapes have to be refused with an error naming
 * the parameter. Encoded clips are decoded again and compared sample by sample, in memory and
 * through a file. For encodings that the clips do not write themselves, a helper builds WAV bytes
 * by hand and the tests check what they are converted to.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/base/Error.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

using namespace engine::audio;

namespace {

TEST(AudioClip, ShapeLengthAndStats) {
    // A stereo clip: left a square at 0.5, right constant 0.25.
    std::vector<float> left, right;
    // 800 frames at 8000 frames per second last 0.1 s. Even frames of the left channel are 0.5 and
    // odd ones -0.5, so frame 3 reads -0.5.
    for (int i = 0; i < 800; ++i) {
        left.push_back(i % 2 == 0 ? 0.5f : -0.5f);
        right.push_back(0.25f);
    }
    AudioClipPtr clip = AudioClip::FromStereo("pad", left, right, 8000);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 800u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_FLOAT_EQ(clip->Sample(3, 0), -0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(3, 1), 0.25f);
    const ClipStats stats = clip->Stats();
    EXPECT_FLOAT_EQ(stats.Peak, 0.5f);
    // The left channel averages 0 and the right 0.25, so the offset over both channels is 0.125.
    EXPECT_NEAR(stats.DcOffset, 0.125f, 1e-6);
    // The squares average 0.25 on the left and 0.0625 on the right; their mean is 0.15625 and its
    // root about 0.395.
    EXPECT_NEAR(stats.Rms, std::sqrt((0.25f + 0.0625f) / 2.0f), 1e-6);
    // Frames count from 0, so 799 is the last one and 800 is out of range.
    EXPECT_THROW(clip->Sample(800, 0), std::out_of_range);
}

TEST(AudioClip, RefusesBadShapesNamingTheParameter) {
    struct Case {
        std::vector<float> Samples;
        int Channels;
        int Rate;
        const char* Parameter;
    };
    // With 3 channels the single sample is also no whole frame, yet the error must name the
    // channels. A count of 0 has to be caught before any division by it. Three samples for two
    // channels leave half a frame over, and NaN or infinity is refused as a sample value.
    const Case cases[] = {
        {{0.0f}, 3, 44100, "channels"},         {{0.0f}, 0, 44100, "channels"},
        {{0.0f}, 1, 0, "sampleRate"},           {{0.0f, 0.0f, 0.0f}, 2, 44100, "interleaved"},
        {{0.0f, NAN}, 1, 44100, "interleaved"}, {{INFINITY}, 1, 44100, "interleaved"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromFloat("x", c.Samples, c.Channels, c.Rate);
            // Reached only when no exception was thrown; it records the failure and lets the other
            // cases run.
            ADD_FAILURE() << "accepted a bad " << c.Parameter;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Parameter), std::string::npos) << error.what();
        }
    }
    // Left and right must have the same number of samples.
    EXPECT_THROW(AudioClip::FromStereo("x", {0.0f}, {0.0f, 0.0f}, 44100), std::invalid_argument);
}

TEST(AudioClip, WavImagesRoundTripInBothFormats) {
    std::vector<float> samples;
    std::vector<std::int16_t> ints;
    for (int i = 0; i < 300; ++i) {
        samples.push_back(std::sin(static_cast<float>(i) * 0.1f) * 0.9f);
        // Steps through nearly the whole 16-bit range, starting at its lowest value: i = 0 gives
        // -32768, i = 67 gives 32691, and i = 68 wraps round to -31868.
        ints.push_back(static_cast<std::int16_t>((i * 977) % 65536 - 32768));
    }
    const AudioClipPtr originals[] = {
        AudioClip::FromFloat("float", samples, 2, 22050),
        AudioClip::FromSigned16("ints", ints, 1, 11025),
    };
    for (const AudioClipPtr& original : originals) {
        const std::vector<std::uint8_t> wav = original->EncodeWav();
        AudioClipPtr back = AudioClip::DecodeWav("back", wav.data(), wav.size());
        EXPECT_EQ(back->Format(), original->Format()) << original->Name();
        EXPECT_EQ(back->Channels(), original->Channels());
        EXPECT_EQ(back->SampleRate(), original->SampleRate());
        // Has to stop the test on a mismatch, because the loop below reads both clips with the
        // same frame numbers.
        ASSERT_EQ(back->FrameCount(), original->FrameCount());
        // Compared without a tolerance: each format is written in its own encoding, so no sample
        // may change by even one bit.
        for (std::size_t f = 0; f < back->FrameCount(); ++f)
            for (int c = 0; c < back->Channels(); ++c)
                ASSERT_EQ(back->Sample(f, c), original->Sample(f, c)) << original->Name() << " frame " << f;
    }
}

TEST(AudioClip, SavesAndLoadsFilesAndReportsBadOnes) {
    const zem::testsupport::TempFolder temp("quellar-audio-clip");
    const auto& folder = temp.path;
    const auto path = folder / "Blip.wav";
    AudioClip::FromFloat("blip", std::vector<float>(441, 0.5f), 1, 44100)->SaveWav(path);
    AudioClipPtr loaded = AudioClip::LoadWav(path);
    // The name comes from the file name without its extension, not from the "blip" the clip was
    // created with.
    EXPECT_EQ(loaded->Name(), "Blip");
    EXPECT_EQ(loaded->FrameCount(), 441u);
    EXPECT_FLOAT_EQ(loaded->Sample(440, 0), 0.5f);

    EXPECT_THROW(AudioClip::LoadWav(folder / "missing.wav"), engine::Error);
    // Has the RIFF and WAVE tags in place but no valid chunk after them, so a check of the opening
    // tags alone would let it through.
    const char junk[] = "RIFF....WAVEjunkjunkjunk";
    try {
        AudioClip::DecodeWav("junk", junk, sizeof junk);
        ADD_FAILURE() << "decoded junk";
    } catch (const engine::Error& error) {
        EXPECT_NE(error.Message().find("not a readable WAV"), std::string::npos) << error.Message();
    }
}

} // namespace

namespace {

// A hand-made WAV header for PCM data of any width and channel count.
std::vector<std::uint8_t> PcmWav(int channels, int bits, int rate, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, low byte first: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Byte by byte: GCC 12 at -O1 (the tsan build) takes a range insert into the still-empty
    // vector for an overflow (-Wstringop-overflow).
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data chunk's header make 36. With 4 data bytes it is 40.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is plain PCM; the 16 before it is the size of the fmt chunk's body.
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: four 16-bit channels at 8000 Hz give 64000 and 8.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    // RIFF chunks are padded to an even length and no pad byte is written here, so callers pass an
    // even number of bytes.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClip, OtherEncodingsBecomeFloatAndWideFilesStereo) {
    // Unsigned 8-bit mono: 128 is silence, 255 near full scale.
    const auto eightBit = PcmWav(1, 8, 8000, {128, 255, 0, 128});
    AudioClipPtr clip = AudioClip::DecodeWav("u8", eightBit.data(), eightBit.size());
    EXPECT_EQ(clip->Format(), SampleFormat::Float32);
    ASSERT_EQ(clip->FrameCount(), 4u);
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.0f);
    // 255 lies 127 steps above the midpoint of 128, about 0.99 of full scale, and 0 lies at the
    // bottom. The bounds are loose enough not to fix the exact divisor.
    EXPECT_GT(clip->Sample(1, 0), 0.95f);
    EXPECT_LE(clip->Sample(2, 0), -0.99f);

    // Four channels of 16-bit become two.
    std::vector<std::uint8_t> quadData(4 * 2 * 100, 0);
    // 800 bytes at 8 bytes a frame make 100 frames. Mixing down changes the channels and not the
    // frame count. The data is silent, so only the shape is checked, not the mixing levels.
    const auto quad = PcmWav(4, 16, 8000, quadData);
    AudioClipPtr mixed = AudioClip::DecodeWav("quad", quad.data(), quad.size());
    EXPECT_EQ(mixed->Channels(), 2);
    EXPECT_EQ(mixed->FrameCount(), 100u);
}

} // namespace
