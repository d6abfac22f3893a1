#pragma once
// CompositeDisposable: a set of subscriptions ended with one call ("subscription set"). After
// Dispose(), anything added is ended at once. Subscriptions that ended by themselves (a one-shot
// timer that fired) are dropped as the set grows, so a long-lived set does not pile them up.
#include "engine/rx/IDisposable.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstddef>
#include <vector>

namespace engine {

class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // Moving takes the other set's subscriptions (and its disposed state) and leaves it empty.
    CompositeDisposable(CompositeDisposable&& other) noexcept;
    // `set = CompositeDisposable()` is how a holder starts afresh: the subscriptions the set held
    // before are ended, never left running unowned.
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    ~CompositeDisposable() override;

    void Add(Subscription subscription);
    CompositeDisposable& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }

    // Ends every held subscription, in the order they were added. Idempotent. Safe to call from
    // inside a callback of one of the held subscriptions.
    void Dispose() override;
    bool IsDisposed() const noexcept { return _disposed; }

    // Number of held subscriptions that are still active.
    std::size_t Count() const noexcept;

private:
    void DropEnded();

    std::vector<Subscription> _items;
    std::size_t _pruneAt = 16;
    bool _disposed = false;
};

} // namespace engine
