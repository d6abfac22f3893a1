#include "engine/promise/Promises.hpp"

#include "engine/base/Log.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, Promises::UnhandledRejectionHandler>> handlers;
};

// Never destroyed: promises released during static destruction may still report.
Registry& Handlers() {
    static auto* registry = new Registry();
    return *registry;
}

} // namespace

std::uint64_t Promises::AddUnhandledRejectionHandler(UnhandledRejectionHandler handler) {
    auto& registry = Handlers();
    const auto id = registry.nextId++;
    registry.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Promises::RemoveUnhandledRejectionHandler(std::uint64_t id) {
    auto& handlers = Handlers().handlers;
    handlers.erase(
        std::remove_if(handlers.begin(), handlers.end(), [id](const auto& entry) { return entry.first == id; }),
        handlers.end());
}

std::size_t Promises::UnhandledRejectionHandlerCount() {
    return Handlers().handlers.size();
}

void Promises::RaiseUnhandledRejection(const ErrorPtr& error) noexcept {
    try {
        auto& registry = Handlers();
        if (registry.handlers.empty()) {
            Log::Exception("Unhandled promise rejection: {0}{1}", error->FullText(), error->StackTrace());
            return;
        }
        // A handler may subscribe or unsubscribe while the event runs: call a snapshot.
        const auto snapshot = registry.handlers;
        for (const auto& [id, handler] : snapshot) {
            try {
                handler(error);
            } catch (const std::exception& thrown) {
                Log::Exception("Unhandled rejection handler threw: {0}", thrown.what());
            } catch (...) {
                Log::Exception("Unhandled rejection handler threw an unknown exception");
            }
        }
    } catch (...) {
        // Out of memory while reporting: nothing more can be done safely.
    }
}

namespace detail {
void RaiseUnhandledRejection(const ErrorPtr& error) noexcept {
    Promises::RaiseUnhandledRejection(error);
}
} // namespace detail

} // namespace engine
