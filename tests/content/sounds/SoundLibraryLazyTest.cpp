// The library's clips through the real play path: an AudioSource on a runtime with a
// MainThreadRunner, an AudioSystem on a device that sounds (a recording fake) or on the silent
// null device.
#include "content/sounds/SoundLibrary.hpp"
#include "core/MainThreadRunner.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::audio::AudioClipPtr;
using engine::audio::ClipState;
using zem::quellar::content::SoundLibrary;

namespace {

// A device that sounds: it records what it was asked to play, and that each clip had samples.
class RecordingBackend final : public engine::audio::IAudioBackend {
public:
    // Ready is taken at the moment of the call, since the clip's state can change before a test
    // looks at it.
    struct Played {
        int Channel;
        AudioClipPtr Clip;
        bool Ready;
    };
    // The list belongs to the Rig, because the backend itself is moved into the AudioSystem. It
    // must outlive the backend.
    std::vector<Played>* Plays;
    explicit RecordingBackend(std::vector<Played>& plays) : Plays(&plays) {}
    const char* Name() const noexcept override { return "recording"; }
    // Makes the system treat this as a device that needs real samples; on a silent one no clip is
    // ever made.
    bool IsSilent() const noexcept override { return false; }
    // Must be above 5, the channel the Rig plays on.
    int ChannelCount() const noexcept override { return 8; }
    bool Play(int channel, const AudioClipPtr& clip, bool, float) override {
        Plays->push_back({channel, clip, clip->IsReady()});
        return true;
    }
    void Stop(int) override {}
    // A started sound never ends here, so the tests on this device cannot depend on a sound's
    // length.
    bool IsPlaying(int) const override { return true; }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    void Update(double) override {}
};

// Puts together what a clip needs to be played. The member order matters: runtime comes first
// because the constructor creates game objects on it, and plays comes before audio so that the
// list is destroyed after the backend that points to it.
struct Rig {
    engine::Runtime runtime;
    std::vector<RecordingBackend::Played> plays;
    std::unique_ptr<engine::audio::AudioSystem> audio;
    engine::audio::AudioSource* source = nullptr;

    explicit Rig(bool sounding) {
        engine::GameObject::Create("runner").AddComponent<zem::core::MainThreadRunner>();
        audio = sounding ? std::make_unique<engine::audio::AudioSystem>(std::make_unique<RecordingBackend>(plays))
                         : engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null);
        // Lets the runtime's frames drive the audio; the tests run frames and never update the
        // audio themselves.
        audio->FollowRuntime(runtime);
        // The 5 is the channel on which the backend later reports the play.
        source = &engine::GameObject::Create("bus").AddComponent<engine::audio::AudioSource>(5);
        runtime.RunFrame(1.0 / 60.0);
    }
    void Play(const AudioClipPtr& clip) {
        source->SetClip(clip);
        source->Play();
    }
    // The worker is done; one frame's end hands the samples over, the next frame starts them.
    void Deliver(SoundLibrary& library) {
        // Waiting must come before the frames. Otherwise the frames could pass while the worker is
        // still busy, and the outcome would depend on timing.
        library.WaitIdle();
        runtime.RunFrames(2, 1.0 / 60.0);
    }
};

TEST(SoundLibraryLazyTest, ASoundIsMadeOnTheWorkerWhenFirstPlayedAndStartsWhenReady) {
    engine::device::testing::TempFolder temp;
    Rig rig(true);
    // The folder is new for this test, so the cache is empty and the first play has to synthesise.
    SoundLibrary library(temp.Path() / "sounds");
    const AudioClipPtr& click = library.Clip("ButtonClick");
    EXPECT_EQ(click->State(), ClipState::Deferred) << "nothing is made before it is needed";
    EXPECT_EQ(library.Statistics().Synthesised, 0);

    rig.Play(click);
    EXPECT_TRUE(rig.source->IsPlaying()) << "a sound waiting for its samples counts as playing";
    EXPECT_TRUE(rig.plays.empty()) << "the device gets it only once it has samples";
    rig.Deliver(library);

    ASSERT_EQ(rig.plays.size(), 1u);
    EXPECT_EQ(rig.plays[0].Clip, click);
    EXPECT_TRUE(rig.plays[0].Ready);
    EXPECT_EQ(rig.plays[0].Channel, 5);
    // Synthesise is run a second time here, outside the library, so the comparison holds only
    // while the same name gives the same samples on every run.
    EXPECT_EQ(click->FloatSamples(), SoundLibrary::Synthesise("ButtonClick"));
    EXPECT_EQ(library.Statistics().Synthesised, 1);
    EXPECT_EQ(library.Clip("BackgroundMainHub")->State(), ClipState::Deferred) << "only what was played is made";
}

