/*
 * Opens files by path for reading or writing and refuses what is not a plain file, except that
 * writers also accept a character device. Each open is non-blocking, and the type is then checked
 * with fstat on the descriptor itself, so the thing checked is the thing used even if the path
 * changes meanwhile. When the open itself fails, OpenFailure looks at the path again to find words
 * for the reason. A refusal closes the descriptor before returning.
 */
#include "engine/base/RegularFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

std::string NotAFile(const std::filesystem::path& path, mode_t mode) {
    return fmt::format("{0} is {1}, not a regular file", path.string(), KindOf(mode));
}

// The reason an open failed, in words that name what stands at the path when that is the cause.
std::string OpenFailure(const std::filesystem::path& path, int error, RegularFile::Links links, const char* doing) {
    // errno came in by value as `error`, so this second look at the path cannot overwrite it. A
    // character device is a permitted target for writing, so its failure is told by the system's
    // reason and not by its kind.
    const std::string kind = RegularFile::KindOfNonRegular(path, links);
    if (!kind.empty() && kind != "a character device") {
        if (kind == "a symbolic link")
            return fmt::format("{0} is a symbolic link, which is not followed here", path.string());
        return fmt::format("{0} is {1}, not a regular file", path.string(), kind);
    }
    return fmt::format("{0} cannot be {1}: {2}", path.string(), doing, std::strerror(error));
}

} // namespace

std::string RegularFile::KindOfNonRegular(const std::filesystem::path& path, Links links) {
    struct stat info {};
    // lstat describes a link itself, stat what it leads to, so "a symbolic link" can only be the
    // answer under Links::Refuse.
    const int rc = links == Links::Refuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (rc != 0 || S_ISREG(info.st_mode)) return {};
    return KindOf(info.st_mode);
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& path, std::string& error, Links links) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before its type could
    // be checked. O_NOFOLLOW makes the open fail when the last part of the path is a link; links
    // among the parent folders are still followed.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = OpenFailure(path, errno, links, "read");
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = NotAFile(path, info.st_mode);
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    // Only a first guess at the size: the loop reads until end of file, so a file that grows
    // meanwhile is still read to its end.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // A signal interrupted the read before any byte came; try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = fmt::format("{0} cannot be read: {1}", path.string(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        break;
    }
    ::close(fd);
    return text;
}

int RegularFile::OpenForWriting(const std::filesystem::path& path, Write mode, Links links, std::string& error) {
    // Non-blocking: a FIFO with no reader fails at once (ENXIO) instead of waiting for one. The
    // truncation waits until the open thing is known to be a file.
    const int flags = O_CREAT | O_NONBLOCK | O_CLOEXEC | (mode == Write::Append ? O_RDWR | O_APPEND : O_WRONLY) |
                      (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = OpenFailure(path, errno, links, "written");
        return -1;
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        error = stated ? NotAFile(path, info.st_mode)
                       : fmt::format("{0} cannot be written: {1}", path.string(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    // Done here and not with O_TRUNC, so a refused target is left untouched. A character device
    // has no length to cut.
    if (mode == Write::Truncate && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
        error = fmt::format("{0} cannot be written: {1}", path.string(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed only for the open; left on, a write to a slow device could fail
    // with EAGAIN instead of waiting.
    if (status >= 0) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool RegularFile::CheckWritable(const std::filesystem::path& path, std::string& error, Links links) {
    struct stat before {};
    // Taken before the open, which may create the file; afterwards there would be no telling
    // whether it was there. lstat also counts a link as present, so the unlink below spares it.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    // No O_TRUNC: the check leaves the contents of an existing file alone.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = OpenFailure(path, errno, links, "written");
        return false;
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    if (!stated || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        error = stated ? NotAFile(path, info.st_mode)
                       : fmt::format("{0} cannot be written: {1}", path.string(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace engine
