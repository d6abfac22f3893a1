#pragma once
// The runtime's frame hooks by phase: ordered by `order` (equal orders in registration order),
// and safe to change while a phase runs (hooks added then wait in Pending; removed ones are only
// marked until the phase is done).
#include "engine/runtime/FramePhase.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

struct Hook {
    std::uint64_t Id;
    int Order;
    std::function<void()> Action;
    bool Removed = false;
};

struct HookTable {
    // Hooks sit behind pointers so that one running keeps its address while others are added.
    std::array<std::vector<std::unique_ptr<Hook>>, FramePhaseCount> Phases;
    std::array<std::vector<std::unique_ptr<Hook>>, FramePhaseCount> Pending; // added while running
    std::array<int, FramePhaseCount> Running{};
    std::array<bool, FramePhaseCount> Dirty{};
    std::uint64_t NextId = 1;

    void Insert(std::size_t phase, std::unique_ptr<Hook> hook);
    void Remove(std::size_t phase, std::uint64_t id);
    void Settle(std::size_t phase);
};

} // namespace engine::detail
