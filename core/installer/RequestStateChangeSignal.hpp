#pragma once
// A request, to every state-machine mediator alive, to go to the state of class `stateType`.
// Declared in the project context; each mediator subscribes in Initialize, and one without a
// state of that class logs an error and stays where it is.
#include <typeindex>
#include <typeinfo>

namespace zem::core::installer {

class RequestStateChangeSignal {
public:
    RequestStateChangeSignal() = default;
    explicit RequestStateChangeSignal(std::type_index type) : stateType(type) {}

    template <typename TState>
    static RequestStateChangeSignal For() {
        return RequestStateChangeSignal(std::type_index(typeid(TState)));
    }

    std::type_index stateType = std::type_index(typeid(void));
};

} // namespace zem::core::installer
