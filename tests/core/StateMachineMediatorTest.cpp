// The state-machine mediator: transitions by class, re-entry, model-driven switching, requests
// by signal to every live machine, disposal, the last valid open state, popups.
#include "core/StateMachineMediator.hpp"

#include "core/installer/CoreSceneInstaller.hpp"
#include "core/installer/RequestStateChangeSignal.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "tests/core/CoreTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/rx/ReactiveProperty.hpp"
#include "engine/rx/Subject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zem::core::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// One list shared by the machine's states, so the order of lines shows the order of exits,
// entries, pings and ticks across states.
struct Journal {
    Lines lines;
};

// The wanted state as a model value, the convention of every game machine.
struct MachineModel {
    // Starts at 0, which maps to no state, so a machine built on a fresh model has no current
    // state.
    engine::ReactiveProperty<int> Wanted{0};
    engine::Subject<int> Pings;
};

// The states write to the machine's journal and listen to its model, so each one keeps a reference
// to the machine beside the one passed to the base class.
class TestMachine : public StateMachineMediator {
public:
    using Inject = engine::di::Deps<engine::di::DiContainer, Journal, MachineModel>;

    // A state that journals its visits and listens to the model's pings while it is current.
    template <int N, bool ValidOpen = false>
    class Numbered : public StateBehaviour {
    public:
        explicit Numbered(TestMachine& machine) : StateBehaviour(machine), _machine(machine) {}
        void OnStateEnter() override {
            StateBehaviour::OnStateEnter();
            _machine._journal.lines.push_back("enter " + std::to_string(N));
            // Added to the state's own Disposables, not the machine's, so the subscription ends
            // with the visit. Entering again subscribes anew.
            Disposables.Add(_machine._model.Pings.Subscribe([this](int ping) {
                _machine._journal.lines.push_back("ping " + std::to_string(N) + ":" + std::to_string(ping));
            }));
        }
        void OnStateExit() override {
            StateBehaviour::OnStateExit();
            _machine._journal.lines.push_back("exit " + std::to_string(N));
        }
        // Decided by the template argument: StateTwo is a valid open state and StateOne is not.
        bool IsValidOpenState() override { return ValidOpen; }
        void Tick() override { _machine._journal.lines.push_back("tick " + std::to_string(N)); }

    private:
        TestMachine& _machine;
    };
    using StateOne = Numbered<1>;
    using StateTwo = Numbered<2, true>;

    TestMachine(engine::di::DiContainer& container, Journal& journal, MachineModel& model)
        : StateMachineMediator(container),
          _journal(journal),
          _model(model) {}

    // Order matters. Subscribing to Wanted delivers its current value at once, so both states must
    // be registered by then, or a model already set to 2 would ask for a state that is not in the
    // table.
    void Initialize() override {
        StateMachineMediator::Initialize();
        AddState<StateOne>(*this);
        AddState<StateTwo>(*this);
        Disposables.Add(_model.Wanted.Subscribe([this](int wanted) {
            // The "if not current" form keeps a repeated model value from leaving and re-entering
            // the same state.
            if (wanted == 1) GoToStateIfNotCurrent(typeid(StateOne));
            if (wanted == 2) GoToStateIfNotCurrent(typeid(StateTwo));
        }));
    }

    Journal& _journal;
    MachineModel& _model;
};

// A second machine with states of its own, for requests that reach every machine.
class OtherMachine : public StateMachineMediator {
public:
    // Needs nothing from its machine, so it is added without arguments, unlike the states above
    // that take the machine.
    class Only : public StateBehaviour {
    public:
        using StateBehaviour::StateBehaviour;
    };
    using Inject = engine::di::Deps<engine::di::DiContainer>;
    explicit OtherMachine(engine::di::DiContainer& container) : StateMachineMediator(container) {}
    void Initialize() override {
        StateMachineMediator::Initialize();
        // Registered before it is entered, since going to an unregistered state only logs an
        // error.
        AddState<Only>();
        GoToState<Only>();
    }
};

// Not added to any machine, which makes it the state that a lookup cannot find.
struct Unregistered : StateMachineMediator::StateBehaviour {};

class StateMachineMediatorTest : public ::testing::Test {
protected:
    // The journal and the model are bound by instance below, so they are declared before the
    // project and the scene and outlive both at teardown.
    Journal journal;
    MachineModel model;
    CoreProject project;
    std::unique_ptr<HandMadeScene> scene;

    void SetUp() override {
        // Both bindings must exist before the scene is made, because TestMachine takes a Journal
        // and a MachineModel in its constructor.
        project.runtime.ProjectContext().Container().Bind<Journal>().FromInstance(journal);
        project.runtime.ProjectContext().Container().Bind<MachineModel>().FromInstance(model);
        scene = project.MakeScene<TestMachine>("machine");
    }
    TestMachine& Machine() { return scene->Resolve<TestMachine>(); }
};

