#pragma once
// StateMachineMediator: the base of scene logic split into states, one of which is current.
// States are keyed by their class; a transition names a class, never an instance. The
// container initialises the mediator when its scene starts, ticks it every frame and disposes
// it with the scene.
//
// Dependencies: the constructor takes the container and resolves what every state machine
// needs (the scene's CoreSceneInstaller, the signal bus, and the project services through the
// core-side roles IProjectSettings, IAdsMediation, IAudioManager, IAnalyticsManager, so that
// core names no game type; see ServiceRole.hpp). A derived mediator lists DiContainer first:
//
//     class BootstrapMediator : public zem::core::StateMachineMediator {
//     public:
//         using Inject = engine::di::Deps<engine::di::DiContainer, BootstrapModel>;
//         BootstrapMediator(engine::di::DiContainer& c, BootstrapModel& m) : StateMachineMediator(c), _model(m) {}
//         void Initialize() override {
//             StateMachineMediator::Initialize();
//             AddState<BootstrapStateLoadPopup>(*this);     // BootstrapStateLoadPopup(BootstrapMediator&)
//             Disposables.Add(_model.LoadingProgress.Subscribe([this](auto v) { GoToStateIfNotCurrent(StateOf(v)); }));
//         }
//     };
//     Container().BindInterfacesAndSelfTo<BootstrapMediator>().AsSingle();
//
// A derived class that overrides one GoToState overload should add
// `using StateMachineMediator::GoToState;` to keep the others visible.
#include "core/view/PopupData.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/IDisposable.hpp"
#include "engine/rx/Subscription.hpp"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace zem::core {

class IProjectSettings;
class IAdsMediation;
class IAudioManager;
class IAnalyticsManager;

namespace installer {
class CoreSceneInstaller;
class RequestStateChangeSignal;
} // namespace installer

class StateMachineMediator : public engine::di::IInitializable,
                             public engine::di::ITickable,
                             public engine::IDisposable {
public:
    // Base of every state. Each state lives as long as its mediator; its Disposables live from
    // OnStateEnter to OnStateExit.
    class StateBehaviour {
    public:
        explicit StateBehaviour(StateMachineMediator& stateMachineMediator);
        virtual ~StateBehaviour();
        StateBehaviour(const StateBehaviour&) = delete;
        StateBehaviour& operator=(const StateBehaviour&) = delete;

        // Subscriptions of the current visit; new on every entry, ended on every exit.
        engine::CompositeDisposable Disposables;
        engine::di::SignalBus& Signals;
        IProjectSettings& Settings;
        IAudioManager& AudioManager;
        IAnalyticsManager& AnalyticsManager;

        // Logs "{0} , OnStateEnter()" and starts a fresh Disposables. Overrides call it first.
        virtual void OnStateEnter();
        // Logs "{0} , OnStateExit()" and ends Disposables. Overrides call it first.
        virtual void OnStateExit();
        // Whether entering this state is remembered as the scene's last valid open state.
        virtual bool IsValidOpenState();
        virtual void Tick();
    };

    explicit StateMachineMediator(engine::di::DiContainer& container);
    ~StateMachineMediator() override;
    StateMachineMediator(const StateMachineMediator&) = delete;
    StateMachineMediator& operator=(const StateMachineMediator&) = delete;

    // The current state; null until the first transition and after Dispose.
    StateBehaviour* CurrentStateBehaviour = nullptr;
    // The states of this machine, one per class; filled by the derived Initialize.
    std::unordered_map<std::type_index, std::unique_ptr<StateBehaviour>> StateBehaviours;
    // Subscriptions that live as long as the mediator; Initialize starts a fresh set.
    engine::CompositeDisposable Disposables;
    // The scene installer of the mediator's scene; reads as null once its component is destroyed.
    engine::Ref<installer::CoreSceneInstaller> SceneInstaller;
    engine::di::SignalBus& Signals;
    IProjectSettings& Settings;
    IAdsMediation& AdsMediation;
    IAudioManager& AudioManager;
    IAnalyticsManager& AnalyticsManager;

    // Starts a fresh Disposables and subscribes to RequestStateChangeSignal. Overrides call it
    // first, then add their states, then subscribe to their model.
    void Initialize() override;
    virtual void GoToState(const installer::RequestStateChangeSignal& signal);
    // Exits the current state and enters the state of class `stateType`, also when it is the
    // current one; an unregistered class logs an error and changes nothing.
    virtual void GoToState(std::type_index stateType);
    template <typename TState>
    void GoToState() {
        GoToState(std::type_index(typeid(TState)));
    }
    // The rule of model-driven transitions: goes to `stateType` unless a state of that class is
    // already current.
    void GoToStateIfNotCurrent(std::type_index stateType);
    // Fires the popup request (OpenPopupSignal::ShowPopup) on Signals; the promise resolves with
    // the pressed button. A failure to fire is logged as an error and raised again.
    virtual view::PopupResultPromise ShowPopup(std::shared_ptr<view::IPopupConfig> popupConfig);
    // Ticks the current state, if any.
    void Tick() override;
    // Ends the request subscription, exits the current state, ends Disposables, clears the states.
    void Dispose() override;

    // Whether a state is current and it is the one registered under `stateType`.
    bool IsCurrentState(std::type_index stateType) const noexcept;
    template <typename TState>
    bool IsCurrentState() const noexcept {
        return IsCurrentState(std::type_index(typeid(TState)));
    }

protected:
    // Registers a new state under its class TState (replacing an earlier one). With no
    // arguments it is built as TState(*this); otherwise as TState(args...), so a derived
    // mediator whose states take it by its own type writes AddState<S>(*this).
    template <typename TState, typename... Args>
    TState& AddState(Args&&... args) {
        static_assert(std::is_base_of_v<StateBehaviour, TState>, "a state derives from StateBehaviour");
        std::unique_ptr<TState> state;
        if constexpr (sizeof...(Args) == 0) {
            state = std::make_unique<TState>(*this);
        } else {
            state = std::make_unique<TState>(std::forward<Args>(args)...);
        }
        TState& added = *state;
        StateBehaviours[std::type_index(typeid(TState))] = std::move(state);
        return added;
    }

private:
    engine::Subscription _stateRequests;
};

} // namespace zem::core
