#pragma once
#include <cstdint>

namespace engine::physics {

// How Rigidbody::AddForce interprets its vector. Every mode takes effect in the next fixed step.
enum class ForceMode {
    Force, // continuous force (mass-dependent), acting over the next fixed step
    Acceleration, // continuous acceleration (mass-independent), over the next fixed step
    Impulse, // instant change of momentum (mass-dependent)
    VelocityChange, // instant change of velocity (mass-independent)
};

// Degrees of freedom a body keeps. The default locks bodies to their z plane without rotation.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionZ = 1,
    FreezeRotation = 2,
    FreezePlane = FreezePositionZ | FreezeRotation,
};

inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

} // namespace engine::physics
