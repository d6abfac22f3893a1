#include "engine/device/SdlUrlOpener.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>

namespace engine::device {

bool SdlUrlOpener::Open(const std::string& url) {
    // The system's opener was started; whether a browser or mail client took the link is not
    // known here, so the line says what was asked (a desktop without one shows nothing).
    if (SDL_OpenURL(url.c_str()) == 0) {
        Log::Info("OpenURL: {0}", url);
        return true;
    }
    Log::Error("Opening {0} failed: {1}", url, SDL_GetError());
    return false;
}

} // namespace engine::device
