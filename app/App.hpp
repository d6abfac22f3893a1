#pragma once
// The quellar3d command: parses the command line (AppCommandLine), makes the runtime and its project context,
// lets the composer (the game's start-up) fill them, runs the frames and reports an exit code:
// 0 after a clean run (also for --help), 2 for an unknown option or a bad value, 1 when the run
// itself fails. The first word "level" runs LevelCommand instead (print a generated level), and
// "autoplay" AutoplayCommand (play levels headless and plot them); with --levels the run is a
// series of level runs (LevelRunner).
#include "app/AppOptions.hpp"
#include "engine/runtime/Fwd.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class LevelRun;

class App {
public:
    // Sets up the project context and the first scenes before the first frame.
    using Composer = std::function<void(engine::Runtime&, const AppOptions&)>;
    // Makes the platform of a windowed run (the window backend plugs in here).
    using PlatformFactory = std::function<std::unique_ptr<engine::IPlatform>(const AppOptions&)>;

    static int Main(int argc, char** argv, const Composer& compose = {}, const PlatformFactory& windowed = {});
    // The same with the arguments as strings (argument 0 is the program name).
    static int Main(const std::vector<std::string>& args, const Composer& compose = {},
                    const PlatformFactory& windowed = {});

    // Runs with parsed options. Returns the exit code.
    static int Run(const AppOptions& options, const Composer& compose = {}, const PlatformFactory& windowed = {});

    // With `leave`, a run's session is left to the process's end once the run's own end is done
    // (its report and closing log lines written, what its states store when they are left stored:
    // Session::Finish, Session::End), instead of being torn down object by object: for the
    // program's own main, which then ends the process with EndProcess. A series of level runs
    // (--levels) still tears each run down, as the next one follows in the same process.
    static void LeaveRunAtEnd(bool leave) noexcept;
    // Ends the process with `code` at once, after stdout and stderr are flushed: no static
    // destructor or library exit handler runs (a left session's objects are never touched
    // again), and the kernel lets go of the memory, the threads and the files, the log file
    // already closed by Run. In a browser, where the run goes on after main, it only returns
    // `code`.
    static int EndProcess(int code);

private:
    // One runtime from start to end (a Session stepped by the FrameLoop); `level`, when given,
    // watches it and ends it with its level.
    static int RunSession(const AppOptions& options, const Composer& compose, const PlatformFactory& windowed,
                          LevelRun* level);
};

} // namespace app
