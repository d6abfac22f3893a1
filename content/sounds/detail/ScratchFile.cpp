/*
 * Moves float samples to and from an unlinked temporary file by sample position. Write and Read
 * turn sample indexes into byte offsets and pass them to two loops that carry on after short
 * transfers. When the file could not be opened, the descriptor stays negative and both return
 * false without a system call.
 */
#include "content/sounds/detail/ScratchFile.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace zem::quellar::content::detail {

bool ReadFully(int fd, char* out, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        // A signal interrupted the call before any byte moved, so the same request is simply
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        // Zero means the end of the file: asking for samples past the last one written fails here
        // instead of looping for ever.
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool WriteFully(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
        offset += static_cast<std::uint64_t>(put);
    }
    return true;
}

ScratchFile::ScratchFile(const std::filesystem::path& folder) {
    std::error_code error;
    // A failure here is not checked, because the open below then fails too and its reason goes
    // into _problem.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / fmt::format(".scratch-{0}", ::getpid());
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (_fd < 0) {
        _problem = fmt::format("no scratch file could be made at {0}: {1}", path.string(), std::strerror(errno));
        return;
    }
    ::unlink(path.c_str());
}

ScratchFile::~ScratchFile() {
    if (_fd >= 0) ::close(_fd);
}

bool ScratchFile::Write(std::size_t first, const float* samples, std::size_t count) {
    // Samples become bytes: first = 1000 and count = 500 cover the 2000 bytes from offset 4000.
    return _fd >= 0 && WriteFully(_fd, reinterpret_cast<const char*>(samples), count * sizeof(float),
                                  static_cast<std::uint64_t>(first) * sizeof(float));
}

bool ScratchFile::Read(std::size_t first, std::size_t count, float* out) const {
    return _fd >= 0 && ReadFully(_fd, reinterpret_cast<char*>(out), count * sizeof(float),
                                 static_cast<std::uint64_t>(first) * sizeof(float));
}

} // namespace zem::quellar::content::detail
