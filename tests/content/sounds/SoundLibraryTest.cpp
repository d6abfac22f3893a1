/*
 * Measures the sound table and the clips synthesised from it against numeric limits, with no
 * stored recordings to compare with. The fixture builds one library for the suite, and most tests
 * fetch clips from it by name. Two helpers reduce a clip to numbers: one sets the step across the
 * loop seam against the steps near it, the other expresses brightness as a frequency. The
 * per-sound test picks its limits from an entry's bus and loop flag, so it leans on the rule,
 * checked by the table test, that bus 0 holds the music and nothing else.
 */
#include "content/sounds/SoundLibrary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

using engine::audio::AudioClipPtr;
using zem::quellar::content::SoundLibrary;

namespace {

// The step across the loop seam (last frame to first) and the largest step between neighbouring
// frames within 32 frames on either side of it: a continuous signal steps alike on both.
struct Steps {
    float Near = 0.0f;
    float Seam = 0.0f;
};
// The clip needs at least 32 frames: the lowest index taken from the end is frames - 32, and the
// arithmetic is unsigned, so a shorter clip would wrap round to a huge index.
Steps StepsAtSeam(const engine::audio::AudioClip& clip, int channel) {
    Steps steps;
    const std::size_t frames = clip.FrameCount();
    auto step = [&](std::size_t a, std::size_t b) {
        return std::fabs(clip.Sample(b, channel) - clip.Sample(a, channel));
    };
    // Each turn takes one step at the start and its mirror at the end: i = 1 compares frames 0 and
    // 1, then frames - 2 and frames - 1. The seam itself is left out, so a click there cannot
    // raise the limit it is judged by.
    for (std::size_t i = 1; i < 32; ++i) {
        steps.Near = std::max(steps.Near, step(i - 1, i));
        steps.Near = std::max(steps.Near, step(frames - 1 - i, frames - i));
    }
    steps.Seam = step(frames - 1, 0);
    return steps;
}

// A brightness proxy: the frequency of the sine whose sample-to-sample differences have the same
// RMS relative to the signal (2 sin(pi f / rate)). Hiss and aliasing push it up, rumble down.
double EffectiveHz(const engine::audio::AudioClip& clip) {
    double signal = 0.0, difference = 0.0;
    // Starts at 1 because a difference needs the frame before it. Only channel 0 is read, so a
    // stereo track is judged by that channel.
    for (std::size_t f = 1; f < clip.FrameCount(); ++f) {
        const double x = clip.Sample(f, 0), d = x - clip.Sample(f - 1, 0);
        signal += x * x;
        difference += d * d;
    }
    // A clip of zeros gives 0/0 here. The comparison inside std::min is then false and yields 1.0,
    // so the result is half the sample rate, which fails the upper brightness limit.
    const double ratio = std::sqrt(difference / signal);
    // Solves ratio = 2 sin(pi f / rate) for f. A ratio of 1 gives asin(0.5) = pi / 6, so rate / 6,
    // or 7350 Hz at a rate of 44100. The cap keeps asin within its domain: frame 0 counts in the
    // differences but not in the signal, so the ratio can pass 2.
    return clip.SampleRate() / std::numbers::pi * std::asin(std::min(1.0, ratio / 2.0));
}

// Built once for the whole suite: the music takes a moment.
class SoundLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new SoundLibrary();
        library->BuildAll();
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    // Shared by the tests of the suite, so a test that changed the library would change what later
    // ones see.
    static SoundLibrary* library;
};
SoundLibrary* SoundLibraryTest::library = nullptr;

TEST_F(SoundLibraryTest, TableNamesEverySoundInEnumerationOrderWithTheLoopsOnTheirOwnBuses) {
    const auto& table = SoundLibrary::DefaultTable();
    const char* names[] = {"BackgroundGamePlay",
                           "BackgroundMainHub",
                           "PlayerSpawn",
                           "PlayerJump",
                           "PlayerDamage",
                           "PlayerDarkArrowHit",
                           "PlayerOppositeStayDamage",
                           "PlayerDeath",
                           "ButtonClick",
                           "GamePlayExitDeath",
                           "GamePlayExitSuccess",
                           "PlayerSwipe",
                           "InAirJump",
                           "InAirJumpFail",
                           "BubbleDespawn",
                           "BubbleConsume"};
    // The bound comes from the table, not from names, so the two must stay the same length: a
    // sound added to the table needs its name added at the same position.
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, names[i]);
        EXPECT_GE(table[i].Bus, 0);
        EXPECT_LE(table[i].Bus, 7);
        // Compares two truths, so it fails both when one of the first two entries leaves bus 0 and
        // when a later entry joins it.
        EXPECT_EQ(table[i].Bus == 0, i < 2) << names[i] << ": only the music is on the background bus";
    }
    // The positions are those of the names above: the two music tracks, PlayerOppositeStayDamage
    // and BubbleConsume. Inserting a sound before one of them shifts these numbers.
    for (std::size_t looping : {0u, 1u, 6u, 15u}) EXPECT_TRUE(table[looping].Loop) << table[looping].Name;
    // The two looping effects are started once and stopped explicitly: nothing else may share
    // their bus and cut them.
    for (std::size_t effect : {6u, 15u})
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (i == effect) continue;
            EXPECT_NE(table[i].Bus, table[effect].Bus) << table[i].Name << " shares " << table[effect].Name;
        }
    // The four positions above are known to loop, so a total of four proves that no other entry
    // does.
    std::size_t loops = 0;
    for (const auto& entry : table) loops += entry.Loop ? 1 : 0;
    EXPECT_EQ(loops, 4u);
}

