/*
 * Routes pointer events to the current state of a state machine. The constructor fills a table
 * from event kind to callable; a listener fetches its callable through InputTriggerCallback, and
 * calling it runs the matching virtual handler, which forwards to `_currentInputStateBehaviour`.
 * That pointer is the input view of the base's `CurrentStateBehaviour`: GoToState moves both, and
 * Dispose clears the input view before the base shuts down.
 */
#include "core/InputStateMachineMediator.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"

#include <stdexcept>

namespace zem::core {

using engine::ui::EventTriggerType;

// The callables capture the raw `this`, so neither they nor copies of them may be called after the
// mediator is destroyed.
InputStateMachineMediator::InputStateMachineMediator(engine::di::DiContainer& container)
    : StateMachineMediator(container) {
    // Through the virtual handlers, so that a derived mediator's overrides are the ones called.
    const auto to = [this](void (InputStateMachineMediator::*handler)(const fsm::InputTriggerHandlerParams&)) {
        // The member pointer is resolved virtually when an event arrives, not here, so entries
        // made before a derived constructor has run still reach its overrides.
        return InputTriggerAction(
            [this, handler](const fsm::InputTriggerHandlerParams& params) { (this->*handler)(params); });
    };
    _inputTriggerCallbacks.emplace(EventTriggerType::PointerEnter, to(&InputStateMachineMediator::OnPointerEnter));
    _inputTriggerCallbacks.emplace(EventTriggerType::PointerExit, to(&InputStateMachineMediator::OnPointerExit));
    _inputTriggerCallbacks.emplace(EventTriggerType::PointerDown, to(&InputStateMachineMediator::OnPointerDown));
    _inputTriggerCallbacks.emplace(EventTriggerType::PointerUp, to(&InputStateMachineMediator::OnPointerUp));
    _inputTriggerCallbacks.emplace(EventTriggerType::PointerClick, to(&InputStateMachineMediator::OnPointerClick));
    _inputTriggerCallbacks.emplace(EventTriggerType::Drag, to(&InputStateMachineMediator::OnDrag));
    _inputTriggerCallbacks.emplace(EventTriggerType::Drop, to(&InputStateMachineMediator::OnDrop));
    _inputTriggerCallbacks.emplace(EventTriggerType::BeginDrag, to(&InputStateMachineMediator::OnBeginDrag));
    _inputTriggerCallbacks.emplace(EventTriggerType::EndDrag, to(&InputStateMachineMediator::OnEndDrag));
}

InputStateMachineMediator::~InputStateMachineMediator() = default;

// The lookup comes before the exit, so an unknown type leaves the current state running. Asking
// for the state that is already current exits and enters it again.
void InputStateMachineMediator::GoToState(std::type_index stateType) {
    auto found = StateBehaviours.find(stateType);
    if (found == StateBehaviours.end()) {
        engine::Log::Error("{0} : GoToState( {1} ) type does not exist in state machine", engine::TypeNameOf(*this),
                           engine::TypeName(stateType));
        return;
    }
    if (CurrentStateBehaviour != nullptr) CurrentStateBehaviour->OnStateExit();
    StateBehaviour* next = found->second.get();
    // Set before the entry runs, so that a nested GoToState from OnStateEnter exits this state and
    // not the previous one.
    CurrentStateBehaviour = next;
    next->OnStateEnter();
    // An entry that switched on at once (its OnStateEnter went to another state) has left that
    // state current with its own input handler; this older switch must not override it.
    if (CurrentStateBehaviour != next) return;
    // The cast result is stored before the check: when it is null, later events are dropped
    // instead of reaching the state just left. The throw undoes nothing, so the new state stays
    // current in the base.
    _currentInputStateBehaviour = dynamic_cast<InputStateBehaviour*>(next);
    if (_currentInputStateBehaviour == nullptr) {
        throw engine::Error(fmt::format("{0} : GoToState( {1} ) the state is not a {2}", engine::TypeNameOf(*this),
                                        engine::TypeName(stateType), engine::TypeName<InputStateBehaviour>()));
    }
}

void InputStateMachineMediator::Dispose() {
    // Cleared first, so events raised while the base exits the current state are no longer
    // forwarded.
    _currentInputStateBehaviour = nullptr;
    StateMachineMediator::Dispose();
}

const InputStateMachineMediator::InputTriggerAction&
InputStateMachineMediator::InputTriggerCallback(EventTriggerType kind) const {
    // Uses find because the method is const and must not add entries. The table is not changed
    // after construction, so the returned reference stays valid as long as the mediator.
    auto found = _inputTriggerCallbacks.find(kind);
    if (found == _inputTriggerCallbacks.end()) {
        throw std::out_of_range(
            fmt::format("InputStateMachineMediator: no handler for pointer-event kind {0}", static_cast<int>(kind)));
    }
    return found->second;
}

// The null check here and in the handlers below covers the time before the first state, after
// Dispose and after a failed cast. An override that does not call its base version keeps the event
// from the state.
void InputStateMachineMediator::OnBeginDrag(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnBeginDrag(params);
}
void InputStateMachineMediator::OnDrag(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnDrag(params);
}
void InputStateMachineMediator::OnDrop(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnDrop(params);
}
void InputStateMachineMediator::OnEndDrag(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnEndDrag(params);
}
void InputStateMachineMediator::OnPointerDown(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnPointerDown(params);
}
void InputStateMachineMediator::OnPointerEnter(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnPointerEnter(params);
}
void InputStateMachineMediator::OnPointerExit(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnPointerExit(params);
}
// The target is looked up per event: if state A switches to B in its OnPointerDown, the following
// OnPointerUp goes to B, which never saw the press.
void InputStateMachineMediator::OnPointerUp(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnPointerUp(params);
}
void InputStateMachineMediator::OnPointerClick(const fsm::InputTriggerHandlerParams& params) {
    if (_currentInputStateBehaviour != nullptr) _currentInputStateBehaviour->OnPointerClick(params);
}

} // namespace zem::core
