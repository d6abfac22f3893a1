#pragma once
// SignalBus: typed, always asynchronous signals of one context.
//
//     bus.DeclareSignal<SaveUserDataSignal>();
//     bus.BindSignal<SaveUserDataSignal>().ToMethod<SaveUserDataCommand>(&SaveUserDataCommand::Execute);
//     engine::Subscription s = bus.Subscribe<PlaySoundSignal>([this](const PlaySoundSignal& p) { Play(p.SoundName); });
//     bus.Fire(SaveUserDataSignal{});   // strict: DiError naming the type when nothing declares it
//     bus.TryFire(PlaySoundSignal{x});  // lenient: dropped when nothing declares it
//
// Firing only appends the signal to the queue of its declaration, found on this bus or the
// nearest parent bus that declares it. At that declaring bus's Tick() each declaration delivers
// the signals queued before the tick, in firing order, to its handlers (command bindings and
// subscribers, in the order they were added); a signal fired during delivery waits for the next
// tick. Exceptions escaping a handler are logged as exceptions and delivery goes on.
//
// Subscriptions and command bindings made through this bus (also to declarations of parent
// buses) end when this bus is disposed, as do its own declarations with their queued signals.
// Steady firing and delivery allocate nothing: queues and handler lists keep their storage.
// Destroying a bus from inside its own delivery is not supported; disposing it is.
#include "engine/di/detail/SignalDeclaration.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::di {

class DiContainer;
template <typename S>
class SignalBinding;

class SignalBus {
public:
    // Commands bound on this bus are built by `container`.
    explicit SignalBus(DiContainer& container, SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declares S on this bus (asynchronous delivery). Declaring S twice on one bus is a DiError;
    // a child may declare a type its parent declares, and then owns its own queue of it.
    template <typename S>
    void DeclareSignal();

    // Whether S is declared on this bus or a parent.
    template <typename S>
    bool IsDeclared() const {
        return FindDeclaration(detail::KeyOf<S>()) != nullptr;
    }

    // Binds the declared S to a command or a handler: BindSignal<S>().ToMethod<Cmd>(&Cmd::Execute).
    // DiError naming S when S is not declared here or in a parent.
    template <typename S>
    SignalBinding<S> BindSignal();

    // Calls `handler` (taking S& / const S&, or nothing) with every delivered S. DiError naming
    // S when S is not declared here or in a parent.
    template <typename S, typename F>
    [[nodiscard]] engine::Subscription Subscribe(F&& handler);

    // Strict firing: queues the signal, or throws a DiError naming S when neither this bus nor a
    // parent declares it.
    template <typename S>
    void Fire(S signal);
    template <typename S>
    void Fire() {
        Fire<S>(S{});
    }

    // Strict firing of a signal that carries the promise its handler settles (`promise` names
    // that member): returns the promise, pending until the handler settles it.
    template <typename S, typename P>
    P FireForPromise(S signal, P S::*promise) {
        P result = signal.*promise;
        Fire<S>(std::move(signal));
        return result;
    }

    // Lenient firing: queues the signal when S is declared, otherwise does nothing. Returns
    // whether it was queued.
    template <typename S>
    bool TryFire(S signal);
    template <typename S>
    bool TryFire() {
        return TryFire<S>(S{});
    }

    // Delivers the signals queued on this bus's own declarations (not the parents'). A Tick
    // called from inside a delivery does nothing.
    void Tick();

    // Ends every subscription and command binding made through this bus and drops its own
    // declarations with their queues. Idempotent. Parent declarations stay reachable.
    void Dispose() noexcept;
    bool IsDisposed() const noexcept { return _disposed; }

    // Signals queued on this bus's own declarations and not yet delivered.
    std::size_t PendingCount() const noexcept;

    SignalBus* Parent() const noexcept { return _parent; }
    DiContainer& Container() const noexcept { return *_container; }
    void DetachParent() noexcept { _parent = nullptr; }

private:
    template <typename S>
    friend class SignalBinding;

    struct Tracked {
        std::weak_ptr<void> Target;
        std::uint64_t Id;
        const engine::SubscriptionOps* Ops;
    };

    detail::SignalDeclarationBase* FindDeclaration(detail::SignalKey key) const noexcept;
    [[noreturn]] void ThrowUndeclared(const std::type_info& type, const char* operation) const;
    void ThrowIfDisposed(const std::type_info& type, const char* operation) const;
    void AddOwnDeclaration(std::unique_ptr<detail::SignalDeclarationBase> declaration);
    void Track(std::weak_ptr<void> target, std::uint64_t id, const engine::SubscriptionOps* ops);

    template <typename S>
    detail::SignalDeclaration<S>& DeclarationFor(const char* operation) {
        ThrowIfDisposed(typeid(S), operation);
        auto* declaration = FindDeclaration(detail::KeyOf<S>());
        if (declaration == nullptr) {
            ThrowUndeclared(typeid(S), operation);
        }
        return static_cast<detail::SignalDeclaration<S>&>(*declaration);
    }

    // Adds a handler to the reachable declaration of S and tracks it for Dispose.
    template <typename S>
    std::pair<std::weak_ptr<void>, std::uint64_t> AddHandler(std::function<void(S&)> handler, const char* operation) {
        auto& declaration = DeclarationFor<S>(operation);
        const std::uint64_t id = declaration.Add(std::move(handler));
        std::weak_ptr<void> target = declaration.Target();
        Track(target, id, &detail::SignalDeclaration<S>::Ops::Value);
        return {std::move(target), id};
    }

    template <typename S, typename F>
    static std::function<void(S&)> MakeHandler(F&& handler) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn&, S&>) {
            return std::function<void(S&)>(std::forward<F>(handler));
        } else {
            static_assert(std::is_invocable_v<Fn&>, "a signal handler takes the signal (S& or const S&) or nothing");
            return [fn = Fn(std::forward<F>(handler))](S&) mutable { fn(); };
        }
    }

    DiContainer* _container;
    SignalBus* _parent;
    std::unordered_map<detail::SignalKey, std::unique_ptr<detail::SignalDeclarationBase>> _declarations;
    std::vector<detail::SignalDeclarationBase*> _order; // declaration order: the order of delivery
    std::vector<Tracked> _tracked;
    std::size_t _pruneAt = 16;
    bool _ticking = false;
    bool _disposed = false;
};

template <typename S>
void SignalBus::DeclareSignal() {
    static_assert(std::is_move_constructible_v<S>, "a signal is a movable record");
    AddOwnDeclaration(std::make_unique<detail::SignalDeclaration<S>>());
}

template <typename S, typename F>
engine::Subscription SignalBus::Subscribe(F&& handler) {
    auto [target, id] = AddHandler<S>(MakeHandler<S>(std::forward<F>(handler)), "Subscribe");
    return engine::Subscription(std::move(target), id, &detail::SignalDeclaration<S>::Ops::Value);
}

template <typename S>
void SignalBus::Fire(S signal) {
    auto* declaration = FindDeclaration(detail::KeyOf<S>());
    if (declaration == nullptr) {
        ThrowUndeclared(typeid(S), "Fire");
    }
    static_cast<detail::SignalDeclaration<S>*>(declaration)->Enqueue(std::move(signal));
}

template <typename S>
bool SignalBus::TryFire(S signal) {
    auto* declaration = FindDeclaration(detail::KeyOf<S>());
    if (declaration == nullptr) {
        return false;
    }
    static_cast<detail::SignalDeclaration<S>*>(declaration)->Enqueue(std::move(signal));
    return true;
}

} // namespace engine::di

#include "engine/di/SignalBinding.hpp"
