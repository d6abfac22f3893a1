// The template pool with its factory on real scene objects: copies injected by the container,
// idle copies inactive under a group object per template, the item's own hooks, the trim at 50
// and views that become ready later.
#include "core/assets/TemplatePool.hpp"
#include "core/assets/SimpleFactoryObject.hpp"
#include "core/assets/TemplateFactory.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zem::core::assets {
namespace {

// Runs the template pool, its factory and the container together on live scene objects. The key is
// a component on a template: a spawn copies the template through the factory, the container
// injects the copy, and the pool keeps it under the key's group object until it is activated and
// handed out. The tests judge the result by each copy's own journal, parent and active state.
// Binding the dependency and setting the group root must come before the first spawn, so the
// fixture's constructor does both. The last test lets the container build the factory and the
// pool.
struct Tuning {
    int Speed = 3;
};

// A pooled view that records its hooks and reads an injected dependency.
class AllyView : public SimpleFactoryObject {
public:
    // InjectedSpeed starts at 0 and the bound Tuning holds 3, so a copy that shows 3 must have
    // been injected.
    void Construct(Tuning& tuning) { InjectedSpeed = tuning.Speed; }
    void OnCreated() override { Journal.push_back("created"); }
    void OnSpawned() override {
        // Notes the active state at the moment of the call, which lets the tests check whether the
        // object was switched on before or after the hook ran.
        Journal.push_back(std::string("spawned ") + (GameObject().ActiveSelf() ? "active" : "inactive"));
    }
    void OnDespawned() override {
        Journal.push_back(std::string("despawned ") + (GameObject().ActiveSelf() ? "active" : "inactive"));
    }

    int InjectedSpeed = 0;
    std::vector<std::string> Journal;
};

// A view that is ready only when the test says so.
class SlowView : public FactoryObject {
public:
    // Keeps the promise without settling it, so the spawn stays pending until the test resolves
    // Ready.
    void Reinitialize(const FactoryObjectParamsPtr&, const ReadyPromise& ready) override { Ready = ready; }
    std::optional<ReadyPromise> Ready;
};

// No template in these tests carries this type, so it serves as the requested component that a
// copy lacks.
struct BadgeView : SimpleFactoryObject {};

// A view whose FactoryObject part does not start the object: a cast to it moves the pointer.
struct Decoration {
    virtual ~Decoration() = default;
    int Glow = 7;
};
struct DecoratedView : Decoration, SimpleFactoryObject {};

class TemplatePoolTest : public ::testing::Test {
protected:
    TemplatePoolTest() {
        container.Bind<Tuning>().FromInstance(tuning);
        pool.Construct(factory, container, &settings);
        pool.SetTransformGroup(poolRoot.Transform());
    }

    // The component on the template is the key, not a copy of it, so the same pointer comes back
    // on each call.
    FactoryObject* Key() { return allyTemplate.GetComponent<AllyView>(); }
    std::vector<AllyView*> IdleCopies() {
        std::vector<AllyView*> copies;
        // The unchecked cast holds because items under this key are copies of the Ally template,
        // which carries an AllyView. The lookup with at() throws when the key has no stack yet.
        for (FactoryObject* item : pool.InactiveItems().at(Key())) copies.push_back(static_cast<AllyView*>(item));
        return copies;
    }

    engine::LogCapture quiet;
    engine::Runtime runtime;
    Tuning tuning;
    engine::di::DiContainer container;
    engine::di::MemoryPoolSettings settings{3, 50, engine::di::PoolExpandMethods::OneAtATime};
    // Takes the container in its initializer, so it has to stay below the container in this list.
    // The pool follows for the same reason and is destroyed before both.
    TemplateFactory factory{container};
    TemplatePool pool;
    engine::GameObject& poolRoot = engine::GameObject::Create("Pools");
    engine::GameObject& allyTemplate =
        engine::GameObject::CreateTemplate("Ally", [](engine::GameObject& object) { object.AddComponent<AllyView>(); });
    FactoryObjectParamsPtr params = std::make_shared<FactoryObjectParams>("ally-key");
};

TEST_F(TemplatePoolTest, FirstSpawnMakesFourInjectedCopiesThreeOfThemIdleUnderTheTemplatesGroup) {
    auto spawned = pool.Spawn<AllyView>(Key(), params);
    ASSERT_TRUE(spawned.IsResolved());
    AllyView* view = spawned.Value();

    engine::Transform* group = pool.GroupOf(Key());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GameObject().Name(), "Ally");
    EXPECT_FALSE(group->GameObject().ActiveSelf());
    EXPECT_EQ(group->Parent(), &poolRoot.Transform());
    EXPECT_EQ(group->ChildCount(), 4u) << "the handed-out copy stays under the group until the user moves it";

