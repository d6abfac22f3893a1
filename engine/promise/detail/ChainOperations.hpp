#pragma once
// ChainOperations<V, Self>: Then, Catch, Done and Progress of a promise handle `Self` whose value
// is V (void: none), written once for PromiseBase, Promise<T> and Promise<void> (Promise.hpp has
// the rules). `Self` gives the shared state through CoreState().
#include "engine/promise/detail/PromiseNodes.hpp"

#include <utility>

namespace engine::detail {

template <typename V, typename Self>
class ChainOperations {
public:
    template <typename FRes>
    auto Then(FRes onResolved) const {
        return MakeThen<V>(ChainedState(), std::move(onResolved), NoHandler{});
    }
    template <typename FRes, typename FRej>
    auto Then(FRes onResolved, FRej onRejected) const {
        return MakeThen<V>(ChainedState(), std::move(onResolved), std::move(onRejected));
    }
    template <typename FRej>
    auto Catch(FRej onRejected) const {
        return MakeCatch<V>(ChainedState(), std::move(onRejected));
    }
    void Done() const { MakeDone<V>(ChainedState(), NoHandler{}, NoHandler{}); }
    template <typename FRes>
    void Done(FRes onResolved) const {
        MakeDone<V>(ChainedState(), std::move(onResolved), NoHandler{});
    }
    template <typename FRes, typename FRej>
    void Done(FRes onResolved, FRej onRejected) const {
        MakeDone<V>(ChainedState(), std::move(onResolved), std::move(onRejected));
    }
    template <typename F>
    Self Progress(F onProgress) const {
        MakeProgress(ChainedState(), std::move(onProgress));
        return ChainedHandle();
    }

private:
    const Self& ChainedHandle() const noexcept { return static_cast<const Self&>(*this); }
    StateBase& ChainedState() const noexcept { return *ChainedHandle().CoreState(); }
};

} // namespace engine::detail