TEST(SoundLibraryLazyTest, ALaterStartReadsTheCacheInsteadOfSynthesising) {
    engine::device::testing::TempFolder temp;
    std::vector<float> firstRun;
    {
        // The inner scope ends the first rig and library before the second pair is created, as a
        // program end would. Only the cache folder and the copied samples remain.
        Rig rig(true);
        SoundLibrary library(temp.Path() / "sounds");
        rig.Play(library.Clip("PlayerJump"));
        rig.Deliver(library);
        firstRun = library.Clip("PlayerJump")->FloatSamples();
    }
    Rig rig(true);
    SoundLibrary library(temp.Path() / "sounds");
    rig.Play(library.Clip("PlayerJump"));
    rig.Deliver(library);
    // The counts belong to one library object, so the synthesis of the first run does not appear
    // here.
    EXPECT_EQ(library.Statistics().Synthesised, 0);
    EXPECT_EQ(library.Statistics().ReadFromCache, 1);
    EXPECT_EQ(library.Clip("PlayerJump")->FloatSamples(), firstRun);
    ASSERT_EQ(rig.plays.size(), 1u);
}

// A device that keeps its own copy gives the samples back; the next play asks again and gets the
// same sound, from the cache.
TEST(SoundLibraryLazyTest, SamplesGivenBackAreMadeAgainTheSame) {
    engine::device::testing::TempFolder temp;
    Rig rig(true);
    SoundLibrary library(temp.Path() / "sounds");
    const AudioClipPtr& spawn = library.Clip("PlayerSpawn");
    rig.Play(spawn);
    rig.Deliver(library);
    // A copy, because ReleaseSamples empties the clip's own vector.
    const std::vector<float> first = spawn->FloatSamples();
    ASSERT_TRUE(spawn->ReleaseSamples());
    EXPECT_EQ(spawn->State(), ClipState::Deferred);
    EXPECT_TRUE(spawn->FloatSamples().empty());
    // Frames can be compared with samples directly because this clip has one channel.
    EXPECT_EQ(spawn->FrameCount(), first.size()) << "the length stays known";
    rig.Play(spawn);
    rig.Deliver(library);
    EXPECT_EQ(spawn->FloatSamples(), first);
    // The first play synthesised the sound and wrote the file; the second one read it, which makes
    // one cache read.
    EXPECT_EQ(library.Statistics().ReadFromCache, 1);
    EXPECT_EQ(rig.plays.size(), 2u);
    EXPECT_FALSE(SoundLibrary::Build("ButtonClick")->ReleaseSamples())
        << "a clip that cannot make them again keeps them";
}

TEST(SoundLibraryLazyTest, ASoundReplacedOnItsChannelBeforeItIsReadyNeverStarts) {
    Rig rig(true);
    SoundLibrary library;
    rig.Play(library.Clip("PlayerDamage"));
    // No frame has run since Play, so the samples cannot have been handed over yet, however fast
    // the worker is. The stop therefore comes before the start each time.
    rig.source->Stop();
    rig.Deliver(library);
    EXPECT_TRUE(rig.plays.empty());
    EXPECT_TRUE(library.Clip("PlayerDamage")->IsReady()) << "made all the same, for the next time";
}

TEST(SoundLibraryLazyTest, TheSilentDeviceMakesNoSoundAndPlaysTheAuthoredLength) {
    Rig rig(false);
    SoundLibrary library;
    const AudioClipPtr& jump = library.Clip("PlayerJump");
    rig.Play(jump);
    EXPECT_TRUE(rig.source->IsPlaying());
    rig.runtime.RunFrames(10, 1.0 / 60.0); // 0.17 s of the 0.22 s jump
    EXPECT_TRUE(rig.source->IsPlaying());
    // 15 frames are 0.25 s, past the 0.22 s of the jump. The source ends on time although the clip
    // never had samples: its length is known without them.
    rig.runtime.RunFrames(5, 1.0 / 60.0);
    EXPECT_FALSE(rig.source->IsPlaying());
    // Waits first, so that a job queued by mistake would have finished and be counted below.
    library.WaitIdle();
    EXPECT_EQ(jump->State(), ClipState::Deferred);
    EXPECT_EQ(library.Statistics().Synthesised + library.Statistics().ReadFromCache, 0);
}

} // namespace
