// Templates: inactive authored objects whose copies are built fresh by their builder, with a
// hook that sees each copy before it wakes.
#include "tests/engine/runtime/RuntimeTestSupport.hpp"

#include "engine/runtime/Instantiate.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using testing::LifecycleRecorder;
using Lines = std::vector<std::string>;

// Checks templates by counting builder runs and watching what each copy does. The builder runs
// once when the template is made and again for each Instantiate, so copies share no component
// state. A copy is built asleep, shown to the optional hook, and then woken, all within the
// Instantiate call. Counter shows which objects receive Update, and the Journal shows the order of
// hook and lifecycle calls.
struct Counter : Component {
    int Value = 0;
    void Update() override { ++Value; }
};

class TemplateTest : public ::testing::Test {
protected:
    Journal journal;
    Runtime runtime;
    // Declared before templ, whose initialiser already runs the builder and increments this.
    int builds = 0;
    // The builder captures the fixture and runs again for later copies, so it may use only members
    // that are declared above it.
    GameObject& templ = GameObject::CreateTemplate("Ally", [this](GameObject& object) {
        ++builds;
        object.SetTag("Ally");
        object.AddComponent<Counter>();
        object.AddComponent<LifecycleRecorder>(journal, "ally");
        GameObject::Create("Glow", object.Transform());
    });
};

TEST_F(TemplateTest, TheTemplateStaysAsleepAndEachCopyIsBuiltFresh) {
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(templ.ActiveSelf());
    EXPECT_TRUE(templ.IsTemplate());
    runtime.RunFrame(0.02);
    EXPECT_TRUE(journal.Lines.empty());
    EXPECT_EQ(templ.GetComponent<Counter>()->Value, 0);

    Transform& holder = GameObject::Create("holder").Transform();
    GameObject& first = Instantiate(templ, &holder);
    runtime.RunFrames(3, 0.02);
    GameObject& second = Instantiate(templ, &holder);
    // One run for the template and one for each of the two copies.
    EXPECT_EQ(builds, 3);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "Ally(Clone)");
    EXPECT_EQ(first.Tag(), "Ally");
    EXPECT_EQ(first.Transform().Parent(), &holder);
    EXPECT_EQ(first.Transform().ChildCount(), 1u);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_FALSE(first.IsTemplate());
    // Three frames ran between the two Instantiate calls, so only the first copy has counted them.
    EXPECT_EQ(first.GetComponent<Counter>()->Value, 3);
    EXPECT_EQ(second.GetComponent<Counter>()->Value, 0) << "a copy starts from the builder, not from another copy";
    EXPECT_EQ(templ.GetComponent<Counter>()->Value, 0);
}

TEST_F(TemplateTest, HookSeesTheFinishedCopyBeforeItWakes) {
    GameObject& copy = Instantiate(templ, nullptr, [this](GameObject& c) {
        journal.Add("hook:" + std::to_string(c.Transform().ChildCount()) + ":" +
                    (c.ActiveInHierarchy() ? "awake" : "asleep"));
    });
    // The 1 is the "Glow" child, already attached when the hook runs. Awake and OnEnable follow
    // inside Instantiate; no frame has run, so there is no Start.
    EXPECT_EQ(journal.Lines, (Lines{"hook:1:asleep", "ally.Awake", "ally.OnEnable"}));
    EXPECT_EQ(&copy.Scene(), &runtime.Scenes().ActiveScene());
}

// Logs only if Construct ran before Awake; without injection it stays silent and the journal
// remains empty.
struct Wired : Component {
    Journal* Seen = nullptr;
    void Construct(Journal& journal) { Seen = &journal; }
    void Awake() override {
        if (Seen != nullptr) Seen->Add("wired before Awake");
    }
};

TEST_F(TemplateTest, InjectedCopiesGetTheirDependenciesBeforeWaking) {
    runtime.ProjectContext().Container().Bind<Journal>().FromInstance(journal);
    // The component sits on a child, so injection has to go down the hierarchy and not stop at the
    // root.
    GameObject& wiredTemplate = GameObject::CreateTemplate(
        "Wired", [](GameObject& object) { GameObject::Create("part", object.Transform()).AddComponent<Wired>(); });
    di::DiContainer& container = runtime.ProjectContext().Container();
    // Injecting from the hook works because the copy is complete there but not yet awake.
    GameObject& copy = Instantiate(wiredTemplate, nullptr, [&](GameObject& c) { InjectHierarchy(c, container); });
    EXPECT_EQ(copy.GetComponentInChildren<Wired>()->Seen, &journal);
    EXPECT_EQ(journal.Lines, (Lines{"wired before Awake"}));
}

TEST_F(TemplateTest, CopyByComponentAndTheActiveFlagTheBuilderLeft) {
    // Passing a component copies its whole object and returns the matching component of the copy.
    Counter& counter = Instantiate(*templ.GetComponent<Counter>());
    EXPECT_EQ(counter.GameObject().Name(), "Ally(Clone)");

    GameObject& dormant = GameObject::CreateTemplate("Dormant", [](GameObject& object) {
        object.AddComponent<Counter>();
        // A copy wakes only if its builder left it active; this one sleeps until SetActive(true).
        object.SetActive(false);
    });
    GameObject& copy = Instantiate(dormant);
    EXPECT_FALSE(copy.ActiveSelf());
    copy.SetActive(true);
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(TemplateTest, OnlyTemplatesCanBeCopiedAndAFailingBuilderLeavesNothing) {
    GameObject& plain = GameObject::Create("plain");
    EXPECT_THROW(Instantiate(plain), Error);

    // False at first, because CreateTemplate runs the builder too and has to succeed.
    bool failNow = false;
    // Captured by reference, so flipping the flag later changes what the stored builder does.
    GameObject& fragile = GameObject::CreateTemplate("Fragile", [&failNow](GameObject&) {
        if (failNow) throw std::runtime_error("no");
    });
    failNow = true;
    // Counted after the earlier objects exist, so a difference could come only from the failed
    // copy.
    const std::size_t roots = runtime.Scenes().ActiveScene().RootCount();
    EXPECT_THROW(Instantiate(fragile), std::runtime_error);
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), roots);
}

} // namespace
} // namespace engine
