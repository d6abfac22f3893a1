// The generic keyed pool on plain items: counts, growth modes, resize and trim, the preparation
// step and every failure of the pool.
#include "tests/core/assets/PoolTestSupport.hpp"

#include "core/assets/KeyedAsyncGenericMemoryPool.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zem::core::assets {
namespace {

using namespace testing;
using engine::LogLevel;
using engine::di::MemoryPoolSettings;
using engine::di::PoolExpandMethods;

// Records its hooks; its preparation step can fail, or hold the item until released.
class WidgetPool : public KeyedAsyncGenericMemoryPool<std::string, WidgetPtr, int> {
public:
    // One entry per hook call in call order, made of the hook's name, the key and the item's
    // number, such as "spawned a2". Tests clear it just before the step whose hooks they compare.
    std::vector<std::string> Hooks;
    bool FailReinitialize = false;
    bool FailOnCreated = false;
    std::optional<ReadyPromise> Held; // set instead of resolving when HoldItems is true
    bool HoldItems = false;
    WidgetPtr HeldItem;
    int LastParam = 0;

protected:
    void OnCreated(const std::string& key, const WidgetPtr& item) override {
        // The entry is written before the throw, so a creation whose hook fails still leaves its
        // trace.
        Hooks.push_back("created " + key + std::to_string(item->Id));
        if (FailOnCreated) throw std::runtime_error("created hook broke");
    }
    void OnSpawned(const std::string& key, const WidgetPtr& item) override {
        Hooks.push_back("spawned " + key + std::to_string(item->Id));
    }
    void OnDespawned(const std::string& key, const WidgetPtr& item) override {
        Hooks.push_back("despawned " + key + std::to_string(item->Id));
    }
    void OnDestroyed(const std::string& key, const WidgetPtr& item) override {
        Hooks.push_back("destroyed " + key + std::to_string(item->Id));
    }
    // Ends in one of three ways: it resolves the promise at once, leaves by exception, or stores
    // promise and item for the test to finish. LastParam is set before any of them.
    void Reinitialize(const int& param, const WidgetPtr& item, const ReadyPromise& ready) override {
        LastParam = param;
        if (FailReinitialize) throw std::runtime_error("prepare broke");
        if (HoldItems) {
            // The stored copy stands for the same pending promise, which is why resolving it from
            // the test completes the spawn.
            Held = ready;
            HeldItem = item;
            return;
        }
        ready.Resolve(item);
    }
};

class GenericPoolTest : public ::testing::Test {
protected:
    // The settings are initial size, maximum size and growth mode, in that order. Build({}) acts
    // as initial size 0 with growth by one: in the tests below two spawns then create exactly two
    // items.
    void Build(MemoryPoolSettings settings) { pool.Construct(factory, container, &settings); }
    engine::Promise<WidgetPtr> Spawn(const std::string& key = "a") { return pool.Spawn(key, 7); }

