// Runs against a real SDL mixer device: CI sets SDL_AUDIODRIVER=dummy, which mixes in real time
// without a sound card. Without any device the tests skip with SDL's reason.
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace engine::audio;
using namespace std::chrono_literals;

namespace {

// A clip streamed from samples in memory, as a track is from its file.
class MemorySource final : public AudioStreamSource {
public:
    explicit MemorySource(std::vector<float> samples) : _samples(std::move(samples)) {}
    std::unique_ptr<AudioStream> Open(std::string&) const override {
        struct Reader final : AudioStream {
            const std::vector<float>* Samples;
            bool Read(std::size_t first, std::size_t count, float* out) override {
                std::copy_n(Samples->begin() + static_cast<std::ptrdiff_t>(first), count, out);
                return true;
            }
        };
        auto reader = std::make_unique<Reader>();
        reader->Samples = &_samples;
        return reader;
    }

private:
    std::vector<float> _samples;
};

AudioClipPtr Streamed(const std::string& name, double seconds) {
    Synth synth(44100);
    auto source = std::make_shared<MemorySource>(synth.Tone(Waveform::Sine, 330.0f, seconds));
    const std::size_t frames = synth.Frames(seconds);
    return AudioClip::Deferred(name, 1, 44100, frames,
                               [source](std::weak_ptr<const AudioClip> clip) { clip.lock()->FulfilStream(source); });
}

AudioClipPtr Beep(const std::string& name, double seconds, float hz = 660.0f) {
    Synth synth(44100);
    Buffer tone = synth.Tone(Waveform::Sine, hz, seconds);
    synth.Fade(tone, 0.005, 0.005);
    Synth::Gain(tone, 0.3f);
    return AudioClip::FromFloat(name, std::move(tone), 1, 44100);
}

// Polls until `done` holds or `limit` passes (the device plays in real time on its own thread).
// Limits are generous: on a loaded machine the mixing thread may fall behind real time. Clips
// checked as "playing" right after Play last long enough that a test thread descheduled for a
// while still finds them sounding.
template <typename F>
bool WaitFor(F done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

class SdlMixerDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto opened = SdlMixerAudioBackend::Open(8, error);
        if (!opened) GTEST_SKIP() << "No audio device opens here (" << error << "); set SDL_AUDIODRIVER=dummy";
        backend = opened.get();
        system = std::make_unique<AudioSystem>(std::move(opened));
    }

    engine::LogCapture log;
    SdlMixerAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> system;
};

TEST_F(SdlMixerDevice, ClipEndsStopsLoopsAndReplacesOnTheRealDevice) {
    EXPECT_FALSE(system->IsSilent());
    EXPECT_EQ(system->ChannelCount(), 8);

    const AudioClipPtr shortBeep = Beep("short", 0.6);
    const PlaybackId once = system->Play(1, shortBeep, false, 1.0f);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(system->IsPlaying(1, once));
    EXPECT_TRUE(WaitFor([&] { return !system->IsPlaying(1, once); }, 15000ms)) << "a non-looping clip never ended";

    const AudioClipPtr hum = Beep("hum", 0.1, 220.0f);
    const PlaybackId loop = system->Play(2, hum, true, 0.5f);
    std::this_thread::sleep_for(350ms);
    EXPECT_TRUE(system->IsPlaying(2, loop)) << "a looping clip stopped by itself";

    // A second sound on the channel replaces the first; the first's stop leaves it alone.
    const PlaybackId jump = system->Play(2, shortBeep, false, 1.0f);
    EXPECT_FALSE(system->IsPlaying(2, loop));
    EXPECT_FALSE(system->Stop(2, loop));
    EXPECT_TRUE(system->IsPlaying(2, jump));
    // Volume changes reach the mixer's channel at once, with the listener's volume applied.
    system->SetVolume(2, jump, 0.5f);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 2);
    system->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 4);
    system->SetVolume(2, loop, 1.0f); // no longer its channel: no effect
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 4);
    // After a halt the mixer still names the old chunk; playing must read false at once.
    EXPECT_TRUE(system->Stop(2, jump));
    EXPECT_FALSE(system->IsPlaying(2, jump));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlMixerDevice, PauseHoldsASoundAndChunksAreCachedPerClip) {
    AudioClipPtr beep = Beep("beep", 0.25);
    system->SetPaused(true);
    const PlaybackId held = system->Play(3, beep, false, 1.0f);
    std::this_thread::sleep_for(600ms); // well past the clip's length
    EXPECT_TRUE(system->IsPlaying(3, held)) << "a sound started while paused played on";
    system->SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return !system->IsPlaying(3, held); }, 15000ms));

    system->Play(4, beep, false, 1.0f);
    system->Play(5, beep, false, 1.0f);
    EXPECT_EQ(backend->CachedChunkCount(), 1u);
    system->Stop(4, system->ChannelOwner(4));
    system->Stop(5, system->ChannelOwner(5));
    system->Play(4, Beep("other", 0.05), false, 1.0f);
    system->Play(5, Beep("third", 0.05), false, 1.0f); // "beep" is still held by the test
    EXPECT_EQ(backend->CachedChunkCount(), 3u);
    beep.reset(); // channel 3 still holds it
    system->Play(3, Beep("fourth", 0.05), false, 1.0f); // now nobody does
    EXPECT_EQ(backend->CachedChunkCount(), 4u);
    system->Play(6, Beep("fifth", 0.05), false, 1.0f); // making a chunk frees the orphaned one
    EXPECT_EQ(backend->CachedChunkCount(), 4u);
}

