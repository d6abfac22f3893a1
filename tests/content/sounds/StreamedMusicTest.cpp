// The music with a sound cache: made into its file a channel at a time, streamed from there, and
// heard exactly as the track made whole would be.
#include "content/sounds/SoundLibrary.hpp"
#include "core/MainThreadRunner.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/StreamVoice.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

using engine::audio::AudioClipPtr;
using zem::quellar::content::SoundLibrary;
namespace fs = std::filesystem;

namespace {

// A device that sounds and keeps nothing: the library makes what it is asked to play.
class SoundingBackend final : public engine::audio::IAudioBackend {
public:
    const char* Name() const noexcept override { return "sounding"; }
    bool IsSilent() const noexcept override { return false; }
    int ChannelCount() const noexcept override { return 8; }
    bool Play(int, const AudioClipPtr&, bool, float) override { return true; }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return true; }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    void Update(double) override {}
};

// Plays `name` from a library on `folder` through an audio source, and returns its clip once the
// library has delivered it.
struct Start {
    engine::Runtime runtime;
    std::unique_ptr<engine::audio::AudioSystem> audio;
    SoundLibrary library;
    AudioClipPtr clip;

    Start(const fs::path& folder, std::string_view name) : library(folder) {
        engine::GameObject::Create("runner").AddComponent<zem::core::MainThreadRunner>();
        audio = std::make_unique<engine::audio::AudioSystem>(std::make_unique<SoundingBackend>());
        audio->FollowRuntime(runtime);
        auto& source = engine::GameObject::Create("music").AddComponent<engine::audio::AudioSource>(0);
        clip = library.Clip(name);
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
        library.WaitIdle();
        runtime.RunFrames(2, 1.0 / 60.0);
    }
};

void MixS16(std::uint8_t* target, const std::uint8_t* source, std::uint32_t bytes, int volume) {
    SDL_MixAudioFormat(target, source, AUDIO_S16SYS, bytes, volume);
}

// What the device hears of the streamed clip over one and a half loops (a stereo device, in the
// device's pieces of 1024 frames), and how many of those samples differ from the same span of
// the track made whole, converted for the device as a held clip is.
std::size_t SamplesUnlikeTheWholeTrack(const AudioClipPtr& clip, const std::vector<float>& whole) {
    std::string error;
    engine::audio::StreamVoice voice(clip->Stream()->Open(error), 2, clip->FrameCount(), 2, true, 44100);
    const std::size_t frames = clip->FrameCount();
    const std::size_t total = frames + frames / 2;
    std::vector<std::int16_t> heard(total * 2, 0);
    for (std::size_t done = 0; done < total;) {
        voice.Fill();
        const std::size_t piece = std::min<std::size_t>(1024, total - done);
        voice.Mix(reinterpret_cast<std::uint8_t*>(heard.data() + done * 2), static_cast<std::uint32_t>(piece * 4),
                  &MixS16);
        done += piece;
    }
    std::size_t unlike = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const float sample = whole[i % whole.size()];
        unlike += heard[i] != static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    }
    return unlike;
}

class StreamedMusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { whole = new std::vector<float>(SoundLibrary::Synthesise("BackgroundGamePlay")); }
    static void TearDownTestSuite() {
        delete whole;
        whole = nullptr;
    }
    static std::vector<float>* whole;
    engine::device::testing::TempFolder temp;
    fs::path folder = temp.Path() / "sounds";
};
std::vector<float>* StreamedMusicTest::whole = nullptr;

TEST_F(StreamedMusicTest, TheStreamedTrackIsTheWholeTrackBitForBitOnAFirstAndALaterStart) {
    {
        Start first(folder, "BackgroundGamePlay");
        ASSERT_TRUE(first.clip->IsReady());
        EXPECT_TRUE(first.clip->IsStreamed());
        EXPECT_TRUE(first.clip->FloatSamples().empty()) << "a streamed track is not held";
        EXPECT_EQ(first.library.Statistics().Synthesised, 1);
        EXPECT_EQ(SamplesUnlikeTheWholeTrack(first.clip, *whole), 0u);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "the track's file alone: no scratch or temporary file is left";
    Start later(folder, "BackgroundGamePlay");
    EXPECT_EQ(later.library.Statistics().ReadFromCache, 1);
    EXPECT_EQ(later.library.Statistics().Synthesised, 0);
    ASSERT_TRUE(later.clip->IsStreamed());
    EXPECT_EQ(SamplesUnlikeTheWholeTrack(later.clip, *whole), 0u);
}

TEST_F(StreamedMusicTest, ADamagedTrackFileIsNeverStreamedButMadeAgain) {
    { Start first(folder, "BackgroundGamePlay"); }
    const fs::path file = folder / "BackgroundGamePlay.qsnd";
    {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
        io.put('\x7f').put('\x7f').put('\x7f').put('\x7f');
    }
    engine::LogCapture log;
    Start again(folder, "BackgroundGamePlay");
    EXPECT_EQ(again.library.Statistics().Synthesised, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "do not match their digest"));
    ASSERT_TRUE(again.clip->IsStreamed());
    EXPECT_EQ(SamplesUnlikeTheWholeTrack(again.clip, *whole), 0u);
}

TEST_F(StreamedMusicTest, AFolderThatCannotHoldTheTrackStillPlaysItWhole) {
    std::ofstream(temp.Path() / "occupied") << "a file where the folder should be";
    engine::LogCapture log;
    Start start(temp.Path() / "occupied", "BackgroundGamePlay");
    ASSERT_TRUE(start.clip->IsReady());
    EXPECT_FALSE(start.clip->IsStreamed());
    EXPECT_EQ(start.clip->FloatSamples(), *whole);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "made whole instead of streamed"));
}

} // namespace
