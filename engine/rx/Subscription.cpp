/*
 * Ends a link in one of two ways, chosen by the address of its ops table. A handle from FromAction
 * owns its action block and runs the action itself; other handles lock a weak target and pass it
 * the stored id. A null _ops marks an empty handle, the state that moving from, disposing or
 * detaching leaves behind.
 */
#include "engine/rx/Subscription.hpp"

#include "engine/base/Log.hpp"

#include <exception>
#include <utility>

namespace engine {
namespace {

struct ActionBlock {
    std::function<void()> OnDispose;
    bool Ended = false;
};

void EndAction(void* target, std::uint64_t) noexcept {
    // Only reached through Dispose(), which runs the action itself; see below.
    static_cast<ActionBlock*>(target)->Ended = true;
}

bool IsActionLive(const void* target, std::uint64_t) noexcept {
    return !static_cast<const ActionBlock*>(target)->Ended;
}

constexpr SubscriptionOps kActionOps{&EndAction, &IsActionLive};

} // namespace

Subscription::Subscription(std::weak_ptr<void> target, std::uint64_t id, const SubscriptionOps* ops) noexcept
    : _target(std::move(target)),
      _id(id),
      _ops(ops) {}

Subscription Subscription::FromAction(std::function<void()> onDispose) {
    if (!onDispose) return {};
    auto block = std::make_shared<ActionBlock>();
    block->OnDispose = std::move(onDispose);
    // The block also serves as the weak target, so IsActive() needs no special case for actions;
    // _owned then holds the strong reference that keeps it alive.
    Subscription handle(block, 0, &kActionOps);
    handle._owned = std::move(block);
    return handle;
}

Subscription::Subscription(Subscription&& other) noexcept
    : _target(std::move(other._target)),
      _owned(std::move(other._owned)),
      _id(other._id),
      _ops(std::exchange(other._ops, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old link ends through a destructor, once the new one is in place, so an action that
        // throws is logged instead of escaping this noexcept operator.
        Subscription old(std::move(*this));
        _target = std::move(other._target);
        _owned = std::move(other._owned);
        _id = other._id;
        _ops = std::exchange(other._ops, nullptr);
        // `old` ends the previous link as it goes out of scope.
    }
    return *this;
}

Subscription::~Subscription() {
    try {
        Dispose();
    } catch (const std::exception& e) {
        Log::Exception("Subscription: dispose action threw: {0}", e.what());
    } catch (...) {
        Log::Exception("Subscription: dispose action threw an unknown exception");
    }
}

void Subscription::Dispose() {
    if (_ops == nullptr) return;
    if (_ops == &kActionOps) {
        // Take everything out first, so that a re-entrant or throwing action cannot run twice.
        auto block = std::static_pointer_cast<ActionBlock>(std::move(_owned));
        Reset();
        if (block && !block->Ended) {
            block->Ended = true;
            std::function<void()> action = std::move(block->OnDispose);
            action();
        }
        return;
    }
    std::shared_ptr<void> target = _target.lock();
    const SubscriptionOps* ops = _ops;
    std::uint64_t id = _id;
    // Emptied before End runs, so a nested Dispose() on this handle returns at the null check; the
    // locked pointer keeps the storage alive meanwhile.
    Reset();
    if (target) ops->End(target.get(), id);
}

bool Subscription::IsActive() const noexcept {
    if (_ops == nullptr) return false;
    std::shared_ptr<void> target = _target.lock();
    return target && _ops->IsLive(target.get(), _id);
}

// For a FromAction handle this releases the block, so its action is destroyed without running.
void Subscription::Detach() noexcept {
    Reset();
}

void Subscription::Reset() noexcept {
    _target.reset();
    _owned.reset();
    _ops = nullptr;
    _id = 0;
}

} // namespace engine
