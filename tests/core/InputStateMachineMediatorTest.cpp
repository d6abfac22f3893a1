// The input state machine: pointer events reach the current state only, switching by class,
// the unregistered-state error line, the lookup of handlers by event kind.
#include "core/InputStateMachineMediator.hpp"

#include "core/InputStateBehaviour.hpp"
#include "tests/core/CoreTestSupport.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zem::core::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::ui::EventTriggerType;
using fsm::InputTriggerHandlerParams;
using Lines = std::vector<std::string>;

// Bound by instance in the project container, so the machine's states write to the same object the
// tests read.
struct InputJournal {
    Lines lines;
};

// The Inject list names the constructor's parameters in their order, container first and journal
// second; a change to one needs the same change to the other.
class InputMachine : public InputStateMachineMediator {
public:
    using Inject = engine::di::Deps<engine::di::DiContainer, InputJournal>;

    // Journals its visits and every one of the nine events it receives, tagged with its number.
    template <int N>
    class Listening : public InputStateBehaviour {
    public:
        // Keeps a reference into the machine's journal. That reference is already bound, since
        // states are added from Initialize, after the machine's constructor has run.
        explicit Listening(InputMachine& machine) : InputStateBehaviour(machine), _lines(machine._journal.lines) {}
        void OnStateEnter() override {
            InputStateBehaviour::OnStateEnter();
            Add("enter");
        }
        void OnStateExit() override {
            InputStateBehaviour::OnStateExit();
            Add("exit");
        }
        void OnPointerDown(const InputTriggerHandlerParams& p) override { Add("down", p); }
        void OnPointerUp(const InputTriggerHandlerParams& p) override { Add("up", p); }
        void OnPointerClick(const InputTriggerHandlerParams& p) override { Add("click", p); }
        void OnPointerEnter(const InputTriggerHandlerParams& p) override { Add("penter", p); }
        void OnPointerExit(const InputTriggerHandlerParams& p) override { Add("pexit", p); }
        void OnBeginDrag(const InputTriggerHandlerParams& p) override { Add("begindrag", p); }
        void OnDrag(const InputTriggerHandlerParams& p) override { Add("drag", p); }
        void OnEndDrag(const InputTriggerHandlerParams& p) override { Add("enddrag", p); }
        void OnDrop(const InputTriggerHandlerParams& p) override { Add("drop", p); }

    private:
        void Add(const std::string& what) { _lines.push_back(std::to_string(N) + " " + what); }
        // Prints x of one field and y of the other. SendAllKinds(3, 4) leaves the remaining
        // coordinates at zero, so "3,4" appears only if both fields arrive in their own places;
        // swapped, they would read "0,0".
        void Add(const std::string& what, const InputTriggerHandlerParams& p) {
            Add(what + " " + std::to_string(static_cast<int>(p.Coord.x)) + "," +
                std::to_string(static_cast<int>(p.MousePosition.y)));
        }
        Lines& _lines;
    };
    using First = Listening<1>;
    using Second = Listening<2>;
    // A state that overrides nothing: the base handlers do nothing.
    class Deaf : public InputStateBehaviour {
    public:
        using InputStateBehaviour::InputStateBehaviour;
    };
    // Can be registered as a state but does not derive from InputStateBehaviour, so the machine
    // finds nothing in it to send events to.
    class NotInput : public StateBehaviour {
    public:
        using StateBehaviour::StateBehaviour;
    };
    // A state whose entry goes straight on to Second.
    class Relay : public InputStateBehaviour {
    public:
        explicit Relay(InputMachine& machine) : InputStateBehaviour(machine), _machine(machine) {}
        // Switches while its own entry is still running, which nests one GoToState inside another.
        // It journals no visit of its own, so only Second's entry shows.
        void OnStateEnter() override {
            InputStateBehaviour::OnStateEnter();
            _machine.GoToState<Second>();
        }
        // Leaves a trace only if an event is wrongly delivered here after the switch.
        void OnDrag(const InputTriggerHandlerParams&) override { _machine._journal.lines.push_back("relay drag"); }

    private:
        InputMachine& _machine;
    };

    InputMachine(engine::di::DiContainer& container, InputJournal& journal)
        : InputStateMachineMediator(container),
          _journal(journal) {}

    void Initialize() override {
        // The states that journal or switch take this machine as an argument; Deaf and NotInput
        // inherit their base constructors and are added without one.
        InputStateMachineMediator::Initialize();
        AddState<First>(*this);
        AddState<Second>(*this);
        AddState<Deaf>();
        AddState<NotInput>();
        AddState<Relay>(*this);
    }

    InputJournal& _journal;
};

// Is a proper input state, but Initialize does not add it, so switching to it compiles and then
// fails at run time.
struct Unregistered : InputStateBehaviour {
    using InputStateBehaviour::InputStateBehaviour;
};

class InputStateMachineMediatorTest : public ::testing::Test {
protected:
    // Declared before the project and the scene, so it is destroyed after them: a state left
    // during the scene's disposal still has lines to write to.
    InputJournal journal;
    CoreProject project;
    std::unique_ptr<HandMadeScene> scene;

    void SetUp() override {
        // The machine takes the journal through its constructor, so this binding must exist before
        // the scene that creates the machine is made.
        project.runtime.ProjectContext().Container().Bind<InputJournal>().FromInstance(journal);
        scene = project.MakeScene<InputMachine>("input");
    }
    InputMachine& Machine() { return scene->Resolve<InputMachine>(); }

