/*
 * Keeps each phase's hooks sorted and defers list changes while that phase runs: Remove only marks
 * a hook, and Settle later erases marked hooks and merges pending ones through Insert.
 */
#include "engine/runtime/detail/HookTable.hpp"

#include <algorithm>

namespace engine::detail {

void HookTable::Insert(std::size_t phase, std::unique_ptr<Hook> hook) {
    auto& list = Phases[phase];
    // upper_bound lands after equal orders: adding 5 to 0, 5, 5, 9 gives index 3, before the 9.
    auto at = std::upper_bound(list.begin(), list.end(), hook->Order,
                               [](int order, const std::unique_ptr<Hook>& h) { return order < h->Order; });
    list.insert(at, std::move(hook));
}

void HookTable::Remove(std::size_t phase, std::uint64_t id) {
    for (auto* list : {&Phases[phase], &Pending[phase]}) {
        for (auto& hook : *list) {
            if (hook->Id != id) continue;
            hook->Removed = true;
            Dirty[phase] = true;
            // Erasing mid-run would shift the list being walked and could destroy the running
            // hook.
            if (Running[phase] == 0) Settle(phase);
            return;
        }
    }
}

void HookTable::Settle(std::size_t phase) {
    auto& list = Phases[phase];
    if (Dirty[phase]) {
        std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->Removed; });
        std::erase_if(Pending[phase], [](const std::unique_ptr<Hook>& h) { return h->Removed; });
        Dirty[phase] = false;
    }
    // Runs after the erase, so a hook removed while still pending never joins the phase.
    for (auto& hook : Pending[phase]) Insert(phase, std::move(hook));
    Pending[phase].clear();
}

} // namespace engine::detail