    engine::LogCapture quiet; // rejections the tests only inspect are reported as unhandled
    engine::di::DiContainer container;
    GenericWidgetFactory factory;
    // Declared last and so destroyed first, while the factory and the container it was constructed
    // with still exist.
    WidgetPool pool;
};

TEST_F(GenericPoolTest, FirstSpawnOfANewKeyFillsTheInitialSizeAndGrowsByOne) {
    Build({3, 50, PoolExpandMethods::OneAtATime});
    auto first = Spawn();
    ASSERT_TRUE(first.IsResolved());
    // A new key is first filled to its initial size of 3 and then grown by one for the spawn
    // itself. Four items are made, the fourth goes out and three stay idle.
    EXPECT_EQ(factory.Created, 4);
    EXPECT_EQ(pool.StackInactive("a"), 3);
    EXPECT_EQ(pool.StackActive("a"), 1);
    EXPECT_EQ(IdOf(first), 4) << "the top of the stack is the last item made";
    EXPECT_EQ(pool.LastParam, 7);

    // These three spawns use up the idle items 3, 2 and 1, so the spawn after the loop meets an
    // empty stack.
    for (int i = 0; i < 3; ++i) Spawn();
    EXPECT_EQ(factory.Created, 4) << "idle items are used before anything new is made";
    Spawn();
    EXPECT_EQ(factory.Created, 5) << "an empty stack of a known key grows by exactly one";
    EXPECT_EQ(pool.StackActive("a"), 5);
    EXPECT_EQ(pool.StackInactive("a"), 0);
}

TEST_F(GenericPoolTest, AnIdleItemIsReusedMostRecentlyReturnedFirst) {
    Build({});
    WidgetPtr one = Spawn().Value();
    WidgetPtr two = Spawn().Value();
    pool.Despawn("a", one);
    pool.Despawn("a", two);
    pool.Hooks.clear();
    auto again = Spawn();
    EXPECT_EQ(factory.Created, 2);
    EXPECT_EQ(again.Value(), two);
    // No "created" entry may appear here: reuse runs the spawn hook alone.
    EXPECT_EQ(pool.Hooks, (std::vector<std::string>{"spawned a2"}));
    EXPECT_EQ(pool.StackActive("a"), 1);
    EXPECT_EQ(pool.StackInactive("a"), 1);
}

TEST_F(GenericPoolTest, ReturningAnItemTwiceFailsAndLeavesTheCountsAlone) {
    Build({});
    WidgetPtr item = Spawn().Value();
    // Keeps a second item handed out. Without it the active count would be 0 at the repeated
    // return, and the check for more returns than items handed out could refuse it instead.
    Spawn();
    pool.Despawn("a", item);
    try {
        pool.Despawn("a", item);
        FAIL() << "a second return must fail";
    } catch (const PoolAssertionException& error) {
        // The text carries the pool's full type name, so renaming the class or moving it to
        // another namespace changes what is expected here.
        EXPECT_EQ(error.Message(),
                  "Tried to return an item to pool zem::core::assets::(anonymous namespace)::WidgetPool twice");
    }
    EXPECT_EQ(pool.StackInactive("a"), 1);
    EXPECT_EQ(pool.StackActive("a"), 1);
}

TEST_F(GenericPoolTest, ReturnsThatDoNotBelongAreRefused) {
    Build({});
    EXPECT_THROW(pool.Despawn("never", std::make_shared<Widget>(99)), PoolAssertionException);
    WidgetPtr item = Spawn().Value();
    // The refused null must not lower the active count. It stays at 1, so the real item can still
    // be returned afterwards.
    EXPECT_THROW(pool.Despawn("a", nullptr), PoolAssertionException);
    EXPECT_EQ(pool.StackActive("a"), 1);
    pool.Despawn("a", item);
    EXPECT_THROW(pool.Despawn("a", std::make_shared<Widget>(98)), PoolAssertionException)
        << "more returns than items handed out";
    EXPECT_EQ(pool.StackActive("a"), 0);
    EXPECT_EQ(pool.StackInactive("a"), 1);
}

TEST_F(GenericPoolTest, ReturnsBeyondTheMaximumSizeDestroyTheMostRecentlyReturned) {
    Build({0, 2, PoolExpandMethods::OneAtATime});
    std::vector<WidgetPtr> out;
    for (int i = 0; i < 3; ++i) out.push_back(Spawn().Value());
    pool.Despawn("a", out[0]);
    pool.Despawn("a", out[1]);
    pool.Hooks.clear();
    // Items 1 and 2 already fill the two places. The third return makes three idle items, one
    // above the maximum, and the one taken off the top is item 3 itself. Its despawn hook runs
    // before its destroy hook.
    pool.Despawn("a", out[2]);
    EXPECT_EQ(pool.StackInactive("a"), 2);
    EXPECT_EQ(pool.StackActive("a"), 0);
    EXPECT_EQ(pool.Hooks, (std::vector<std::string>{"despawned a3", "destroyed a3"}));
}

TEST_F(GenericPoolTest, DoubleGrowthAddsTheKeysTotal) {
    Build({0, 100, PoolExpandMethods::Double});
    Spawn();
    EXPECT_EQ(factory.Created, 1) << "an empty key doubles to one";
    // Resize sets the idle count, not the total. With one item handed out and none idle, a size of
    // 3 creates three more and brings the key's total to 4.
    pool.Resize("a", 3);
    for (int i = 0; i < 3; ++i) Spawn();
    ASSERT_EQ(pool.StackTotal("a"), 4);
    ASSERT_EQ(factory.Created, 4);
    // The three spawns drained the stack, leaving 4 active and 0 idle. Growth adds the total of 4,
    // one of the new items goes out, and that gives 8 created, 5 active and 3 idle.
    Spawn();
    EXPECT_EQ(factory.Created, 8) << "a dry key with 4 items in total grows by 4";
    EXPECT_EQ(pool.StackInactive("a"), 3);
    EXPECT_EQ(pool.StackActive("a"), 5);
}

TEST_F(GenericPoolTest, DisabledModeHandsOutTheInitialItemsThenRejectsGrowthAndResize) {
    Build({1, 10, PoolExpandMethods::Disabled});
    EXPECT_EQ(IdOf(Spawn()), 1) << "a fixed-size key hands out what its initial filling made";
    auto second = Spawn();
    const std::string pool_ = "zem::core::assets::(anonymous namespace)::WidgetPool";
    ASSERT_TRUE(second.IsRejected());
    EXPECT_EQ(second.RejectionError()->TypeName(), "zem::core::assets::PoolExceededFixedSizeException");
    // The reported size is 1 although the settings allow 10. One is what the key holds at this
    // point, and that item is handed out.
    EXPECT_EQ(second.RejectionError()->Message(), "Pool factory '" + pool_ + "' exceeded its max size of '1'!");
    EXPECT_EQ(factory.Created, 1);

    auto resize = pool.Resize("a", 5);
    ASSERT_TRUE(resize.IsRejected());
    EXPECT_EQ(resize.RejectionError()->TypeName(), "zem::core::assets::PoolExceededFixedSizeException");
    EXPECT_EQ(resize.RejectionError()->Message(),
              "Pool factory '" + pool_ + "' attempted resize but pool set to fixed size of '0'!");
    EXPECT_EQ(pool.StackTotal("a"), 1);
}

TEST_F(GenericPoolTest, AnUnknownExpansionModeIsAnAssertion) {
    // With an initial size of 0 there is no filling, so the growth step fails before the factory
    // has been asked for anything.
    Build({0, 10, static_cast<PoolExpandMethods>(7)});
    auto spawned = Spawn();
    ASSERT_TRUE(spawned.IsRejected());
    EXPECT_EQ(spawned.RejectionError()->TypeName(), "zem::core::assets::PoolAssertionException");
    EXPECT_EQ(factory.Created, 0);
}

TEST_F(GenericPoolTest, ResizeToTheCurrentCountAndClearOfAnEmptyKeyDoNothing) {
    Build({2, 10, PoolExpandMethods::OneAtATime});
    // Fills the key to its initial size of 2 without handing anything out. The resize to 2 below
    // then finds nothing to do.
    pool.CreatePool("a");
    pool.Hooks.clear();
    EXPECT_TRUE(pool.Resize("a", 2).IsResolved());
    EXPECT_TRUE(pool.Clear("never").IsResolved());
    EXPECT_EQ(factory.Created, 2);
    EXPECT_TRUE(pool.Hooks.empty());
    EXPECT_EQ(pool.NumTypes(), 1) << "clearing an unknown key does not register it";
}

TEST_F(GenericPoolTest, ResizeShrinkAndExpandMoveTheIdleCount) {
    Build({});
    // The key has not been used before; a resize registers it and fills it from 0 to 3.
    EXPECT_TRUE(pool.Resize("a", 3).IsResolved());
    EXPECT_EQ(pool.StackInactive("a"), 3);
    EXPECT_TRUE(pool.ExpandBy("a", 2).IsResolved());
    EXPECT_EQ(pool.StackInactive("a"), 5);
    pool.Hooks.clear();
    EXPECT_TRUE(pool.ShrinkBy("a", 2).IsResolved());
    // Shrinking takes items from the top of the stack, so the newest go first: 5, then 4, leaving
    // 3 idle.
    EXPECT_EQ(pool.Hooks, (std::vector<std::string>{"destroyed a5", "destroyed a4"}));
    EXPECT_TRUE(pool.Clear("a").IsResolved());
    EXPECT_EQ(pool.StackInactive("a"), 0);

    auto negative = pool.Resize("a", -1);
    // A negative size comes back as a rejected promise, not as an exception from the call.
    ASSERT_TRUE(negative.IsRejected());
    EXPECT_EQ(negative.RejectionError()->Message(), "Attempted to resize the pool to a negative amount");
}

TEST_F(GenericPoolTest, AFailingPreparationStillDeliversTheItem) {
    Build({});
    pool.FailReinitialize = true;
    engine::LogCapture log;
    auto spawned = Spawn();
    // The plain family treats the same failure differently: it rejects the spawn and takes the
    // item back.
    EXPECT_EQ(IdOf(spawned), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error during pool item Reinitialize"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prepare broke"));
}

