#pragma once
// The global event for promise rejections that nobody handled.
//
// A rejection counts as handled when it reaches a rejection handler: a Catch, a Then or Done with
// a rejection handler, a Then without one (which passes the rejection on to the promise it
// returns, so the question moves there), PromiseAll (which passes the first rejection on), or an
// erased listener of PromiseBase. Progress handlers do not count. The event is raised:
//   - when a Done without a rejection handler receives a rejection (at once), or when a Done or
//     Progress handler throws (the exception is wrapped in an Error);
//   - when the last handle to a rejected promise goes away and no handler ever took its
//     rejection. This covers the end of a Then-chain whose last promise nobody keeps: it is
//     reported as soon as the rejection reaches it. A handler attached late, while a handle is
//     still kept (Promise<T>::Rejected(e) returned to a caller who adds Catch), takes the
//     rejection and nothing is reported.
// With no subscriber, the error's full text and stack are logged at the exception level so that
// nothing vanishes silently.
#include "engine/base/Error.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Promises {
public:
    using UnhandledRejectionHandler = std::function<void(const ErrorPtr&)>;

    // Calls `handler` for each unhandled rejection until the returned handle is disposed.
    // (Inline: the handle type lives in engine/rx, which links above this layer.)
    [[nodiscard]] static Subscription SubscribeUnhandledRejection(UnhandledRejectionHandler handler) {
        const auto id = AddUnhandledRejectionHandler(std::move(handler));
        return Subscription::FromAction([id] { RemoveUnhandledRejectionHandler(id); });
    }

    // The same registration as a plain id.
    [[nodiscard]] static std::uint64_t AddUnhandledRejectionHandler(UnhandledRejectionHandler handler);
    static void RemoveUnhandledRejectionHandler(std::uint64_t id);
    static std::size_t UnhandledRejectionHandlerCount();

    // Raises the event (used by the promise machinery; never throws).
    static void RaiseUnhandledRejection(const ErrorPtr& error) noexcept;
};

} // namespace engine
