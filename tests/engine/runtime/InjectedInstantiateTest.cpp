// Copies of templates injected by the container before they wake, and components added and
// injected in one step.
#include "engine/runtime/InjectedInstantiate.hpp"
#include "engine/di/DiError.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Speed {
    int Value = 4;
};

// SeenAtAwake tells three outcomes apart: -1 if Awake never ran, 0 if it ran before Construct, and
// 4 if the injection came first.
struct Mover : Component {
    void Construct(Speed& speed) { Injected = speed.Value; }
    void Awake() override { SeenAtAwake = Injected; }
    int Injected = 0;
    int SeenAtAwake = -1;
};

struct Tail : Component {};

class InjectedInstantiateTest : public ::testing::Test {
protected:
    InjectedInstantiateTest() { container.Bind<Speed>().FromInstance(speed); }
    // Declared before templ, whose initialiser creates objects and so needs a live Runtime.
    Runtime runtime;
    Speed speed;
    di::DiContainer container;
    GameObject& templ = GameObject::CreateTemplate("Ship", [](GameObject& object) {
        object.AddComponent<Mover>();
        GameObject::Create("Wing", object.Transform()).AddComponent<Mover>();
    });
};

TEST_F(InjectedInstantiateTest, EveryComponentOfTheCopyIsInjectedBeforeItWakes) {
    Tail* tail = nullptr;
    // The callback gets the copy while it is still inactive, so components can be added before
    // anything wakes. The Tail added here must be the one found on the finished copy.
    GameObject& copy = InstantiateInjected(templ, container, nullptr, [&](GameObject& sleeping) {
        EXPECT_FALSE(sleeping.ActiveInHierarchy());
        tail = &sleeping.AddComponent<Tail>();
    });
    EXPECT_EQ(copy.GetComponent<Mover>()->SeenAtAwake, 4);
    // The copied Wing child is checked too: injection has to reach the whole hierarchy, not just
    // the root.
    EXPECT_EQ(copy.Transform().GetChild(0).GameObject().GetComponent<Mover>()->SeenAtAwake, 4);
    EXPECT_EQ(copy.GetComponent<Tail>(), tail);
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(InjectedInstantiateTest, AddComponentInjectedInjectsTheNewComponent) {
    GameObject& object = GameObject::Create("Plain");
    Mover& mover = AddComponentInjected<Mover>(object, container);
    EXPECT_EQ(mover.Injected, 4);
}

TEST_F(InjectedInstantiateTest, AFailingInjectionLeavesNoCopy) {
    // Nothing is bound here, so Mover's Construct cannot get its Speed.
    di::DiContainer empty;
    const std::size_t before = runtime.Scenes().ActiveScene().RootCount();
    EXPECT_THROW(InstantiateInjected(templ, empty), di::DiError);
    // The half-made copy must be gone from the scene after the throw, so the root count is
    // unchanged.
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), before);
}

} // namespace
} // namespace engine
