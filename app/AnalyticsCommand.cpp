/*
 * Reads the stored analytics log, tallies its events and prints a plain text summary. Run finds up
 * to two files in the data folder, the renamed older log and the current one, and joins their
 * events oldest file first. One pass over the joined list fills the counters, and the totals are
 * printed after it, so an unreadable file ends the command before a partial summary appears.
 * Parameter and TimeOf turn loosely typed JSON fields into text, so odd values never stop the
 * tally.
 */
#include "app/AnalyticsCommand.hpp"

#include "app/CommandLine.hpp"
#include "app/SubcommandArgs.hpp"
#include "engine/services/AnalyticsEventLog.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iomanip>
#include <map>
#include <ostream>

namespace app {

namespace {

// A string comes back without its quotes, another type as its JSON text: 3 gives "3" and the
// boolean true gives "true". A missing parameter gives an empty string, the same as one stored
// empty.
std::string Parameter(const nlohmann::json& event, const char* name) {
    const auto parameters = event.find("parameters");
    if (parameters == event.end() || !parameters->is_object()) return {};
    const auto value = parameters->find(name);
    if (value == parameters->end()) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

// The event's time as written; a line of another hand may hold anything there.
std::string TimeOf(const nlohmann::json& event) {
    const auto time = event.find("time");
    if (time == event.end()) return "?";
    return time->is_string() ? time->get<std::string>() : time->dump();
}

} // namespace

int AnalyticsCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
    CommandLine cli{"Summarise the analytics events the game logged.", "quellar3d analytics"};
    std::string dataDir;
    SubcommandArgs::AddDataDir(cli, dataDir);
    // Tests whether a code is present, not its value: an exit code of 0 also ends the command
    // here.
    if (const auto exit = SubcommandArgs::Parse(cli, args)) return *exit;
    const std::filesystem::path folder = SubcommandArgs::DataFolder(dataDir);
    const std::filesystem::path path = folder / engine::services::AnalyticsEventLog::FileName;
    const std::filesystem::path previous = folder / engine::services::AnalyticsEventLog::PreviousFileName;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and goes to ReadAll instead of being reported as not existing yet. The error_code
    // form keeps a failed lookup from throwing; it then counts as absent.
    const bool hasPrevious = std::filesystem::exists(std::filesystem::symlink_status(previous, error));
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !hasPrevious) {
        out << "No analytics events: " << path.string() << " does not exist yet.\n";
        return 0;
    }
    // The log renamed when it grew full holds the older events.
    std::vector<std::string> problems;
    std::vector<nlohmann::json> events;
    // The older file must come first: the time span printed below takes the first and last entries
    // of the joined list as they stand, without sorting.
    for (const auto& file : {previous, path}) {
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) continue;
        std::vector<std::string> found;
        auto read = engine::services::AnalyticsEventLog::ReadAll(file, found);
        // A file that cannot be read at all is named without a line number ("<path> is a FIFO, ...").
        if (read.empty() && found.size() == 1 && found.front().starts_with(file.string() + " ")) {
            out << found.front() << "\n";
            return 1;
        }
        events.insert(events.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        problems.insert(problems.end(), found.begin(), found.end());
    }

    std::map<std::string, int> byName;
    int started = 0, finished = 0, failed = 0, tutorialsBegun = 0, tutorialsDone = 0, tutorialsSkipped = 0;
    int endlessStarted = 0, endlessFinished = 0;
    for (const auto& event : events) {
        const std::string name = event["name"].get<std::string>();
        ++byName[name];
        if (name == "LevelStart") ++started;
        // Endless levels count in both totals: 2 LevelStart and 3 InfiniteLevelStart events give 5
        // started, 3 of them endless.
        if (name == "InfiniteLevelStart") ++started, ++endlessStarted;
        if (name == "InfiniteLevelEnd") ++finished, ++endlessFinished;
        // The conditional picks which counter to raise. Only the exact text "True" counts as
        // finished; a missing parameter or a JSON true, which reads as "true", counts as failed.
        if (name == "LevelEnd") (Parameter(event, "ParameterSuccess") == "True" ? finished : failed) += 1;
        if (name == "TutorialBegin") ++tutorialsBegun;
        if (name == "TutorialComplete") ++tutorialsDone;
        if (name == "TutorialSkipped") ++tutorialsSkipped;
    }
    out << "Analytics events in " << path.string() << (hasPrevious ? " and " + previous.string() : std::string())
        << ": " << events.size() << "\n";
    if (!events.empty()) out << "  from " << TimeOf(events.front()) << " to " << TimeOf(events.back()) << "\n";
    out << "By name:\n";
    for (const auto& [name, count] : byName) out << "  " << std::left << std::setw(22) << name << count << "\n";
    out << "Levels: started " << started << ", finished " << finished << ", failed " << failed << " (endless: started "
        << endlessStarted << ", finished " << endlessFinished << ")\n";
    out << "Tutorial: begun " << tutorialsBegun << ", completed " << tutorialsDone << ", skipped " << tutorialsSkipped
        << "\n";
    // Skipped lines are listed but leave the exit code at 0.
    for (const auto& problem : problems) out << "Skipped: " << problem << "\n";
    return 0;
}

} // namespace app
