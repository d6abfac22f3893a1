#include "engine/device/DataFolder.hpp"

namespace engine::device {

void DataFolderWritten() {
    // The files are on a real disk, and the store syncs its own commits.
}

bool DataFolderHoldsCaches() {
    return true;
}

} // namespace engine::device