    ASSERT_EQ(IdleCopies().size(), 3u);
    for (AllyView* idle : IdleCopies()) {
        EXPECT_FALSE(idle->GameObject().ActiveSelf());
        EXPECT_EQ(idle->Transform().Parent(), group);
        // Idle copies have run the created hook only; filling the stack is not a spawn.
        EXPECT_EQ(idle->Journal, (std::vector<std::string>{"created"}));
        EXPECT_EQ(idle->InjectedSpeed, 3) << "copies are injected by the container";
    }
    EXPECT_TRUE(view->GameObject().ActiveSelf());
    // "active" shows that the object is switched on before OnSpawned runs, so the hook may rely on
    // it.
    EXPECT_EQ(view->Journal, (std::vector<std::string>{"created", "spawned active"}));
    EXPECT_EQ(view->AssetDataKey(), "ally-key");
    EXPECT_EQ(view->GameObject().Name(), "Ally(Clone)");
    EXPECT_EQ(pool.StackActive(Key()), 1);
    EXPECT_TRUE(allyTemplate.IsTemplate()) << "the template itself is never handed out";
}

TEST_F(TemplatePoolTest, AReturnedItemIsInactiveUnderItsGroupAgainAfterItsOwnHook) {
    AllyView* view = pool.Spawn<AllyView>(Key(), params).Value();
    engine::Transform& elsewhere = engine::GameObject::Create("Environment").Transform();
    view->Transform().SetParent(&elsewhere);

    pool.Despawn(Key(), view);
    EXPECT_FALSE(view->GameObject().ActiveSelf());
    EXPECT_EQ(view->Transform().Parent(), pool.GroupOf(Key()));
    // The object is already switched off when OnDespawned runs, the reverse of the order on
    // spawning.
    EXPECT_EQ(view->Journal.back(), "despawned inactive");
    // Three copies were left idle by the first spawn, and the returned one makes four.
    EXPECT_EQ(pool.StackInactive(Key()), 4);

    EXPECT_EQ(pool.Spawn<AllyView>(Key(), params).Value(), view) << "the most recently returned comes back first";
}

TEST_F(TemplatePoolTest, TheFiftyFirstIdleCopyIsDestroyed) {
    std::vector<AllyView*> out;
    // The first spawn makes 4 copies and the next three use the idle ones. The other 47 make one
    // each, so 51 copies exist and none is idle when the returns begin.
    for (int i = 0; i < 51; ++i) out.push_back(pool.Spawn<AllyView>(Key(), params).Value());
    for (std::size_t i = 0; i < 50; ++i) pool.Despawn(Key(), out[i]);
    ASSERT_EQ(pool.StackInactive(Key()), 50);

    // Taken before the return, because the reference can tell later whether the object still
    // exists, which the plain pointer in out[50] cannot.
    engine::Ref<engine::GameObject> last(out[50]->GameObject());
    pool.Despawn(Key(), out[50]);
    EXPECT_EQ(pool.StackInactive(Key()), 50);
    EXPECT_EQ(pool.NumTotal(), 50);
    // The pool's counts are right at once, but the object itself is checked only after a frame has
    // run, as destruction takes effect there.
    runtime.RunFrame(0.02);
    EXPECT_FALSE(last) << "the surplus copy is destroyed";
    EXPECT_EQ(pool.GroupOf(Key())->ChildCount(), 50u);
}

