// Component lifecycle: hooks in step with activity in the hierarchy, the per-frame lists,
// deferred destruction and Refs.
#include "tests/engine/runtime/RuntimeTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using testing::LifecycleRecorder;
using Lines = std::vector<std::string>;

constexpr double Frame = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal; // outlives the runtime, whose teardown still reports to it
    Runtime runtime;
};

TEST_F(LifecycleTest, ActivityInHierarchyDrivesEnableAndDisableHooks) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent.Transform());
    // Deactivated before the component is added, so the recorder is attached to an object that is
    // asleep.
    parent.SetActive(false);
    child.AddComponent<LifecycleRecorder>(journal, "c");
    EXPECT_TRUE(journal.Lines.empty()) << "no Awake while the parent is inactive";
    // ActiveSelf is the object's own flag; ActiveInHierarchy also needs the parents to be active,
    // and it is what the hooks follow.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Awake and OnEnable run inside SetActive, before any frame. Start waits for the next frame
    // and comes just before the first Update.
    EXPECT_EQ(journal.Lines, (Lines{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());

    runtime.RunFrame(Frame);
    EXPECT_EQ(journal.Lines, (Lines{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

    journal.Clear();
    parent.SetActive(false);
    runtime.RunFrame(Frame);
    // The inactive object gets OnDisable once and no update in the frame that follows.
    EXPECT_EQ(journal.Lines, (Lines{"c.OnDisable"}));

    journal.Clear();
    parent.SetActive(true); // Awake and Start run once only
    runtime.RunFrame(Frame);
    EXPECT_EQ(journal.Lines, (Lines{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherStartsNorUpdates) {
    GameObject& object = GameObject::Create("o");
    object.SetActive(false);
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "r");
    // The component is switched off while its object is still asleep. Activating the object then
    // wakes it, but OnEnable, Start and the updates wait until it is enabled as well.
    recorder.SetEnabled(false);
    object.SetActive(true);
    runtime.RunFrames(2, Frame);
    EXPECT_EQ(journal.Lines, (Lines{"r.Awake"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());

    recorder.SetEnabled(true);
    runtime.RunFrame(Frame);
    EXPECT_EQ(journal.Lines, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Overrides no hook, so none of its five instances may show up in a per-frame list.
struct Idle : Component {};
// The body is empty on purpose: being listed depends on overriding the hook, not on doing anything
// in it.
struct OnlyLate : Component {
    void LateUpdate() override {}
};

TEST_F(LifecycleTest, PerFrameListsHoldOnlyComponentsThatOverrideTheirHook) {
    GameObject& object = GameObject::Create("o");
    for (int i = 0; i < 5; ++i) object.AddComponent<Idle>();
    object.AddComponent<OnlyLate>();
    object.AddComponent<LifecycleRecorder>(journal, "r");
    runtime.RunFrame(Frame);
    // The recorder alone is in the update list; the late list holds the recorder and OnlyLate.
    EXPECT_EQ(runtime.UpdateCount(), 1u);
    EXPECT_EQ(runtime.LateUpdateCount(), 2u);
    object.SetActive(false);
    // Deactivation takes the components off the lists at once, without waiting for a frame.
    EXPECT_EQ(runtime.UpdateCount(), 0u);
    EXPECT_EQ(runtime.LateUpdateCount(), 0u);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndThenRefsReadNull) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent.Transform());
    auto& recorder = child.AddComponent<LifecycleRecorder>(journal, "c");
    // Refs are taken while the objects are alive, because after the destroying frame the plain
    // references may no longer be used.
    Ref<GameObject> parentRef(parent);
    Ref<LifecycleRecorder> recorderRef(recorder);
    runtime.RunFrame(Frame);
    journal.Clear();

    Object::Destroy(parent);
    Object::Destroy(parent); // a second request changes nothing
    EXPECT_TRUE(parent.IsDestroyRequested());
    // Until the frame ends the object is merely marked: Refs still resolve and it still counts as
    // a scene root.
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), 1u);

    runtime.RunFrame(Frame);
    // The child still updated in the frame of the request; then it was disabled and destroyed.
    EXPECT_EQ(journal.Lines, (Lines{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    // Get returns null for a destroyed target, while going through the arrow throws an Error
    // instead of reading a dead object.
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_THROW(recorderRef->Name(), Error);
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), 0u);
    EXPECT_EQ(runtime.UpdateCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("o");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "r");
    runtime.RunFrame(Frame);
    journal.Clear();
    // Destroying a component follows the same path as destroying an object: it updates once more,
    // then gets OnDisable and OnDestroy.
    Object::Destroy(recorder);
    runtime.RunFrame(Frame);
    EXPECT_EQ(journal.Lines, (Lines{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(object.ComponentCount(), 1u); // the Transform

    LogCapture log;
    // An object cannot exist without its Transform, so the request is refused with an error and
    // the component is still there after a frame.
    Object::Destroy(object.Transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be destroyed on its own"));
    runtime.RunFrame(Frame);
    EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(LifecycleTest, ObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject& object = GameObject::Create("o");
    // The object is inactive before the recorder is added, so Awake never runs. OnDestroy is
    // paired with Awake, and neither it nor any other hook is recorded.
    object.SetActive(false);
    object.AddComponent<LifecycleRecorder>(journal, "r");
    Object::Destroy(object);
    runtime.RunFrame(Frame);
    EXPECT_TRUE(journal.Lines.empty());
}

// Fails on each Update to show that the frame goes on for the other components.
struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Thrower>();
    object.AddComponent<LifecycleRecorder>(journal, "r");
    runtime.RunFrame(Frame);
    EXPECT_EQ(journal.CountOf("r.Update"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    // The log names the hook that failed as well as the exception's text, so the source can be
    // found.
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Update"));
}

struct Probe : Component {};
struct DerivedProbe : Probe {};

TEST_F(LifecycleTest, GetComponentFindsDerivedTypesAndSearchesChildren) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", root.Transform());
    GameObject& hidden = GameObject::Create("hidden", root.Transform());
    auto& derived = child.AddComponent<DerivedProbe>();
    hidden.AddComponent<Probe>();
    hidden.SetActive(false);

    // GetComponent looks at the object itself, not at its children.
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    // A lookup by base type finds the derived component.
    EXPECT_EQ(child.GetComponent<Probe>(), &derived);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &derived);
    // Inactive objects are left out unless the argument is true: the DerivedProbe alone counts
    // here, and the Probe on "hidden" makes it two.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search upwards starts at the object itself, so the child's own Transform is found before
    // the parent's.
    EXPECT_EQ(child.GetComponentInParent<Transform>(), &child.Transform());
    EXPECT_EQ(root.Transform().Find("child"), &child.Transform());
}

// Uses a plain TEST because the fixture would create a Runtime, and the point here is that there
// is none.
TEST(RuntimeWithoutInstance, CreatingAnObjectWithoutARuntimeIsAClearError) {
    EXPECT_THROW(GameObject::Create("orphan"), Error);
}

} // namespace
} // namespace engine
