// The player-data commands against the preference store: the exact stored text, the rejections,
// the damaged record kept aside, and save failures.
#include "tests/game/GameTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "game/command/CreateUserDataCommand.hpp"
#include "game/command/FileNotFoundError.hpp"
#include "game/command/LoadStaticDataCommand.hpp"
#include "game/command/LoadUserDataCommand.hpp"
#include "game/command/SaveUserDataCommand.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/CreateUserDataSignal.hpp"
#include "game/signal/LoadStaticDataSignal.hpp"
#include "game/signal/LoadUserDataSignal.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace zem::quellar;
using model::data::UserData;
using model::remote::EElementsSide;

// A store whose saves fail, as a full disk makes them.
class FailingStore final : public engine::device::IPreferenceStore {
public:
    // Public so that a test can put a record in before the store is handed over to the game
    // project.
    engine::device::PreferenceStore inner;
    // Tests look for this text in the rejection, in the log and in the save status, which shows
    // that the store's own reason is passed on.
    std::string error = "disk full";
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    std::vector<std::string> Keys(std::string_view prefix) const override { return inner.Keys(prefix); }
    int32_t GetInt(std::string_view key, int32_t d) const override { return inner.GetInt(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override { return inner.GetString(key, d); }
    void SetInt(std::string_view key, int32_t value) override { inner.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    // Fails without touching the inner store, so values that were set can still be read back while
    // no save succeeds.
    bool Save() override { return false; }
    const std::string& LastError() const override { return error; }
};

// Runs the commands directly on a fresh game project per test. The helpers build a command through
// the project's container, execute it with a signal and hand back the promise or error it left
// there.
class UserDataCommandsTest : public ::testing::Test {
protected:
    gametest::GameProject game;

    template <typename Cmd>
    std::unique_ptr<Cmd> Make() {
        return game.runtime.ProjectContext().Container().Instantiate<Cmd>();
    }
    // The signal is local and ends with the call; the returned promise still tells how the load
    // went.
    engine::Promise<void> Load() {
        installer::LoadUserDataSignal signal;
        Make<command::LoadUserDataCommand>()->Execute(signal);
        return signal.DataLoadPromise;
    }
    engine::Promise<void> Create(std::shared_ptr<UserData> user) {
        installer::CreateUserDataSignal signal;
        signal.UserData = std::move(user);
        Make<command::CreateUserDataCommand>()->Execute(signal);
        return signal.OnUserCreated;
    }
    // For promises that are already settled: the handler writes to a local variable, so it has to
    // run during the Catch call. A null result means that no rejection was reported.
    static engine::ErrorPtr ErrorOf(const engine::Promise<void>& promise) {
        engine::ErrorPtr error;
        promise.Catch([&](const engine::ErrorPtr& e) { error = e; });
        return error;
    }
    model::remote::RemoteDataModel& Remote() { return game.Resolve<model::remote::RemoteDataModel>(); }
};

// The project's default store starts without a player record, and the failed load must leave the
// model without one too.
TEST_F(UserDataCommandsTest, AnEmptyStoreRejectsTheLoadWithFileNotFound) {
    const auto error = ErrorOf(Load());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->TypeName(), "zem::quellar::command::FileNotFoundError");
    EXPECT_EQ(error->Message(), "GameState doesn't exist.");
    EXPECT_EQ(Remote().UserData, nullptr);
}

TEST_F(UserDataCommandsTest, CreateStoresIndentedJsonInFieldOrderAndMakesTheObjectLive) {
    auto user = std::make_shared<UserData>();
    user->PusherLevel = 3;
    user->ElementsSide = EElementsSide::Right;
    user->MusicVolume = 0.5f;
    const auto created = Create(user);
    EXPECT_EQ(created.State(), engine::PromiseState::Resolved);
    // Compares pointers, so an equal copy would fail here.
    EXPECT_EQ(Remote().UserData, user) << "the record passed in is the live one, not a copy";
    EXPECT_EQ(Remote().ElementsSide.Value(), EElementsSide::Right);
    // Only three members were set above. The others show the defaults, such as 101 for
    // EndlessLevel and 1.0 for SoundsVolume, and the enum is stored as its number, 1 for Right.
    EXPECT_EQ(game.store->GetString("GameState.json"), "{\n"
                                                       "    \"Coins\": 0,\n"
                                                       "    \"Gems\": 0,\n"
                                                       "    \"LevelsUnlocked\": 0,\n"
                                                       "    \"LivesPerLevel\": 0,\n"
                                                       "    \"PusherLevel\": 3,\n"
                                                       "    \"EndlessLevel\": 101,\n"
                                                       "    \"ShowTutorials\": false,\n"
                                                       "    \"Vibrate\": true,\n"
                                                       "    \"ElementsSide\": 1,\n"
                                                       "    \"MusicVolume\": 0.5,\n"
                                                       "    \"SoundsVolume\": 1.0\n"
                                                       "}");

    // A load right after reads back an equal record, as a new object.
    EXPECT_EQ(Load().State(), engine::PromiseState::Resolved);
    // The first check compares the pointers and the second the contents: the load must build its
    // own object with equal values.
    EXPECT_NE(Remote().UserData, user);
    EXPECT_EQ(*Remote().UserData, *user);
}

TEST_F(UserDataCommandsTest, LoadReadsMembersByNameWithDefaultsAndSeedsTheModel) {
    // Three cases in one record: members that are given, among them a volume of 0 that must not be
    // taken for a missing one, members left out, and a name the reader does not know.
    game.store->SetString("GameState.json", R"({"ElementsSide": 1, "MusicVolume": 0, "Unknown": 5})");
    EXPECT_EQ(Load().State(), engine::PromiseState::Resolved);
    const UserData& live = *Remote().UserData;
    EXPECT_EQ(live.EndlessLevel, 101);
    EXPECT_TRUE(live.Vibrate);
    EXPECT_EQ(live.ElementsSide, EElementsSide::Right);
    EXPECT_EQ(Remote().MusicVolume.Value(), 0.0f);
    EXPECT_EQ(Remote().SoundVolume.Value(), 1.0f);
    EXPECT_TRUE(Remote().VibrateMobile.Value());

    // The unknown member is dropped by the next save.
    game.Signals().Fire(installer::SaveUserDataSignal{});
    // The save is requested by a signal, so a frame is run before the stored text is looked at.
    game.runtime.RunFrame(0.02);
    EXPECT_EQ(game.store->GetString("GameState.json").find("Unknown"), std::string::npos);
}

TEST_F(UserDataCommandsTest, EachUnreadableRecordIsKeptUnderItsOwnKeyWhenReplaced) {
    const std::string prefix = "GameState.json.unreadable-";
    std::vector<std::string> damaged;
    // The closing brace is left out, which makes each text unreadable. The digits 0 to 6 at the
    // end make the seven texts distinct, so each copy can be traced to its round.
    for (int i = 0; i < 7; ++i) damaged.push_back(R"({"PusherLevel": 7, "Coins": )" + std::to_string(i));
    for (const std::string& text : damaged) {
        game.store->SetString("GameState.json", text);
        EXPECT_NE(ErrorOf(Load()), nullptr);
        EXPECT_EQ(game.store->GetString("GameState.json"), text) << "a failed load leaves the text alone";
        // A new capture each round, so that the line found below belongs to this replacement.
        engine::LogCapture log;
        EXPECT_EQ(Create(std::make_shared<UserData>()).State(), engine::PromiseState::Resolved);
        const auto copies = game.store->Keys(prefix);
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(game.store->GetString(copies.back()), text) << "the newest copy sorts last";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it is kept under \"" + copies.back() + "\""));
        // The damaged text has made way for the new default record, so the next round starts by
        // overwriting a readable one.
        EXPECT_EQ(game.store->GetString("GameState.json"), model::data::UserDataJson::ToJson(UserData{}));
    }
    // The newest five, oldest dropped with a line each.
    const auto copies = game.store->Keys(prefix);
    ASSERT_EQ(copies.size(), 5u);
    // Seven texts were replaced and five copies remain, so damaged[0] and damaged[1] are gone:
    // copies[0] holds damaged[2] and copies[4] holds damaged[6].
    for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(game.store->GetString(copies[i]), damaged[i + 2]);

