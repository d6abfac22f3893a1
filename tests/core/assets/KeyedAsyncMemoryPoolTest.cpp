// The plain keyed pool: what it shares with the generic family and where it differs (growth
// without initial filling, a synchronous preparation hook, no trim, pool-wide operations not
// implemented).
#include "tests/core/assets/PoolTestSupport.hpp"

#include "core/assets/KeyedAsyncMemoryPool.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiError.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zem::core::assets {
namespace {

using namespace testing;
using engine::di::MemoryPoolSettings;
using engine::di::PoolExpandMethods;

// Exercises the keyed pool that takes no container and prepares its items in an ordinary call
// instead of through a promise. The subclass journals its hooks and can throw from two of them,
// and the fixture constructs it with settings or without. While the factory works at once, a spawn
// settles before it returns, so counts and hooks can be read immediately; in the later mode the
// test finishes the creation itself. Much of what is checked is whether a failure arrives as an
// exception or as a rejected promise.
class PlainWidgetPool : public KeyedAsyncMemoryPool<std::string, WidgetPtr, std::string> {
public:
    std::vector<std::string> Hooks;
    bool FailOnCreated = false;
    bool FailReinitialize = false;

protected:
    void OnCreated(const std::string& key, const WidgetPtr& item) override {
        // Throws before the entry is written, so a failed creation leaves nothing in Hooks.
        if (FailOnCreated) throw std::runtime_error("created hook broke");
        Hooks.push_back("created " + key + std::to_string(item->Id));
    }
    void OnSpawned(const std::string& key, const WidgetPtr& item) override {
        Hooks.push_back("spawned " + key + std::to_string(item->Id));
    }
    void OnDespawned(const std::string& key, const WidgetPtr& item) override {
        Hooks.push_back("despawned " + key + std::to_string(item->Id));
    }
    // There is no promise to settle: the item counts as prepared when this returns, and an
    // exception is the only way to report failure.
    void Reinitialize(const std::string& label, const WidgetPtr& item) override {
        if (FailReinitialize) throw std::runtime_error("prepare broke");
        Hooks.push_back("prepared " + label + std::to_string(item->Id));
    }
};

class PlainPoolTest : public ::testing::Test {
protected:
    void Build(std::optional<MemoryPoolSettings> settings) {
        if (settings) {
            // Kept in a member because the pool is given a pointer, and the parameter ends with
            // this call.
            _settings = *settings;
            pool.Construct(factory, &_settings);
        } else {
            pool.Construct(factory, nullptr);
        }
    }
    engine::Promise<WidgetPtr> Spawn(const std::string& key = "a") { return pool.Spawn(key, "x"); }

    engine::LogCapture quiet;
    PlainWidgetFactory factory;
    PlainWidgetPool pool;

private:
    MemoryPoolSettings _settings;
};

TEST_F(PlainPoolTest, SpawnGrowsByOneWithoutInitialFillingAndPreparesTheItem) {
    Build(MemoryPoolSettings{3, 2, PoolExpandMethods::OneAtATime});
    auto spawned = Spawn();
    EXPECT_EQ(IdOf(spawned), 1);
    EXPECT_EQ(factory.Created, 1) << "the plain family has no initial filling";
    // The order matters: the spawn hook runs before the preparation, so it sees the item without
    // its new label.
    EXPECT_EQ(pool.Hooks, (std::vector<std::string>{"created a1", "spawned a1", "prepared x1"}));
    EXPECT_EQ(pool.StackActive("a"), 1);
    EXPECT_EQ(pool.InactiveItems().at("a").capacity(), 3u) << "the initial size is the stack's capacity";
}

TEST_F(PlainPoolTest, ReturnsReuseTheMostRecentAndAreNeverTrimmed) {
    Build(MemoryPoolSettings{0, 1, PoolExpandMethods::OneAtATime});
    std::vector<WidgetPtr> out;
    for (int i = 0; i < 3; ++i) out.push_back(Spawn().Value());
    for (const auto& item : out) pool.Despawn("a", item);
    EXPECT_EQ(pool.StackInactive("a"), 3) << "the maximum size is not used by this family";
    EXPECT_EQ(Spawn().Value(), out[2]);
    EXPECT_EQ(factory.Created, 3);

    // One item is handed out at this point, so the active count alone would allow a return. The
    // refusal has to come from finding out[0] among the idle items, which then still number 2.
    EXPECT_THROW(pool.Despawn("a", out[0]), PoolAssertionException) << "already idle";
    EXPECT_EQ(pool.StackInactive("a"), 2);
    EXPECT_EQ(pool.NumTotal(), 3);
}

TEST_F(PlainPoolTest, DoubleGrowthCreatesThePoolsWholeTotal) {
    Build(MemoryPoolSettings{0, 100, PoolExpandMethods::Double});
    Spawn("a");
    Spawn("b");
    Spawn("a"); // the pool holds 2 items, both handed out: key "a" grows by 2
    // The total of the pool counts here, not that of the key. The first two spawns add 1 each and
    // the third adds 2, which makes 4. Doubling per key, as the generic family does, would end at
    // 3.
    EXPECT_EQ(factory.Created, 4);
    EXPECT_EQ(pool.StackInactive("a"), 1);
    EXPECT_EQ(pool.StackTotal("a"), 3);
}

TEST_F(PlainPoolTest, DisabledGrowthRaises) {
    Build(MemoryPoolSettings{0, 100, PoolExpandMethods::Disabled});
    try {
        // The error leaves the spawn call itself, while the generic family rejects the promise.
        // The size in its text is 0, the number of items the pool holds, and not the configured
        // maximum of 100.
        Spawn();
        FAIL() << "the plain family raises the pool-size error";
    } catch (const PoolExceededFixedSizeException& error) {
        EXPECT_EQ(
            error.Message(),
            "Pool factory 'zem::core::assets::(anonymous namespace)::PlainWidgetPool' exceeded its max size of '0'!");
    }
}

TEST_F(PlainPoolTest, WithoutSettingsTheSettingsStayUnsetAndTheDefaultsApply) {
    Build(std::nullopt);
    EXPECT_EQ(pool.PoolSettings(), nullptr);
    EXPECT_EQ(IdOf(Spawn()), 1);
}

TEST_F(PlainPoolTest, PoolWideOperationsAreNotImplemented) {
    Build(std::nullopt);
    // The calls go through the container's pool interface, whose operations take no key.
    engine::di::IMemoryPool& asContainerPool = pool;
    int item = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Resize", [&] { asContainerPool.Resize(3); }},
        {"Clear", [&] { asContainerPool.Clear(); }},
        {"ExpandBy", [&] { asContainerPool.ExpandBy(1); }},
        {"ShrinkBy", [&] { asContainerPool.ShrinkBy(1); }},
        {"Despawn without a key", [&] { asContainerPool.Despawn(&item); }},
    };
    for (const auto& [name, call] : operations) {
        try {
            call();
            // Records the failure and lets the loop go on, so the remaining operations are still
            // tried. FAIL() would leave the test at the first one.
            ADD_FAILURE() << name << " must raise";
        } catch (const NotImplementedException& error) {
            // The first entry of each pair is both the label in failure output and the text the
            // error message must contain.
            EXPECT_NE(error.Message().find(name), std::string::npos) << error.Message();
        }
    }
    EXPECT_EQ(asContainerPool.ItemType(), typeid(Widget));
}