// The log uses the full type name, including the template argument that StateOne leaves at its
// default.
const std::string kOne = "zem::core::testing::(anonymous namespace)::TestMachine::Numbered<1, false>";

TEST_F(StateMachineMediatorTest, StartsWithoutStateAndTicksWithoutEffect) {
    EXPECT_EQ(Machine().CurrentStateBehaviour, nullptr);
    EXPECT_EQ(Machine().StateBehaviours.size(), 2u);
    // Ticked once directly and once through a frame; with no current state, neither may fail or
    // leave a line.
    Machine().Tick();
    project.runtime.RunFrame(0.02);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(Machine().Settings.As<FakeSettings>().Marker, 7) << "the services reach the mediator";
}

TEST_F(StateMachineMediatorTest, TransitionExitsTheOldStateBeforeEnteringTheNewAndTicksTheCurrent) {
    LogCapture log;
    Machine().GoToState<TestMachine::StateOne>();
    Machine().GoToState<TestMachine::StateTwo>();
    project.runtime.RunFrame(0.02);
    // "tick 2" appears once, for the single frame, and there is no "tick 1": the state that was
    // left is no longer ticked.
    EXPECT_EQ(journal.lines, (Lines{"enter 1", "exit 1", "enter 2", "tick 2"}));
    EXPECT_TRUE(log.ContainsExact(LogLevel::Info, kOne + " , OnStateEnter()"));
    EXPECT_TRUE(log.ContainsExact(LogLevel::Info, kOne + " , OnStateExit()"));
    EXPECT_TRUE(Machine().IsCurrentState<TestMachine::StateTwo>());
}

TEST_F(StateMachineMediatorTest, UnregisteredStateLogsAndLeavesTheCurrentStateAlone) {
    Machine().GoToState<TestMachine::StateOne>();
    // Created after the first transition, so it records only what the failing request logs.
    LogCapture log;
    Machine().GoToState<Unregistered>();
    EXPECT_TRUE(log.ContainsExact(LogLevel::Error, "State[Unregistered] doesn't Exist in the Dictionary."));
    // The lookup comes before the exit. In the opposite order an unknown target would leave the
    // machine without its current state.
    EXPECT_EQ(log.Count(LogLevel::Info, "OnStateExit()"), 0u);
    EXPECT_EQ(journal.lines, (Lines{"enter 1"}));
    EXPECT_TRUE(Machine().IsCurrentState<TestMachine::StateOne>());
}

TEST_F(StateMachineMediatorTest, GoingToTheCurrentStateReentersItAndEndsTheLastVisitsSubscriptions) {
    LogCapture log;
    Machine().GoToState<TestMachine::StateOne>();
    // A plain GoToState does not compare with the current state: it runs a full exit and entry.
    Machine().GoToState<TestMachine::StateOne>();
    model.Pings.OnNext(5);
    // Had the first visit's subscription survived the exit, "ping 1:5" would be listed twice.
    EXPECT_EQ(journal.lines, (Lines{"enter 1", "exit 1", "enter 1", "ping 1:5"}))
        << "only the second visit's subscription is still listening";
    EXPECT_EQ(log.Count(LogLevel::Info, kOne + " , OnStateEnter()"), 2u);
}

TEST_F(StateMachineMediatorTest, ModelValueOfTheCurrentClassChangesNothing) {
    model.Wanted.SetValue(1);
    model.Wanted.SetValue(2);
    // Clears the lines of the two transitions, so the next check sees only what the forced
    // notification causes.
    journal.lines.clear();
    // Another value mapping to the same class, forced through as a notification.
    model.Wanted.SetValueAndForceNotify(2);
    EXPECT_TRUE(journal.lines.empty());
    // Shows that the machine is still listening, and that the silence above came from the state
    // being current already.
    model.Wanted.SetValue(1);
    EXPECT_EQ(journal.lines, (Lines{"exit 2", "enter 1"}));
}

TEST_F(StateMachineMediatorTest, ModelValueAtInitializeEntersTheFirstState) {
    model.Wanted.SetValue(2);
    // This scene resolves the same project-wide model, already set to 2, so its machine enters
    // StateTwo while initializing, with no further change of the value.
    auto second = project.MakeScene<TestMachine>("second");
    EXPECT_TRUE(second->Resolve<TestMachine>().IsCurrentState<TestMachine::StateTwo>());
}

TEST_F(StateMachineMediatorTest, RequestReachesEveryMachineAtTheNextTickAndMovesOnlyTheOneThatHasTheState) {
    auto other = project.MakeScene<OtherMachine>("other");
    LogCapture log;
    // Fired on the project's signals rather than at a machine, so the sender need not know which
    // machine owns the state.
    project.ProjectSignals().Fire(installer::RequestStateChangeSignal::For<TestMachine::StateTwo>());
    EXPECT_EQ(Machine().CurrentStateBehaviour, nullptr) << "signals are delivered at the bus's tick";
    project.runtime.RunFrame(0.02);
    EXPECT_TRUE(Machine().IsCurrentState<TestMachine::StateTwo>());
    EXPECT_TRUE(other->Resolve<OtherMachine>().IsCurrentState<OtherMachine::Only>());
    // The machine without the state logs the miss and stays where it was. Exactly one error means
    // that the machine owning the state found it.
    EXPECT_EQ(log.Count(LogLevel::Error, "State[Numbered<2, true>] doesn't Exist in the Dictionary."), 1u);
}