    // A readable record is replaced without a copy.
    engine::LogCapture log;
    // The last round left a default record in place, which is readable, so the count stays at
    // five.
    EXPECT_EQ(Create(std::make_shared<UserData>()).State(), engine::PromiseState::Resolved);
    EXPECT_EQ(game.store->Keys(prefix).size(), 5u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "could not be read"));
}

// A record that lost members (one changed byte of a name reads as an unknown member) loads with
// their defaults, but it is damaged, not new: a line names what is missing and the text as it was
// is kept under a key of its own, saved with the next save. A whole record loads without either.
TEST_F(UserDataCommandsTest, ARecordThatLostMembersIsLoadedAndItsTextKept) {
    UserData progress;
    progress.PusherLevel = 4;
    progress.EndlessLevel = 130;
    std::string damaged = model::data::UserDataJson::ToJson(progress);
    // Changing the first letter gives "QusherLevel", and the next line gives "DndlessLevel". The
    // JSON stays valid, so the loader sees two unknown members and two missing ones, not a broken
    // text.
    damaged[damaged.find("PusherLevel")] = 'Q';
    damaged[damaged.find("EndlessLevel")] = 'D';
    game.store->SetString("GameState.json", damaged);
    engine::LogCapture log;
    EXPECT_EQ(Load().State(), engine::PromiseState::Resolved);
    // The default, not the 4 that stood under the damaged name.
    EXPECT_EQ(Remote().UserData->PusherLevel, 0);
    const auto copies = game.store->Keys("GameState.json.incomplete-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(game.store->GetString(copies[0]), damaged);
    // One line names both members, in field order, together with the key of the copy.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The stored player record has no PusherLevel, EndlessLevel, read as "
                                                 "the default; the text as it was is kept under \"" +
                                                     copies[0] + "\""),
              1u);

    // PusherLevel and EndlessLevel were the only members that differed from the defaults. With
    // both lost, the repaired record equals a default one.
    EXPECT_EQ(game.store->GetString("GameState.json"), model::data::UserDataJson::ToJson(UserData{}))
        << "saved whole at once, so the next start has nothing more to report";
    // Forgets the report of the first load, so that the count below covers only the later loads.
    log.Clear();
    EXPECT_EQ(Load().State(), engine::PromiseState::Resolved);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    game.store->SetString("GameState.json", model::data::UserDataJson::ToJson(progress));
    EXPECT_EQ(Load().State(), engine::PromiseState::Resolved);
    EXPECT_EQ(Remote().UserData->PusherLevel, 4);
    // Still the one copy from the first load; a whole record adds none.
    EXPECT_EQ(game.store->Keys("GameState.json.incomplete-").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(UserDataCommandsTest, LoadStaticDataSeedsTheModelOrRejectsANullRecord) {
    auto& staticData = game.Resolve<model::StaticDataModel>();
    // The same command object serves both executions, so the rejected one must not spoil the one
    // after it.
    auto command = Make<command::LoadStaticDataCommand>();
    installer::LoadStaticDataSignal missing;
    command->Execute(missing);
    const auto error = ErrorOf(missing.DataLoadPromise);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message(), "MetaData Scriptable object is missing.");
    EXPECT_EQ(error->TypeName(), "zem::quellar::command::FileNotFoundError");
    // The rejected load has put nothing into the model.
    EXPECT_EQ(staticData.MetaData, nullptr);

    installer::LoadStaticDataSignal present;
    present.MetaData = game.settings->MetaData.MetaData;
    command->Execute(present);
    EXPECT_EQ(present.DataLoadPromise.State(), engine::PromiseState::Resolved);
    // The model refers to the very object the signal carried.
    EXPECT_EQ(staticData.MetaData, game.settings->MetaData.MetaData);
}

