// A store that cannot be written: a read-only folder holding a good record, a folder in place of
// the file, a full disk, a prefs table of another shape. Whatever can be read is read, the store
// plays on in memory, and a store that becomes writable again gets every value of the run.
#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::device::PreferenceStore;
using engine::device::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

const std::string Record = "{\n    \"PusherLevel\": 7\n}";

// Leaves a saved store closed, so the caller may change or move its files. A failed ASSERT ends
// only this helper, which is why callers check HasFatalFailure afterwards.
void SaveRecord(const fs::path& folder) {
    PreferenceStore store(folder);
    ASSERT_TRUE(store.IsPersistent());
    store.SetString("GameState.json", Record);
    store.SetInt("count", 3);
    ASSERT_TRUE(store.Save());
}

// Runs `body` in a child process as the unprivileged user "nobody" (root writes through any
// permission bit); the test fails when the child reports a failure.
void AsNobody(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. When the tests do not run as root, the body runs as the current user.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        body();
        // Failures recorded in the child stay in its own memory, so the exit code carries them to
        // the parent: 1 for a failed check, 3 for rights that could not be dropped. _exit also
        // skips the destructors of objects copied from the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check as user nobody failed (see its output above)";
}

} // namespace

TEST(PreferenceStoreTrouble, AReadOnlyFolderStillGivesItsGoodRecord) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    SaveRecord(data);
    if (HasFatalFailure()) return;
    // The other user must be able to pass through the outer folder to reach the data inside it.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Covers each file in the folder and not just the main one, since saved values may still sit
    // in the log beside it. The owner loses the write right as well, so the test also holds when
    // run without root.
    for (const auto& entry : fs::directory_iterator(data))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(data,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    AsNobody([&] {
        LogCapture capture;
        PreferenceStore store(data);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetString("GameState.json"), Record);
        EXPECT_EQ(store.GetInt("count"), 3);
        EXPECT_FALSE(store.LastError().empty());
        // The opening has to say that it took values from the file, besides reporting that it
        // cannot write there.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "value(s) from it"));
        store.SetInt("count", 4);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("count"), 4);
    });
}

TEST(PreferenceStoreTrouble, AFolderInPlaceOfTheFileIsReportedAndTheStoreGetsTheValuesOnceItIsGone) {
    TempFolder folder;
    // The inner folder makes this one non-empty, so a plain remove would fail on it; the test
    // clears it with remove_all further down.
    fs::create_directories(folder.Path() / PreferenceStore::FileName / "inside");
    LogCapture capture;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "it is a folder, not a store file"));
    store.SetString("GameState.json", Record);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());

    fs::remove_all(folder.Path() / PreferenceStore::FileName);
    // The same store object tries the file again during Save. It becomes persistent and writes the
    // value set while it had only memory.
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_EQ(PreferenceStore(folder.Path()).GetString("GameState.json"), Record);
}

TEST(PreferenceStoreTrouble, AStoreThatBecomesWritableKeepsTheRunsChangesOverTheFile) {
    TempFolder folder;
    SaveRecord(folder.Path());
    if (HasFatalFailure()) return;
    const fs::path file = folder.Path() / PreferenceStore::FileName;
    const fs::path away = folder.Path() / "moved";
    // Only the main file moves. A log beside it keeps its name and belongs to the file again once
    // that is moved back.
    fs::rename(file, away);
    fs::create_directory(file); // the file cannot be opened for a while
    PreferenceStore store(folder.Path());
    ASSERT_FALSE(store.IsPersistent());
    // The file holds 3 for this key, but the store could not read it. After the file returns, the
    // value of this run has to win.
    store.SetInt("count", 9);
    store.SetString("new", "value");
    EXPECT_FALSE(store.Save());

    fs::remove(file);
    fs::rename(away, file); // back, with values this run never read
    ASSERT_TRUE(store.Save());
    // This key was neither read at the opening nor set in this run, so the successful save must
    // also have loaded the file's values into memory.
    EXPECT_EQ(store.GetString("GameState.json"), Record) << "values of the file are kept";
    PreferenceStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("count"), 9);
    EXPECT_EQ(reopened.GetString("new"), "value");
    EXPECT_EQ(reopened.GetString("GameState.json"), Record);
}

