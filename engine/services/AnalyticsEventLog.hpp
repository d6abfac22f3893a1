#pragma once
// AnalyticsEventLog: the local analytics service's record of events, one JSON object per line in
// "analytics.jsonl" of the data folder:
//
//     {"time":"2026-12-25T09:30:00.123Z","name":"LevelStart","parameters":{"ParameterLevelName":"1"},
//      "screen":"GamePlay","class":"Load"}
//
// Crash safety: each line is handed to the kernel whole, with one append-mode write, so a killed
// process leaves either the whole line or none of it. A file whose last line was cut short (power
// lost mid-write) is mended when the log opens: the broken tail is cut off with an error line
// saying how many bytes went. Readers skip a line that does not parse, naming it.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::services {

class AnalyticsEventLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // The log in `folder`; an empty folder keeps the lines in memory only (tests, no data folder).
    explicit AnalyticsEventLog(std::filesystem::path folder);

    // Appends one event line. A failed write is logged once per run of failures; the game goes on.
    void Append(const nlohmann::json& event);

    const std::filesystem::path& Path() const noexcept { return _path; }
    // The lines appended in this run (kept in memory as well).
    const std::vector<std::string>& LinesWritten() const noexcept { return _lines; }

    // Every readable event of the file at `path`, in order. A line that is not a JSON object is
    // skipped and described in `problems` (with its line number).
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& path, std::vector<std::string>& problems);

private:
    void MendBrokenTail();

    std::filesystem::path _path;
    std::vector<std::string> _lines;
    bool _writeFailing = false;
};

} // namespace engine::services
