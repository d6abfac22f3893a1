/*
 * Starts an X server as a child process and learns its display number through a pipe; each failure
 * path leaves the display empty and a reason set.
 */
#include "bench/process/VirtualDisplay.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace bench {

VirtualDisplay::VirtualDisplay() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        _why = "no Xvfb at /usr/bin/Xvfb";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        _why = "pipe failed";
        return;
    }
    _server = fork();
    if (_server == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // The write end stays open across exec, as pipe() sets no close-on-exec flag, so the
        // server can use it by number.
        const std::string fd = std::to_string(fds[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a server that dies early ends the read at once instead of
    // running into the timeout.
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    char c = 0;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        _why = "Xvfb did not report a display within 10 s";
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
        _server = -1;
        return;
    }
    _display = fmt::format(":{0}", number);
}

VirtualDisplay::~VirtualDisplay() {
    if (_server <= 0) return;
    kill(_server, SIGTERM);
    waitpid(_server, nullptr, 0);
}

} // namespace bench
