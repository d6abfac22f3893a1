#pragma once
// InputStateMachineMediator: a state-machine mediator for screens whose states react to pointer
// input. Each pointer event that reaches the mediator goes to the current state only (every
// state is an InputStateBehaviour); before the first state is entered, events are ignored.
//
// Whoever connects a pointer-event source looks up the mediator's handler by event kind:
//
//     trigger.AddListener(EventTriggerType::Drag, [&](PointerEventData& e) {
//         mediator.InputTriggerCallback(EventTriggerType::Drag)({localPoint(e), e.Position});
//     });
//
// Unlike the base mediator's switch, this one does not record the new state as the scene's last
// valid open state.
//
// Not used by the game yet: no screen of the game has states that take pointer input themselves
// (gameplay input goes through view::InputFacade and its swipe handlers, whichever state is
// current). It is kept as the framework's state machine for such a screen (a level editor, a drag-
// driven tutorial), so it need not wire pointer events by hand;
// tests/core/InputStateMachineMediatorTest.cpp keeps its routing right.
#include "core/InputStateBehaviour.hpp"
#include "core/StateMachineMediator.hpp"
#include "engine/ui/EventTrigger.hpp"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace zem::core {

class InputStateMachineMediator : public StateMachineMediator {
public:
    using InputTriggerAction = std::function<void(const fsm::InputTriggerHandlerParams&)>;

    explicit InputStateMachineMediator(engine::di::DiContainer& container);
    ~InputStateMachineMediator() override;

    using StateMachineMediator::GoToState;
    // Exits the current state and enters the registered state of `stateType`, which then
    // receives the pointer events. An unregistered type logs the error "{0} : GoToState( {1} )
    // type does not exist in state machine" and changes nothing. A registered state that is not
    // an InputStateBehaviour is entered, receives no events, and engine::Error is thrown.
    void GoToState(std::type_index stateType) override;
    // Exits the current state, then no state receives events any more.
    void Dispose() override;

    // Each passes `params` to the same handler of the current state; nothing without one.
    virtual void OnBeginDrag(const fsm::InputTriggerHandlerParams& params);
    virtual void OnDrag(const fsm::InputTriggerHandlerParams& params);
    virtual void OnDrop(const fsm::InputTriggerHandlerParams& params);
    virtual void OnEndDrag(const fsm::InputTriggerHandlerParams& params);
    virtual void OnPointerDown(const fsm::InputTriggerHandlerParams& params);
    virtual void OnPointerEnter(const fsm::InputTriggerHandlerParams& params);
    virtual void OnPointerExit(const fsm::InputTriggerHandlerParams& params);
    virtual void OnPointerUp(const fsm::InputTriggerHandlerParams& params);
    virtual void OnPointerClick(const fsm::InputTriggerHandlerParams& params);

    // The mediator's handler for a pointer-event kind (the nine kinds above; the others, such
    // as InitializePotentialDrag, have none and throw std::out_of_range).
    const InputTriggerAction& InputTriggerCallback(engine::ui::EventTriggerType kind) const;
    const std::unordered_map<engine::ui::EventTriggerType, InputTriggerAction>& InputTriggerCallbacks() const noexcept {
        return _inputTriggerCallbacks;
    }

    // The current state as an input handler, or null.
    IInputTriggerHandler* CurrentInputStateBehaviour() const noexcept { return _currentInputStateBehaviour; }

private:
    IInputTriggerHandler* _currentInputStateBehaviour = nullptr;
    std::unordered_map<engine::ui::EventTriggerType, InputTriggerAction> _inputTriggerCallbacks;
};

} // namespace zem::core