TEST(PreferenceStoreTrouble, APrefsTableOfAnotherShapeIsMovedAsideWithItsRowsKept) {
    // The column names are right in all three, so the rows can be read, but writing would go wrong
    // later: the first has no unique key, the second refuses values of 40 characters or more, the
    // third refuses updates.
    const char* shapes[] = {
        "CREATE TABLE prefs(key TEXT, kind TEXT, value)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value CHECK(length(value) < 40))",
        ("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"),
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        TempFolder folder;
        const fs::path file = folder.Path() / PreferenceStore::FileName;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape, nullptr, nullptr, nullptr), SQLITE_OK);
        // These rows pass each shape: the JSON text has 18 characters, below the limit of 40, and
        // the trigger acts on updates, not on inserts.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO prefs VALUES('GameState.json', 'text', '{\"PusherLevel\": 7}'), "
                               "('count', 'int', 3)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);

        LogCapture capture;
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved it aside to"));
        EXPECT_EQ(store.GetString("GameState.json"), "{\"PusherLevel\": 7}");
        // 100 characters would break the length check, and replacing an existing key would set off
        // the trigger. The save succeeds only if the store now writes to a table of its own.
        store.SetString("GameState.json", std::string(100, 'x'));
        store.SetInt("count", 4);
        ASSERT_TRUE(store.Save()) << store.LastError();
        PreferenceStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetString("GameState.json"), std::string(100, 'x'));
        EXPECT_EQ(reopened.GetInt("count"), 4);
    }
}

TEST(PreferenceStoreTrouble, AFullDiskFailsTheSaveAndTheNextSaveAfterRoomIsMadeWritesIt) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    TempFolder folder;
    const fs::path disk = folder.Path() / "disk";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Unmounts on each way out of the test, failed assertions included. It is declared after the
    // folder and so destroyed before it; MNT_DETACH works even while files on the disk are still
    // open.
    struct Unmount {
        fs::path path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};

    PreferenceStore store(disk);
    ASSERT_TRUE(store.IsPersistent());
    store.SetString("GameState.json", Record);
    ASSERT_TRUE(store.Save());
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Writes blocks until the stream reports failure, which happens when the disk has no room
        // left.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    }
    // 64 KiB cannot fit on the filled disk but does fit in its 256 KiB once the filler is gone.
    store.SetString("GameState.json", std::string(64 * 1024, 'y'));
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_EQ(PreferenceStore(disk).GetString("GameState.json"), Record) << "the last saved state stays whole";

    fs::remove(disk / "filler");
    // The value is not set again: the failed save has to have kept it pending.
    ASSERT_TRUE(store.Save()) << store.LastError();
    EXPECT_EQ(PreferenceStore(disk).GetString("GameState.json"), std::string(64 * 1024, 'y'));
}

// Stores opened at the same instant on a fresh folder (the lock keeps two games apart, but the
// store must not take a table another connection has just made for damage).
TEST(PreferenceStoreTrouble, StoresOpenedTogetherOnAFreshFolderShareOneHealthyFile) {
    constexpr int Rounds = 6;
    constexpr int Openers = 6;
    // The race exists only while the file and its table do not exist yet, so each round starts
    // with a new folder.
    for (int round = 0; round < Rounds; ++round) {
        TempFolder folder;
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < Openers; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child that kept its own copy of the write end would never see end of file on
                // the pipe and would wait for ever.
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1); // all wait here, then open at once
                PreferenceStore store(folder.Path());
                store.SetInt("opener" + std::to_string(i), i);
                // A save never waits for another writer's lock: it fails at once and is tried
                // again, as the game's save retry does.
                bool saved = false;
                // At most 400 tries with pauses of 5 ms, so a child sleeps for about two seconds
                // in total before it gives up.
                for (int tries = 0; tries < 400 && !saved; ++tries) {
                    saved = store.Save();
                    if (!saved) usleep(5000);
                }
                _exit(store.IsPersistent() && saved ? 0 : 1);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]); // end of file wakes every child together
        // All children must have ended before the folder is examined, or a file could still appear
        // or change during the checks.
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        PreferenceStore store(folder.Path());
        // Each child saved only its own key, so finding all of them shows that no save wiped out
        // another's row. The default -1 tells a lost "opener0" from its real value 0.
        for (int i = 0; i < Openers; ++i)
            EXPECT_EQ(store.GetInt("opener" + std::to_string(i), -1), i) << "round " << round;
    }
}
