/*
 * Supplies the empty defaults behind input states: the mediator can forward an event without
 * asking whether the state handles it, and an event with no override ends here without a trace.
 * The constructor only hands the mediator on to StateBehaviour.
 */
#include "core/InputStateBehaviour.hpp"

namespace zem::core {

InputStateBehaviour::InputStateBehaviour(StateMachineMediator& stateMachineMediator)
    : StateBehaviour(stateMachineMediator) {}

InputStateBehaviour::~InputStateBehaviour() = default;

// The parameter names stay commented out so that the unused arguments raise no compiler warnings.
void InputStateBehaviour::OnPointerDown(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnPointerUp(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnPointerClick(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnPointerEnter(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnPointerExit(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnBeginDrag(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnDrag(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnEndDrag(const fsm::InputTriggerHandlerParams& /*params*/) {}
void InputStateBehaviour::OnDrop(const fsm::InputTriggerHandlerParams& /*params*/) {}

} // namespace zem::core
