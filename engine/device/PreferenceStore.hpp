#pragma once
#include "engine/device/IPreferenceStore.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace engine::device {

namespace detail {
class SqliteConnection;
}

// The preference store over SQLite: one file "prefs.sqlite3" in the data folder holding one table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value), kind "int" (value an INTEGER) or "text" (value a
// TEXT), readable with the sqlite3 tool. All values are read into memory when the store opens;
// reads never touch the file. Writes are buffered in memory and one Save() commits them in one
// transaction (write-ahead log, synchronous FULL), so a process killed at any instant leaves the
// file holding exactly the last saved state.
//
// Trouble never stops the game: a folder that cannot be created or written, a full disk or a
// locked file is reported with an error log line (once, not at every save) and the store keeps
// working in memory, holding whatever it could read (a file it may not write is read read-only).
// Every later Save tries to open the file for writing again, so a store that becomes writable gets
// this run's values. Opening waits at most a couple of seconds for another program's lock and a
// save not at all; a file that was locked before anything could be read is never written by that
// run, so that its fresh start cannot replace what the file holds. A folder, a FIFO or a symbolic
// link in place of the file (or of its -wal, -shm, -journal companions) is refused by name.
//
// The open runs SQLite's full integrity check (indexes against their tables). A file that is not a
// sound store, or whose prefs table has another shape or triggers of its own, is moved aside as
// "prefs.sqlite3.damaged-<UTC timestamp>" (never deleted) and a fresh store is started in its
// place, holding every row that could be read from the old one (through the key's index too, when
// a row's own key is damaged). A row of a kind the store does not write ("TEXT", "json", an "int"
// holding text) is read as its text with an error line, so that its reader can keep it.
//
// A write of the value the file already holds changes nothing and is not saved again, so a save
// after which nothing changed costs no sync. Every commit is durable in the write-ahead log when
// Save returns; the log is merged into the file as it grows, not when the store closes, so closing
// the store writes nothing.
//
// Unsaved writes are dropped when the store is destroyed: only what was saved survives a run.
class PreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // A store kept in memory only (no file); Save always succeeds and keeps nothing.
    PreferenceStore();
    // Opens (creating when needed) <folder>/prefs.sqlite3; the folder is created if missing.
    explicit PreferenceStore(const std::filesystem::path& folder);
    ~PreferenceStore() override;

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys(std::string_view prefix = {}) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    // True when the store is backed by an open database file (false for the in-memory store and
    // after the file could not be opened).
    bool IsPersistent() const;
    // The database file (empty for the in-memory store).
    const std::filesystem::path& FilePath() const { return _filePath; }
    const std::string& LastError() const override { return _lastError; }
    // True while some write has not been saved yet.
    bool HasUnsavedChanges() const { return _clearAll || !_dirtyKeys.empty(); }

private:
    using Value = std::variant<int32_t, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    // Opens the file, waiting at most `budget` for another program's lock, in named steps: the
    // place of the file checked, the file inspected and read, then adopted, moved aside when it
    // is damaged or not ours (its readable rows carried over), or kept for reading only.
    void Open(std::chrono::milliseconds budget);
    // Creates the folder; false (logged) when it cannot, or when a folder, a FIFO or a link
    // stands where the file or its companions belong.
    bool CheckPlaceOfFile();
    void Adopt(std::unique_ptr<detail::SqliteConnection> db, ValueMap values, ValueMap carried);
    // Another program kept the file locked past the budget.
    void FailLocked(const std::string& reason, ValueMap values, bool readAll);
    // The file is sound but cannot be written (read-only, a full disk).
    void FailWriting(const std::string& reason, ValueMap values, bool readAll);
    // Reads what can be read from a file that cannot be opened for writing (a read-only folder
    // or file), logging `reason`.
    void OpenReadOnly(const std::string& reason);
    // Tries to open the file for writing again, keeping this run's values and unsaved changes.
    bool Reopen();
    // Moves the damaged file and its companions aside; false (with _lastError set) when it cannot.
    bool MoveAsideDamagedFile(const std::string& reason, std::size_t carried);
    bool WriteChanges();
    void MarkDirty(std::string_view key);
    // True when the file is known to hold what _values holds for `key` (nothing when it is
    // absent): a write of that same value is then no change and is not saved again.
    bool FileHolds(std::string_view key) const;
    // Logs `text` unless it is the trouble last logged.
    void FailOpen(std::string text);

    std::filesystem::path _folder;
    std::filesystem::path _filePath;
    std::unique_ptr<detail::SqliteConnection> _db;
    ValueMap _values;
    std::set<std::string, std::less<>> _dirtyKeys;
    bool _clearAll = false;
    std::string _lastError;
    std::string _loggedError;
    bool _saveFailing = false; // the save failure was logged; the next success ends the series
    // How long SQLite's busy handler waits: the open's budget, none for a save.
    std::chrono::steady_clock::time_point _busyDeadline{};
    // The file was locked by another program before anything could be read: this run never
    // writes it (see FailLocked).
    bool _fileUnread = false;
    // Every value not marked dirty is the one the file holds (false once a reopened file had
    // this run's values laid over it).
    bool _valuesAreTheFiles = true;
};

} // namespace engine::device
