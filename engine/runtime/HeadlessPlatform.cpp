/*
 * Steps simulated time by a fixed interval per frame until a quit is requested.
 */
#include "engine/runtime/HeadlessPlatform.hpp"

namespace engine {

// Zero, negative and NaN intervals become 1/60.
HeadlessPlatform::HeadlessPlatform(double frameInterval)
    : _frameInterval(frameInterval > 0.0 ? frameInterval : 1.0 / 60.0) {}

bool HeadlessPlatform::PollEvents() {
    return !_quit.load(std::memory_order_relaxed);
}

double HeadlessPlatform::BeginFrame() {
    return _frameInterval;
}

void HeadlessPlatform::EndFrame() {
    _now += _frameInterval;
}

} // namespace engine
