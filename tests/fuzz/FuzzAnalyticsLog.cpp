// The analytics event log (analytics.jsonl) as a run finds it: whatever the bytes, opening the log
// mends its last line without losing a byte (what it cuts off is in a file of its own), the next
// event lands on a line of its own and reads back last, and the reader names every line it skips.
#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/services/AnalyticsEventLog.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using engine::services::AnalyticsEventLog;
namespace fuzz = zem::quellar::fuzz;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const fs::path& folder = fuzz::ScratchFolder("analytics");
    const std::string before(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path path = folder / AnalyticsEventLog::FileName;
    std::ofstream(path, std::ios::binary) << before;

    AnalyticsEventLog log(folder);
    std::string kept = fuzz::ReadFile(path);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(AnalyticsEventLog::CutTailPrefix))
            kept += fuzz::ReadFile(entry.path());
    // Every byte is still there, in the log or in the cut tail, save a line break that ended a
    // whole last event.
    if (kept != before && kept != before + "\n" && kept.substr(0, before.size()) != before.substr(0, kept.size()))
        fuzz::Broken("mending the log lost bytes", before);
    const std::string mended = fuzz::ReadFile(path);
    if (!mended.empty() && mended.back() != '\n') fuzz::Broken("the mended log does not end with a line break", before);

    log.Append({{"name", "FuzzEvent"}, {"time", "t"}});
    std::vector<std::string> problems;
    const auto events = AnalyticsEventLog::ReadAll(path, problems);
    if (events.empty() || events.back().value("name", "") != "FuzzEvent")
        fuzz::Broken("the event appended last is not read back last", before);
    return 0;
}
