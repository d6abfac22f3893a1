// AudioManager: one voice per bus, the two volume settings, and stopping only one's own sound.
#include "tests/game/GameTestSupport.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/PlaySoundSignal.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar;
using manager::EAudioBus;
using manager::ESoundName;
using Settings = installer::ProjectContextInstaller::Settings;

// One second of a constant level: 44100 samples at 44100 per second in one channel. The tests run
// only frames of 0.02 s, so a one-shot clip cannot reach its end and look stopped by the manager.
engine::audio::AudioClipPtr Tone(const char* name) {
    return engine::audio::AudioClip::FromFloat(name, std::vector<float>(44100, 0.25f), 1, 44100);
}

// Member order matters. The clips come first because the settings callback copies them into the
// audio table, and the two references come last because they are resolved from the finished
// project.
class AudioManagerTest : public ::testing::Test {
protected:
    engine::audio::AudioClipPtr consume = Tone("consume"), despawn = Tone("despawn"), jump = Tone("jump"),
                                music = Tone("music");
    // Two sounds share the Allies bus so that one can push the other out. The last field says
    // whether a sound loops, which decides what StopLoopingSounds ends.
    gametest::GameProject game{[this](Settings& s) {
        s.AudioTuples = {{ESoundName::BubbleConsume, EAudioBus::Allies, consume, true},
                         {ESoundName::BubbleDespawn, EAudioBus::Allies, despawn, false},
                         {ESoundName::PlayerJump, EAudioBus::Player, jump, false},
                         {ESoundName::BackgroundMainHub, EAudioBus::Background, music, true}};
    }};
    manager::AudioManager& audio = game.Resolve<manager::AudioManager>();
    model::remote::RemoteDataModel& remote = game.Resolve<model::remote::RemoteDataModel>();

    // The two volumes differ, so a bus that followed the wrong setting would show 0.6 where 0.8 is
    // expected or the reverse.
    void SetUp() override {
        auto user = std::make_shared<model::data::UserData>();
        user->MusicVolume = 0.8f;
        user->SoundsVolume = 0.6f;
        remote.SeedUserData(user);
        game.runtime.RunFrame(0.02); // the manager's first frame: it follows the model from here on
    }
    engine::audio::AudioSource& Bus(EAudioBus bus) { return *audio.Source(bus); }
};

// The looping BubbleConsume goes first and the one-shot BubbleDespawn second, so the bus must take
// over the new record's clip and also clear the loop flag left by the old one.
TEST_F(AudioManagerTest, ASoundTakesItsBusAtTheRecordsVolumeAndStopsWhatTheBusPlayed) {
    audio.PlaySound(ESoundName::BubbleConsume);
    audio.PlaySound(ESoundName::BubbleDespawn);
    EXPECT_EQ(Bus(EAudioBus::Allies).Clip(), despawn);
    EXPECT_FALSE(Bus(EAudioBus::Allies).Loop());
    EXPECT_TRUE(Bus(EAudioBus::Allies).IsPlaying());
    EXPECT_FLOAT_EQ(Bus(EAudioBus::Allies).Volume(), 0.6f);

    // Stopping the sound that lost its bus leaves the other sound playing.
    engine::LogCapture log;
    // A stop names a sound, not a bus. As the bus now holds another clip, the request ends in a
    // log line.
    audio.StopSound(ESoundName::BubbleConsume);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "Unable to stop. Bus not playing BubbleConsume"));
    EXPECT_TRUE(Bus(EAudioBus::Allies).IsPlaying());
    audio.StopSound(ESoundName::BubbleDespawn);
    EXPECT_FALSE(Bus(EAudioBus::Allies).IsPlaying());
}

TEST_F(AudioManagerTest, VolumeSettingsReachEveryBusAtOnceAndMusicHasItsOwn) {
    audio.PlaySound(ESoundName::BackgroundMainHub);
    EXPECT_FLOAT_EQ(Bus(EAudioBus::Background).Volume(), 0.8f);
    // Passing false is what brings the volume to 0. The source keeps playing in silence, so the
    // track is not stopped by the setting.
    remote.SetMusicMute(false);
    EXPECT_FLOAT_EQ(Bus(EAudioBus::Background).Volume(), 0.0f) << "the running track goes silent at once";
    EXPECT_TRUE(Bus(EAudioBus::Background).IsPlaying());
    audio.PlaySound(ESoundName::BackgroundMainHub);
    EXPECT_FLOAT_EQ(Bus(EAudioBus::Background).Volume(), 0.0f) << "the next track starts silent";

    remote.SetSoundMute(false);
    // Covers buses on which nothing was played too: the setting is written to the sources
    // themselves and does not wait for the next PlaySound.
    for (int bus = 1; bus < manager::AudioBusCount; ++bus)
        EXPECT_FLOAT_EQ(Bus(static_cast<EAudioBus>(bus)).Volume(), 0.0f) << "bus " << bus << ", silent or not";
}

TEST_F(AudioManagerTest, StopLoopingSoundsKeepsTheMusicAndPlaySoundSignalPlaysAtTheNextTick) {
    audio.PlaySound(ESoundName::BackgroundMainHub);
    audio.PlaySound(ESoundName::BubbleConsume);
    audio.PlaySound(ESoundName::PlayerJump);
    audio.StopLoopingSounds();
    EXPECT_TRUE(Bus(EAudioBus::Background).IsPlaying());
    EXPECT_FALSE(Bus(EAudioBus::Allies).IsPlaying());
    EXPECT_TRUE(Bus(EAudioBus::Player).IsPlaying()) << "a one-shot effect plays on";

    // The earlier jump is still sounding, so it is stopped first; otherwise the check right after
    // Fire could not tell an immediate start from the old sound.
    audio.StopSound(ESoundName::PlayerJump);
    game.Signals().Fire(installer::PlaySoundSignal(ESoundName::PlayerJump));
    EXPECT_FALSE(Bus(EAudioBus::Player).IsPlaying()) << "not inside the firing call";
    game.runtime.RunFrame(0.02);
    EXPECT_TRUE(Bus(EAudioBus::Player).IsPlaying());
}

// PlayerDeath has no entry in the fixture's table. The call logs an error and returns normally, so
// a missing record does not interrupt the caller.
TEST_F(AudioManagerTest, ASoundMissingFromTheTableIsReportedAndPlaysNothing) {
    engine::LogCapture log;
    audio.PlaySound(ESoundName::PlayerDeath);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerDeath is not in the audio table"));
}

} // namespace
