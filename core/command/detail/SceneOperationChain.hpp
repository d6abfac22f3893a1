#pragma once
// Runs scene operations strictly one after another: the first starts at once, each later one
// when the previous one has resolved. A rejection skips the rest and rejects the chain.
#include "engine/promise/Promise.hpp"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zem::core::command::detail {

using SceneOperation = std::function<engine::Promise<void>()>;

// The chain's promise, or nothing when there is no operation.
inline std::optional<engine::Promise<void>> RunSequentially(std::vector<SceneOperation> operations) {
    if (operations.empty()) return std::nullopt;
    engine::Promise<void> chain = operations.front()();
    for (std::size_t i = 1; i < operations.size(); ++i) {
        chain = chain.Then([operation = std::move(operations[i])] { return operation(); });
    }
    return chain;
}

} // namespace zem::core::command::detail
