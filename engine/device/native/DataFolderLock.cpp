#include "engine/device/DataFolderLock.hpp"

#include "engine/base/RegularFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::device {

namespace {

bool ReadOnlyFolder(int error) {
    return error == EACCES || error == EROFS || error == EPERM;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    // Fails closed: anything but a plain file where the lock belongs (a folder, a link whose
    // target the pid would overwrite, a FIFO) refuses the folder rather than running unlocked.
    if (const std::string kind = RegularFile::KindOfNonRegular(file, RegularFile::Links::Refuse); !kind.empty()) {
        _problem = fmt::format("the lock file {0} is {1}, not a plain file; remove it to use the data folder {2}",
                               file.string(), kind, folder.string());
        return;
    }
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    bool writable = fd >= 0;
    if (fd < 0 && ReadOnlyFolder(errno)) {
        // A folder this user may not write: the store will only read it, but the folder is still
        // taken, by the lock file when there is one and else by the folder itself, so that two
        // such games cannot both turn writers should it become writable.
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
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
                       ? fmt::format("the data folder {0} is in use by another Quellar 3D{1}; close it first, or give "
                                     "this one its own folder with --data-dir",
                                     folder.string(), who.empty() ? std::string() : fmt::format(" (process {0})", who))
                       : fmt::format("cannot lock {0}: {1}", file.string(), std::strerror(error));
        return;
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    _fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd); // closing drops the lock; the file stays for the next run
}

} // namespace engine::device
