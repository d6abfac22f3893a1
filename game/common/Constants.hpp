#pragma once
#include "engine/device/AppVersion.hpp"

#include <cstdint>
#include <string>

namespace zem::quellar::view {

// Game-wide values.
struct Constants {
    static constexpr const char* GameName = "Quellar 3D";
    static constexpr const char* AndroidAppId = "com.ZemWorks.Quellar3D";
    static constexpr const char* IOSAppId = "undefinedAppId";
    // The build's version (the project version in the top CMakeLists.txt, 1.0.0).
    static inline const std::string GameVersion{engine::device::AppVersion};
    static inline const std::string NotificationChannelId = "game_play_channel";
    static constexpr const char* PrivatePolicyAddress = "https://www.zemworks.com/policy";
    static constexpr const char* TermsOfUseAddress = "https://www.zemworks.com/termsofuse";
    // Key of the stored player record in the preference store.
    static constexpr const char* GameStateFile = "GameState.json";
    static constexpr int32_t HurdleBuffer = 2;
    // Jump force margin.
    static inline const float EscapeForce = 900.0f;
    // Drag-to-force factor of the swipe controller.
    static inline const float FORCE_MULTIPLIER = 19800.0f;
    // Pull of an ally's centre on the player bubble.
    static inline const float BUBBLE_GRAVITY = 50.0f;
    static inline const float BUBBLE_GRAVITY_BUFFER = 0.2f;
    // Linear drag inside an ally.
    static inline const float FISH_LINEAR_DRAG = 6.0f;
};

} // namespace zem::quellar::view
