#pragma once
// `quellar3d notifications [--data-dir DIR]`: lists the reminders the game has scheduled in the
// preference store of the data folder (the per-user folder by default), soonest first, with the
// name the game gave each ("OneWeek", "TwoWeek", "OneMonth"), its local fire time and how far off
// it is.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class NotificationsCommand {
public:
    // `args` are the words after "notifications". Returns the exit code: 0, 2 for a bad command
    // line, 1 when the store cannot be read.
    static int Run(const std::vector<std::string>& args, std::ostream& out);
};

} // namespace app
