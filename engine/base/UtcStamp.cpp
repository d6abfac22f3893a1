/*
 * Formats the system clock as UTC, using gmtime_r with a local struct so that concurrent calls
 * share no buffer.
 */
#include "engine/base/UtcStamp.hpp"

#include <chrono>
#include <ctime>

namespace engine {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace engine
