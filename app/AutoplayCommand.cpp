/*
 * Runs the autoplay command: it checks the options, has the levels played, reads the results back
 * from results.jsonl and hands them to AutoplayCommandReport for the tables and the plot. RunHere
 * plays the levels through App::Run in this process; RunInJobs starts child processes and merges
 * their reports. Both ways leave their results in that one file in the output folder, so the steps
 * after the playing are the same for either. Exit code 2 ends the command before any report is
 * written, while a run that failed otherwise still gets a report of the results there are.
 */
#include "app/AutoplayCommand.hpp"

#include "app/AutoplayCommandReport.hpp"
#include "app/ChildProcess.hpp"
#include "app/LevelRunList.hpp"
#include "app/LevelRunner.hpp"
#include "app/OptionChecks.hpp"
#include "engine/base/FloatText.hpp"
#include "engine/base/Log.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>

namespace app {

namespace fs = std::filesystem;
using zem::quellar::content::LevelChoice;

namespace {

// A child's --seconds and the summary both take the cap from here, so they show the same text for
// it.
std::string Shortest(double value) {
    return engine::ShortestText(value);
}

// The results of one JSON-lines file by level name; lines that are not results are skipped.
std::map<std::string, nlohmann::json> ReadResults(const fs::path& path) {
    std::map<std::string, nlohmann::json> results;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object. A line cut short by a child that died is thus skipped and the others still
        // count.
        nlohmann::json result = nlohmann::json::parse(line, nullptr, false);
        if (!result.is_object() || !result.contains("level")) continue;
        const nlohmann::json& level = result["level"];
        // The key has to equal LevelRunList::Name, by which RunInJobs looks the levels up. A
        // string is taken without its JSON quotes, a number as its digits, so 12 becomes "12". A
        // second line for the same level replaces the first.
        results[level.is_string() ? level.get<std::string>() : level.dump()] = std::move(result);
    }
    return results;
}

// What the command line asks for, with defaults for the options left out. Levels stays the text as
// typed, which RunHere passes on; RunInJobs works from the parsed list. An empty DataDir means
// that none was given.
struct Settings {
    std::string Levels;
    fs::path Out;
    int Jobs = 1;
    double Seconds = LevelRunner::DefaultSeconds;
    std::uint64_t Seed = LevelRunner::DefaultSeed;
    std::string DataDir;
};

// Every level in this process, one after the other. The game's log goes to DIR/autoplay.log
// only, as a job's goes to its own file, so the terminal shows what the command says.
int RunHere(const Settings& settings, const App::Composer& compose, std::ostream& out) {
    const fs::path log = settings.Out / "autoplay.log";
    std::error_code code;
    fs::remove(log, code);
    out << "autoplay: playing in this process (log: " << log.string() << ")\n" << std::flush;
    AppOptions options;
    options.LogFile = log.string();
    options.Headless = true;
    options.Autoplay = true;
    options.Levels = settings.Levels;
    options.Report = (settings.Out / AutoplayCommand::Results).string();
    options.Seconds = settings.Seconds;
    options.Seed = settings.Seed;
    options.DataDir = settings.DataDir;
    // The setting found here is put back after the run, so the caller's choice outlives it.
    const bool quiet = engine::Log::IsStderrQuiet();
    engine::Log::SetStderrQuiet(true);
    const int exit = App::Run(options, compose);
    engine::Log::SetStderrQuiet(quiet);
    if (exit != 0)
        std::cerr << "autoplay: the levels' run ended with exit code " << exit << "; see " << log.string() << "\n";
    return exit;
}

// The levels shared out over child processes of `program`; their results merged in list order.
int RunInJobs(const Settings& settings, const std::vector<LevelChoice>& levels, const fs::path& program,
              std::ostream& out) {
    const fs::path jobs = settings.Out / "jobs";
    std::error_code code;
    // Emptied first: a child that dies before it writes its report would otherwise leave an
    // earlier run's jobN.jsonl in place to be merged as new. The next call overwrites the error
    // code, so only a failure to make the folder counts.
    fs::remove_all(jobs, code);
    fs::create_directories(jobs, code);
    if (code) {
        std::cerr << "autoplay: cannot make " << jobs.string() << ": " << code.message() << "\n";
        return 1;
    }
    const auto count = static_cast<std::size_t>(settings.Jobs);
    std::vector<std::vector<LevelChoice>> shares(count);
    // Dealt out in turn: with 7 levels and 3 jobs, job1 gets the 1st, 4th and 7th, job2 the 2nd
    // and 5th, job3 the 3rd and 6th. Run has capped the jobs at the number of levels, so no share
    // is empty.
    for (std::size_t i = 0; i < levels.size(); ++i) shares[i % count].push_back(levels[i]);

    std::vector<std::unique_ptr<ChildProcess>> children;
    std::vector<fs::path> reports;
    for (std::size_t job = 0; job < count; ++job) {
        const std::string name = "job" + std::to_string(job + 1);
        // The children run at the same time, so each has a report and a log of its own. Seed and
        // cap are the same for all of them, whichever job a level falls to.
        std::vector<std::string> args = {"--headless", "--autoplay",
                                         "--levels",   LevelRunList::Format(shares[job]),
                                         "--report",   (jobs / (name + ".jsonl")).string(),
                                         "--seconds",  Shortest(settings.Seconds),
                                         "--seed",     std::to_string(settings.Seed)};
        if (!settings.DataDir.empty()) {
            // Each job starts from its own copy: a game's data folder has one user at a time.
            const fs::path start = jobs / (name + "-data");
            std::string error;
            if (!LevelRunner::CopyDataFolder(settings.DataDir, start, error)) {
                std::cerr << "autoplay: --data-dir: " << error << "\n";
                return 1;
            }
            args.insert(args.end(), {"--data-dir", start.string()});
        }
        auto child = std::make_unique<ChildProcess>();
        std::string error;
        // No working folder is given, so the child stays in this process's one and the relative
        // paths among its arguments mean the same there as here.
        if (!child->Start(program.string(), args, jobs / (name + ".log"), std::nullopt, error)) {
            std::cerr << "autoplay: " << error << "\n";
            return 1;
        }
        out << "autoplay: " << name << " plays " << shares[job].size()
            << " levels (log: " << (jobs / (name + ".log")).string() << ")\n";
        children.push_back(std::move(child));
        reports.push_back(jobs / (name + ".jsonl"));
    }
    int failed = 0;
    // Waits in job order, not in the order they end, which takes as long as the slowest child. A
    // failed job does not stop the loop: the other children are still waited for, and the results
    // it did write are merged too.
    for (std::size_t job = 0; job < count; ++job) {
        const int exit = children[job]->Wait();
        if (exit != 0) {
            std::cerr << "autoplay: job" << job + 1 << " ended with exit code " << exit << "; see "
                      << (jobs / ("job" + std::to_string(job + 1) + ".log")).string() << "\n";
            failed = 1;
        }
    }
    std::map<std::string, nlohmann::json> merged;
    // Unlike the assignment in ReadResults, merge leaves a key that is already there alone, so of
    // two reports with the same level the earlier job's result stays.
    for (const auto& report : reports) merged.merge(ReadResults(report));
    std::ofstream results(settings.Out / AutoplayCommand::Results, std::ios::binary | std::ios::trunc);
    // Going through the asked list, not the map, restores the order: the map sorts by text and
    // would put "10" before "2". A level without a result gets no line.
    for (const LevelChoice& level : levels) {
        const auto found = merged.find(LevelRunList::Name(level));
        if (found != merged.end()) results << found->second.dump() << '\n';
    }
    // Flushed before the test, as a failed write may show only when the buffer goes out.
    results.flush();
    if (!results) {
        std::cerr << "autoplay: cannot write " << (settings.Out / AutoplayCommand::Results).string() << "\n";
        return 1;
    }
    return failed;
}

} // namespace