// Disposal with and without a current state.
class StateMachineDisposeTest : public StateMachineMediatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StateMachineDisposeTest, ExitsTheCurrentStateOnceAndEndsEverySubscription) {
    const bool withState = GetParam();
    // Taken before the disposal, since the checks below still read the machine after its context
    // has been disposed.
    TestMachine& machine = Machine();
    if (withState) machine.GoToState<TestMachine::StateOne>();
    LogCapture log;
    scene->context->Dispose();
    // Without a current state there is nothing to exit, so no exit line may be logged.
    EXPECT_EQ(log.Count(LogLevel::Info, "OnStateExit()"), withState ? 1u : 0u);
    EXPECT_EQ(machine.CurrentStateBehaviour, nullptr);
    EXPECT_TRUE(machine.StateBehaviours.empty());
    EXPECT_TRUE(machine.Disposables.IsDisposed());

    // Removes the entry and exit lines, leaving the journal empty for the silence check.
    journal.lines.clear();
    // Four ways to wake a disposed machine: the state's ping subscription, the machine's model
    // subscription, a state request by signal, and the tick of the next frame.
    model.Pings.OnNext(1);
    model.Wanted.SetValue(2);
    project.ProjectSignals().Fire(installer::RequestStateChangeSignal::For<TestMachine::StateTwo>());
    project.runtime.RunFrame(0.02);
    EXPECT_TRUE(journal.lines.empty()) << "neither the machine nor a state of it hears anything";
    // A machine still listening would look up StateTwo in its emptied table and log an error, so
    // this catches what the journal alone would miss.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutState, StateMachineDisposeTest, ::testing::Bool());

TEST_F(StateMachineMediatorTest, EnteringAValidOpenStateIsRememberedByTheSceneInstaller) {
    Machine().GoToState<TestMachine::StateOne>();
    // Entering StateOne leaves no trace in the installer because it is not a valid open state.
    EXPECT_FALSE(scene->sceneInstaller->LastValidOpenState().has_value());
    Machine().GoToState<TestMachine::StateTwo>();
    ASSERT_TRUE(scene->sceneInstaller->LastValidOpenState().has_value());
    EXPECT_EQ(*scene->sceneInstaller->LastValidOpenState(), std::type_index(typeid(TestMachine::StateTwo)));

    // Once the installer's component is gone the machine goes on without it.
    engine::Object::Destroy(*scene->holder);
    project.runtime.RunFrame(0.02);
    EXPECT_FALSE(Machine().SceneInstaller);
    // Leaves StateTwo first, so that the next call changes state into the valid open one, the
    // entry that would be reported to the installer.
    Machine().GoToState<TestMachine::StateOne>();
    Machine().GoToState<TestMachine::StateTwo>();
    EXPECT_TRUE(Machine().IsCurrentState<TestMachine::StateTwo>());
}

TEST_F(StateMachineMediatorTest, ShowPopupQueuesTheRequestAtTheNextTick) {
    // A minimal in-memory config, enough to follow one object from the caller to the queue.
    struct Config : view::IPopupConfig {
        std::string title = "Hi", description;
        view::PopupButtonList buttons;
        const std::string& Title() const override { return title; }
        void SetTitle(std::string t) override { title = std::move(t); }
        const std::string& Description() const override { return description; }
        void SetDescription(std::string d) override { description = std::move(d); }
        const view::PopupButtonList& ButtonData() const override { return buttons; }
        void SetButtonData(view::PopupButtonList b) override { buttons = std::move(b); }
    };
    auto config = std::make_shared<Config>();
    auto& queue = project.runtime.ProjectContext().Container().Resolve<model::PopupSystemDataModel>().PopupsQueue;
    view::PopupResultPromise answer = Machine().ShowPopup(config);
    // ShowPopup returns its promise at once, while the request itself waits for the next frame.
    EXPECT_EQ(queue.Count(), 0u);
    project.runtime.RunFrame(0.02);
    ASSERT_EQ(queue.Count(), 1u);
    // Compares pointers: the queue holds the caller's own config, not a copy.
    EXPECT_EQ(queue[0]->PopupConfig, config);
    // The queued request and the caller share one promise, so completing the popup from the
    // queue's side gives the caller its answer.
    EXPECT_TRUE(queue[0]->OnPopupComplete.SameAs(answer));
    EXPECT_TRUE(answer.IsPending());
}

} // namespace
} // namespace zem::core::testing
