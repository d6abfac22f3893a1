/*
 * Lists the reminders stored in a data folder, earliest first, each with its distance from now and
 * the preference key that holds its id. A folder without a store is an ordinary empty answer with
 * exit code 0; a schedule that cannot be read, or an exception, is logged and gives 1.
 */
#include "app/NotificationsCommand.hpp"

#include "app/CommandLine.hpp"
#include "app/SubcommandArgs.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/services/LocalNotificationService.hpp"
#include "engine/services/LocalTime.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>

namespace app {

namespace {

// "in 6 d 23 h", "in 5 min", "2 h ago".
std::string Distance(std::chrono::system_clock::duration left) {
    using namespace std::chrono;
    // The sign is kept apart so that the divisions work on a positive count. Part minutes are
    // dropped: 30 seconds ahead reads "in 0 min".
    const bool past = left < decltype(left)::zero();
    const auto total = duration_cast<minutes>(past ? -left : left).count();
    // For example, 10079 minutes split into 6 days, 23 hours and 59 minutes, shown as "6 d 23 h":
    // minutes appear only when days and hours are both zero.
    const long long days = total / (24 * 60), hours = total / 60 % 24, mins = total % 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + " d ";
    if (days > 0 || hours > 0)
        text += std::to_string(hours) + " h";
    else
        text += std::to_string(mins) + " min";
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return past ? text + " ago (arrived)" : "in " + text;
}

} // namespace

int NotificationsCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
    CommandLine cli{"List the reminders the game has scheduled.", "quellar3d notifications"};
    std::string dataDir;
    SubcommandArgs::AddDataDir(cli, dataDir);
    if (const auto exit = SubcommandArgs::Parse(cli, args)) return *exit;
    const std::filesystem::path folder = SubcommandArgs::DataFolder(dataDir);
    std::error_code error;
    // With the error code form, a path that cannot be examined counts as having no store instead
    // of throwing.
    if (!std::filesystem::exists(folder / "prefs.sqlite3", error)) {
        out << "No reminders: " << folder.string() << " holds no preference store of the game.\n";
        return 0;
    }
    try {
        engine::device::PreferenceStore store(folder);
        std::string problem;
        auto scheduled = engine::services::LocalNotificationService::ReadScheduled(store, &problem);
        // Tells an unreadable schedule from one that is merely empty.
        if (!problem.empty()) {
            engine::Log::Error("quellar3d notifications: the stored schedule cannot be read: {0}", problem);
            return 1;
        }
        std::sort(scheduled.begin(), scheduled.end(),
                  [](const auto& a, const auto& b) { return a.FireTime < b.FireTime; });
        out << "Scheduled reminders in " << folder.string() << ": " << scheduled.size() << "\n";
        // Read once, so all rows are measured from the same moment.
        const auto now = std::chrono::system_clock::now();
        for (const auto& n : scheduled) {
            // The keys map to ids, so the name is found by searching backwards; an id under none
            // of them keeps the dash, and the last match wins.
            std::string name = "-";
            for (const char* key : {"OneWeek", "TwoWeek", "OneMonth"})
                if (store.HasKey(key) && store.GetInt(key) == n.Id) name = key;
            out << "  #" << n.Id << "  " << name << "  " << engine::services::LocalTime::FormatRoundTrip(n.FireTime)
                << "  " << Distance(n.FireTime - now) << "\n"
                << "      \"" << n.Title << "\" - " << n.Text << "\n"
                << "      channel " << n.ChannelId << ", icons " << n.SmallIcon << "/" << n.LargeIcon << ", data "
                << n.IntentData << "\n";
        }
    } catch (...) {
        const engine::ErrorPtr failure = engine::MakeError(std::current_exception());
        engine::Log::Exception("quellar3d notifications: {0}", failure->FullText());
        return 1;
    }
    return 0;
}

} // namespace app
