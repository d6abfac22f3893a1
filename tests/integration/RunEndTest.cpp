// The end of a run keeps what its last frame asked to store: a save fired after the last
// frame's signal delivery (a level finished, a switch set, progress made) still reaches the
// preference store before the contexts are torn down.
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;

TEST(RunEndTest, ASaveFiredInTheLastFrameIsStored) {
    TempDataFolder folder;
    model::data::UserData record;
    record.ShowTutorials = false;
    record.PusherLevel = 7;
    StoreRecord(folder.path, record);
    {
        GameRun run(folder.path);
        run.Frames(30);
        auto& remote = run.Resolve<model::remote::RemoteDataModel>();
        ASSERT_EQ(remote.UserData->PusherLevel, 7);
        // As a finished level does in the frame the run ends in.
        remote.UserData->PusherLevel = 8;
        run.Signals().Fire(installer::SaveUserDataSignal{});
    } // the run ends, no further frame
    engine::device::PreferenceStore store(folder.path);
    const auto stored = model::data::UserDataJson::FromJson(store.GetString("GameState.json"));
    EXPECT_EQ(stored.PusherLevel, 8) << "the last save is kept";
}

} // namespace
