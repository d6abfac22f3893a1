/*
 * Tests sound sources on a silent backend whose clock the tests move by hand, so lengths and
 * endings are exact and need no device. A source asks the audio system to play on its channel, and
 * the system passes the sound on to the backend. Each channel holds one sound, and a source that
 * has lost its channel can no longer affect what plays there. The tests look at both ends: what
 * the source reports and what the backend's channel holds. The last two open systems through
 * AudioSystem::Open and check the fallback and which system is current.
 */
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;
using namespace engine::audio;

namespace {

// A silent clip of `seconds` at a low rate: the null backend only needs its length.
AudioClipPtr ClipOf(const std::string& name, double seconds) {
    // At 1000 frames per second 0.5 s is 500 frames, and 0.0 s gives a clip without frames, which
    // one test uses as a bad clip.
    const auto frames = static_cast<std::size_t>(seconds * 1000.0);
    return AudioClip::FromFloat(name, std::vector<float>(frames, 0.0f), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>(8);
        // Taken before the backend moves into the system, which owns it from then on. The pointer
        // is valid only as long as system holds its value.
        null = backend.get();
        system.emplace(std::move(backend));
    }

    // The game object keeps the component, so the returned reference is valid until that object is
    // destroyed.
    AudioSource& Source(const std::string& name, int channel, AudioClipPtr clip, bool loop = false) {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>(channel);
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        return source;
    }

    // Declared first, so the runtime exists before the system and the game objects and is
    // destroyed after the system.
    Runtime runtime;
    NullAudioBackend* null = nullptr;
    std::optional<AudioSystem> system;
};

TEST_F(AudioSourceTest, SecondSoundOnAChannelReplacesTheFirst) {
    AudioSource& consume = Source("consume", 2, ClipOf("BubbleConsume", 2.0), true);
    AudioSource& jump = Source("jump", 2, ClipOf("PlayerJump", 0.5));
    AudioSource& other = Source("ui", 5, ClipOf("ButtonClick", 0.5));
    consume.Play();
    other.Play();
    jump.Play();

    EXPECT_TRUE(jump.IsPlaying());
    EXPECT_FALSE(consume.IsPlaying());
    EXPECT_TRUE(other.IsPlaying()); // other channels are untouched
    // The backend's channel holds the new clip and also its loop setting; the looping of the
    // replaced sound must not carry over.
    EXPECT_EQ(null->Channel(2).Clip, jump.Clip());
    EXPECT_FALSE(null->Channel(2).Loop);
    // All three plays reached the backend, including the one that was replaced. Stops the test on
    // a mismatch, before the last entry is read.
    ASSERT_EQ(null->PlayCount(), 3u);
    EXPECT_EQ(null->LastPlay().Clip->Name(), "PlayerJump");
}

TEST_F(AudioSourceTest, StopOfASourceThatLostItsChannelLeavesTheOtherSoundPlaying) {
    AudioSource& consume = Source("consume", 2, ClipOf("BubbleConsume", 2.0), true);
    AudioSource& jump = Source("jump", 2, ClipOf("PlayerJump", 1.0));
    consume.Play();
    jump.Play();

    // consume no longer owns channel 2, so its Stop must not silence jump there.
    consume.Stop();
    EXPECT_TRUE(jump.IsPlaying());
    EXPECT_TRUE(null->IsPlaying(2));

    // Playing again takes the channel back; then its own Stop ends it.
    consume.Play();
    EXPECT_FALSE(jump.IsPlaying());
    consume.Stop();
    EXPECT_FALSE(consume.IsPlaying());
    EXPECT_FALSE(null->IsPlaying(2));
    jump.Stop(); // no longer its channel, and nothing to stop: harmless
    EXPECT_FALSE(null->IsPlaying(2));
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeReachThePlayingSound) {
    AudioSource& music = Source("music", 0, ClipOf("BackgroundMainHub", 8.0), true);
    AudioListener& listener = GameObject::Create("listener").AddComponent<AudioListener>();
    music.SetVolume(0.8f);
    music.Play();
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.8f);

