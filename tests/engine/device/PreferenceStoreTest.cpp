/*
 * Tests the basic contract of the store: what a reopened store finds in its file, when a write
 * reaches that file, and what happens when the file cannot be used. Most tests follow one path:
 * fill a store, call Save, then look at the result through a second store on the same folder or
 * through a plain SQLite connection that knows nothing of the store's memory. The inner scopes
 * matter, because a store that has been destroyed can no longer answer from its buffered values. A
 * log capture is set up before the store it watches, since opening already reports trouble.
 */
#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

using engine::LogCapture;
using engine::LogLevel;
using engine::device::PreferenceStore;
using engine::device::testing::TempFolder;

namespace {

// A second, independent connection to the store's file: what the sqlite3 tool would see.
class RawConnection {
public:
    // Opens without the create flag, so the store's file must already exist; a missing file fails
    // the expectation here instead of leaving an empty database behind.
    explicit RawConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Lets a statement wait up to two seconds for a lock instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(_db, 2000);
    }
    ~RawConnection() { sqlite3_close_v2(_db); }

    // key -> "kind|typeof(value)|value"
    std::map<std::string, std::string> Rows() const {
        // A sorted map, so comparisons do not depend on the order in which SQLite returns the
        // rows.
        std::map<std::string, std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        // Joins the declared kind and SQLite's own storage type, so a number stored as text shows
        // up: a proper 7 reads "int|integer|7", the same digit stored as text "int|text|7".
        EXPECT_EQ(sqlite3_prepare_v2(_db, "SELECT key, kind || '|' || typeof(value) || '|' || value FROM prefs", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // Ends the read. A statement left open would hold its snapshot, and a later call on this
        // connection could miss what the store has committed since.
        sqlite3_finalize(stmt);
        return rows;
    }

    // Returns the SQLite result code rather than checking it, so that the caller decides what
    // counts as failure.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

// A file that does not exist reads as an empty string, which lets a test read the write-ahead log
// without first asking whether there is one.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller opens it again.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The search from position 0 accepts the prefix only at the start of the name. Log and
        // shared-memory companions are left out, so one damaged store counts as one copy however
        // many files moved with it.
        if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

} // namespace

TEST(PreferenceStore, ValuesSurviveSaveAndReopen) {
    TempFolder folder;
    const std::string json = "{\n    \"Coins\": 0,\n    \"EndlessLevel\": 101\n}";
    const std::string big(200'000, 'x');
    // The length is given because a plain C string would end at the zero byte and leave just "a".
    // It serves as key and value, so both must be stored by length.
    const std::string withNul("a\0b", 3);
    // Pasted into SQL text, the quote would close the literal and the rest would run as a
    // statement. It comes back unchanged only if keys and values are passed as data.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    {
        PreferenceStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("zero", 0);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetString("GameState.json", json);
        store.SetString("empty", "");
        store.SetString("unicode", "Grüße, 水, 🎈");
        store.SetString("big", big);
        store.SetString(withNul, withNul);
        store.SetString(hostile, hostile);
        // The same key is written as text and then as a number before one save; the last write has
        // to win in both kind and value.
        store.SetString("changes kind", "text first");
        store.SetInt("changes kind", 7);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PreferenceStore store(folder.Path());
    // The default differs from the stored value on purpose: a lost key would give 5, not 0. The
    // empty string below is checked against "default" for the same reason.
    EXPECT_EQ(store.GetInt("zero", 5), 0);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetString("GameState.json"), json);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("unicode"), "Grüße, 水, 🎈");
    EXPECT_EQ(store.GetString("big"), big);
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetInt("changes kind"), 7);
    EXPECT_FALSE(store.HasKey("never set"));
}

// Save is the commit point: other connections see the old state whole until then and the new state
// whole after it, while the writer reads its own changes immediately.
TEST(PreferenceStore, WritesStayInvisibleToOtherConnectionsUntilSave) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("count", 1);
    store.SetString("name", "first");
    ASSERT_TRUE(store.Save());

    RawConnection other(store.FilePath());
    const std::map<std::string, std::string> saved{{"count", "int|integer|1"}, {"name", "text|text|first"}};
    ASSERT_EQ(other.Rows(), saved);

    store.SetInt("count", 2);
    // An overwrite, a deletion and a new key wait together, so the comparison after the save
    // covers the three ways a row can change.
    store.DeleteKey("name");
    store.SetString("new", "value");
    EXPECT_EQ(store.GetInt("count"), 2); // the writer reads its own buffered writes at once
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(other.Rows(), saved);

    ASSERT_TRUE(store.Save());
    const std::map<std::string, std::string> after{{"count", "int|integer|2"}, {"new", "text|text|value"}};
    EXPECT_EQ(other.Rows(), after);
}