TEST_F(GenericPoolTest, APreparationThatFinishesLaterDeliversOnlyThen) {
    Build({});
    pool.HoldItems = true;
    auto spawned = Spawn();
    EXPECT_TRUE(spawned.IsPending());
    EXPECT_EQ(pool.StackActive("a"), 1) << "the item is handed out while it prepares";
    // The test plays the part of a slow preparation. Until this call the caller's promise stays
    // pending, although the active count already includes the item.
    pool.Held->Resolve(pool.HeldItem);
    EXPECT_EQ(IdOf(spawned), 1);
}

TEST_F(GenericPoolTest, CountsAddUpOverKeys) {
    Build({1, 10, PoolExpandMethods::OneAtATime});
    WidgetPtr a = Spawn("a").Value();
    Spawn("b");
    Spawn("b");
    pool.Despawn("a", a);
    // Key "a" makes 2 items and gets its one back: 0 active, 2 idle. Key "b" also makes 2 on its
    // first spawn, and the second spawn takes the idle one: 2 active, 0 idle. Together that is 2
    // active, 2 idle and 4 in total.
    EXPECT_EQ(pool.NumTypes(), 2);
    EXPECT_EQ(pool.NumActive(), 2);
    EXPECT_EQ(pool.NumInactive(), 2);
    EXPECT_EQ(pool.NumTotal(), pool.StackTotal("a") + pool.StackTotal("b"));
    EXPECT_EQ(pool.NumTotal(), 4);
    EXPECT_EQ(pool.StackTotal("unknown"), 0);
    // The type reported is the widget itself, not the shared pointer the pool stores.
    EXPECT_EQ(pool.ItemType(), typeid(Widget));
}

