#include "engine/device/SdlUrlOpener.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>

namespace engine::device {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("Opening {0} failed: {1}", url, SDL_GetError());
    return false;
}

} // namespace engine::device