TEST(PreferenceStore, UnsavedWritesAreLostWithTheStore) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        // Changed after the save and never saved again. The destructor must not write it, so the
        // reopened store finds 1 and not 2.
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllReachTheFileAtSave) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // Deleting a key that is absent must neither fail nor spoil the save that carries the real
        // deletion of "a".
        store.DeleteKey("not there");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(folder.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // Clears "b" and "c", which came from the file and not from this store's own writes, so
        // the deletion has to reach rows written in an earlier session.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetString("after", "kept"); // a write after DeleteAll survives the same save
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder.Path());
    // Comparing all rows also proves that "c" is gone, which the checks above do not ask about.
    EXPECT_EQ(RawConnection(store.FilePath()).Rows(),
              (std::map<std::string, std::string>{{"after", "text|text|kept"}}));
}

TEST(PreferenceStore, ReadingTheOtherKindGivesTheDefault) {
    PreferenceStore store; // memory only: kinds behave the same with or without a file
    store.SetInt("number", 42);
    store.SetString("text", "42");
    struct Case {
        const char* key;
        int32_t intDefault;
        const char* textDefault;
        int32_t expectedInt;
        const char* expectedText;
    };
    // Nothing is converted between kinds: the text "42" read as a number gives the default -1, and
    // the number 42 read as text gives "none". A missing key behaves like one of the other kind.
    const Case cases[] = {
        {"number", -1, "none", 42, "none"},
        {"text", -1, "none", -1, "42"},
        {"missing", 9, "dflt", 9, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, c.intDefault), c.expectedInt);
        EXPECT_EQ(store.GetString(c.key, c.textDefault), c.expectedText);
    }
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_TRUE(store.HasKey("text"));
    // A store made without a folder has nowhere to write, yet its save succeeds. A store that was
    // given a folder it cannot use reports failure instead, as the next test checks.
    EXPECT_TRUE(store.Save());
}

TEST(PreferenceStore, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    TempFolder folder;
    // A parent that is a regular file stops even root, unlike a permission bit.
    WriteFile(folder.Path() / "plain-file", "not a folder");
    LogCapture capture;
    PreferenceStore store(folder.Path() / "plain-file" / "data");

    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PreferenceStore: cannot create the folder"));
    EXPECT_FALSE(store.LastError().empty());
    store.SetInt("still", 1);
    EXPECT_EQ(store.GetInt("still"), 1);
    // Drops the lines from the opening, so that the check below can be met only by what Save
    // itself logs.
    capture.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PreferenceStore: cannot save"));
    EXPECT_EQ(store.GetInt("still"), 1);
}

TEST(PreferenceStore, AReadOnlyFolderIsReportedAndTheStoreKeepsWorkingInMemory) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes through a read-only folder; the unusable-folder path is "
                        "covered by AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory";
    TempFolder folder;
    // Read and search rights without write: the folder can be entered and listed, but no file can
    // be created in it.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture capture;
    PreferenceStore store(folder.Path());

    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PreferenceStore: cannot"));
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.Save());
}