    music.SetVolume(0.0f); // music switched off in the settings: silent at once, still running
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.0f);
    EXPECT_TRUE(music.IsPlaying());

    music.SetVolume(0.5f);
    listener.SetVolume(0.5f);
    // What reaches the channel is source volume times listener volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.25f);
    // Mute silences the channel but leaves the source's volume alone, so unmuting brings back 0.25
    // without setting it again.
    music.SetMute(true);
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.0f);
    music.SetMute(false);
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.25f);

    music.SetVolume(7.0f); // clamped
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    // The clamped 1.0 times the listener's 0.5.
    EXPECT_FLOAT_EQ(null->Channel(0).Volume, 0.5f);
}

TEST_F(AudioSourceTest, VolumeOfASourceThatLostItsChannelDoesNotTouchTheNewSound) {
    AudioSource& first = Source("first", 3, ClipOf("A", 2.0));
    AudioSource& second = Source("second", 3, ClipOf("B", 2.0));
    first.Play();
    // Set before Play, so it has to be kept and applied when the sound starts.
    second.SetVolume(0.6f);
    second.Play();
    // second owns channel 3 now, so this changes only the setting first will use later.
    first.SetVolume(0.1f);
    EXPECT_FLOAT_EQ(null->Channel(3).Volume, 0.6f);
    // The source keeps its setting for its next Play.
    first.Play();
    EXPECT_FLOAT_EQ(null->Channel(3).Volume, 0.1f);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipGoesOn) {
    AudioSource& jump = Source("jump", 1, ClipOf("PlayerJump", 0.3));
    AudioSource& hum = Source("hum", 4, ClipOf("PlayerOppositeStayDamage", 0.3), true);
    jump.Play();
    hum.Play();
    // 0.29 s is just short of the clip's 0.3 s, and the next step takes it to 0.31 s, just past
    // the end.
    system->Advance(0.29);
    EXPECT_TRUE(jump.IsPlaying());
    system->Advance(0.02);
    EXPECT_FALSE(jump.IsPlaying());
    EXPECT_TRUE(hum.IsPlaying());
    system->Advance(10.0);
    EXPECT_TRUE(hum.IsPlaying());
    // After 10.31 s the looping clip has run 34 whole times, 10.2 s, and stands 0.11 s into the
    // next round.
    EXPECT_NEAR(null->Channel(4).Position, 0.31 + 10.0 - 34 * 0.3, 1e-6);

    jump.Play(); // Play starts from the beginning again
    EXPECT_TRUE(jump.IsPlaying());
    EXPECT_DOUBLE_EQ(null->Channel(1).Position, 0.0);
}

