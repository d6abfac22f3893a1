/*
 * Rumbles a device found by a single probe on the first request; the outcome is remembered, so a
 * device plugged in later is not picked up.
 */
#include "engine/device/SdlVibrator.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>

namespace engine::device {

namespace {
constexpr float RumbleStrength = 0.75f;
constexpr Uint32 RumbleMilliseconds = 250;
} // namespace

// Exists only once a device is open and ready to rumble, so its destructor owes exactly one close
// and one subsystem quit, the device first.
struct SdlVibrator::Haptic {
    SDL_Haptic* Device = nullptr;
    ~Haptic() {
        SDL_HapticClose(Device);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
};

SdlVibrator::SdlVibrator() = default;
SdlVibrator::~SdlVibrator() = default;

void SdlVibrator::Vibrate() {
    if (!_probed) {
        _probed = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
                SDL_Haptic* device = SDL_HapticOpen(i);
                if (device && SDL_HapticRumbleInit(device) == 0) {
                    _haptic = std::make_unique<Haptic>();
                    _haptic->Device = device;
                } else {
                    SDL_HapticClose(device);
                }
            }
            // With no Haptic to do it later, the successful start is balanced here.
            if (!_haptic) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }
    if (_haptic && SDL_HapticRumblePlay(_haptic->Device, RumbleStrength, RumbleMilliseconds) == 0) return;
    Log::Info("Vibrate");
}

} // namespace engine::device
