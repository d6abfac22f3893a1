/*
 * Passes each report of written data on to the page's quellarPersist function, and does nothing
 * when the page defines none.
 */
#include "engine/device/DataFolder.hpp"

#include <emscripten.h>

namespace engine::device {

namespace {
EM_JS(void, PersistDataFolder, (), {
    if (typeof Module != 'undefined' && typeof Module.quellarPersist == 'function') Module.quellarPersist();
});
} // namespace

void DataFolderWritten() {
    PersistDataFolder();
}

bool DataFolderHoldsCaches() {
    return false;
}

} // namespace engine::device
