#pragma once
// The platform without window or wall clock: every frame lasts exactly FrameInterval seconds
// of simulated time and nothing sleeps. RequestQuit (also safe from another thread or a signal
// handler) makes the next PollEvents report the end of the run.
#include "engine/runtime/IPlatform.hpp"

#include <atomic>

namespace engine {

class HeadlessPlatform final : public IPlatform {
public:
    explicit HeadlessPlatform(double frameInterval = 1.0 / 60.0);

    bool PollEvents() override;
    double BeginFrame() override;
    void EndFrame() override;
    bool IsHeadless() const override { return true; }

    double FrameInterval() const noexcept { return _frameInterval; }
    // Seconds of simulated time since start (frames completed x interval).
    double Now() const noexcept { return _now; }
    void RequestQuit() noexcept { _quit.store(true, std::memory_order_relaxed); }

private:
    double _frameInterval;
    double _now = 0.0;
    std::atomic<bool> _quit{false};
};

} // namespace engine
