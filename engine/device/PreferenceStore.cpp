#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/base/UtcStamp.hpp"
#include "engine/device/DataFolder.hpp"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine::device {

namespace {

constexpr const char* KindInt = "int";
constexpr const char* KindText = "text";
// How long opening the store may wait for another program holding its lock (the sqlite3 tool, a
// stuck second run): past it the run plays on with its values in memory, as with a store it may
// not write. A save never waits: no frame is held by a lock.
constexpr auto OpenBudget = std::chrono::seconds(2);
constexpr auto BusyPoll = std::chrono::milliseconds(5);
// How long the check and the reading of one file may take, locks aside.
constexpr auto InspectBudget = std::chrono::seconds(3);
// The write-ahead log is merged into the file once it holds this many pages (a start writes
// about ten), so it stays under 300 KB on disk.
constexpr int LogPagesBeforeMerge = 64;

// A failure of one SQLite call, with the code that decides how the store reacts.
struct SqlFailure {
    int Code = SQLITE_OK;
    std::string Text;

    bool IsBusy() const { return (Code & 0xff) == SQLITE_BUSY || (Code & 0xff) == SQLITE_LOCKED; }

    // A file that SQLite does not recognise as a sound database of ours.
    bool IsDamage() const {
        const int primary = Code & 0xff;
        // An inspection stopped by its time limit counts too: our stores are checked in
        // milliseconds, and a file whose pages lead the check in circles is not one of them.
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
               primary == SQLITE_ERROR || primary == SQLITE_INTERRUPT;
    }
};

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt** Out() { return &_stmt; }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

} // namespace

// The open connection, closed with the object.
class detail::SqliteConnection {
public:
    explicit SqliteConnection(sqlite3* handle) : _handle(handle) {}
    ~SqliteConnection() {
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_remove);
        sqlite3_close_v2(_handle);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Handle() const { return _handle; }

    SqlFailure Failure(int code) const {
        return SqlFailure{code, fmt::format("{0} ({1})", sqlite3_errstr(code & 0xff), sqlite3_errmsg(_handle))};
    }

