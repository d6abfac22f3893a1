#include "engine/device/DataFolderLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::device {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that refuses the lock file (read-only) cannot be shared for writing either:
        // the store will say it cannot write, and the game plays on.
        _problem = fmt::format("cannot make the lock file {0}: {1}", file.string(), std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        std::string who = got > 0 ? std::string(holder, static_cast<std::size_t>(got)) : std::string();
        while (!who.empty() && (who.back() == '\n' || who.back() == ' ')) who.pop_back();
        _inUse = error == EWOULDBLOCK;
        _problem = error == EWOULDBLOCK
                       ? fmt::format("the data folder {0} is in use by another Quellar 3D{1}; close it "
                                     "first, or give this one its own folder with --data-dir",
                                     folder.string(), who.empty() ? std::string() : fmt::format(" (process {0})", who))
                       : fmt::format("cannot lock {0}: {1}", file.string(), std::strerror(error));
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    _fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd); // closing drops the lock; the file stays for the next run
}

} // namespace engine::device