TEST_F(TemplatePoolTest, AViewThatBecomesReadyLaterDeliversOnlyThen) {
    engine::GameObject& slowTemplate =
        engine::GameObject::CreateTemplate("Slow", [](engine::GameObject& object) { object.AddComponent<SlowView>(); });
    FactoryObject* key = slowTemplate.GetComponent<SlowView>();
    auto spawned = pool.Spawn<SlowView>(key, params);
    EXPECT_TRUE(spawned.IsPending());
    // The three initial copies are children 0 to 2 of the group and the growth step adds the
    // fourth. That one lies on top of the stack and is being handed out, so child 3 is the pending
    // view.
    auto* view = static_cast<SlowView*>(pool.GroupOf(key)->GetChild(3).GameObject().GetComponent<SlowView>());
    ASSERT_TRUE(view->Ready);
    view->Ready->Resolve(view);
    ASSERT_TRUE(spawned.IsResolved());
    EXPECT_EQ(spawned.Value(), view);
}

TEST_F(TemplatePoolTest, ACopyWithoutTheRequestedComponentGetsOneFromTheContainer) {
    // Calls the factory directly, without the pool, and asks for a type the template does not
    // have.
    auto badge = factory.Create<BadgeView>(Key());
    ASSERT_TRUE(badge.IsResolved());
    BadgeView* added = badge.Value();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added->GameObject().GetComponent<AllyView>(), nullptr) << "it is a copy of the template";
    EXPECT_EQ(added->GameObject().GetComponent<AllyView>()->InjectedSpeed, 3);
}

TEST_F(TemplatePoolTest, CopyingErrorsSurfaceFromTheFactoryCall) {
    AllyView* copy = pool.Spawn<AllyView>(Key(), params).Value();
    // The error is thrown by the call itself, so there is no rejected promise to look at.
    EXPECT_THROW(factory.Create<AllyView>(copy), engine::Error) << "a copy is not a template";
    EXPECT_THROW(factory.Create<AllyView>(nullptr), engine::Error);
}

TEST_F(TemplatePoolTest, ASimpleObjectAskedForAnotherTypeResolvesWithNull) {
    AllyView* view = pool.Spawn<AllyView>(Key(), params).Value();
    // Passed in unsettled, for the view to resolve. A type that does not match gives null, not a
    // rejection, so a caller has to test the value.
    engine::Promise<BadgeView*> asBadge;
    view->ReinitializeAs<BadgeView>(params, asBadge);
    ASSERT_TRUE(asBadge.IsResolved());
    EXPECT_EQ(asBadge.Value(), nullptr);
    EXPECT_EQ(view->AssetParams(), params);
}

// Spawns remember how their last cast went; templates of other types, and types whose pointer
// moves in the cast, must still come out right when they alternate.
TEST_F(TemplatePoolTest, SpawnsOfAlternatingTemplatesAndTypesCastEveryItemRight) {
    engine::GameObject& decorated = engine::GameObject::CreateTemplate(
        "Decorated", [](engine::GameObject& object) { object.AddComponent<DecoratedView>(); });
    FactoryObject* decoratedKey = decorated.GetComponent<DecoratedView>();
    // From the second round on both spawns take back the items returned at the end of the round
    // before, so the casts are repeated on reused copies as well as on new ones.
    for (int round = 0; round < 3; ++round) {
        DecoratedView* view = pool.Spawn<DecoratedView>(decoratedKey, params).Value();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Glow, 7);
        // The two pointers agree only if the cast moved the address correctly. A view taken from
        // the unmoved FactoryObject address would fail here.
        EXPECT_EQ(static_cast<FactoryObject*>(view), view->GameObject().GetComponent<FactoryObject>());
        AllyView* ally = pool.Spawn<AllyView>(Key(), params).Value();
        ASSERT_NE(ally, nullptr);
        EXPECT_EQ(ally->InjectedSpeed, 3);
        // Puts a failing cast to DecoratedView between two that succeed. Neither the remembered
        // success may apply to the ally, nor this failure to the decorated view that follows.
        engine::Promise<DecoratedView*> allyAsDecorated;
        ally->ReinitializeAs<DecoratedView>(params, allyAsDecorated);
        EXPECT_EQ(allyAsDecorated.Value(), nullptr) << "an ally is no decorated view";
        engine::Promise<DecoratedView*> again;
        view->ReinitializeAs<DecoratedView>(params, again);
        EXPECT_EQ(again.Value(), view);
        pool.Despawn(decoratedKey, view);
        pool.Despawn(Key(), ally);
    }
}

