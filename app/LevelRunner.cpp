/*
 * Plays a list of levels one after another, each from an identical copy of one start state, and
 * writes a JSON line per level to the report. The start state is taken once into a scratch folder;
 * before each level a second folder is emptied and refilled from it, and the caller's callback
 * runs the level there with a LevelRun attached. A level that does not reach its own end stops the
 * series with a nonzero exit code.
 */
#include "app/LevelRunner.hpp"

#include "app/LevelRun.hpp"
#include "app/LevelRunList.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/DataFolderLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// A folder of this series' own under the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    // On success mkdtemp has replaced the X's in place, so the pattern is then the real folder
    // name. On failure Path stays empty and Problem says why; the constructor does not report it
    // otherwise, so Path must be tested before use.
    ScratchFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "quellar3d-levels-XXXXXX").string();
        // Without a temporary folder the joined path would be the bare name, relative to the
        // current folder.
        if (error) pattern = "/tmp/quellar3d-levels-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            Path = pattern;
        else
            Problem = fmt::format("cannot make a folder like {0}: {1}", pattern, std::strerror(errno));
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!Path.empty()) fs::remove_all(Path, error);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path Path;
    std::string Problem;
};

// Stops at the first failure and leaves what was copied so far in place. No overwrite option is
// given, so a file already present in `to` counts as a failure.
bool CopyTree(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code code;
    fs::create_directories(to, code);
    if (code) {
        error = fmt::format("cannot make {0}: {1}", to.string(), code.message());
        return false;
    }
    for (fs::directory_iterator it(from, code), end; !code && it != end; it.increment(code)) {
        const fs::path name = it->path().filename();
        // The lock file's name is compared for top-level entries only; the recursive copy below
        // takes a file of that name in a subfolder along.
        if (name == engine::device::DataFolderLock::FileName || it->is_symlink(code)) continue;
        fs::copy(it->path(), to / name, fs::copy_options::recursive | fs::copy_options::skip_symlinks, code);
        if (code) {
            error = fmt::format("cannot copy {0}: {1}", it->path().string(), code.message());
            return false;
        }
    }
    // A folder that cannot be opened and one that fails partway through the listing both end the
    // loop with the code set; running out of entries leaves it clear.
    if (code) {
        error = fmt::format("cannot read {0}: {1}", from.string(), code.message());
        return false;
    }
    return true;
}

} // namespace

bool LevelRunner::CopyDataFolder(const fs::path& from, const fs::path& to, std::string& error) {
    const engine::device::DataFolderLock lock(from);
    if (lock.InUseByAnother()) {
        error = lock.Problem();
        return false;
    }
    return CopyTree(from, to, error);
}

int LevelRunner::Run(const AppOptions& options, const RunLevel& runLevel) {
    std::string error;
    const auto levels = LevelRunList::Parse(options.Levels, error);
    if (!levels) {
        std::cerr << "--levels: " << error << "\n";
        return 2;
    }
    // Truncation empties an earlier report, so the list is parsed first: a mistyped list leaves
    // the old results alone. Opening it before any level runs makes an unwritable path fail at
    // once.
    std::ofstream report(options.Report, std::ios::binary | std::ios::trunc);
    if (!report) {
        std::cerr << "--report: cannot write '" << options.Report << "': " << std::strerror(errno) << "\n";
        return 2;
    }
    const double cap = options.Seconds.value_or(DefaultSeconds);
    const std::uint64_t seed = options.Seed.value_or(DefaultSeed);

    const ScratchFolder scratch;
    if (scratch.Path.empty()) {
        engine::Log::Error("Levels: {0}", scratch.Problem);
        return 1;
    }
    const fs::path start = scratch.Path / "start";
    const fs::path levelFolder = scratch.Path / "level";
    std::error_code code;
    // A failed folder creation sets `code`, while a failed copy fills `error` and leaves `code`
    // clear; the message below picks its text by that.
    if (options.DataDir.empty() ? !fs::create_directories(start, code)
                                : !CopyDataFolder(options.DataDir, start, error)) {
        engine::Log::Error("Levels: the start state cannot be taken: {0}", code ? code.message() : error);
        return 1;
    }
    engine::Log::Info("Levels: {0} levels from {1}, seed {2}, at most {3} s each", levels->size(),
                      options.DataDir.empty() ? std::string("a fresh data folder") : options.DataDir, seed, cap);

    int finished = 0;
    for (const auto& choice : *levels) {
        const std::string name = LevelRunList::Name(choice);
        // Saves left by the previous level would otherwise carry over, and CopyTree would fail on
        // the files already there. In the first round there is nothing to remove, which is no
        // error.
        fs::remove_all(levelFolder, code);
        if (!CopyTree(start, levelFolder, error)) {
            engine::Log::Error("Levels: level {0} cannot start: {1}", name, error);
            return 1;
        }
        AppOptions level = options;
        level.Levels.clear();
        level.Level = name;
        level.DataDir = levelFolder.string();
        level.Seed = seed;
        // The time limit goes to LevelRun instead, which counts it from when the level is
        // playable.
        level.Seconds.reset();
        level.Frames.reset();
        level.Report.clear();
        level.LogFile.clear();
        LevelRun run(choice, cap);
        const int exit = runLevel(level, run);
        if (exit != 0) {
            engine::Log::Error("Levels: the run of level {0} failed (exit code {1})", name, exit);
            return exit;
        }
        // Asked before Ended(), which is false for a level that never started too and would report
        // it as stopped.
        if (run.NeverStarted()) {
            engine::Log::Error("Levels: level {0} was not playable {1} s after its run began", name,
                               LevelRun::StartSeconds);
            return 1;
        }
        if (!run.Ended()) {
            engine::Log::Error("Levels: stopped during level {0}; the results before it are in {1}", name,
                               options.Report);
            return 1;
        }
        const LevelRunResult& result = run.Result();
        // Flushing here lets the check below catch a failed write at the level it belongs to.
        report << result.ToJson().dump() << '\n' << std::flush;
        if (!report) {
            engine::Log::Error("Levels: cannot write the result of level {0} to '{1}'", name, options.Report);
            return 1;
        }
        // A level that hit the cap is still a valid result: with one such level in three, the
        // series logs 2 of 3 finished and returns 0.
        finished += result.Finished ? 1 : 0;
        engine::Log::Info("Levels: level {0} {1} after {2:.1f} s, {3} deaths, highest y {4:.1f}", name,
                          result.Finished ? "finished" : "not finished", result.Seconds, result.Deaths,
                          result.HighestY);
    }
    // Closing can still fail on the last buffered data, so the stream is tested once more.
    report.close();
    if (!report) {
        engine::Log::Error("Levels: the results in '{0}' did not reach the file whole", options.Report);
        return 1;
    }
    engine::Log::Info("Levels: {0} of {1} finished; results in {2}", finished, levels->size(), options.Report);
    return 0;
}

} // namespace app