    // Runs statements without parameters to their end.
    std::optional<SqlFailure> Execute(const char* sql) {
        const int rc = sqlite3_exec(_handle, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(rc);
        return std::nullopt;
    }

    // Runs a one-column query and gives its first row's text ("" when there is no row).
    std::optional<SqlFailure> QueryText(const char* sql, std::string& result) {
        Statement stmt;
        int rc = sqlite3_prepare_v2(_handle, sql, -1, stmt.Out(), nullptr);
        if (rc != SQLITE_OK) return Failure(rc);
        rc = sqlite3_step(stmt.Get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(rc);
        const auto* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt.Get(), 0) : nullptr;
        result = text ? reinterpret_cast<const char*>(text) : "";
        return std::nullopt;
    }

    // The two statements of a save, prepared at the first save and kept for the next ones.
    int PrepareSaveStatements(sqlite3_stmt*& upsert, sqlite3_stmt*& remove) {
        int rc = SQLITE_OK;
        if (!_upsert)
            rc = sqlite3_prepare_v3(_handle,
                                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                    -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
        if (rc == SQLITE_OK && !_remove)
            rc = sqlite3_prepare_v3(_handle, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                    &_remove, nullptr);
        upsert = _upsert;
        remove = _remove;
        return rc;
    }

private:
    sqlite3* _handle;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& folder) : _folder(folder), _filePath(folder / FileName) {
    Open(OpenBudget);
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::IsPersistent() const {
    return _db != nullptr;
}

void PreferenceStore::FailOpen(std::string text) {
    _lastError = std::move(text);
    if (_lastError == _loggedError) return; // every later save meets the same trouble
    _loggedError = _lastError;
    Log::Error("PreferenceStore: {0}; keeping preferences in memory only", _lastError);
}

namespace {

constexpr const char* CreateTableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// A path as SQLite's URI form wants it ('%', '?' and '#' escaped).
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char Hex[] = "0123456789abcdef";
            uri += '%';
            uri += Hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += Hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

using ValueMap = std::map<std::string, std::variant<int32_t, std::string>, std::less<>>;

// SQLite's progress handler while a file is inspected: stops the statement (SQLITE_INTERRUPT)
// past the deadline.
int StopAfterDeadline(void* deadline) {
    return std::chrono::steady_clock::now() >= *static_cast<const std::chrono::steady_clock::time_point*>(deadline) ? 1
                                                                                                                    : 0;
}

// SQLite's busy handler: short naps until the store's deadline, then SQLITE_BUSY.
int WaitUntilDeadline(void* deadline, int) {
    if (std::chrono::steady_clock::now() >= *static_cast<const std::chrono::steady_clock::time_point*>(deadline))
        return 0;
    std::this_thread::sleep_for(BusyPoll);
    return 1;
}

// What one look at the file, before anything is changed in it, found.
struct Inspection {
    std::optional<SqlFailure> Failure; // it could not be checked or read, or it is damaged
    std::optional<SqlFailure> Foreign; // a prefs table of another shape, or triggers of its own
    bool HasTable = false;
    bool ReadAll = false; // Values holds every row of the file
    ValueMap Values; // every row that could be read, damaged file or not
    // Rows read as text although the store did not write them so: written again at once in the
    // store's own form, so that the next start has nothing more to say about them.
    std::vector<std::string> Rewrite;
};

Inspection Inspect(detail::SqliteConnection& db, const std::filesystem::path& file);
std::optional<SqlFailure> PrepareForWriting(detail::SqliteConnection& db, bool hasTable);
// Reads every row into `values` that a table scan gives (those before a damaged page too).
std::optional<SqlFailure> ReadRows(detail::SqliteConnection& db, const std::filesystem::path& file, ValueMap& values);
// After damage: a key that the index holds but the table scan did not give (a changed byte of the
// key in the table page) is looked up through the index, which still finds its row.
void ReadRowsByIndex(detail::SqliteConnection& db, const std::filesystem::path& file, ValueMap& values);

} // namespace

void PreferenceStore::Open(std::chrono::milliseconds budget) {
    if (!CheckPlaceOfFile()) return;
    _busyDeadline = std::chrono::steady_clock::now() + budget;
    // The first attempt may find a damaged file (or a table of another shape) and move it aside;
    // the second starts fresh, holding whatever rows could be read from the old one.
    ValueMap carried;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(_filePath.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        auto db = std::make_unique<detail::SqliteConnection>(handle);
        if (rc != SQLITE_OK)
            return OpenReadOnly(
                fmt::format("cannot open {0} for writing: {1}", _filePath.string(), db->Failure(rc).Text));
        sqlite3_busy_handler(handle, WaitUntilDeadline, &_busyDeadline);
        sqlite3_extended_result_codes(handle, 1);

        // Checked and read before anything changes, so that a file which is not ours is moved
        // aside exactly as it was found.
        auto inspectDeadline = std::chrono::steady_clock::now() + InspectBudget;
        sqlite3_progress_handler(handle, 1000, StopAfterDeadline, &inspectDeadline);
        Inspection found = Inspect(*db, _filePath);
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        std::optional<SqlFailure> failure = found.Failure;
        if (!failure && !found.Foreign) failure = PrepareForWriting(*db, found.HasTable);
        if (!failure && !found.Foreign) {
            for (const std::string& key : found.Rewrite)
                if (const auto value = found.Values.find(key); value != found.Values.end()) carried.emplace(*value);
            return Adopt(std::move(db), std::move(found.Values), std::move(carried));
        }
        db.reset();
        // Another program holds the file's lock: wait for it within the budget (another
        // connection switching a new file to the write-ahead log gets the same answer at once).
        if (failure && failure->IsBusy()) {
            if (std::chrono::steady_clock::now() >= _busyDeadline)
                return FailLocked(failure->Text, std::move(found.Values), found.ReadAll);
            std::this_thread::sleep_for(BusyPoll);
            --attempt;
            continue;
        }
        const SqlFailure& problem = found.Foreign ? *found.Foreign : *failure;
        if (!found.Foreign && !problem.IsDamage())
            return FailWriting(problem.Text, std::move(found.Values), found.ReadAll);
        if (attempt == 1)
            return FailOpen(fmt::format("a fresh store at {0} is unusable: {1}", _filePath.string(), problem.Text));
        carried = std::move(found.Values);
        if (!MoveAsideDamagedFile(problem.Text, carried.size())) {
            _values = std::move(carried);
            return;
        }
    }
}

bool PreferenceStore::CheckPlaceOfFile() {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) {
        FailOpen(fmt::format("cannot create the folder {0}: {1}", _folder.string(), ec.message()));
        return false;
    }
    // SQLite would wait for ever on a FIFO, and write through a link into whatever it names.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path path = _filePath.string() + suffix;
        const std::string kind = RegularFile::KindOfNonRegular(path, RegularFile::Links::Refuse);
        if (kind.empty()) continue;
        FailOpen(fmt::format("cannot open {0}: it is {1}, not a store file", path.string(), kind));
        return false;
    }
    return true;
}

void PreferenceStore::Adopt(std::unique_ptr<detail::SqliteConnection> db, ValueMap values, ValueMap carried) {
    _db = std::move(db);
    _values = std::move(values);
    for (auto& [key, value] : carried) {
        _dirtyKeys.insert(key);
        _values.insert_or_assign(key, std::move(value));
    }
    if (!carried.empty() && !WriteChanges()) return;
    _dirtyKeys.clear();
}

void PreferenceStore::FailLocked(const std::string& reason, ValueMap values, bool readAll) {
    const std::string locked = fmt::format("{0} is locked by another program ({1})", _filePath.string(), reason);
    if (readAll) {
        _values = std::move(values);
        return FailOpen(fmt::format("{0}; read {1} value(s) from it", locked, _values.size()));
    }
    // What this run would save was never laid over what the file holds: writing it later, once
    // the lock is gone, would replace the player's values with a fresh start.
    _fileUnread = true;
    FailOpen(fmt::format("{0}; nothing could be read from it, so this run keeps its values in memory and leaves "
                         "the file as it is",
                         locked));
}

void PreferenceStore::FailWriting(const std::string& reason, ValueMap values, bool readAll) {
    const std::string cannot = fmt::format("cannot use {0} for writing: {1}", _filePath.string(), reason);
    if (!readAll) return OpenReadOnly(cannot);
    _values = std::move(values);
    FailOpen(fmt::format("{0}; read {1} value(s) from it", cannot, _values.size()));
}

namespace {

Inspection Inspect(detail::SqliteConnection& db, const std::filesystem::path& file) {
    Inspection found;
    // The full check, not quick_check: it also compares each index with its table, which a
    // changed byte of a key in the table page sets apart (the lookup then finds no row while
    // a save would overwrite it).
    std::string text;
    found.Failure = db.QueryText("PRAGMA integrity_check", text);
    if (!found.Failure && text != "ok")
        found.Failure = SqlFailure{SQLITE_CORRUPT, fmt::format("integrity check: {0}", text)};
    if (found.Failure && found.Failure->IsBusy()) return found;
    // The table as SQLite knows it, whatever the type column of its schema row says.
    if (const auto failure =
            db.QueryText("SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'", text)) {
        if (!found.Failure) found.Failure = failure;
        return found;
    }
    found.HasTable = text == "1";
    if (!found.HasTable) {
        found.ReadAll = !found.Failure;
        return found;
    }
    const std::optional<SqlFailure> unread = ReadRows(db, file, found.Values);
    if (found.Failure) {
        ReadRowsByIndex(db, file, found.Values);
        return found;
    }
    found.Failure = unread;
    found.ReadAll = !unread;
    if (unread) return found;
    Statement odd;
    if (sqlite3_prepare_v2(
            db.Handle(),
            "SELECT key FROM prefs WHERE typeof(value) != 'null' AND NOT ((kind = 'text' AND typeof(value) "
            "= 'text') OR (kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND "
            "2147483647))",
            -1, odd.Out(), nullptr) == SQLITE_OK)
        while (sqlite3_step(odd.Get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(odd.Get(), 0));
            found.Rewrite.emplace_back(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(odd.Get(), 0)));
        }
    // A prefs table of another shape (no primary key, a CHECK) or a trigger would refuse or
    // bend our writes: its rows are kept and the file is moved aside like a damaged one.
    std::string sql, triggers;
    found.Failure = db.QueryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", sql);
    if (!found.Failure)
        found.Failure = db.QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'", triggers);
    if (found.Failure) return found;
    if (sql.empty())
        found.Foreign = SqlFailure{SQLITE_SCHEMA, "the schema row of the prefs table does not say it is a table"};
    else if (sql != CreateTableSql)
        found.Foreign = SqlFailure{SQLITE_SCHEMA, fmt::format("the prefs table has another shape: {0}", sql)};
    else if (triggers != "0")
        found.Foreign = SqlFailure{SQLITE_SCHEMA, fmt::format("the file holds {0} trigger(s) of its own", triggers)};
    return found;
}

std::optional<SqlFailure> PrepareForWriting(detail::SqliteConnection& db, bool hasTable) {
    if (sqlite3_db_readonly(db.Handle(), "main") == 1)
        return SqlFailure{SQLITE_READONLY, "the file or its folder is read-only"};
    // Write-ahead log with a sync at every commit: a commit is one append plus one fsync of the
    // log, and a process killed mid-save leaves the previous commit intact.
    std::string mode;
    if (auto failure = db.QueryText("PRAGMA journal_mode=WAL", mode)) return failure;
    if (auto failure = db.Execute("PRAGMA synchronous=FULL")) return failure;
    // The log is merged into the file as it grows (every LogPagesBeforeMerge pages, inside a
    // save), never when the store closes: every commit is already durable in the log, so the end
    // of a run has nothing left to write and does not wait for two more syncs. The log and its
    // index stay beside the file between runs, as after a killed run, which every open handles.
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const int rc = sqlite3_wal_autocheckpoint(db.Handle(), LogPagesBeforeMerge); rc != SQLITE_OK)
        return db.Failure(rc);
    // IF NOT EXISTS: a second process creating the table at the same moment is not damage.
    if (!hasTable)
        return db.Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    return std::nullopt;
}

} // namespace

