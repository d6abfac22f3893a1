#pragma once
// Subscription: a move-only handle to something that can be ended (an observer registration, a
// timer, a callback). Dispose() ends it; destroying the handle ends it too; disposing twice does
// nothing. A handle to a source that no longer exists is safe to dispose: sources are reached
// through a weak reference to their shared subscriber storage.
//
// All of engine/rx is single-threaded: sources, handles and timers belong to the main thread.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// How a handle reaches into the storage of its source: ends the entry `id`, or asks whether it
// is still running. Both must tolerate an id that already ended.
struct SubscriptionOps {
    void (*End)(void* target, std::uint64_t id) noexcept;
    bool (*IsLive)(const void* target, std::uint64_t id) noexcept;
};

class [[nodiscard]] Subscription {
public:
    // An empty handle: nothing to end.
    Subscription() noexcept = default;

    // A handle to entry `id` of a shared target; once the target is gone it ends nothing.
    Subscription(std::weak_ptr<void> target, std::uint64_t id, const SubscriptionOps* ops) noexcept;

    // A handle that runs `onDispose` once, at the first Dispose() or when it is destroyed.
    [[nodiscard]] static Subscription FromAction(std::function<void()> onDispose);

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    // Ends what this handle held before taking over `other`'s link.
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    // Ends the link. Idempotent. An action that throws still counts as ended; the exception
    // propagates to the caller (from the destructor it is logged instead).
    void Dispose();

    // True while the link runs: not disposed, its source still exists and has not ended it by
    // itself (a one-shot timer that fired has ended).
    bool IsActive() const noexcept;

    // Lets go of the link without ending it: it runs on until its source ends it (a one-shot
    // timer fires once and ends). Use for fire-and-forget work whose owner outlives it.
    void Detach() noexcept;

private:
    void Reset() noexcept;

    std::weak_ptr<void> _target;
    std::shared_ptr<void> _owned; // keeps FromAction's callback alive
    std::uint64_t _id = 0;
    const SubscriptionOps* _ops = nullptr;
};

} // namespace engine