TEST_F(GenericPoolTest, CreationsRunOneAfterAnotherWithAnAsynchronousFactory) {
    Build({2, 10, PoolExpandMethods::OneAtATime});
    factory.Mode = FactoryMode::Later;
    auto spawned = Spawn();
    ASSERT_EQ(factory.Pending.size(), 1u) << "the second creation waits for the first to be pushed";
    factory.FinishOne();
    EXPECT_EQ(pool.StackInactive("a"), 1);
    ASSERT_EQ(factory.Pending.size(), 1u);
    factory.FinishOne();
    factory.FinishOne(); // the growth step
    // Items 1 and 2 came from the initial filling and item 3 from the growth step. Pushed last,
    // item 3 lies on top and is handed out, which leaves two idle.
    EXPECT_EQ(IdOf(spawned), 3);
    EXPECT_EQ(pool.StackInactive("a"), 2);
}

TEST_F(GenericPoolTest, SpawnsOfOneKeyWhileItsItemsAreStillBeingMadeAllComplete) {
    Build({2, 10, PoolExpandMethods::OneAtATime});
    factory.Mode = FactoryMode::Later;
    auto first = Spawn();
    // Starts while the first item of the key is still pending, so the key is already in use but
    // has nothing idle to offer.
    auto second = Spawn();
    while (!factory.Pending.empty()) factory.FinishOne();
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
    // Both spawns wait on the same stack, and each must take an item of its own from it.
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_EQ(pool.StackActive("a"), 2);
    // Compared with the factory's own count instead of a fixed number: no created item may get
    // lost, however many the two overlapping spawns cause to be made.
    EXPECT_EQ(pool.NumTotal(), factory.Created);
}

