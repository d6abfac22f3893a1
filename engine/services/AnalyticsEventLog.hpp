#pragma once
// AnalyticsEventLog: the local analytics service's record of events, one JSON object per line in
// "analytics.jsonl" of the data folder:
//
//     {"time":"2026-12-25T09:30:00.123Z","name":"LevelStart","parameters":{"ParameterLevelName":"1"},
//      "screen":"GamePlay","class":"Load"}
//
// Crash safety: each line is handed to the kernel whole, with one append-mode write, so a killed
// process leaves either the whole line or none of it. A file whose last line has no line break is
// mended when the log opens, looking back from the end in blocks: a last line that is a whole
// event gets its line break; a line cut short (power lost mid-write) is moved to a file of its own
// beside the log ("analytics.jsonl.cut-<UTC time>") with an error line, so nothing is deleted.
// Readers skip a line that does not parse, naming it.
//
// Size: once the log reaches MaxBytes it is renamed "analytics.jsonl.1" (replacing the one before)
// and a fresh log begins, so the folder holds at most about twice MaxBytes of events.
//
// Only a regular file is written or read: the file is opened without following a symbolic link
// and without waiting (a FIFO in its place is refused with an error line naming it).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::services {

class AnalyticsEventLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* PreviousFileName = "analytics.jsonl.1";
    static constexpr const char* CutTailPrefix = "analytics.jsonl.cut-";
    // About a thousand runs of play.
    static constexpr std::uintmax_t DefaultMaxBytes = 4u << 20;

    // The log in `folder`; an empty folder keeps the lines in memory only (tests, no data folder).
    explicit AnalyticsEventLog(std::filesystem::path folder, std::uintmax_t maxBytes = DefaultMaxBytes);

    // Appends one event line. A failed write is logged once per run of failures; the game goes on.
    void Append(const nlohmann::json& event);

    const std::filesystem::path& Path() const noexcept { return _path; }
    // The lines appended in this run (kept in memory as well).
    const std::vector<std::string>& LinesWritten() const noexcept { return _lines; }

    // Every readable event of the file at `path`, in order. A line that is not a JSON object with
    // a name (or nests too deep) is skipped and described in `problems` (with its line number).
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& path, std::vector<std::string>& problems);

private:
    void MendLastLine();
    // Moves the bytes from `from` to the end into a file of their own; false when it could not.
    bool MoveTailAside(int fd, std::uintmax_t from, std::uintmax_t size, std::string& where);
    void RotateIfFull(std::uintmax_t size);

    std::filesystem::path _path;
    std::uintmax_t _maxBytes;
    std::vector<std::string> _lines;
    bool _writeFailing = false;
};

} // namespace engine::services