TEST_F(PlainPoolTest, CreationAndPreparationFailuresRejectTheSpawn) {
    Build(std::nullopt);
    pool.FailOnCreated = true;
    // Each case below uses a key of its own, so nothing left by an earlier failure can be handed
    // out or counted in a later one.
    auto created = Spawn("a");
    ASSERT_TRUE(created.IsRejected()) << "an error of OnCreated rejects the creation in this family";
    EXPECT_EQ(created.RejectionError()->Message(), "created hook broke");

    pool.FailOnCreated = false;
    factory.Mode = FactoryMode::Null;
    auto null = Spawn("b");
    ASSERT_TRUE(null.IsRejected());
    EXPECT_EQ(null.RejectionError()->Message(),
              "Factory 'zem::core::assets::testing::PlainWidgetFactory' returned null value when creating via "
              "zem::core::assets::(anonymous namespace)::PlainWidgetPool!");

    factory.Mode = FactoryMode::Throw;
    // No initial size is needed for this, unlike in the generic family, where the same error
    // becomes a rejection when the key has no initial filling.
    EXPECT_THROW(Spawn("c"), engine::di::DiError) << "the creation runs inside the spawn call";

    factory.Mode = FactoryMode::Now;
    pool.FailReinitialize = true;
    // Preparation fails after the item was made and taken for the caller, so the pool has to undo
    // the handing out as well as reject.
    auto prepared = Spawn("d");
    ASSERT_TRUE(prepared.IsRejected());
    EXPECT_EQ(prepared.RejectionError()->Message(), "prepare broke");
    EXPECT_EQ(pool.StackActive("d"), 0) << "the item the caller never got is not counted as handed out";
    EXPECT_EQ(pool.StackInactive("d"), 1) << "it is back among the idle items";
}

TEST_F(PlainPoolTest, AnAsynchronousFactoryDeliversWhenItResolves) {
    Build(std::nullopt);
    factory.Mode = FactoryMode::Later;
    auto spawned = Spawn();
    EXPECT_TRUE(spawned.IsPending());
    factory.FinishOne();
    EXPECT_EQ(IdOf(spawned), 1);
    EXPECT_EQ(pool.StackActive("a"), 1);
}

TEST(PlainPoolArities, NoParametersAndFiveParameters) {
    PlainWidgetFactory factory;
    KeyedAsyncMemoryPool<std::string, WidgetPtr> none;
    none.Construct(factory, nullptr);
    EXPECT_EQ(IdOf(none.Spawn("k")), 1);
    KeyedAsyncMemoryPool<std::string, WidgetPtr, int, int, int, int, int> five;
    five.Construct(factory, nullptr);
    // The number is 2 because both pools share one factory, which goes on counting: the first pool
    // received widget 1.
    EXPECT_EQ(IdOf(five.Spawn("k", 1, 2, 3, 4, 5)), 2);
}

} // namespace
} // namespace zem::core::assets