TEST_F(SoundLibraryTest, EverySoundIsCleanAudibleAndShaped) {
    for (const auto& entry : SoundLibrary::DefaultTable()) {
        const std::string name(entry.Name);
        const AudioClipPtr& clip = library->Clip(entry.Name);
        // Asserted rather than expected, because the lines below dereference the clip. A null clip
        // therefore ends the test, and the sounds after it go unmeasured.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), SoundLibrary::SampleRate);
        const auto stats = clip->Stats();
        EXPECT_LT(stats.Peak, 1.0f) << name << " clips";
        EXPECT_LT(std::fabs(stats.DcOffset), 0.002f) << name << " has a DC offset";
        // Listening proxy: loud enough to hear over the music, never a wall of sound.
        EXPECT_GT(stats.Rms, 0.05f) << name << " is nearly silent";
        EXPECT_LT(stats.Rms, 0.3f) << name << " is too loud";
        const double brightness = EffectiveHz(*clip);
        EXPECT_GT(brightness, 100.0) << name << " is only rumble";
        EXPECT_LT(brightness, 5000.0) << name << " is harsh";
        const bool music = entry.Bus == 0;
        EXPECT_EQ(clip->Channels(), music ? 2 : 1) << name;
        // The authored shape is what a silent device plays without making the sound.
        EXPECT_EQ(clip->Channels(), entry.Channels) << name;
        // Rounds to the nearest frame, so the recipe has to round alike: 0.05 s at a rate of 44100
        // must give exactly 2205 frames.
        EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(std::llround(entry.Seconds * SoundLibrary::SampleRate)))
            << name << ": the table's length is not the recipe's";
        if (music)
            EXPECT_GE(clip->Length(), 6.0) << name << " should be a few bars";
        else
            EXPECT_GE(clip->Length(), 0.05) << name;
        EXPECT_LE(clip->Length(), music ? 30.0 : 2.5) << name;

        if (entry.Loop) {
            for (int channel = 0; channel < clip->Channels(); ++channel) {
                const Steps steps = StepsAtSeam(*clip, channel);
                // The seam may be half as large again as the largest step near it. With a Near of
                // 0.02 the limit is 0.0301; the small constant leaves room for rounding where the
                // signal around the seam is almost flat.
                EXPECT_LE(steps.Seam, 1.5f * steps.Near + 1e-4f) << name << " clicks at its loop point";
            }
        } else {
            // Starts and ends in silence; the attack is short (audible within 30 ms).
            EXPECT_EQ(clip->Sample(0, 0), 0.0f) << name;
            // Channel 0 is the whole sound here: the entries that do not loop are off the music
            // bus and so must be mono.
            EXPECT_EQ(clip->Sample(clip->FrameCount() - 1, 0), 0.0f) << name;
            float early = 0.0f;
            for (std::size_t f = 0; f < static_cast<std::size_t>(0.03 * clip->SampleRate()); ++f)
                early = std::max(early, std::fabs(clip->Sample(f, 0)));
            EXPECT_GT(early, 0.1f * stats.Peak) << name << " starts too slowly";
        }
    }
}

TEST_F(SoundLibraryTest, MusicRunsWithoutGapsAndHasStereoWidth) {
    for (const char* name : {"BackgroundGamePlay", "BackgroundMainHub"}) {
        const AudioClipPtr& clip = library->Clip(name);
        // A quarter of a second. Windows do not overlap, and a remainder shorter than one window
        // at the end of the track is not measured.
        const auto window = static_cast<std::size_t>(clip->SampleRate() / 4);
        double difference = 0.0;
        double total = 0.0;
        for (std::size_t start = 0; start + window <= clip->FrameCount(); start += window) {
            double energy = 0.0;
            for (std::size_t f = start; f < start + window; ++f) {
                const double l = clip->Sample(f, 0), r = clip->Sample(f, 1);
                energy += l * l + r * r;
                difference += (l - r) * (l - r);
                total += l * l + r * r;
            }
            // The energy sums both channels, hence the division by twice the window to get a mean
            // square per sample.
            EXPECT_GT(std::sqrt(energy / (2.0 * static_cast<double>(window))), 0.02)
                << name << " drops out at " << start;
        }
        // Identical channels give 0, and opposite ones give 2. A constant left of 0.5 against a
        // right of 0.4 gives 0.01 / 0.41, about 0.024, which passes.
        EXPECT_GT(difference / total, 0.01) << name << " is mono";
    }
}

TEST_F(SoundLibraryTest, ClipsAreBuiltOnceAndTheSameEveryTime) {
    // Compares pointers, so a second synthesis with equal samples would still fail.
    EXPECT_EQ(library->Clip("PlayerJump"), library->Clip("PlayerJump"));
    const AudioClipPtr fresh = SoundLibrary::Build("PlayerDamage");
    EXPECT_NE(fresh, library->Clip("PlayerDamage"));
    // Exact float equality: a recipe that uses noise must draw the same sequence on each build.
    EXPECT_EQ(fresh->FloatSamples(), library->Clip("PlayerDamage")->FloatSamples());
}

TEST_F(SoundLibraryTest, UnknownNamesAreRefused) {
    // One letter longer than a real name, so a lookup that matched by prefix would be caught.
    EXPECT_FALSE(SoundLibrary::Contains("PlayerJumps"));
    EXPECT_TRUE(SoundLibrary::Contains("ButtonClick"));
    try {
        library->Clip("PlayerJumps");
        ADD_FAILURE() << "accepted an unknown sound";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("name"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("PlayerJumps"), std::string::npos);
    }
}

} // namespace