TEST(UserDataCommandsFailureTest, FailedSavesAreReportedNotSwallowed) {
    // Passing a store of its own replaces the in-memory one the project would otherwise make, so
    // every save in this test fails.
    auto failing = std::make_unique<FailingStore>();
    gametest::GameProject game({}, std::move(failing));
    auto& container = game.runtime.ProjectContext().Container();

    // Creating rejects with the store's reason.
    installer::CreateUserDataSignal create;
    create.UserData = std::make_shared<UserData>();
    container.Instantiate<command::CreateUserDataCommand>()->Execute(create);
    engine::ErrorPtr error;
    // Stays null unless the create was rejected, which the assertion below tells apart.
    create.OnUserCreated.Catch([&](const engine::ErrorPtr& e) { error = e; });
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->Message().find("disk full"), std::string::npos);

    // Saving logs and leaves the live record as it was.
    auto& remote = game.Resolve<model::remote::RemoteDataModel>();
    // Relies on a live record being there although the create was rejected. The 4 marks it, so
    // that a rollback or replacement by the failed save would show.
    remote.UserData->PusherLevel = 4;
    engine::LogCapture log;
    game.Signals().Fire(installer::SaveUserDataSignal{});
    game.runtime.RunFrame(0.02);
    ASSERT_EQ(log.Count(engine::LogLevel::Error, "Error while Saving User: "), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));
    EXPECT_EQ(remote.UserData->PusherLevel, 4);
    // Besides the log line, the reason is put into the model, where other code can read it.
    EXPECT_EQ(game.Resolve<model::SaveStatusModel>().Problem.Value(), "disk full");

    // The save is asked for again while the store refuses it.
    log.Clear();
    // 90 frames of 0.25 s make 22.5 s of game time. Exactly one more error line means that the
    // save is retried, but not on every frame.
    game.runtime.RunFrames(90, 0.25);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error while Saving User: "), 1u) << "one retry in 22.5 s";
}