void PreferenceStore::OpenReadOnly(const std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::exists(_filePath, ec)) return FailOpen(reason);
    // mode=ro reads a write-ahead log that is present; immutable=1 reads a store whose folder
    // does not even allow the log's index file to be made (its unmerged log is then not seen).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* handle = nullptr;
        const std::string uri = FileUri(_filePath, query);
        const int rc = sqlite3_open_v2(uri.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        detail::SqliteConnection db(handle);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(handle, 1);
        auto inspectDeadline = std::chrono::steady_clock::now() + InspectBudget;
        sqlite3_progress_handler(handle, 1000, StopAfterDeadline, &inspectDeadline);
        std::string text;
        if (db.QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", text) ||
            text != "1")
            continue;
        ValueMap values;
        if (ReadRows(db, _filePath, values)) continue;
        _values = std::move(values);
        return FailOpen(fmt::format("{0}; read {1} value(s) from it read-only", reason, _values.size()));
    }
    FailOpen(reason);
}

bool PreferenceStore::MoveAsideDamagedFile(const std::string& reason, std::size_t carried) {
    const std::string base = _filePath.string() + ".damaged-" + engine::UtcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(_filePath, target, ec);
    if (ec) {
        FailOpen(fmt::format("the damaged store {0} ({1}) cannot be moved aside, so it is left as it is: {2}",
                             _filePath.string(), reason, ec.message()));
        return false;
    }
    // The companions belong to the damaged file; they move with it under the names SQLite
    // expects, so the moved set can still be opened and inspected.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = _filePath.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, target.string() + suffix, ec);
    }
    Log::Error("PreferenceStore: {0} is damaged ({1}); moved it aside to {2} and started a fresh store holding the {3} "
               "value(s) that could be read from it",
               _filePath.string(), reason, target.string(), carried);
    return true;
}

