// RemoteDataModel: level choice per game mode, progress when a level is cleared, and the
// settings toggles.
#include "tests/game/GameTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/PlaySoundSignal.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar;
using model::data::LevelData;
using model::data::LevelDataPtr;
using model::remote::EElementsSide;
using model::remote::EGameMode;

// Gives each test a project with ten campaign levels, a tutorial level and a default user record.
// Members are initialised in the order written, so game must stay first: the remote reference and
// the save subscription are both taken from it. The subscription comes after the counter it
// increments and is therefore destroyed before it.
class RemoteDataModelTest : public ::testing::Test {
protected:
    gametest::GameProject game;
    model::remote::RemoteDataModel& remote = game.Resolve<model::remote::RemoteDataModel>();
    std::shared_ptr<model::data::MetaData> metaData = std::make_shared<model::data::MetaData>();
    int saves = 0;
    engine::Subscription saveWatch = game.Signals().Subscribe<installer::SaveUserDataSignal>([this] { ++saves; });

    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            auto level = std::make_shared<LevelData>();
            // Ids count from 1 while the list counts from 0, so Levels[9] has the Id "10".
            level->Id = std::to_string(i + 1);
            metaData->Levels.push_back(level);
        }
        metaData->Tutorial = std::make_shared<LevelData>();
        // The tests keep metaData and compare level pointers against it, so they expect the model
        // to hand out these very objects, not copies.
        game.Resolve<model::StaticDataModel>().SeedMetaData(metaData);
        remote.SeedUserData(std::make_shared<model::data::UserData>());
    }
};

TEST_F(RemoteDataModelTest, AFreshModelStartsInPusherModeOnTheRightThenFollowsTheSeededRecord) {
    // A project of its own, because SetUp has already seeded the record of the fixture's model and
    // the state before seeding could no longer be seen.
    gametest::GameProject fresh;
    auto& model = fresh.Resolve<model::remote::RemoteDataModel>();
    EXPECT_EQ(model.GameMode.Value(), EGameMode::Pusher);
    EXPECT_EQ(model.ElementsSide.Value(), EElementsSide::Right);
    EXPECT_EQ(model.UserData, nullptr);
    model.SeedUserData(std::make_shared<model::data::UserData>()); // side Left by default
    EXPECT_EQ(model.ElementsSide.Value(), EElementsSide::Left);
}

TEST_F(RemoteDataModelTest, CampaignLevelsArePlayedInOrderUntilTheyRunOut) {
    // PusherLevel is used as a zero-based index of the next level to play. With ten levels, 9
    // selects the last one and 10 is the first value past the end.
    remote.UserData->PusherLevel = 9;
    EXPECT_TRUE(remote.SetToCurrentLevel());
    EXPECT_EQ(remote.CurrentLevel.Value(), metaData->Levels[9]);

    remote.UserData->PusherLevel = 10;
    // Capturing starts after the successful call, so the count of one belongs to the failing call
    // alone.
    engine::LogCapture log;
    EXPECT_FALSE(remote.SetToCurrentLevel());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Error, "Level #: 10 not Available. Total Levels: 10"));
    EXPECT_EQ(remote.CurrentLevel.Value(), metaData->Levels[9]) << "the current level keeps its value";
}

TEST_F(RemoteDataModelTest, EndlessModeGeneratesANewRecordOnEveryCall) {
    remote.GameMode.SetValue(EGameMode::PusherInfinite);
    int notifications = 0;
    // Subscribing calls the handler at once with the present value, which accounts for the first
    // of the three notifications expected below.
    auto watch = remote.CurrentLevel.Subscribe([&](const LevelDataPtr&) { ++notifications; });
    ASSERT_TRUE(remote.SetToCurrentLevel());
    // Holding the pointer keeps the first level alive, so the second cannot be given the same
    // address and the comparison of pointers means something.
    const LevelDataPtr first = remote.CurrentLevel.Value();
    ASSERT_TRUE(remote.SetToCurrentLevel());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(remote.CurrentLevel.Value(), first);
    EXPECT_EQ(notifications, 3) << "the initial call and one per new record";
    // With the default EndlessLevel of 101 the Id is "102". The record is read after two calls and
    // still matches the first level, so choosing a level does not advance the progress;
    // UpdateClearLevel does that.
    EXPECT_EQ(first->Id, std::to_string(remote.UserData->EndlessLevel + 1))
        << "the generator numbers level index i as i + 1";
}

TEST_F(RemoteDataModelTest, TheTutorialLevelComesFromTheStaticData) {
    EXPECT_FALSE(remote.ShowTutorials());
    // The record is changed in place, without seeding it again, to show that the getter keeps no
    // copy of the flag.
    remote.UserData->ShowTutorials = true;
    EXPECT_TRUE(remote.ShowTutorials()) << "read from the live record";
    remote.SetLevelToTutorial();
    EXPECT_EQ(remote.CurrentLevel.Value(), metaData->Tutorial);
}

TEST_F(RemoteDataModelTest, GeneratedLevelsAndRespawnBubblesComeFromTheGenerator) {
    const LevelDataPtr level = remote.GenerateLevel(41);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id, "42");
    EXPECT_NE(remote.GenerateLevel(41), level) << "a new record on every call";
    const auto bubble = remote.GenerateStartingBubbleAt(123.0f);
    // The argument is the height: it goes into y, while x and z stay 0.
    EXPECT_EQ(bubble.Position, glm::vec3(0.0f, 123.0f, 0.0f));
    EXPECT_EQ(bubble.AllyType, model::data::EAllyType::Indestructible);
    EXPECT_EQ(bubble.ElementalType, model::data::EElementalType::Combined);
}

