/*
 * Starts a program with posix_spawn, without a shell, and waits for it to end. Start finds the
 * executable, sends the child's output to a log file and keeps its process id in _pid; Wait
 * collects the exit status and sets _pid back to -1. Each successful Start is thus answered by one
 * Wait.
 */
#include "app/ChildProcess.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app {

std::optional<std::filesystem::path> ChildProcess::FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last entry has no colon after it, so the end of the text stands in. For
        // "/bin:/usr/bin" the entries end at 4 and 13; start then becomes 14 and the loop ends.
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, colon - start);
        start = colon + 1;
        if (folder.empty()) continue; // an empty entry would mean the working folder: not searched
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& log, const std::optional<std::filesystem::path>& workingFolder,
                         std::string& error) {
    std::filesystem::path executable = program;
    if (program.find('/') == std::string::npos) {
        const auto found = FindInPath(program);
        if (!found) {
            error = fmt::format("'{0}' is not in PATH", program);
            return false;
        }
        executable = *found;
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    std::string name = program;
    argv.push_back(name.data());
    // argv holds pointers into name and these copies, as posix_spawn takes non-const char
    // pointers. Neither may change or go away before the spawn.
    std::vector<std::string> words = args;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is opened before the working folder changes, so a relative path means the same.
    const std::string logPath = std::filesystem::absolute(log).string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Follows the opening of stdout, since the actions run in the order added; both streams then
    // share the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string folder;
    if (workingFolder) {
        folder = workingFolder->string();
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    const int result = ::posix_spawn(&_pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from result, not errno.
    if (result != 0) {
        _pid = -1;
        error = fmt::format("cannot start {0}: {1}", executable.string(), std::strerror(result));
        return false;
    }
    return true;
}

int ChildProcess::Wait() {
    if (_pid < 0) return -1;
    int status = 0;
    pid_t done = -1;
    do done = ::waitpid(_pid, &status, 0);
    while (done < 0 && errno == EINTR);
    _pid = -1;
    if (done < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // The shell's convention: a child killed by signal 9 gives 137, so it never looks like a
    // success.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace app
