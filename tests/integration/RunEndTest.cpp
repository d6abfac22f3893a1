// The end of a run keeps what its last frame asked to store: a save fired after the last
// frame's signal delivery (a level finished, a switch set, progress made) still reaches the
// preference store before the contexts are torn down. The game's own main does not tear them down
// at all (App::LeaveRunAtEnd, App::EndProcess): its run ends, and the process with it, once the
// run's own end is done, and what the last frame asked to store is on disk all the same.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <sys/wait.h>

#include <fstream>
#include <iterator>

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

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store's files (the database and its write-ahead log), byte for byte.
std::string StoreBytes(const fs::path& data) {
    const fs::path file = data / engine::device::PreferenceStore::FileName;
    return ReadFile(file) + "|log|" + ReadFile(file.string() + "-wal");
}

constexpr int Frames = 30;

// Runs the game headless for `Frames` frames in a child process that ends as the game's main
// ends it. In the last frame, after its signals were delivered, `lastFrame` runs and the store's
// files are copied to <data>/../at-last-frame. Returns the child's exit status.
int RunToTheProcessEnd(const fs::path& data, const std::function<void(engine::Runtime&)>& lastFrame) {
    const pid_t child = fork();
    if (child == 0) {
        engine::Subscription hook;
        const app::App::Composer compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
            app::GameComposer::Compose(runtime, options);
            hook = runtime.AddHook(engine::FramePhase::EndOfFrame, [&runtime, &data, &lastFrame] {
                if (runtime.FramesRun() != Frames - 1) return;
                lastFrame(runtime);
                std::ofstream(data.parent_path() / "at-last-frame", std::ios::binary) << StoreBytes(data);
            });
        };
        app::App::LeaveRunAtEnd(true);
        const int code = app::App::Main({"quellar3d", "--headless", "--frames", std::to_string(Frames), "--data-dir",
                                         data.string(), "--log-file", (data.parent_path() / "run.log").string()},
                                        compose);
        app::App::EndProcess(code);
        _exit(99); // EndProcess never returns natively
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return status;
}

TEST(RunEndTest, TheProcessEndKeepsTheLastFramesSaveAndWritesNothingElse) {
    TempDataFolder folder;
    const fs::path data = folder.path / "data";
    model::data::UserData record;
    record.ShowTutorials = false;
    record.PusherLevel = 7;
    StoreRecord(data, record);

    // A run whose last frame changed nothing: its end writes nothing.
    int status = RunToTheProcessEnd(data, [](engine::Runtime&) {});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(StoreBytes(data) == ReadFile(folder.path / "at-last-frame"))
        << "the store's files changed after the last frame";
    const std::string log = ReadFile(folder.path / "run.log");
    EXPECT_NE(log.find("Quellar 3D ran 30 frames"), std::string::npos) << log;

    // A run whose last frame made progress: it is on disk when the process has ended.
    status = RunToTheProcessEnd(data, [](engine::Runtime& runtime) {
        auto& remote = runtime.ProjectContext().Container().Resolve<model::remote::RemoteDataModel>();
        remote.UserData->PusherLevel = 8;
        runtime.ProjectContext().Signals().Fire(installer::SaveUserDataSignal{});
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    engine::device::PreferenceStore store(data);
    EXPECT_EQ(model::data::UserDataJson::FromJson(store.GetString("GameState.json")).PusherLevel, 8);
}

} // namespace
