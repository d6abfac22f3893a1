#pragma once
// The shared random generator. Seeded from the operating system until InitState is called;
// InitState makes every later draw reproducible. Thread-safe.
#include <cstdint>

namespace engine {

class Random {
public:
    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive], both ends reachable; the bounds may come in either order.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends inclusive.
    static float Value();
    static void InitState(std::uint64_t seed);
};

} // namespace engine
