#pragma once
// Receives the nine pointer events of the input state machine.
//
// Not used by the game yet, and kept, with the InputStateMachineMediator it serves (see there).
#include "core/fsm/InputTriggerHandlerParams.hpp"

namespace zem::core {

class IInputTriggerHandler {
public:
    virtual ~IInputTriggerHandler() = default;

    virtual void OnPointerDown(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnPointerUp(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnPointerClick(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnPointerEnter(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnPointerExit(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnBeginDrag(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnDrag(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnEndDrag(const fsm::InputTriggerHandlerParams& params) = 0;
    virtual void OnDrop(const fsm::InputTriggerHandlerParams& params) = 0;
};

} // namespace zem::core
