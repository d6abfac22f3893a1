/*
 * Asks SDL for the per-user folder, and otherwise names one under the working directory without
 * creating it.
 */
#include "engine/device/DataFolder.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>

namespace engine::device {

std::filesystem::path DefaultDataFolder() {
    if (char* path = SDL_GetPrefPath("ZemWorks", "Quellar3D")) {
        std::filesystem::path folder(path);
        // SDL allocated the string, so it is freed once the path holds its own copy.
        SDL_free(path);
        return folder;
    }
    const std::filesystem::path fallback = std::filesystem::current_path() / "quellar3d-data";
    Log::Error("No per-user data folder ({0}); using {1}", SDL_GetError(), fallback.string());
    return fallback;
}

} // namespace engine::device
