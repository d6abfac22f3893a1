#pragma once
#include "engine/device/IVibrator.hpp"

namespace engine::device {

// Counts vibrations instead of making them; for tests that check whether the game vibrated.
class RecordingVibrator final : public IVibrator {
public:
    void Vibrate() override { ++_count; }
    int Count() const { return _count; }

private:
    int _count = 0;
};

} // namespace engine::device