TEST_F(AudioSourceTest, ClockFollowsTheRuntimesRealTimeNotGameTime) {
    system->FollowRuntime(runtime);
    AudioSource& jump = Source("jump", 1, ClipOf("PlayerJump", 0.5));
    Time::SetTimeScale(0.0f); // a paused game still hears its sounds end
    // A frame before the play moves the clock to 0.1 s, so the sound's end has to be counted from
    // its start and not from zero.
    runtime.RunFrame(0.1);
    jump.Play();
    runtime.RunFrames(4, 0.1); // 0.4 s since the play
    EXPECT_TRUE(jump.IsPlaying());
    // Now 0.6 s since the play. Stopping at exactly 0.5 s would let rounding in the added frame
    // times decide the result.
    runtime.RunFrames(2, 0.1);
    EXPECT_FALSE(jump.IsPlaying());
    // Seven frames of 0.1 s, all counted in spite of the time scale of 0.
    EXPECT_NEAR(null->Clock(), 0.7, 1e-6);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundIncludingOnesStartedWhilePaused) {
    AudioSource& jump = Source("jump", 1, ClipOf("PlayerJump", 0.5));
    AudioSource& click = Source("click", 5, ClipOf("ButtonClick", 0.5));
    AudioListener& listener = GameObject::Create("listener").AddComponent<AudioListener>();
    jump.Play();
    // jump has 0.3 s left when the pause begins, while click will still have its full 0.5 s.
    system->Advance(0.2);
    listener.SetPaused(true);
    click.Play();
    // Far longer than either clip, so both would have ended if the pause did not hold them.
    system->Advance(5.0);
    EXPECT_TRUE(jump.IsPlaying());
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_TRUE(listener.Paused());
    listener.SetPaused(false);
    // Enough to end jump's remaining 0.3 s but not click's 0.5 s, so both go on from where they
    // were held.
    system->Advance(0.35);
    EXPECT_FALSE(jump.IsPlaying());
    EXPECT_TRUE(click.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingClipChannelOrDisablingStopsTheOwnSound) {
    // The test never advances the audio clock, so a 5 s sound that stops was stopped by the change
    // made to its source.
    AudioSource& source = Source("source", 1, ClipOf("A", 5.0));
    source.Play();
    source.SetClip(ClipOf("B", 5.0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(null->IsPlaying(1));

    source.Play();
    source.SetChannel(2);
    // The sound is stopped on the old channel; it does not move to channel 2.
    EXPECT_FALSE(null->IsPlaying(1));

    source.Play();
    source.GameObject().SetActive(false);
    EXPECT_FALSE(null->IsPlaying(2));
    // A disabled source cannot play, so the object is switched on again before the last case.
    source.GameObject().SetActive(true);

    source.Play();
    Object::Destroy(source.GameObject());
    // Runs a frame so that the destruction is carried out, with a step of zero so that no time
    // passes.
    runtime.RunFrame(0.0);
    EXPECT_FALSE(null->IsPlaying(2));
}

TEST_F(AudioSourceTest, BadPlaysLogAnErrorAndPlayNothing) {
    LogCapture log;
    AudioSource& noClip = Source("noClip", 1, nullptr);
    AudioSource& noChannel = Source("noChannel", AudioSource::NoChannel, ClipOf("A", 1.0));
    // Eight channels are numbered 0 to 7, so 8 is the first one that does not exist.
    AudioSource& badChannel = Source("badChannel", 8, ClipOf("A", 1.0));
    AudioSource& disabled = Source("disabled", 1, ClipOf("A", 1.0));
    AudioSource& empty = Source("empty", 3, ClipOf("Nothing", 0.0));
    AudioSource& playing = Source("playing", 3, ClipOf("B", 1.0));
    disabled.SetEnabled(false);
    // Started on channel 3 before the bad plays, so that the empty clip meets a channel in use.
    playing.Play();
    for (AudioSource* source : {&noClip, &noChannel, &badChannel, &disabled, &empty}) {
        source->Play();
        EXPECT_FALSE(source->IsPlaying()) << source->Name();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource 'noClip': no clip set"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource 'noChannel': no channel set"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "channel 8 does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource 'disabled': cannot play while disabled"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "clip 'Nothing' is empty"));
    EXPECT_FALSE(playing.IsPlaying()); // the empty clip still took the channel
    EXPECT_FALSE(null->IsPlaying(3));
    // Only the good play reached the backend; the five bad ones were turned away before it.
    EXPECT_EQ(null->PlayCount(), 1u);

    // Destroys the backend as well, so null must not be used from here on. The source is enabled
    // next, so that the missing system is the only reason left for the refusal.
    system.reset();
    disabled.SetEnabled(true);
    disabled.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource 'disabled': no audio system is running"));
    EXPECT_FALSE(disabled.IsPlaying());
}

TEST(AudioSystemOpen, FallsBackToSilenceWhenNoDeviceOpens) {
    LogCapture log;
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may become invalid once setenv changes the variable.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<AudioSystem> system = AudioSystem::Open(AudioDevice::Auto);
    // Restored before the first ASSERT, which could leave the test early and keep the bad driver
    // for later tests. A variable that was not set is removed again, not set to an empty string.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsSilent());
    EXPECT_STREQ(system->Backend().Name(), "null");
    EXPECT_EQ(system->ChannelCount(), 8);
    EXPECT_EQ(log.Count(LogLevel::Info, "Audio device unavailable, running silent: "), 1u);
    EXPECT_EQ(AudioSystem::Current(), system.get());

    // The silent system still keeps the books.
    const PlaybackId id = system->Play(0, ClipOf("A", 1.0), false, 1.0f);
    EXPECT_TRUE(system->IsPlaying(0, id));
}

TEST(AudioSystemOpen, NullDeviceOpensSilentWithoutALogLineAndCurrentFollowsLifetimes) {
    LogCapture log;
    auto first = AudioSystem::Open(AudioDevice::Null);
    auto second = AudioSystem::Open(AudioDevice::Null, 3);
    // Silence that was asked for is not a fallback, so nothing is logged.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(second->ChannelCount(), 3);
    // The system opened last is the current one.
    EXPECT_EQ(AudioSystem::Current(), second.get());
    first.reset(); // ended out of order
    // Ending a system that is not the current one must leave the current one in place.
    EXPECT_EQ(AudioSystem::Current(), second.get());
    second.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

} // namespace
