/*
 * Logs each URL and keeps it in call order, duplicates included, always reporting success.
 */
#include "engine/device/RecordingUrlOpener.hpp"

#include "engine/base/Log.hpp"

namespace engine::device {

bool RecordingUrlOpener::Open(const std::string& url) {
    Log::Info("OpenURL: {0}", url);
    _opened.push_back(url);
    return true;
}

} // namespace engine::device
