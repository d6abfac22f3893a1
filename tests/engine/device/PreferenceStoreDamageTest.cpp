// Damage that a quick look misses, a lock held by another program, and things that are not files
// in the store's place: the store never loses a value it could read, never waits long, never
// writes over a file it could not read, and says what happened once.
#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

const std::string Record = "{\n    \"PusherLevel\": 4\n}";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The store leaves its write-ahead log beside the file; the damage below is to the file's own
// pages, so the log is merged into it first (as SQLite does once the log has grown).
void MergeLog(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A saved store holding the record and a few other keys, all in the main file (the log merged).
void SaveStore(const fs::path& folder) {
    {
        PreferenceStore store(folder);
        store.SetString("GameState.json", Record);
        store.SetInt("OneWeek", 1);
        store.SetString("ratetracker.date", "2027-01-05");
        ASSERT_TRUE(store.Save());
    }
    MergeLog(folder / PreferenceStore::FileName);
}

// Where the page named by the first column of `sql` begins in the file.
std::size_t PageStart(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int page = 0, size = 4096;
    if (sqlite3_step(stmt) == SQLITE_ROW) page = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) size = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(size);
}

// Changes the byte at `offset` from the first `find` at or after `from`.
void ChangeByte(const fs::path& file, std::size_t from, const std::string& find, std::size_t offset, char to) {
    std::string bytes = ReadFile(file);
    const std::size_t at = bytes.find(find, from);
    ASSERT_NE(at, std::string::npos) << find;
    bytes[at + offset] = to;
    WriteFile(file, bytes);
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
            entry.path().extension() != ".sqlite3-wal")
            copies.push_back(entry.path());
    return copies;
}

} // namespace

// One changed byte that only the full check sees: the key of the record in the table page (the
// index still holds the true key) and the type of the table's schema row ("Table", which SQLite
// reads as a table while a look for 'table' finds none). Either way the file is moved aside once
// and the record carried over under its own key.
TEST(PreferenceStoreDamage, AChangedByteThatAQuickCheckMissesIsCaughtAndTheRecordCarriedOver) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
    };
    const Case cases[] = {
        {"the key in the table page",
         [](const fs::path& file) {
             ChangeByte(file, PageStart(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'"),
                        "GameState.json", 13, 'o');
         }},
        {"the type of the schema row", [](const fs::path& file) { ChangeByte(file, 0, "tableprefs", 0, 'T'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        SaveStore(folder.Path());
        if (HasFatalFailure()) return;
        const fs::path file = folder.Path() / PreferenceStore::FileName;
        c.Damage(file);
        if (HasFatalFailure()) return;
        const std::string damaged = ReadFile(file);

        LogCapture capture;
        {
            PreferenceStore store(folder.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.GetString("GameState.json"), Record);
            EXPECT_EQ(store.GetInt("OneWeek"), 1);
            EXPECT_EQ(store.GetString("ratetracker.date"), "2027-01-05");
            EXPECT_EQ(capture.Count(LogLevel::Error, "is damaged ("), 1u);
            const auto copies = DamagedCopies(folder.Path());
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(ReadFile(copies[0]) == damaged) << "kept aside byte for byte";
        }
        capture.Clear();
        PreferenceStore again(folder.Path());
        EXPECT_EQ(again.GetString("GameState.json"), Record) << "the fresh store holds the record";
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "and is sound: nothing more to say";
    }
}

// Another program holds the store's lock for longer than the open waits (an EXCLUSIVE locking
// mode leaves not even a read). The store opens in memory, says so once, and never writes the
// file it could not read, also once the lock is gone: the player's values are there next start.
TEST(PreferenceStoreDamage, ALockHeldByAnotherProgramIsWaitedForBrieflyAndTheFileLeftAsItIs) {
    TempFolder folder;
    SaveStore(folder.Path());
    if (HasFatalFailure()) return;
    const fs::path file = folder.Path() / PreferenceStore::FileName;
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                                    nullptr, nullptr, nullptr);
        const char ok = rc == SQLITE_OK ? 'y' : 'n';
        (void)!write(held[1], &ok, 1);
        char go = 0;
        // Released by the test, or at the latest after a minute (a test that hangs here fails).
        struct timeval limit {
            60, 0
        };
        fd_set set;
        FD_ZERO(&set);
        FD_SET(release[0], &set);
        if (select(release[0] + 1, &set, nullptr, nullptr, &limit) > 0) (void)!read(release[0], &go, 1);
        sqlite3_close(db);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    LogCapture capture;
    {
        PreferenceStore store(folder.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(capture.Count(LogLevel::Error, "is locked by another program"), 1u);
        store.SetString("GameState.json", "a fresh start");
        EXPECT_FALSE(store.Save());

        (void)!write(release[1], "g", 1);
        waitpid(holder, nullptr, 0);
        EXPECT_FALSE(store.Save()) << "the run never read the file, so it does not write it";
        EXPECT_EQ(store.GetString("GameState.json"), "a fresh start") << "the run plays on with its values";
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "said once";
    }
    EXPECT_EQ(PreferenceStore(folder.Path()).GetString("GameState.json"), Record);
}

// A FIFO (an open would wait for a writer for ever), a folder or a link where the file or its
// write-ahead log belongs: refused at once by name, the store plays on in memory, a link's
// target is left alone.
TEST(PreferenceStoreDamage, OnlyAPlainFileIsOpenedAsTheStore) {
    struct Case {
        const char* Suffix;
        std::function<void(const fs::path&, const fs::path&)> Make;
        const char* Says;
    };
    const Case cases[] = {
        {"", [](const fs::path& p, const fs::path&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO"},
        {"-wal", [](const fs::path& p, const fs::path&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO"},
        {"", [](const fs::path& p, const fs::path& target) { fs::create_symlink(target, p); }, "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path target = folder.Path() / "elsewhere";
        WriteFile(target, "not ours");
        const fs::path path = folder.Path() / (std::string(PreferenceStore::FileName) + c.Suffix);
        c.Make(path, target);
        LogCapture capture;
        PreferenceStore store(folder.Path());
        EXPECT_FALSE(store.IsPersistent()) << path;
        EXPECT_EQ(capture.Count(LogLevel::Error, "cannot open " + path.string() + ": " + c.Says), 1u) << path;
        store.SetInt("count", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("count"), 1);
        EXPECT_EQ(ReadFile(target), "not ours");
    }
}
