#pragma once
// InputStateBehaviour: a state of an InputStateMachineMediator. Every pointer event that reaches
// the mediator goes to its current state only; each handler here does nothing, so a concrete
// state overrides just the events it cares about.
//
// Not used by the game yet, and kept, with the InputStateMachineMediator it serves (see there).
#include "core/IInputTriggerHandler.hpp"
#include "core/StateMachineMediator.hpp"

namespace zem::core {

class InputStateBehaviour : public StateMachineMediator::StateBehaviour, public IInputTriggerHandler {
public:
    explicit InputStateBehaviour(StateMachineMediator& stateMachineMediator);
    ~InputStateBehaviour() override;

    void OnPointerDown(const fsm::InputTriggerHandlerParams& params) override;
    void OnPointerUp(const fsm::InputTriggerHandlerParams& params) override;
    void OnPointerClick(const fsm::InputTriggerHandlerParams& params) override;
    void OnPointerEnter(const fsm::InputTriggerHandlerParams& params) override;
    void OnPointerExit(const fsm::InputTriggerHandlerParams& params) override;
    void OnBeginDrag(const fsm::InputTriggerHandlerParams& params) override;
    void OnDrag(const fsm::InputTriggerHandlerParams& params) override;
    void OnEndDrag(const fsm::InputTriggerHandlerParams& params) override;
    void OnDrop(const fsm::InputTriggerHandlerParams& params) override;
};

} // namespace zem::core