TEST_F(GenericPoolTest, FactoryFailures) {
    Build({});
    const std::string pool_ = "zem::core::assets::(anonymous namespace)::WidgetPool";

    factory.Mode = FactoryMode::Null;
    // The factory's promise does resolve here, but with null. The pool turns that into a rejection
    // that names both the factory and the pool.
    auto nullItem = Spawn();
    ASSERT_TRUE(nullItem.IsRejected());
    EXPECT_EQ(nullItem.RejectionError()->TypeName(), "zem::core::assets::PoolAssertionException");
    EXPECT_EQ(nullItem.RejectionError()->Message(),
              "Factory 'zem::core::assets::testing::GenericWidgetFactory' returned null value when creating via " +
                  pool_ + "!");

    // With an initial size the first creation runs inside the spawn call: the caller gets the error.
    WidgetPool other;
    MemoryPoolSettings settings{1, 10, PoolExpandMethods::OneAtATime};
    other.Construct(factory, container, &settings);
    factory.Mode = FactoryMode::Throw;
    try {
        other.Spawn("a", 1);
        FAIL() << "the factory's error must reach the caller";
    } catch (const engine::di::DiError& error) {
        // The pool wraps what the factory threw. The outer error names the item type and the pool,
        // and the original error is kept as the inner one.
        EXPECT_EQ(error.Message(), "Error during construction of type 'zem::core::assets::testing::Widget' via " +
                                       pool_ + ".Create method!");
        ASSERT_TRUE(error.InnerError());
        EXPECT_EQ(error.InnerError()->Message(), "factory broke");
    }
    // Without one the creation runs in a continuation: the spawn's promise is rejected instead.
    auto thrown = Spawn("b");
    ASSERT_TRUE(thrown.IsRejected());
    EXPECT_EQ(thrown.RejectionError()->TypeName(), "engine::di::DiError");
}

