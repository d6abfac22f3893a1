#pragma once
// BaseCommand: the base of every command. A command derives from it, holds its collaborators
// as injected references and offers one typed Execute(signal) that the signal binding calls:
//
//     class SaveUserDataCommand : public zem::core::command::BaseCommand {
//     public:
//         using Inject = engine::di::Deps<engine::di::SignalBus, RemoteDataModel>;
//         SaveUserDataCommand(engine::di::SignalBus& s, RemoteDataModel& m) : BaseCommand(s), _model(m) {}
//         void Execute(SaveUserDataSignal& signal);
//     };
//     bus.BindSignal<SaveUserDataSignal>().ToMethod<SaveUserDataCommand>(&SaveUserDataCommand::Execute);
//
// The typed Execute hides the parameterless one, which keeps &Cmd::Execute unambiguous for the
// binding; the parameterless Execute is not virtual, so hiding it overrides nothing by mistake: a
// command without a signal overrides ExecuteWithoutSignal instead. A command keeps nothing between
// executions and reports failure through the signal's promise, never by throwing to the bus.
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"

namespace zem::core::command {

class BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus>;

    explicit BaseCommand(engine::di::SignalBus& signals) : Signals(signals) {}
    virtual ~BaseCommand() = default;
    BaseCommand(const BaseCommand&) = delete;
    BaseCommand& operator=(const BaseCommand&) = delete;

    engine::di::SignalBus& Signals;

    // For commands without a signal: runs ExecuteWithoutSignal.
    void Execute() { ExecuteWithoutSignal(); }

protected:
    // The base throws engine::Error "BaseCommand - Execute() is not implemented.".
    virtual void ExecuteWithoutSignal();
};

} // namespace zem::core::command
