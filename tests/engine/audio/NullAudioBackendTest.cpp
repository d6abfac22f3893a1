/*
 * Checks the silent backend on its own: its clock, its record of plays and the end of clips. Each
 * play is recorded with the clock's time, and only Advance moves that clock. The tests therefore
 * know the exact time of each entry.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace engine::audio;

namespace {

// At 100 frames per second, 10 frames last 0.1 s.
AudioClipPtr ClipOf(const std::string& name, std::size_t frames) {
    return AudioClip::FromFloat(name, std::vector<float>(frames, 0.0f), 1, 100);
}

TEST(NullAudioBackend, HistoryKeepsTheLatestPlaysInOrder) {
    NullAudioBackend backend(2);
    EXPECT_THROW(backend.LastPlay(), std::out_of_range);
    const AudioClipPtr clip = ClipOf("a", 10);
    const std::size_t plays = NullAudioBackend::HistoryLimit + 3;
    for (std::size_t i = 0; i < plays; ++i) {
        // Play number i happens at clock time i, since each round advances one second; the checks
        // below read the times as play numbers.
        backend.Play(static_cast<int>(i % 2), clip, false, 1.0f);
        backend.Advance(1.0);
    }
    // The count includes plays that have already been dropped from the history.
    EXPECT_EQ(backend.PlayCount(), plays);
    const auto history = backend.History();
    ASSERT_EQ(history.size(), NullAudioBackend::HistoryLimit);
    EXPECT_DOUBLE_EQ(history.front().Time, 3.0); // the three oldest were dropped
    EXPECT_DOUBLE_EQ(history.back().Time, static_cast<double>(plays - 1));
    EXPECT_DOUBLE_EQ(backend.LastPlay().Time, history.back().Time);
    backend.ClearHistory();
    EXPECT_TRUE(backend.History().empty());
}

TEST(NullAudioBackend, ClockIgnoresBadStepsAndEmptyClipsDoNotPlay) {
    NullAudioBackend backend(1);
    backend.Play(0, ClipOf("tenth", 10), false, 1.0f); // 0.1 s
    // A negative, NaN or infinite step is ignored completely: the clock stays at 0 and the sound
    // plays on.
    for (double bad : {-1.0, std::nan(""), HUGE_VAL}) backend.Advance(bad);
    EXPECT_DOUBLE_EQ(backend.Clock(), 0.0);
    EXPECT_TRUE(backend.IsPlaying(0));
    backend.Advance(0.1);
    EXPECT_FALSE(backend.IsPlaying(0)); // ends exactly at its length
    EXPECT_DOUBLE_EQ(backend.Channel(0).Position, 0.1);

    // A clip without frames does not sound even when told to loop, but the play is still counted.
    backend.Play(0, ClipOf("empty", 0), true, 1.0f);
    EXPECT_FALSE(backend.IsPlaying(0));
    EXPECT_EQ(backend.PlayCount(), 2u);
    EXPECT_THROW(NullAudioBackend(0), std::invalid_argument);
}

} // namespace
