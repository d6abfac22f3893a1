#pragma once
#include <string_view>

namespace engine::device {

// The version of the app, kept equal to the project version in the top CMakeLists.txt.
inline constexpr std::string_view AppVersion = "0.1.0";

} // namespace engine::device
