#pragma once
// `quellar3d autoplay --levels LIST --out DIR [--jobs N] [--seconds S] [--seed N] [--data-dir D]`:
// the difficulty report. The built-in player plays each level of LIST headless (as `--headless
// --autoplay --levels LIST` does: each level in a run of its own from the same start), then DIR
// gets results.jsonl (one JSON object per level, in the order of LIST), results.csv, results.md
// (a table for the docs, with the wall time the whole run took) and difficulty.png, a gnuplot
// picture of time and deaths per level (AutoplayCommandReport). With
// --jobs N the levels are shared out over N child processes of the game's program (every N-th
// level to each, so the harder later levels are spread); their logs are kept in DIR/jobs/.
#include "app/App.hpp"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class AutoplayCommand {
public:
    static constexpr int MaxJobs = 64;
    static constexpr const char* Results = "results.jsonl";

    // `args` are the words after "autoplay"; `compose` makes the game of an in-process run (one
    // job); `program` is the game's executable, started for more jobs. Returns the exit code: 0,
    // 2 for a bad command line, 1 when a run failed, 3 when the results are written but the
    // picture could not be made (gnuplot missing or failing; the message says which).
    static int Run(const std::vector<std::string>& args, std::ostream& out, const App::Composer& compose,
                   const std::filesystem::path& program);

    // This process's executable (/proc/self/exe), or empty when the system cannot say.
    static std::filesystem::path ThisProgram();
};

} // namespace app
