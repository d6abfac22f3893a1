#pragma once
// Mediator: the base of scene logic without states, a holder of subscriptions. A derived
// mediator subscribes in Initialize, adding each subscription to _disposables, and relies on
// the base Dispose to end them.
//
//     class PopupMediator : public zem::core::view::Mediator {
//     public:
//         using Inject = engine::di::Deps<engine::di::SignalBus, PopupSystemDataModel>;
//         PopupMediator(engine::di::SignalBus& s, PopupSystemDataModel& m) : Mediator(s), _model(m) {}
//     };
#include "engine/di/Fwd.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/IDisposable.hpp"

namespace zem::core::view {

class Mediator : public engine::di::IInitializable, public engine::IDisposable {
public:
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    ~Mediator() override = default;

    engine::di::SignalBus& Signals;

    // The base does nothing.
    void Initialize() override {}
    // Ends every subscription in _disposables.
    void Dispose() override { _disposables.Dispose(); }

protected:
    explicit Mediator(engine::di::SignalBus& signals) : Signals(signals) {}

    engine::CompositeDisposable _disposables;
};

} // namespace zem::core::view
