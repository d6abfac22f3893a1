#pragma once
// PromiseObserver: watches one promise's progress and settlement through a single object, with
// no chained promise in between. For code that follows many promises at once (a loader): each
// costs one observer. Attach it with PromiseBase::Observe; it is told of the settlement once (at
// once when the promise is settled already) and counts as handling a rejection.
#include "engine/promise/detail/PromiseCore.hpp"

namespace engine {

class PromiseBase;

class PromiseObserver : private detail::Listener {
public:
    // The promise resolved, or rejected with `error`.
    virtual void OnPromiseSettled(PromiseState state, const ErrorPtr& error) = 0;
    // Progress reported while the promise is pending.
    virtual void OnPromiseProgress(float /*progress*/) {}

private:
    friend class PromiseBase;
    void OnSettled(detail::StateBase& source) final { OnPromiseSettled(source.State(), source.RejectionError()); }
    void OnProgress(float progress) final { OnPromiseProgress(progress); }
};

} // namespace engine
