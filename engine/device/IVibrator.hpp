#pragma once

namespace engine::device {

// Makes the device give one short vibration.
class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Vibrate() = 0;
};

} // namespace engine::device
