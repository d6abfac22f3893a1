#include "engine/device/DataFolderLock.hpp"

#include <emscripten.h>
#include <fmt/format.h>

namespace engine::device {

namespace {
// The page takes the browser's lock of the game's data (Web Locks API, exclusive, not waiting)
// before it starts the program, and refuses a second tab with a message instead of starting it.
// 1: this page holds it; 0: another tab does; -1: the browser has no Web Locks (nothing to ask).
EM_JS(int, PageDataLockState, (), {
    if (typeof Module == 'undefined' || Module.quellarDataLock == undefined) return -1;
    return Module.quellarDataLock == 'held' ? 1 : Module.quellarDataLock == 'unsupported' ? -1 : 0;
});
} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const int state = PageDataLockState();
    if (state == 0) {
        _inUse = true;
        _problem =
            fmt::format("the data folder {0} is in use by Quellar 3D in another tab; close it first", folder.string());
        return;
    }
    // Held by this page (or unknowable in a browser without Web Locks): this run owns the folder.
    _fd = 0;
}

DataFolderLock::~DataFolderLock() = default;

} // namespace engine::device
