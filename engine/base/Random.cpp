/*
 * Draws integers and floats from one 64-bit Mersenne Twister shared by the whole process. Each
 * draw and each reseeding holds the generator's mutex, so a seeded sequence repeats only when the
 * calls come in the same order.
 */
#include "engine/base/Random.hpp"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine;

    Generator() {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        engine.seed(seq);
    }
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

// A value in [0, 1] with both ends reachable: 53 random bits over (2^53 - 1).
double UnitInclusive(std::mt19937_64& engine) {
    constexpr std::uint64_t kMax = (std::uint64_t{1} << 53) - 1;
    return static_cast<double>(engine() >> 11) / static_cast<double>(kMax);
}

} // namespace

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before the engine is used, so it does not advance the sequence.
    if (maxExclusive <= min) return min;
    auto& shared = Shared();
    // Widened before subtracting: INT_MAX - INT_MIN does not fit an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::lock_guard lock(shared.mutex);
    // Rejection sampling keeps the draw uniform and independent of the library's distributions,
    // so a seed gives the same sequence everywhere.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span. For span 10 it is UINT64_MAX - 5, and the few draws from there
    // up are repeated, as they would favour the small remainders.
    std::uint64_t draw;
    do {
        draw = shared.engine();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive < min) std::swap(min, maxInclusive);
    auto& shared = Shared();
    double t;
    {
        std::lock_guard lock(shared.mutex);
        t = UnitInclusive(shared.engine);
    }
    const double value = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    // Rounding may carry the sum just past a bound; the clamp brings it back.
    return std::clamp(static_cast<float>(value), min, maxInclusive);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(std::uint64_t seed) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.engine.seed(seed);
}

} // namespace engine