TEST(PreferenceStore, AFailedSaveKeepsTheChangesForTheNextSave) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());

    RawConnection other(store.FilePath());
    // BEGIN IMMEDIATE takes SQLite's single write lock at once, without changing a row. The store
    // can still read but cannot commit until the ROLLBACK below.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK); // another writer holds the file
    store.SetInt("kept", 2);
    store.SetString("added", "yes");
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "PreferenceStore: saving"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "the changes stay in memory"));
    }
    // The failed save must not mark the changes as written, or the next save would find nothing to
    // do and the file would stay at 1.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("kept"), 2);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

    // No value is set again after the failure: this save has to bring both the overwrite and the
    // added key from memory.
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.LastError().empty());
    EXPECT_EQ(other.Rows(),
              (std::map<std::string, std::string>{{"added", "text|text|yes"}, {"kept", "int|integer|2"}}));
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const auto& file) { WriteFile(file, std::string(4096, '\x5a') + "garbage"); }},
        {"torn pages",
         [](const auto& file) {
             {
                 PreferenceStore store(file.parent_path());
                 // 400 values of 100 bytes are 40,000 bytes, well past the three blocks of 4096
                 // that the damage below needs.
                 for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 ASSERT_TRUE(store.Save());
             }
             // The pages are torn in the file itself: its log is merged into it first.
             ASSERT_EQ(RawConnection(file).Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4104 to 12287, that is the second block after its first 8 bytes
             // and the whole third. The first block, with the file header, stays intact, so the
             // file still looks like a database at its start.
             for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             WriteFile(file, bytes);
         }},
        {"a foreign table",
         [](const auto& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // A sound SQLite file whose prefs table has other columns. It counts as damaged too,
             // because the store cannot use the table.
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('a', 1)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / PreferenceStore::FileName;
        c.damage(file);
        // An ASSERT inside the lambda returns from the lambda alone, so the test has to stop here
        // itself when the damage could not be made.
        if (::testing::Test::HasFatalFailure()) return;
        const std::string damagedBytes = ReadFile(file);

        LogCapture capture;
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved it aside to"));

        const auto copies = DamagedCopies(folder.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadFile(copies[0]) == damagedBytes); // moved, byte for byte, never deleted

        // The torn case is the one that wrote this key; finding it would mean the fresh store had
        // taken over the old content.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("fresh"), 1);
    }
}

// Every commit is durable in the write-ahead log once Save returns, so closing the store merges
// nothing into the file; a save of values the file already holds writes nothing at all; the next
// open, and the sqlite3 tool, see every saved value.
TEST(PreferenceStore, NeitherASaveOfNoChangeNorTheCloseWritesAnything) {
    TempFolder folder;
    const auto file = folder.Path() / PreferenceStore::FileName;
    // File and log are compared as one text, since a write may land in either.
    auto bytes = [&] { return ReadFile(file) + "|log|" + ReadFile(file.string() + "-wal"); };
    std::string saved;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("count", 3);
        store.SetString("GameState.json", "{}");
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
        saved = bytes();
    }
    EXPECT_TRUE(bytes() == saved) << "closing the store wrote";
    {
        PreferenceStore store(folder.Path());
        store.SetInt("count", 3);
        store.SetString("GameState.json", "{}");
        // The key was already deleted and saved, and the next one never existed, so neither
        // deletion is a change. The two writes above repeat stored values.
        store.DeleteKey("gone");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Save());
        store.SetString("count", "3"); // another kind is a change
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_TRUE(bytes() == saved) << "a save of the same values wrote";
    // Comes after the byte comparisons because closing the last connection to a database lets
    // SQLite merge the log, which would change the bytes.
    EXPECT_EQ(RawConnection(file).Rows(),
              (std::map<std::string, std::string>{{"GameState.json", "text|text|{}"}, {"count", "int|integer|3"}}));
}

// The log does not grow save after save: it is merged into the file as it grows.
TEST(PreferenceStore, TheLogIsMergedIntoTheFileAsItGrows) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        // The value differs in each round, because saving an unchanged value writes nothing and
        // would not make the log grow.
        for (int i = 0; i < 200; ++i) {
            store.SetInt("count", i);
            ASSERT_TRUE(store.Save());
        }
    }
    // 200 commits of a page each (4 KB and a frame header) would be 800 KB unmerged.
    EXPECT_LT(std::filesystem::file_size(folder.Path() / (std::string(PreferenceStore::FileName) + "-wal")),
              100u * 4120u);
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("count"), 199);
}

// A row the store did not write as it writes them (a hand edit with the sqlite3 tool, another
// program) is read as its text with a line naming it, never skipped: skipped, it would be
// overwritten unseen by the next save of its key.
TEST(PreferenceStore, RowsOfAnotherKindAreReadAsTheirText) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
        RawConnection edit(store.FilePath()); // as a hand edit with the sqlite3 tool would leave it
        // Each row breaks the store's form in its own way: letters under "int", 4294967296 beyond
        // the largest 32-bit value 2147483647, kinds the store does not write, "TEXT" in capitals,
        // and a NULL that has no text to read.
        ASSERT_EQ(edit.Exec("INSERT INTO prefs VALUES('text as int', 'int', 'abc'), ('too big', 'int', 4294967296), "
                            "('odd kind', 'float', 1.5), ('upper', 'TEXT', 'x'), ('json', 'json', '{}'), "
                            "('empty', 'text', NULL)"),
                  SQLITE_OK);
    }
    LogCapture capture;
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("good"), 1);
    const std::pair<const char*, const char*> texts[] = {
        {"text as int", "abc"}, {"too big", "4294967296"}, {"odd kind", "1.5"}, {"upper", "x"}, {"json", "{}"}};
    for (const auto& [key, text] : texts) {
        EXPECT_EQ(store.GetString(key, "?"), text) << key;
        // The quotes around the key are part of the search, so that only a line naming exactly
        // this key is counted.
        EXPECT_EQ(capture.Count(LogLevel::Error, fmt::format("key \"{0}\"", key)), 1u) << key;
    }
    EXPECT_FALSE(store.HasKey("empty"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "PreferenceStore: ignoring key \"empty\""), 1u);

    // Written again at once in the store's own form: the next open has only the empty row to name.
    capture.Clear();
    // The test has not called Save since the hand edit, so the corrected rows can come only from
    // the opening of the previous store.
    PreferenceStore again(folder.Path());
    for (const auto& [key, text] : texts) EXPECT_EQ(again.GetString(key, "?"), text) << key;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}
