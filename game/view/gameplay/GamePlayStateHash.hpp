#pragma once
// GamePlayStateHash: one number for the state of a level being played, so that two runs can be
// compared at a glance (the run report's stateHash): the level's Id, the gameplay state, the
// player's health and element, the bubble's position and velocity, the darkness's height, and
// every ally, hurdle and effect still alive under the environment root (its name, position and
// whether it is shown), in their order. The float values enter bit for bit: the same build, seed,
// record and input give the same hash, and any drift shows.
#include "engine/runtime/Fwd.hpp"

#include <cstdint>
#include <string>

namespace zem::quellar::view {

class GamePlayStateHash {
public:
    // The hash of the loaded gameplay scene; 0 when it has no gameplay state to hash.
    static std::uint64_t Compute(engine::Scene& gamePlayScene);
    // As 16 lower-case hexadecimal digits.
    static std::string Hex(std::uint64_t hash);
};

} // namespace zem::quellar::view
