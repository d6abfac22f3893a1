#pragma once
// `quellar3d analytics [--data-dir DIR]`: a summary of the events the game logged in
// analytics.jsonl of the data folder (the per-user folder by default): how many of each name, and
// the levels started, finished and failed (campaign and endless together; tutorials apart).
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class AnalyticsCommand {
public:
    // `args` are the words after "analytics". Returns the exit code: 0, 2 for a bad command line,
    // 1 when the file exists but cannot be read.
    static int Run(const std::vector<std::string>& args, std::ostream& out);
};

} // namespace app
