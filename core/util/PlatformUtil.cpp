/*
 * Picks the build's platform with the preprocessor and maps platforms to service identifiers with
 * two switches. The overloads without a parameter pass the build's own platform to those that take
 * one, so every mapping can be tried on any machine.
 */
#include "core/util/PlatformUtil.hpp"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace zem::core::util {

// The order of the tests matters: Android compilers also define __linux__, and iPhone builds also
// define __APPLE__, so the narrower case comes first. TARGET_OS_IPHONE comes from
// TargetConditionals.h; undefined, it would count as 0 and select OSXPlayer.
ERuntimePlatform PlatformUtil::GetRuntimePlatform() noexcept {
#if defined(__ANDROID__)
    return ERuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return ERuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return ERuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return ERuntimePlatform::WindowsPlayer;
#elif defined(__EMSCRIPTEN__)
    return ERuntimePlatform::WebGLPlayer;
#elif defined(__linux__)
    return ERuntimePlatform::LinuxPlayer;
#else
    return ERuntimePlatform::Unknown;
#endif
}

std::string PlatformUtil::GetPlatformString() {
    return GetPlatformString(GetRuntimePlatform());
}

std::string PlatformUtil::GetPlatformString(ERuntimePlatform platform) {
    switch (platform) {
    case ERuntimePlatform::Android: return "android";
    case ERuntimePlatform::IPhonePlayer: return "iphoneplayer";
    case ERuntimePlatform::OSXPlayer:
    case ERuntimePlatform::OSXEditor: return "osxplayer";
    case ERuntimePlatform::WindowsPlayer:
    case ERuntimePlatform::WindowsEditor: return "windowsplayer";
    case ERuntimePlatform::LinuxPlayer: return "linuxplayer";
    case ERuntimePlatform::LinuxEditor: return "linuxeditor";
    case ERuntimePlatform::WebGLPlayer: return "webglplayer";
    // Leaves the switch for the shared fallback, which also serves values outside the enumeration.
    case ERuntimePlatform::Unknown: break;
    }
    return "unknownplayer";
}

std::string PlatformUtil::GetGamesparksDeviceOS() {
    return GetGamesparksDeviceOS(GetRuntimePlatform());
}

std::string PlatformUtil::GetGamesparksDeviceOS(ERuntimePlatform platform) {
    switch (platform) {
    case ERuntimePlatform::IPhonePlayer: return "ios";
    case ERuntimePlatform::Android: return "android";
    default: return "not-supported";
    }
}

} // namespace zem::core::util