TEST_F(SdlMixerDevice, AStreamedClipPlaysInTheMusicSlotForItsChannel) {
    const AudioClipPtr track = Streamed("track", 0.5);
    const PlaybackId music = system->Play(0, track, true, 1.0f);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(track->IsStreamed());
    EXPECT_EQ(backend->StreamingChannel(), 0);
    EXPECT_EQ(backend->CachedChunkCount(), 0u) << "a streamed clip makes no chunk";
    EXPECT_TRUE(WaitFor([&] { return backend->StreamedFrames() > 44100; }, 15000ms))
        << "the device did not play on through the loop's wrap";
    EXPECT_TRUE(system->IsPlaying(0, music));

    // Paused, it holds its place.
    system->SetPaused(true);
    std::this_thread::sleep_for(100ms);
    const std::uint64_t held = backend->StreamedFrames();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(backend->StreamedFrames(), held);
    system->SetPaused(false);

    // While it streams, another streamed clip on another channel is read whole into a chunk.
    const PlaybackId other = system->Play(3, Streamed("other", 0.3), false, 1.0f);
    EXPECT_TRUE(system->IsPlaying(3, other));
    EXPECT_EQ(backend->CachedChunkCount(), 1u);
    EXPECT_EQ(backend->StreamingChannel(), 0);

    // A clip held whole on the music's channel ends the stream; stopping it is the channel's.
    const PlaybackId beep = system->Play(0, Beep("beep", 2.0), false, 1.0f);
    EXPECT_EQ(backend->StreamingChannel(), -1);
    EXPECT_FALSE(system->IsPlaying(0, music));
    const PlaybackId again = system->Play(0, track, true, 0.5f);
    EXPECT_FALSE(system->IsPlaying(0, beep));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(system->Stop(0, again));
    EXPECT_FALSE(system->IsPlaying(0, again));
    EXPECT_EQ(backend->StreamingChannel(), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Whichever way the chunk is made (in place at the device's rate, or converted by the mixer from
// another rate), a clip that can make its samples again gives them back: nothing is held twice.
TEST_F(SdlMixerDevice, AClipMadeIntoAChunkHoldsNoSecondCopy) {
    for (const int rate : {44100, 22050}) {
        SCOPED_TRACE(rate);
        Synth synth(rate);
        const Buffer tone = synth.Tone(Waveform::Sine, 440.0f, 0.2);
        int made = 0;
        const AudioClipPtr clip =
            AudioClip::Deferred("tone", 1, rate, tone.size(), [tone, &made](std::weak_ptr<const AudioClip> target) {
                ++made;
                target.lock()->Fulfil(tone);
            });
        const PlaybackId played = system->Play(1, clip, false, 1.0f);
        ASSERT_NE(played, 0u);
        EXPECT_TRUE(system->IsPlaying(1, played));
        EXPECT_EQ(clip->State(), ClipState::Deferred) << "the device's chunk is the only copy";
        EXPECT_TRUE(clip->FloatSamples().empty());
        // Played again, it sounds from that copy: its samples are not made again.
        const PlaybackId again = system->Play(1, clip, false, 1.0f);
        EXPECT_TRUE(system->IsPlaying(1, again));
        EXPECT_EQ(made, 1);
        system->Stop(1, again);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlMixerDevice, OnlyOneMixerDeviceAtATime) {
    std::string error;
    EXPECT_EQ(SdlMixerAudioBackend::Open(8, error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos) << error;
}

} // namespace
