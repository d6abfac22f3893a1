#pragma once
// LevelRunner: the series of `--levels`. Each level is played in a run of its own (a fresh
// runtime and composition, straight into the level) from the same start: the same seed, and a
// scratch copy of the same data folder state (the folder of --data-dir as it was when the series
// began, or an empty folder when none is given), so a result never depends on the levels played
// before it and the given folder itself is left as it was. Each result is one JSON line of the
// report file (LevelRunResult's names), written as soon as its level ends, so a stopped series
// keeps the results it has.
#include "app/AppOptions.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace app {

class LevelRun;

class LevelRunner {
public:
    static constexpr double DefaultSeconds = 600.0; // per level, when --seconds is not given
    static constexpr std::uint64_t DefaultSeed = 1; // when --seed is not given

    // Runs one level with `options` (Level and DataDir set, no Levels) and `run` attached;
    // returns the run's exit code.
    using RunLevel = std::function<int(const AppOptions& options, LevelRun& run)>;

    // Plays options.Levels, writing options.Report. Returns the exit code: 0 when every level
    // ran to its end (finished or not), 2 for a report file that cannot be written, 1 when a run
    // failed, a level never became playable, or the series was stopped (the window closed,
    // Ctrl-C).
    static int Run(const AppOptions& options, const RunLevel& runLevel);

    // Copies the state of the data folder `from` into the new folder `to`: everything but the
    // lock file, symbolic links left out. Holds `from`'s lock while copying, so no game writes it
    // meanwhile; false (with `error`) when another game holds it or a copy fails.
    static bool CopyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
};

} // namespace app