TEST_F(TemplatePoolTest, AReturnForAKeyWithoutGroupObjectWarnsAndMakesOne) {
    AllyView* view = pool.Spawn<AllyView>(Key(), params).Value();
    engine::GameObject& otherRoot = engine::GameObject::Create("OtherPools");
    // Changing the root makes the pool forget the group object it had for this key, while the view
    // is still handed out.
    pool.SetTransformGroup(otherRoot.Transform());
    engine::LogCapture log;
    pool.Despawn(Key(), view);
    // Both names come from the scene objects: the key shows as its template's name and the item as
    // the name of its copy.
    EXPECT_TRUE(
        log.ContainsExact(engine::LogLevel::Error, "Stack not found for despawn with key Ally, item Ally(Clone)"));
    // The template pool makes a new group under the new root and moves the item there. The
    // component pool only reports the case and leaves the item where it is.
    ASSERT_NE(pool.GroupOf(Key()), nullptr);
    EXPECT_EQ(pool.GroupOf(Key())->Parent(), &otherRoot.Transform());
    EXPECT_EQ(view->Transform().Parent(), pool.GroupOf(Key()));
}

TEST_F(TemplatePoolTest, GroupObjectsKeepTheLocalPlacementOfTheirItems) {
    engine::GameObject& placed = engine::GameObject::CreateTemplate("Placed", [](engine::GameObject& object) {
        object.AddComponent<AllyView>();
        object.Transform().SetLocalPosition({1, 2, 0});
    });
    // Moved before the spawn, so that local and world position differ and the test can tell which
    // one is kept.
    poolRoot.Transform().SetLocalPosition({10, 0, 0});
    AllyView* view = pool.Spawn<AllyView>(placed.GetComponent<AllyView>(), params).Value();
    EXPECT_EQ(view->Transform().LocalPosition(), glm::vec3(1, 2, 0));
    // The local (1, 2, 0) is kept under a root at (10, 0, 0), which gives (11, 2, 0). The
    // component pool does the opposite: it keeps the world position and lets the local one change.
    EXPECT_EQ(view->Transform().Position(), glm::vec3(11, 2, 0));
}

} // namespace
} // namespace zem::core::assets

namespace zem::core::assets {
namespace {

// How an installer builds the pool: the container makes the factory and the pool, passing the
// settings and the factory to the pool's Construct.
TEST(TemplatePoolInstall, TheContainerBuildsThePoolWithItsSettingsAndFactory) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::di::DiContainer container;
    Tuning tuning;
    container.Bind<Tuning>().FromInstance(tuning);
    engine::di::MemoryPoolSettings settings{3, 50, engine::di::PoolExpandMethods::OneAtATime};
    std::unique_ptr<TemplateFactory> factory = container.Instantiate<TemplateFactory>();
    // Declared after the factory, so it is destroyed first; it works with the factory passed by
    // reference here.
    std::unique_ptr<TemplatePool> pool = container.Instantiate<TemplatePool>(*factory, settings);
    EXPECT_EQ(pool->PoolSettings(), settings);

    engine::GameObject& templ =
        engine::GameObject::CreateTemplate("Ally", [](engine::GameObject& object) { object.AddComponent<AllyView>(); });
    auto spawned = pool->Spawn<AllyView>(templ.GetComponent<AllyView>(), std::make_shared<FactoryObjectParams>());
    ASSERT_TRUE(spawned.IsResolved());
    // Three initial copies plus one from the growth step. The count of 4 shows that the settings
    // given to the container were put to use.
    EXPECT_EQ(pool->NumTotal(), 4);
    EXPECT_EQ(spawned.Value()->InjectedSpeed, 3);
}

} // namespace
} // namespace zem::core::assets