TEST(UserDataCommandsFailureTest, ARecordReadFromAStoreThatCannotSaveIsLoadedAndReported) {
    auto failing = std::make_unique<FailingStore>();
    // The record has to go in before the store is moved into the project. It is set on the inner
    // store and never saved.
    failing->inner.SetString("GameState.json", R"({"PusherLevel": 7})");
    gametest::GameProject game({}, std::move(failing));
    installer::LoadUserDataSignal load;
    game.runtime.ProjectContext().Container().Instantiate<command::LoadUserDataCommand>()->Execute(load);
    EXPECT_EQ(load.DataLoadPromise.State(), engine::PromiseState::Resolved);
    EXPECT_EQ(game.Resolve<model::remote::RemoteDataModel>().UserData->PusherLevel, 7);
    // The test itself asks for no save, so the problem must be reported by way of the load alone.
    EXPECT_EQ(game.Resolve<model::SaveStatusModel>().Problem.Value(), "disk full");
}

// A record that a hand edit left as another SQLite type: a BLOB holding JSON reads as its text,
// an integer is kept like any other unreadable record instead of being overwritten unseen.
TEST(UserDataCommandsStoreTest, ARecordOfAnotherSqliteTypeIsReadOrKept) {
    struct Case {
        // The values of one row as SQL text: the key, the kind and the stored value.
        const char* Row;
        bool Readable;
        // The text expected in the kept copy, or null where the record is readable and the check
        // is not reached.
        const char* Kept;
    };
    const Case cases[] = {
        {"('GameState.json', 'text', CAST('{\"PusherLevel\": 7}' AS BLOB))", true, nullptr},
        // Kinds the store never writes, holding the record's text: read, not overwritten unseen.
        {"('GameState.json', 'TEXT', '{\"PusherLevel\": 7}')", true, nullptr},
        {"('GameState.json', 'json', '{\"PusherLevel\": 7}')", true, nullptr},
        {"('GameState.json', 'int', '{\"PusherLevel\": 7}')", true, nullptr},
        {"('GameState.json', 'text', 42)", false, "42"},
        {"('GameState.json', 'int', 42)", false, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        // Each case gets a folder of its own, since the inserted row and any kept copy would
        // otherwise carry over to the next.
        engine::device::testing::TempFolder folder;
        { engine::device::PreferenceStore create(folder.Path()); }
        // Goes around the store and writes with SQLite directly, because the store itself would
        // not produce these rows. The store opened and closed just before has made the prefs table
        // that the insert needs.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.Path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, (std::string("INSERT INTO prefs VALUES") + c.Row).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closed before the game opens the same database, so that this connection holds nothing on
        // it.
        sqlite3_close(db);

        gametest::GameProject game({}, std::make_unique<engine::device::PreferenceStore>(folder.Path()));
        auto& container = game.runtime.ProjectContext().Container();
        installer::LoadUserDataSignal load;
        container.Instantiate<command::LoadUserDataCommand>()->Execute(load);
        if (c.Readable) {
            EXPECT_EQ(load.DataLoadPromise.State(), engine::PromiseState::Resolved);
            EXPECT_EQ(game.Resolve<model::remote::RemoteDataModel>().UserData->PusherLevel, 7);
            continue;
        }
        // The integer 42 is no player record under either kind, so the load is refused and the
        // create below has something to keep.
        EXPECT_EQ(load.DataLoadPromise.State(), engine::PromiseState::Rejected);
        installer::CreateUserDataSignal create;
        create.UserData = std::make_shared<UserData>();
        container.Instantiate<command::CreateUserDataCommand>()->Execute(create);
        EXPECT_EQ(create.OnUserCreated.State(), engine::PromiseState::Resolved);
        // A second store on the same folder reads what has reached the database, not what the
        // game's own store holds in memory.
        engine::device::PreferenceStore reopened(folder.Path());
        const auto copies = reopened.Keys("GameState.json.unreadable-");
        ASSERT_EQ(copies.size(), 1u);
        // The integer comes back as its text: 42 is kept as "42".
        EXPECT_EQ(reopened.GetString(copies[0]), c.Kept);
    }
}

} // namespace