    // Sends each of the nine kinds once, through the lookup by kind.
    void SendAllKinds(float x, float y) {
        // The order of this list is the order of lines the tests expect in the journal.
        for (EventTriggerType kind :
             {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick,
              EventTriggerType::PointerEnter, EventTriggerType::PointerExit, EventTriggerType::BeginDrag,
              EventTriggerType::Drag, EventTriggerType::EndDrag, EventTriggerType::Drop}) {
            Machine().InputTriggerCallback(kind)({{x, 0.0f}, {0.0f, y}});
        }
    }
};

TEST_F(InputStateMachineMediatorTest, EventsBeforeAnyStateAreIgnored) {
    SendAllKinds(1, 2);
    Machine().OnDrag({});
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(Machine().CurrentInputStateBehaviour(), nullptr);
}

TEST_F(InputStateMachineMediatorTest, EachKindReachesTheSameHandlerOfTheCurrentStateOnly) {
    Machine().GoToState<InputMachine::First>();
    SendAllKinds(3, 4);
    EXPECT_EQ(journal.lines, (Lines{"1 enter", "1 down 3,4", "1 up 3,4", "1 click 3,4", "1 penter 3,4", "1 pexit 3,4",
                                    "1 begindrag 3,4", "1 drag 3,4", "1 enddrag 3,4", "1 drop 3,4"}));
    EXPECT_EQ(Machine().InputTriggerCallbacks().size(), 9u);
    // A kind outside the nine has no entry in the lookup, and asking for it throws instead of
    // returning an empty handler.
    EXPECT_THROW((void)Machine().InputTriggerCallback(EventTriggerType::InitializePotentialDrag), std::out_of_range);

    journal.lines.clear();
    Machine().GoToState<InputMachine::Second>();
    Machine().OnPointerDown({{5, 0}, {0, 6}});
    // The old state's exit comes before the new state's entry, and the event sent afterwards
    // reaches the new one alone.
    EXPECT_EQ(journal.lines, (Lines{"1 exit", "2 enter", "2 down 5,6"}));
    // The cast goes from the state's base class across to the handler interface, so the check
    // shows that the machine's two views of the current state are one object.
    EXPECT_EQ(Machine().CurrentInputStateBehaviour(),
              dynamic_cast<IInputTriggerHandler*>(Machine().CurrentStateBehaviour));

    // A state that overrides no handler swallows the events.
    journal.lines.clear();
    Machine().GoToState<InputMachine::Deaf>();
    SendAllKinds(1, 1);
    // Deaf journals nothing, so Second's exit is the only trace of the switch and the nine events.
    EXPECT_EQ(journal.lines, (Lines{"2 exit"}));
}

TEST_F(InputStateMachineMediatorTest, UnregisteredStateLogsAndChangesNothing) {
    Machine().GoToState<InputMachine::First>();
    journal.lines.clear();
    LogCapture log;
    Machine().GoToState<Unregistered>();
    // The text holds the full class names, namespaces included, so renaming or moving either class
    // means changing these strings.
    EXPECT_TRUE(log.ContainsExact(LogLevel::Error,
                                  "zem::core::testing::(anonymous namespace)::InputMachine : GoToState( "
                                  "zem::core::testing::(anonymous namespace)::Unregistered ) type does not exist "
                                  "in state machine"));
    Machine().OnDrop({});
    // There is no "1 exit" line: the unknown class is noticed before the current state is left,
    // and First goes on receiving events.
    EXPECT_EQ(journal.lines, (Lines{"1 drop 0,0"}));
    EXPECT_TRUE(Machine().IsCurrentState<InputMachine::First>());
}

TEST_F(InputStateMachineMediatorTest, StateThatIsNotAnInputStateFailsClearlyAndReceivesNothing) {
    Machine().GoToState<InputMachine::First>();
    journal.lines.clear();
    // The switch fails only after First has been left. The handler must be null from then on, or
    // the drag below would still reach First.
    EXPECT_THROW(Machine().GoToState<InputMachine::NotInput>(), engine::Error);
    EXPECT_EQ(Machine().CurrentInputStateBehaviour(), nullptr);
    Machine().OnDrag({});
    EXPECT_EQ(journal.lines, (Lines{"1 exit"})); // the old state no longer listens
}

// The inner switch to Second finishes before the outer one to Relay returns. If the outer one then
// recorded Relay as the receiver, the drag would be journalled as "relay drag".
TEST_F(InputStateMachineMediatorTest, AnEntryThatSwitchesOnLeavesTheEventsWithTheStateItSwitchedTo) {
    Machine().GoToState<InputMachine::Relay>();
    Machine().OnDrag({{7, 0}, {0, 8}});
    EXPECT_TRUE(Machine().IsCurrentState<InputMachine::Second>());
    EXPECT_EQ(Machine().CurrentInputStateBehaviour(),
              dynamic_cast<IInputTriggerHandler*>(Machine().CurrentStateBehaviour));
    EXPECT_EQ(journal.lines, (Lines{"2 enter", "2 drag 7,8"})) << "the relay, already left, hears nothing";
}

TEST_F(InputStateMachineMediatorTest, DisposeExitsTheStateAndStopsTheEvents) {
    Machine().GoToState<InputMachine::Second>();
    Machine().Dispose();
    // Sent after disposal, when the handler has been cleared: it must neither crash nor add a line
    // after "2 exit".
    Machine().OnPointerUp({});
    EXPECT_EQ(journal.lines, (Lines{"2 enter", "2 exit"}));
    EXPECT_EQ(Machine().CurrentInputStateBehaviour(), nullptr);
}

} // namespace
} // namespace zem::core::testing
