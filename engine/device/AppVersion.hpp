#pragma once
#include <string_view>

// The build sets it from the project version in the top CMakeLists.txt.
#ifndef QUELLAR_APP_VERSION
#error "QUELLAR_APP_VERSION is set by the build (engine_device's compile definitions)"
#endif

namespace engine::device {

// The version of the app, the project's: shown in the settings, sent with the support mail and
// the web requests, and kept by the rating bookkeeping.
inline constexpr std::string_view AppVersion = QUELLAR_APP_VERSION;

} // namespace engine::device