TEST_F(GenericPoolTest, AFailingCreatedHookIsLoggedAndTheItemUsed) {
    Build({});
    pool.FailOnCreated = true;
    engine::LogCapture log;
    // The item is delivered in spite of the failed hook, whereas the plain family rejects the
    // spawn in this case.
    EXPECT_EQ(IdOf(Spawn()), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Pool: Error during construction of type zem::core::assets::testing::Widget"));
}

TEST_F(GenericPoolTest, SpawnDeliversTheRequestedTypeOrACastError) {
    Build({});
    // The requested type travels through the pool to the factory, which makes a FancyWidget only
    // when asked for that type.
    auto fancy = pool.Spawn<FancyWidget>("f", 1);
    ASSERT_TRUE(fancy.IsResolved());
    static_assert(std::is_same_v<decltype(fancy), engine::Promise<std::shared_ptr<FancyWidget>>>);
    pool.Despawn("f", fancy.Value());
    // Leaves a plain Widget idle under "a". Without it the next spawn would go to the factory,
    // which would make a FancyWidget on request, and the cast would succeed.
    pool.Despawn("a", Spawn("a").Value());

    auto wrong = pool.Spawn<FancyWidget>("a", 1);
    ASSERT_TRUE(wrong.IsRejected());
    EXPECT_EQ(wrong.RejectionError()->TypeName(), "zem::core::assets::ItemTypeCastException");
    EXPECT_EQ(pool.StackInactive("a"), 1) << "an item of the wrong type stays idle";
    EXPECT_EQ(pool.StackActive("a"), 0);
}

TEST_F(GenericPoolTest, AValidatingContainerCreatesNothing) {
    Build({3, 10, PoolExpandMethods::OneAtATime});
    container.SetValidating(true);
    // The call still resolves while validating, but the three initial items are not made and the
    // key is not registered.
    EXPECT_TRUE(pool.CreatePool("a").IsResolved());
    EXPECT_EQ(factory.Created, 0);
    EXPECT_EQ(pool.NumTypes(), 0);
}

TEST_F(GenericPoolTest, APoolWithoutSettingsUsesTheDefaults) {
    pool.Construct(factory, container, nullptr);
    EXPECT_EQ(pool.PoolSettings(), MemoryPoolSettings::Default);
    Spawn();
    EXPECT_EQ(factory.Created, 1);
}

TEST_F(GenericPoolTest, ContinuationsStopOnceThePoolIsGone) {
    factory.Mode = FactoryMode::Later;
    // Declared outside the inner scope so that the promise outlives the pool it came from.
    engine::Promise<WidgetPtr> spawned;
    {
        WidgetPool shortLived;
        shortLived.Construct(factory, container, nullptr);
        spawned = shortLived.Spawn("a", 1);
    }
    // Completes the creation after the pool has been destroyed. The factory belongs to the fixture
    // and is still alive, so the continuation runs and has to reject the spawn without using the
    // pool.
    factory.FinishOne();
    ASSERT_TRUE(spawned.IsRejected());
    EXPECT_EQ(spawned.RejectionError()->Message(), "The pool was destroyed before its items were ready");
}

// Every arity passes its parameters to the preparation step.
class ThreeParamPool : public KeyedAsyncGenericMemoryPool<int, WidgetPtr, int, std::string, double> {
public:
    std::string Seen;

protected:
    void Reinitialize(const int& a, const std::string& b, const double& c, const WidgetPtr& item,
                      const ReadyPromise& ready) override {
        // The cast to int keeps the text short: std::to_string of the double 2.0 would give
        // "2.000000", and the expected result is "1x2".
        Seen = std::to_string(a) + b + std::to_string(static_cast<int>(c));
        ready.Resolve(item);
    }
};

class IntKeyWidgetFactory : public IAsyncGenericAssetFactory<int, WidgetPtr> {
public:
    // Uses the key as the widget's number, so a test can tell from the number that its key reached
    // the factory.
    engine::Promise<WidgetPtr> Create(const int& key, const RequestedType<WidgetPtr>&) override {
        return engine::Promise<WidgetPtr>::Resolved(std::make_shared<Widget>(key));
    }
};

// The unkeyed contract is declared for completeness only; it must stay a well-formed interface.
static_assert(std::is_abstract_v<IGenericMemoryPool<WidgetPtr, int, std::string>>);

TEST(GenericPoolArities, ParametersReachThePreparationAndNoParametersAreFine) {
    engine::di::DiContainer container;
    IntKeyWidgetFactory factory;
    ThreeParamPool three;
    three.Construct(factory, container, nullptr);
    EXPECT_EQ(IdOf(three.Spawn(5, 1, std::string("x"), 2.0)), 5);
    EXPECT_EQ(three.Seen, "1x2");

    // Used directly, without a subclass, so the pool's own preparation step has to deliver the
    // item.
    KeyedAsyncGenericMemoryPool<int, WidgetPtr> none;
    none.Construct(factory, container, nullptr);
    EXPECT_EQ(IdOf(none.Spawn(9)), 9);
}

} // namespace
} // namespace zem::core::assets