namespace {

const char* SqliteTypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a number";
    case SQLITE_BLOB: return "a BLOB";
    case SQLITE_NULL: return "no value";
    default: return "a text";
    }
}

// Takes one row (its kind and value in columns `kindColumn` and the one after) into `values`.
// Only an "int" row holding a 32-bit integer is an integer. Every other row that holds a value
// (a kind of another hand, "TEXT", "json", an "int" holding text, a BLOB) is read as its text,
// with a line naming it: the reader of the key then sees it, and keeps it aside when it cannot
// use it, instead of a later save overwriting a row nobody read.
void TakeRow(sqlite3_stmt* row, int kindColumn, std::string key, const std::filesystem::path& file, ValueMap& values) {
    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, kindColumn));
    const std::string kind = kindText ? kindText : "";
    const int valueColumn = kindColumn + 1;
    const int type = sqlite3_column_type(row, valueColumn);
    if (kind == KindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, valueColumn);
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
            return;
        }
    }
    if (type == SQLITE_NULL) {
        Log::Error("PreferenceStore: ignoring key \"{0}\" in {1}: it holds no value (kind \"{2}\")", key, file.string(),
                   kind);
        return;
    }
    // sqlite3_column_text gives a BLOB's bytes as they are and a number in its text form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
    std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
    if (kind != KindText || type != SQLITE_TEXT)
        Log::Error("PreferenceStore: key \"{0}\" in {1} holds {2} of kind \"{3}\", not what the store writes; reading "
                   "it as the text \"{4}\"",
                   key, file.string(), SqliteTypeName(type), kind, value.substr(0, 80));
    values.insert_or_assign(std::move(key), std::move(value));
}

