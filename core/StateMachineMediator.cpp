/*
 * Keeps scene logic in states, at most one of them current, and moves between them on request.
 * Initialize subscribes to state requests on the signal bus; a request ends in the GoToState
 * overload that takes a class key, which exits the old state and then enters the new one. Tick
 * reaches only the current state, and Dispose ends the requests before it tears the states down.
 */
#include "core/StateMachineMediator.hpp"

#include "core/IAdsMediation.hpp"
#include "core/IAnalyticsManager.hpp"
#include "core/IAudioManager.hpp"
#include "core/IProjectSettings.hpp"
#include "core/installer/CoreSceneInstaller.hpp"
#include "core/installer/RequestStateChangeSignal.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"

#include <exception>
#include <string>

namespace zem::core {

// --- StateBehaviour ------------------------------------------------------------------------------

StateMachineMediator::StateBehaviour::StateBehaviour(StateMachineMediator& stateMachineMediator)
    : Signals(stateMachineMediator.Signals),
      Settings(stateMachineMediator.Settings),
      AudioManager(stateMachineMediator.AudioManager),
      AnalyticsManager(stateMachineMediator.AnalyticsManager) {}

StateMachineMediator::StateBehaviour::~StateBehaviour() = default;

void StateMachineMediator::StateBehaviour::OnStateEnter() {
    engine::Log::Info("{0} , OnStateEnter()", engine::TypeNameOf(*this));
    // A fresh set for this visit (the previous visit's set was ended at its exit).
    Disposables = engine::CompositeDisposable();
}

void StateMachineMediator::StateBehaviour::OnStateExit() {
    engine::Log::Info("{0} , OnStateExit()", engine::TypeNameOf(*this));
    // An override that calls this base first runs its own exit code with the visit's subscriptions
    // already ended.
    Disposables.Dispose();
}

bool StateMachineMediator::StateBehaviour::IsValidOpenState() {
    return false;
}

void StateMachineMediator::StateBehaviour::Tick() {}

// --- StateMachineMediator ------------------------------------------------------------------------

StateMachineMediator::StateMachineMediator(engine::di::DiContainer& container)
    : SceneInstaller(&container.Resolve<installer::CoreSceneInstaller>()),
      Signals(container.Resolve<engine::di::SignalBus>()),
      Settings(container.Resolve<IProjectSettings>()),
      AdsMediation(container.Resolve<IAdsMediation>()),
      AudioManager(container.Resolve<IAudioManager>()),
      AnalyticsManager(container.Resolve<IAnalyticsManager>()) {}

StateMachineMediator::~StateMachineMediator() = default;

void StateMachineMediator::Initialize() {
    Disposables = engine::CompositeDisposable();
    // Held apart from Disposables so that Dispose can end it first; the callback captures this
    // mediator and must not outlive it.
    _stateRequests = Signals.Subscribe<installer::RequestStateChangeSignal>(
        [this](const installer::RequestStateChangeSignal& signal) { GoToState(signal); });
}

void StateMachineMediator::GoToState(const installer::RequestStateChangeSignal& signal) {
    GoToState(signal.stateType);
}

void StateMachineMediator::GoToState(std::type_index stateType) {
    // The lookup comes before the exit, so a request for an unregistered class leaves the current
    // state running.
    auto found = StateBehaviours.find(stateType);
    if (found == StateBehaviours.end()) {
        engine::Log::Error("State[{0}] doesn't Exist in the Dictionary.",
                           engine::ShortTypeName(engine::TypeName(stateType)));
        return;
    }
    if (CurrentStateBehaviour != nullptr) CurrentStateBehaviour->OnStateExit();
    StateBehaviour* next = found->second.get();
    // Set before OnStateEnter, so a state can move on during its own entry: if A's OnStateEnter
    // goes to B, A is found as current and exited, B is entered, and then the rest of A's
    // OnStateEnter runs.
    CurrentStateBehaviour = next;
    if (installer::CoreSceneInstaller* sceneInstaller = SceneInstaller.Get();
        sceneInstaller != nullptr && next->IsValidOpenState()) {
        sceneInstaller->OnNewValidOpenState(stateType);
    }
    next->OnStateEnter();
}

void StateMachineMediator::GoToStateIfNotCurrent(std::type_index stateType) {
    if (!IsCurrentState(stateType)) GoToState(stateType);
}

bool StateMachineMediator::IsCurrentState(std::type_index stateType) const noexcept {
    if (CurrentStateBehaviour == nullptr) return false;
    auto found = StateBehaviours.find(stateType);
    // Compares the object, not only the key: a registered state that is not current gives false,
    // as does an unknown class.
    return found != StateBehaviours.end() && found->second.get() == CurrentStateBehaviour;
}

view::PopupResultPromise StateMachineMediator::ShowPopup(std::shared_ptr<view::IPopupConfig> popupConfig) {
    // A failure to fire is logged by OpenPopupSignal::ShowPopup and thrown on to the caller; a
    // second line here would only repeat it.
    return view::OpenPopupSignal::ShowPopup(Signals, std::move(popupConfig));
}

void StateMachineMediator::Tick() {
    if (CurrentStateBehaviour != nullptr) CurrentStateBehaviour->Tick();
}

void StateMachineMediator::Dispose() {
    _stateRequests.Dispose();
    if (StateBehaviour* current = CurrentStateBehaviour) {
        // Cleared before the exit, so a second Dispose or a Tick made during OnStateExit finds no
        // current state; in GoToState the old state is still current while it exits.
        CurrentStateBehaviour = nullptr;
        current->OnStateExit();
    }
    Disposables.Dispose();
    // Comes last because the map owns the states, and the exit above still uses one of them.
    StateBehaviours.clear();
}

} // namespace zem::core
