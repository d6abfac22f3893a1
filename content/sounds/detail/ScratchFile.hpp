#pragma once
// A nameless file for samples that are made before they can be written where they belong (one
// channel of a track, while the other is made): it is unlinked as soon as it is opened, so it
// takes no room on disk once closed, whatever ends the run. Also the whole-buffer pread and
// pwrite loops the sound cache shares.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zem::quellar::content::detail {

// All `size` bytes at `offset`; false at an error or (reading) the file's end.
bool ReadFully(int fd, char* out, std::size_t size, std::uint64_t offset);
bool WriteFully(int fd, const char* data, std::size_t size, std::uint64_t offset);

class ScratchFile {
public:
    // In `folder` (made if missing). Check Ok(): a folder that cannot be written gives none.
    explicit ScratchFile(const std::filesystem::path& folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Ok() const noexcept { return _fd >= 0; }
    // Why it could not be opened, else empty.
    const std::string& Problem() const noexcept { return _problem; }
    // Floats [first, first + count) of the file.
    bool Write(std::size_t first, const float* samples, std::size_t count);
    bool Read(std::size_t first, std::size_t count, float* out) const;

private:
    int _fd = -1;
    std::string _problem;
};

} // namespace zem::quellar::content::detail