// Run takes an empty path to mean that no child can be started, and then plays in one process.
fs::path AutoplayCommand::ThisProgram() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

int AutoplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, const App::Composer& compose,
                         const fs::path& program) {
    CommandLine cli{"Play levels headless with the built-in player and plot time and deaths per level.",
                    "quellar3d autoplay"};
    Settings settings;
    std::string folder;
    cli.Option("--levels", settings.Levels, "The levels, e.g. tutorial,1-30,101-150", OptionChecks::NotEmpty(),
               OptionNeed::Required);
    cli.Option("--out", folder,
               "Folder for results.jsonl, results.csv, results.md and difficulty.png, created if missing",
               OptionChecks::NotEmpty(), OptionNeed::Required);
    cli.Option("--jobs", settings.Jobs, "Play in this many child processes at once (default 1: in this one)",
               OptionChecks::WholeNumber(1, MaxJobs));
    cli.Option("--seconds", settings.Seconds,
               "Simulated seconds a level may take before it counts as not finished (default 600)",
               OptionChecks::FiniteNumber(0.0, 1e9));
    cli.Option("--seed", settings.Seed, "Seed of every level's run (default 1)",
               OptionChecks::WholeNumberUnsigned(std::numeric_limits<std::uint64_t>::max()));
    cli.Option("--data-dir", settings.DataDir, "Data folder whose state every level starts from (default: a fresh one)",
               OptionChecks::NotEmpty());
    // A value here means that the command ends now with that exit code; without one, the options
    // are filled in.
    if (const auto exit = cli.Parse(args)) return *exit;
    std::string error;
    const auto levels = LevelRunList::Parse(settings.Levels, error);
    if (!levels) {
        std::cerr << "--levels: " << error << "\n";
        return 2;
    }
    std::error_code code;
    if (!settings.DataDir.empty() && !fs::is_directory(settings.DataDir, code)) {
        std::cerr << "--data-dir: '" << settings.DataDir << "' is not a folder\n";
        return 2;
    }
    settings.Out = folder;
    fs::create_directories(settings.Out, code);
    // A folder that is already there is no error. The second test can fail without an error code,
    // which is why the message adds the reason only when there is one.
    if (code || !fs::is_directory(settings.Out)) {
        std::cerr << "--out: cannot make the folder '" << folder << "'"
                  << (code ? fmt::format(": {0}", code.message()) : std::string()) << "\n";
        return 2;
    }
    // With 3 levels, --jobs 8 becomes 3, so that every child has a level to play.
    settings.Jobs = std::min<int>(settings.Jobs, static_cast<int>(levels->size()));
    if (settings.Jobs > 1 && program.empty()) {
        std::cerr << "autoplay: the game's program cannot be found for --jobs; playing in this process\n";
        settings.Jobs = 1;
    }
    const auto began = std::chrono::steady_clock::now();
    const int played = settings.Jobs > 1 ? RunInJobs(settings, *levels, program, out) : RunHere(settings, compose, out);
    // Only RunHere can give 2, passing on App::Run's code; RunInJobs returns 0 or 1. A 1 goes on
    // to the report.
    if (played == 2) return 2;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::vector<nlohmann::json> results;
    int finished = 0;
    {
        std::ifstream file(settings.Out / Results);
        std::string line;
        while (std::getline(file, line)) {
            nlohmann::json result = nlohmann::json::parse(line, nullptr, false);
            if (!result.is_object()) continue;
            finished += result.value("finished", false) ? 1 : 0;
            results.push_back(std::move(result));
        }
    }
    // Asked, played and finished levels are counted apart: if 30 were asked for, 28 left a result
    // and 25 of those finished, it reads "25 of 30 levels finished (28 played, ...".
    const std::string summary = fmt::format(
        "{0} of {1} levels finished ({2} played, at most {3} simulated seconds each, seed {4}); {5:.1f} s of wall "
        "time in {6} {7}",
        finished, levels->size(), results.size(), Shortest(settings.Seconds), settings.Seed, wall, settings.Jobs,
        settings.Jobs == 1 ? "process" : "processes");
    out << "autoplay: " << summary << "\nautoplay: results in " << (settings.Out / Results).string() << ", "
        << (settings.Out / AutoplayCommandReport::Table).string() << " and "
        << (settings.Out / AutoplayCommandReport::Markdown).string() << "\n";
    // The first writer that fails stops the ones after it, and its message is the one shown.
    if (!AutoplayCommandReport::WriteTable(settings.Out, results, error) ||
        !AutoplayCommandReport::WriteMarkdown(settings.Out, results, summary, error) ||
        !AutoplayCommandReport::WriteScript(settings.Out, error)) {
        std::cerr << "autoplay: " << error << "\n";
        return 1;
    }
    // With no rows there is nothing to plot. This counts as a failure even when the run itself
    // ended with 0.
    if (results.empty()) return played != 0 ? played : 1;
    if (!AutoplayCommandReport::Plot(settings.Out, error)) {
        std::cerr << "autoplay: no plot: " << error << "\n";
        // A failed run's code goes before the 3 for a missing picture, so 3 tells that the levels
        // themselves ran through.
        return played != 0 ? played : 3;
    }
    out << "autoplay: plot in " << (settings.Out / AutoplayCommandReport::Picture).string() << "\n";
    return played;
}

} // namespace app
