/*
 * Finds signal declarations along the chain of parent buses, delivers queued signals and ends
 * handlers when a bus is disposed. A map owns the declarations for lookup by key, while _order
 * points to them in declaration order for delivery. Handlers are tracked through weak pointers,
 * since they may sit on a parent's declaration. When Dispose is called from inside Tick, Tick
 * frees the declarations once its loop has ended.
 */
#include "engine/di/SignalBus.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/DiError.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine::di {

namespace detail {

void LogDeliveryException(const std::type_info& signal, std::exception_ptr error) noexcept {
    try {
        const engine::ErrorPtr wrapped = engine::MakeError(error);
        engine::Log::Exception(
            fmt::format("Exception while delivering {0}: {1}", engine::TypeName(signal), wrapped->FullText()));
    } catch (...) {
        // Logging itself failed (out of memory): nothing sensible is left to do.
    }
}

} // namespace detail

SignalBus::SignalBus(DiContainer& container, SignalBus* parent) : _container(&container), _parent(parent) {}

SignalBus::~SignalBus() {
    Dispose();
}

detail::SignalDeclarationBase* SignalBus::FindDeclaration(detail::SignalKey key) const noexcept {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
        // A disposed bus no longer offers its own declarations, but the search still goes on to
        // its parents.
        if (bus->_disposed) {
            continue;
        }
        auto it = bus->_declarations.find(key);
        if (it != bus->_declarations.end()) {
            return it->second.get();
        }
    }
    return nullptr;
}

void SignalBus::ThrowUndeclared(const std::type_info& type, const char* operation) const {
    throw DiError(fmt::format("{0}: signal '{1}' is not declared in this context or a parent", operation,
                              engine::TypeName(type)));
}

void SignalBus::ThrowIfDisposed(const std::type_info& type, const char* operation) const {
    if (_disposed) {
        throw DiError(
            fmt::format("{0}: signal '{1}' used on a disposed signal bus", operation, engine::TypeName(type)));
    }
}

void SignalBus::AddOwnDeclaration(std::unique_ptr<detail::SignalDeclarationBase> declaration) {
    const std::type_info& type = declaration->Type();
    ThrowIfDisposed(type, "DeclareSignal");
    auto [it, added] = _declarations.try_emplace(declaration->Key(), nullptr);
    if (!added) {
        throw DiError(
            fmt::format("DeclareSignal: signal '{0}' is already declared in this context", engine::TypeName(type)));
    }
    // Filled in only once the key has proved new. The map owns the object, so the raw pointer in
    // _order is valid only as long as the map entry.
    it->second = std::move(declaration);
    _order.push_back(it->second.get());
}

void SignalBus::Track(std::weak_ptr<void> target, std::uint64_t id, const engine::SubscriptionOps* ops) {
    if (_tracked.size() >= _pruneAt) {
        // Forget handlers that already ended, so a long-lived bus with churning subscribers
        // does not pile them up.
        std::erase_if(_tracked, [](const Tracked& t) {
            auto live = t.Target.lock();
            return !live || !t.Ops->IsLive(live.get(), t.Id);
        });
        // Doubling spaces out the sweeps: with 10 live handlers the next one comes at 20, with 5
        // it comes at 16.
        _pruneAt = std::max<std::size_t>(16, _tracked.size() * 2);
    }
    _tracked.push_back(Tracked{std::move(target), id, ops});
}

void SignalBus::Tick() {
    // A handler that calls Tick on this bus again returns here, so deliveries do not nest.
    if (_ticking || _disposed) {
        return;
    }
    _ticking = true;
    // By index: a handler may declare new signals on this bus.
    for (std::size_t i = 0; i < _order.size() && !_disposed; ++i) {
        _order[i]->Deliver();
    }
    _ticking = false;
    if (_disposed) {
        _order.clear();
        _declarations.clear();
    }
}

void SignalBus::Dispose() noexcept {
    if (_disposed) {
        return;
    }
    // Set before anything is ended, so a nested Dispose returns at once and lookups already skip
    // this bus.
    _disposed = true;
    // Handlers made through this bus, on its own declarations or on a parent's.
    std::vector<Tracked> tracked;
    // Swapped into a local so that ending a handler cannot change the list being walked.
    tracked.swap(_tracked);
    for (const Tracked& t : tracked) {
        // The lock fails when the target is already gone, and then there is nothing left to end.
        if (auto target = t.Target.lock()) {
            t.Ops->End(target.get(), t.Id);
        }
    }
    for (auto* declaration : _order) {
        declaration->Dispose();
    }
    // During a Tick a declaration's Deliver may still be on the call stack, and destroying it here
    // would pull the object from under that call.
    if (!_ticking) {
        _order.clear();
        _declarations.clear();
    }
}

std::size_t SignalBus::PendingCount() const noexcept {
    std::size_t count = 0;
    for (const auto* declaration : _order) {
        count += declaration->Pending();
    }
    return count;
}

} // namespace engine::di
