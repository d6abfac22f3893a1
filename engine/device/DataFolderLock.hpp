#pragma once
// DataFolderLock: one running game per data folder. Two games on one folder would write one
// preference store from two processes, each believing its own record is the live one; the
// second is refused instead. The lock is an advisory lock (flock) on "quellar3d.lock" in the
// folder, which the system drops when the process ends however it ends (kill -9 included), so a
// crashed run never leaves the folder locked. The file holds the holder's process id, for the
// message. In a browser the page holds the browser's lock of the game's data (Web Locks API) and
// a second tab is refused before it starts; the lock here reports what the page found.
#include <filesystem>
#include <string>

namespace engine::device {

class DataFolderLock {
public:
    static constexpr const char* FileName = "quellar3d.lock";

    // Tries to take the lock of `folder` (which must exist) at once, never waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const noexcept { return _fd >= 0; }
    // True when another running game holds the folder: this one must not use it.
    bool InUseByAnother() const noexcept { return _inUse; }
    // Why the lock was not taken (another run holds it, or a folder, link or FIFO stands where the
    // lock file belongs, or the lock cannot be made); empty when held. The lock fails closed: a
    // game that does not hold it must not use the folder. A folder this user may only read is
    // still locked (through its lock file or the folder itself); the store then only reads.
    const std::string& Problem() const noexcept { return _problem; }

private:
    int _fd = -1;
    bool _inUse = false;
    std::string _problem;
};

} // namespace engine::device