std::optional<SqlFailure> ReadRows(detail::SqliteConnection& db, const std::filesystem::path& file, ValueMap& values) {
    Statement stmt;
    int rc = sqlite3_prepare_v2(db.Handle(), "SELECT key, kind, value FROM prefs", -1, stmt.Out(), nullptr);
    if (rc != SQLITE_OK) return db.Failure(rc);
    while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt.Get(), 0));
        TakeRow(stmt.Get(), 1,
                std::string(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt.Get(), 0))), file,
                values);
    }
    if (rc != SQLITE_DONE) return db.Failure(rc);
    return std::nullopt;
}

void ReadRowsByIndex(detail::SqliteConnection& db, const std::filesystem::path& file, ValueMap& values) {
    Statement keys;
    Statement lookup;
    if (sqlite3_prepare_v2(db.Handle(), "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1", -1, keys.Out(),
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db.Handle(),
                           "SELECT kind, value FROM prefs INDEXED BY sqlite_autoindex_prefs_1 WHERE key = ?1", -1,
                           lookup.Out(), nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(keys.Get()) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(keys.Get(), 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(keys.Get(), 0)));
        if (values.find(key) != values.end()) continue;
        sqlite3_bind_text(lookup.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(lookup.Get()) == SQLITE_ROW) {
            Log::Error("PreferenceStore: key \"{0}\" of {1} is found only through its index (the row's own key is "
                       "damaged); reading its value from there",
                       key, file.string());
            TakeRow(lookup.Get(), 0, std::move(key), file, values);
        }
        sqlite3_reset(lookup.Get());
    }
}

} // namespace

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::vector<std::string> PreferenceStore::Keys(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        keys.push_back(it->first);
    return keys;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::MarkDirty(std::string_view key) {
    if (_dirtyKeys.find(key) == _dirtyKeys.end()) _dirtyKeys.emplace(key);
}

bool PreferenceStore::FileHolds(std::string_view key) const {
    return _db != nullptr && _valuesAreTheFiles && !_clearAll && _dirtyKeys.find(key) == _dirtyKeys.end();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        const auto* held = std::get_if<int32_t>(&found->second);
        if (held != nullptr && *held == value && FileHolds(key)) return;
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    MarkDirty(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        const auto* held = std::get_if<std::string>(&found->second);
        if (held != nullptr && *held == value && FileHolds(key)) return;
        found->second = std::string(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
    MarkDirty(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
    else if (FileHolds(key))
        return; // the file has no such key either
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _dirtyKeys.clear();
    _clearAll = true;
}

bool PreferenceStore::Save() {
    if (_filePath.empty()) { // the in-memory store has nothing to make durable
        _dirtyKeys.clear();
        _clearAll = false;
        return true;
    }
    if (_fileUnread) return false; // see FailLocked
    if (!_db && !Reopen()) {
        if (!_saveFailing)
            Log::Error("PreferenceStore: cannot save, {0} is not open ({1})", _filePath.string(), _lastError);
        _saveFailing = true;
        return false;
    }
    if (!HasUnsavedChanges()) return true;
    _busyDeadline = std::chrono::steady_clock::now(); // a lock fails the save at once; it is tried again later
    if (!WriteChanges()) return false;
    _dirtyKeys.clear();
    _clearAll = false;
    _lastError.clear();
    _loggedError.clear();
    _saveFailing = false;
    DataFolderWritten();
    return true;
}

bool PreferenceStore::Reopen() {
    // The folder or the disk may have become usable again: open afresh, then lay what this run
    // holds over what the file holds, so the file gets every change made meanwhile.
    ValueMap kept = std::move(_values);
    std::set<std::string, std::less<>> dirty = std::move(_dirtyKeys);
    const bool clearAll = _clearAll;
    _values.clear();
    _dirtyKeys.clear();
    Open(std::chrono::milliseconds(0)); // a save in a frame never waits for a lock
    if (!clearAll) {
        for (auto& [key, value] : _values)
            if (kept.find(key) == kept.end() && dirty.find(key) == dirty.end()) kept.emplace(key, std::move(value));
    }
    _values = std::move(kept);
    _dirtyKeys = std::move(dirty);
    _clearAll = clearAll;
    // This run's values now stand over the file's, saved or not: a write is never skipped again.
    _valuesAreTheFiles = false;
    if (_db) Log::Info("PreferenceStore: {0} can be written again", _filePath.string());
    return _db != nullptr;
}

bool PreferenceStore::WriteChanges() {
    sqlite3* handle = _db->Handle();
    auto fail = [&](int rc) {
        _lastError = fmt::format("saving {0} failed: {1}", _filePath.string(), _db->Failure(rc).Text);
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        if (_lastError != _loggedError) Log::Error("PreferenceStore: {0}; the changes stay in memory", _lastError);
        _loggedError = _lastError;
        return false;
    };

    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    int rc = _db->PrepareSaveStatements(upsert, remove);
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (_clearAll) {
        rc = sqlite3_exec(handle, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    for (const std::string& key : _dirtyKeys) {
        const auto found = _values.find(key);
        sqlite3_stmt* stmt = found != _values.end() ? upsert : remove;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != _values.end()) {
            if (const auto* number = std::get_if<int32_t>(&found->second)) {
                sqlite3_bind_text(stmt, 2, KindInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *number);
            } else {
                const auto& text = std::get<std::string>(found->second);
                sqlite3_bind_text(stmt, 2, KindText, -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt); // the bound texts belong to this save only
        if (rc != SQLITE_DONE) return fail(rc);
    }
    rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

} // namespace engine::device
