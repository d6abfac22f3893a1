#pragma once
// SignalBinding: the tail of SignalBus::BindSignal<S>().
//
//     bus.BindSignal<LoadSceneSignal>().ToMethod<LoadSceneCommand>(&LoadSceneCommand::Execute);
//     bus.BindSignal<LoadSceneSignal>().ToMethod([](LoadSceneSignal& s) { ... });
//
// A command is built by the bus's container, with its dependencies, at its first delivery, and
// that one object serves every later delivery of the binding (commands keep nothing between
// executions). A command that cannot be built is logged like any handler failure. The binding
// ends with the bus it was made on.
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine::di {

template <typename S>
class SignalBinding {
public:
    explicit SignalBinding(SignalBus& bus) : _bus(&bus) {}

    // Calls `method` (e.g. &Cmd::Execute, taking S&, const S& or S) on the binding's command.
    template <typename Cmd, typename M>
    requires std::is_member_function_pointer_v<M>
    void ToMethod(M method) {
        static_assert(std::is_invocable_v<M, Cmd&, S&>, "the method does not take the signal");
        DiContainer* container = &_bus->Container();
        std::shared_ptr<Cmd> command;
        _bus->AddHandler<S>(
            [container, method, command](S& signal) mutable {
                if (!command) {
                    command = std::shared_ptr<Cmd>(container->Instantiate<Cmd>());
                }
                std::invoke(method, *command, signal);
            },
            "BindSignal");
    }

    // Calls `handler` (taking S& / const S&, or nothing) with every delivered S.
    template <typename F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) void ToMethod(F&& handler) {
        _bus->AddHandler<S>(SignalBus::MakeHandler<S>(std::forward<F>(handler)), "BindSignal");
    }

private:
    SignalBus* _bus;
};

template <typename S>
SignalBinding<S> SignalBus::BindSignal() {
    // Fails early, at binding, when S is not declared.
    DeclarationFor<S>("BindSignal");
    return SignalBinding<S>(*this);
}

} // namespace engine::di
