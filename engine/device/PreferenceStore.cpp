#include "engine/device/PreferenceStore.hpp"

#include "engine/base/Log.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine::device {

namespace {

constexpr const char* KindInt = "int";
constexpr const char* KindText = "text";
// How long a save waits for another connection (the sqlite3 tool, a second run) to let go.
constexpr int BusyTimeoutMs = 1000;

// A failure of one SQLite call, with the code that decides how the store reacts.
struct SqlFailure {
    int Code = SQLITE_OK;
    std::string Text;

    // A file that SQLite does not recognise as a sound database of ours.
    bool IsDamage() const {
        const int primary = Code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
               primary == SQLITE_ERROR;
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

std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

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
        return SqlFailure{code, std::string(sqlite3_errstr(code & 0xff)) + " (" + sqlite3_errmsg(_handle) + ")"};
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

PreferenceStore::PreferenceStore(const std::filesystem::path& folder)
    : _folder(folder), _filePath(folder / FileName) {
    Open();
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::IsPersistent() const { return _db != nullptr; }

void PreferenceStore::FailOpen(std::string text) {
    _lastError = std::move(text);
    Log::Error("PreferenceStore: {0}; keeping preferences in memory only", _lastError);
}

void PreferenceStore::Open() {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) return FailOpen("cannot create the folder " + _folder.string() + ": " + ec.message());

    // Rows whose kind does not match their value are left in the file and not loaded.
    auto readRows = [this](detail::SqliteConnection& db, decltype(_values)& values) -> std::optional<SqlFailure> {
        Statement stmt;
        int rc = sqlite3_prepare_v2(db.Handle(), "SELECT key, kind, value FROM prefs", -1, stmt.Out(), nullptr);
        if (rc != SQLITE_OK) return db.Failure(rc);
        while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
            sqlite3_stmt* row = stmt.Get();
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const std::string kind = kindText ? kindText : "";
            const int type = sqlite3_column_type(row, 2);
            if (kind == KindInt && type == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
                    values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
                    continue;
                }
            } else if (kind == KindText && type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                values.insert_or_assign(std::move(key),
                                        std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))));
                continue;
            }
            Log::Error("PreferenceStore: ignoring key \"{0}\" in {1}: kind \"{2}\" does not match its value", key,
                       _filePath.string(), kind);
        }
        if (rc != SQLITE_DONE) return db.Failure(rc);
        return std::nullopt;
    };

    // The first attempt may find a damaged file and move it aside; the second starts fresh.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* handle = nullptr;
        const int rc =
            sqlite3_open_v2(_filePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto db = std::make_unique<detail::SqliteConnection>(handle);
        if (rc != SQLITE_OK) return FailOpen("cannot open " + _filePath.string() + ": " + db->Failure(rc).Text);
        sqlite3_busy_timeout(handle, BusyTimeoutMs);
        sqlite3_extended_result_codes(handle, 1);

        // Check and read before changing anything, so that a file which is not ours is moved
        // aside exactly as it was found.
        std::string text;
        std::optional<SqlFailure> failure = db->QueryText("PRAGMA quick_check", text);
        if (!failure && text != "ok") failure = SqlFailure{SQLITE_CORRUPT, "integrity check: " + text};
        if (!failure)
            failure = db->QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", text);
        const bool hasTable = text == "1";
        decltype(_values) values;
        if (!failure && hasTable) failure = readRows(*db, values);
        // Write-ahead log with a sync at every commit: a commit is one append plus one fsync of
        // the log, and a process killed mid-save leaves the previous commit intact.
        if (!failure) failure = db->QueryText("PRAGMA journal_mode=WAL", text);
        if (!failure) failure = db->Execute("PRAGMA synchronous=FULL");
        if (!failure && !hasTable)
            failure = db->Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");

        if (!failure) {
            _db = std::move(db);
            _values = std::move(values);
            return;
        }
        db.reset();
        if (!failure->IsDamage()) return FailOpen("cannot use " + _filePath.string() + ": " + failure->Text);
        if (attempt == 1)
            return FailOpen("a fresh store at " + _filePath.string() + " is unusable: " + failure->Text);
        if (!MoveAsideDamagedFile(failure->Text)) return;
    }
}

bool PreferenceStore::MoveAsideDamagedFile(const std::string& reason) {
    const std::string base = _filePath.string() + ".damaged-" + UtcTimestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(_filePath, target, ec);
    if (ec) {
        FailOpen("the damaged store " + _filePath.string() + " (" + reason +
                 ") cannot be moved aside, so it is left as it is: " + ec.message());
        return false;
    }
    // The companions belong to the damaged file; they move with it under the names SQLite
    // expects, so the moved set can still be opened and inspected.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = _filePath.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, target.string() + suffix, ec);
    }
    Log::Error("PreferenceStore: {0} is damaged ({1}); moved it aside to {2} and started a fresh store",
               _filePath.string(), reason, target.string());
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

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

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    const auto found = _values.find(key);
    if (found != _values.end())
        found->second = value;
    else
        _values.emplace(std::string(key), value);
    MarkDirty(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end())
        found->second = std::string(value);
    else
        _values.emplace(std::string(key), std::string(value));
    MarkDirty(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _dirtyKeys.clear();
    _clearAll = true;
}

bool PreferenceStore::Save() {
    if (_filePath.empty()) {  // the in-memory store has nothing to make durable
        _dirtyKeys.clear();
        _clearAll = false;
        return true;
    }
    if (!_db) {
        Log::Error("PreferenceStore: cannot save, {0} is not open ({1})", _filePath.string(), _lastError);
        return false;
    }
    if (!HasUnsavedChanges()) return true;
    if (!WriteChanges()) return false;
    _dirtyKeys.clear();
    _clearAll = false;
    _lastError.clear();
    return true;
}

bool PreferenceStore::WriteChanges() {
    sqlite3* handle = _db->Handle();
    auto fail = [&](int rc) {
        _lastError = "saving " + _filePath.string() + " failed: " + _db->Failure(rc).Text;
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("PreferenceStore: {0}; the changes stay in memory", _lastError);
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
        sqlite3_clear_bindings(stmt);  // the bound texts belong to this save only
        if (rc != SQLITE_DONE) return fail(rc);
    }
    rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

} // namespace engine::device