TEST_F(RemoteDataModelTest, ClearingALevelAdvancesOnlyTheModesProgressAndAlwaysSaves) {
    // The two numbers are the progress expected after one cleared level, starting from the
    // defaults 0 and 101. The mode decides which one moves; the Tapper modes move neither and log
    // an error.
    struct Case {
        EGameMode mode;
        int pusher;
        int endless;
        bool error;
    };
    const Case cases[] = {
        {EGameMode::Pusher, 1, 101, false},
        {EGameMode::PusherInfinite, 0, 102, false},
        {EGameMode::Tapper, 0, 101, true},
        {EGameMode::TapperInfinite, 0, 101, true},
    };
    for (const Case& c : cases) {
        // A new record in each pass, otherwise the progress of the previous mode would be carried
        // into this one.
        remote.SeedUserData(std::make_shared<model::data::UserData>());
        remote.GameMode.SetValue(c.mode);
        saves = 0;
        engine::LogCapture log;
        remote.UpdateClearLevel();
        // The save signal is queued and reaches the counter when the frame runs, so checking saves
        // before this line would find 0.
        game.runtime.RunFrame(0.02);
        EXPECT_EQ(remote.UserData->PusherLevel, c.pusher) << static_cast<int>(c.mode);
        EXPECT_EQ(remote.UserData->EndlessLevel, c.endless) << static_cast<int>(c.mode);
        EXPECT_EQ(log.ContainsExact(engine::LogLevel::Error, "Something went wrong."), c.error);
        EXPECT_EQ(saves, 1);
    }
    // At the last level number progress stays there instead of overflowing, and still saves.
    for (const EGameMode mode : {EGameMode::Pusher, EGameMode::PusherInfinite}) {
        // Both counters start at the limit, so each mode must leave its own counter in place and
        // not touch the other.
        auto user = std::make_shared<model::data::UserData>();
        user->PusherLevel = model::data::UserData::MaxLevel;
        user->EndlessLevel = model::data::UserData::MaxLevel;
        remote.SeedUserData(user);
        remote.GameMode.SetValue(mode);
        saves = 0;
        remote.UpdateClearLevel();
        game.runtime.RunFrame(0.02);
        EXPECT_EQ(remote.UserData->PusherLevel, model::data::UserData::MaxLevel);
        EXPECT_EQ(remote.UserData->EndlessLevel, model::data::UserData::MaxLevel);
        EXPECT_EQ(saves, 1);
    }
    remote.GameMode.SetValue(EGameMode::Tapper);
    engine::LogCapture log;
    // Tapper has no level to choose either: the call returns false and logs the same line as
    // clearing a level in that mode.
    EXPECT_FALSE(remote.SetToCurrentLevel());
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Error, "Something went wrong."));
}

TEST_F(RemoteDataModelTest, TogglesWriteTheRecordAndTheObservablesAndClick) {
    int clicks = 0;
    auto clickWatch = game.Signals().Subscribe<installer::PlaySoundSignal>([&](const installer::PlaySoundSignal& s) {
        if (s.SoundName == manager::ESoundName::ButtonClick) ++clicks;
    });
    remote.UserData->MusicVolume = 0.3f;
    // The argument means "sound on": false silences, true restores. Restoring takes the default
    // from the settings, so the 0.3 set above is gone for good.
    remote.SetMusicMute(false);
    EXPECT_EQ(remote.UserData->MusicVolume, 0.0f);
    remote.SetMusicMute(true);
    EXPECT_EQ(remote.UserData->MusicVolume, game.settings->MusicVolumeDefault) << "not the volume before muting";
    EXPECT_EQ(remote.MusicVolume.Value(), game.settings->MusicVolumeDefault);
    remote.SetSoundMute(false);
    EXPECT_EQ(remote.UserData->SoundsVolume, 0.0f);
    EXPECT_EQ(remote.SoundVolume.Value(), 0.0f);
    remote.SetSoundMute(true);
    EXPECT_EQ(remote.UserData->SoundsVolume, game.settings->SoundVolumeDefault);
    EXPECT_EQ(remote.SoundVolume.Value(), game.settings->SoundVolumeDefault);

    int sideChanges = 0;
    // Counts 1 for subscribing. SetElementSide(true) selects Left, which is already set and
    // notifies nobody; the first false switches to Right and counts 2; the second false changes
    // nothing.
    auto sideWatch = remote.ElementsSide.Subscribe([&](EElementsSide) { ++sideChanges; });
    remote.SetElementSide(true);
    remote.SetElementSide(false);
    remote.SetElementSide(false);
    EXPECT_EQ(remote.UserData->ElementsSide, EElementsSide::Right);
    EXPECT_EQ(sideChanges, 2) << "initial Left, then Right once";

    remote.SetVibrate(false);
    EXPECT_FALSE(remote.UserData->Vibrate);
    EXPECT_FALSE(remote.VibrateMobile.Value());
    game.runtime.RunFrame(0.02);
    // Two music, two sound, three side and one vibrate call make 8. Calls that leave the side
    // unchanged click too, and the clicks arrive with the frame run just above.
    EXPECT_EQ(clicks, 8) << "one click per toggle call";
    EXPECT_EQ(saves, 0) << "the toggles do not save";
}

TEST_F(RemoteDataModelTest, VibrateAsksTheDeviceOnlyWhenTheRecordAllowsIt) {
    remote.Vibrate();
    EXPECT_EQ(game.vibrator->Count(), 1);
    // Only the record is changed here, not the VibrateMobile observable, so the second call must
    // consult the record.
    remote.UserData->Vibrate = false;
    remote.Vibrate();
    EXPECT_EQ(game.vibrator->Count(), 1);
}

} // namespace
