// The boot on a store that cannot be written: the player still reaches the main hub with the
// record in memory, is told once on screen why progress cannot be saved, and the record reaches
// the store by the save retry once the store can be written again.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/DataFolderLock.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/command/UserDataSaveRetry.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/boot/SaveNoticeView.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

// The run's data folder: its own per process and test, see TempFolder.
struct TempDataFolder {
    zem::testsupport::TempFolder folder{"quellar3d-store"};
    // Bound to the member above it, so `folder` has to stay declared first: members are
    // initialised in declaration order.
    const fs::path& path = folder.path;
};

// A whole game on one data folder with a null audio device. The constructor composes and starts it
// but runs no frame, so scenes and models are to be asked for after RunFrames.
struct Boot {
    explicit Boot(const fs::path& dataFolder)
        : audio(engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null)) {
        // Static, so the library is built once for the process and outlives each Boot made in a
        // test.
        static content::SoundLibrary sounds;
        audio->FollowRuntime(runtime);
        content::GameComposition::Platform platform;
        // The store opens on the folder as the test left it, so the trouble has to be in place
        // before a Boot is constructed.
        platform.Store = std::make_unique<engine::device::PreferenceStore>(dataFolder);
        platform.Device = std::make_unique<engine::device::Device>();
        content::GameComposition::Compose(runtime, content::ProjectSettings::Load(content::ContentLoader(), sounds),
                                          std::move(platform));
        runtime.StartProject();
    }
    template <typename T>
    T& Resolve() {
        return runtime.ProjectContext().Container().Resolve<T>();
    }
    // Searches the boot scene's root objects and returns the first notice found, or null when
    // there is none. The scene pointer is used unchecked, so "bootstrap" has to be listed by then.
    view::SaveNoticeView* Notice() {
        engine::Scene* boot = runtime.Scenes().GetSceneByName("bootstrap");
        for (engine::GameObject* root : boot->GetRootGameObjects())
            if (auto* notice = root->GetComponentInChildren<view::SaveNoticeView>(true)) return notice;
        return nullptr;
    }

    // Declared before the runtime that it follows: members are destroyed in reverse order, so the
    // runtime goes first.
    std::unique_ptr<engine::audio::AudioSystem> audio;
    engine::Runtime runtime;
};

// A first start on `folder`, which `spoil` made unwritable and `mend` makes writable again.
void ExpectThePlayerReachesTheMenuAndTheRecordLaterReachesTheStore(const fs::path& folder,
                                                                   const std::function<void()>& mend) {
    // Opened before the boot, so the counts below cover the run from its first line.
    engine::LogCapture log;
    Boot boot(folder);
    // 60 frames of 1/60 s make one simulated second, in which the boot has to reach the main hub
    // in spite of the store.
    boot.runtime.RunFrames(60, 1.0 / 60.0);
    EXPECT_EQ(boot.Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(), ELoadingProgress::MainHub);
    ASSERT_NE(boot.Resolve<model::remote::RemoteDataModel>().UserData, nullptr);
    // A copy of the text, because the model's value changes once the save succeeds and the notice
    // is compared with the text of this moment.
    const std::string problem = boot.Resolve<model::SaveStatusModel>().Problem.Value();
    EXPECT_FALSE(problem.empty());

    view::SaveNoticeView* notice = boot.Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GameObject().ActiveInHierarchy());
    EXPECT_EQ(notice->Message->GetText(), view::SaveNoticeView::TextFor(problem));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Telling the player: Progress cannot be saved"), 1u);
    // It leaves the menu's gear in sight (and gameplay's top bars, which end at the same depth).
    const auto box = [](const engine::Transform& transform) {
        // Corners 0 and 2 lie opposite each other and serve as the low and the high end of the
        // box. The cast is unchecked, so `box` may be given rect transforms and no others.
        glm::vec3 corners[4];
        static_cast<const engine::RectTransform&>(transform).GetWorldCorners(corners);
        return std::pair{corners[0], corners[2]};
    };
    const auto [noticeLow, noticeHigh] = box(notice->Transform());
    const auto [gearLow, gearHigh] = box(boot.runtime.Scenes()
                                             .GetSceneByName("mainhub")
                                             ->Context()
                                             .Container()
                                             .Resolve<view::MainHubView>()
                                             .SettingsButton->Transform());
    // World y grows upwards, so the notice's top edge under the gear's bottom edge means that the
    // two do not overlap.
    EXPECT_LT(noticeHigh.y, gearLow.y) << "the notice stands below the gear";

    // 100 frames of 0.25 s pass 25 simulated seconds, and both the hiding of the notice and the
    // retry have to fall within them.
    mend();
    // Real time passes (simulated); the notice goes and the retry saves the record.
    boot.runtime.RunFrames(100, 0.25);
    EXPECT_FALSE(notice->GameObject().ActiveInHierarchy());
    EXPECT_EQ(boot.Resolve<model::SaveStatusModel>().Problem.Value(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Telling the player"), 1u) << "told once";
    // A second store object on the same folder reads what was really written, not what the running
    // game holds in memory.
    engine::device::PreferenceStore stored(folder);
    ASSERT_TRUE(stored.HasKey("GameState.json"));
    EXPECT_EQ(model::data::UserDataJson::FromJson(stored.GetString("GameState.json")),
              *boot.Resolve<model::remote::RemoteDataModel>().UserData);
}

} // namespace

TEST(BootStoreTroubleTest, AFolderInPlaceOfTheStoreFileStillReachesTheMenu) {
    TempDataFolder folder;
    const fs::path file = folder.path / engine::device::PreferenceStore::FileName;
    // A directory at the store file's path cannot be opened for writing as a file. The inner
    // folder keeps it from being empty, so a plain remove would fail too, and mending takes
    // remove_all.
    fs::create_directories(file / "inside");
    ExpectThePlayerReachesTheMenuAndTheRecordLaterReachesTheStore(folder.path, [&] { fs::remove_all(file); });
}

TEST(BootStoreTroubleTest, AFullDiskStillReachesTheMenu) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    TempDataFolder folder;
    const fs::path disk = folder.path / "disk";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=128k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Declared after `folder`, so it is destroyed first and the disk is detached before the
    // temporary folder is cleaned up. MNT_DETACH takes the mount out of the tree even while
    // something on it is still open.
    struct Unmount {
        fs::path path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    {
        // Writes 4096-byte blocks until the stream fails; 128k holds at most 32 of them. The
        // braces close the file before the game starts, and deleting it later is what frees the
        // space again.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    }
    ExpectThePlayerReachesTheMenuAndTheRecordLaterReachesTheStore(disk, [&] { fs::remove(disk / "filler"); });
}

TEST(BootStoreTroubleTest, ASecondGameOnTheSameDataFolderIsRefused) {
    TempDataFolder folder;
    engine::device::DataFolderLock running(folder.path); // as the first game holds it
    // Without the lock held, the app below would simply start, and its exit code would say nothing
    // about a refusal.
    ASSERT_TRUE(running.Held());
    engine::LogCapture log;
    EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--frames", "5", "--data-dir", folder.path.string()},
                             &app::GameComposer::Compose),
              1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "is in use by another Quellar 3D (process "));
    EXPECT_FALSE(fs::exists(folder.path / engine::device::PreferenceStore::FileName)) << "the store is not touched";
}
