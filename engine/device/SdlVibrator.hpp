#pragma once
#include "engine/device/IVibrator.hpp"

#include <memory>

namespace engine::device {

// Vibrates through the first SDL haptic device that can rumble; where there is none (a desktop,
// a headless run) it writes the information line "Vibrate" instead. The haptic subsystem is
// started on the first vibration, not at construction.
class SdlVibrator final : public IVibrator {
public:
    SdlVibrator();
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    void Vibrate() override;

private:
    struct Haptic;
    std::unique_ptr<Haptic> _haptic;
    bool _probed = false;
};

} // namespace engine::device
