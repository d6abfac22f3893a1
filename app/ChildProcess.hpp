#pragma once
// ChildProcess: starts a program with an argument vector (never through a shell, so no text of
// the command line or of a path is ever read as shell syntax), its standard input from /dev/null
// and its output and errors into a log file, optionally in another working folder; Wait returns
// its exit code. Used by `quellar3d autoplay` for its jobs and for gnuplot.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app {

class ChildProcess {
public:
    ChildProcess() = default;
    // A child still running is waited for, so none is left behind as a zombie.
    ~ChildProcess() { Wait(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // `program` is a path, or a bare name looked up in PATH. False (with `error`) when it cannot
    // be started.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& log,
               const std::optional<std::filesystem::path>& workingFolder, std::string& error);
    // The exit code; 128 + the signal's number when a signal ended it; -1 when not started.
    int Wait();

    // The path of the executable `name` in PATH, or nothing.
    static std::optional<std::filesystem::path> FindInPath(const std::string& name);

private:
    pid_t _pid = -1;
};

} // namespace app
