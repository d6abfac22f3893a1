// The plain family's component pool: idle items inactive under a group object per key, moved
// there keeping their world placement; a return without group object is only reported.
#include "core/assets/KeyedAsyncComponentMemoryPool.hpp"
#include "core/assets/IAsyncAssetFactory.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

namespace zem::core::assets {
namespace {

// Runs a keyed pool of scene components against a live engine runtime, with a factory that
// resolves at once, so a spawn has settled when the next line reads it. The fixture moves the pool
// root away from the origin, which makes a shifted world position show up when an item is put
// under a group object. The tests spawn, read parent, active state and position, then return the
// item and read them again.
struct Marker : engine::Component {};

// Makes an active object with a Marker at world position (5, 0, 0) per creation.
class MarkerFactory : public IAsyncAssetFactory<std::string, Marker*> {
public:
    engine::Promise<Marker*> Create(const std::string& key) override {
        engine::GameObject& object = engine::GameObject::Create(key + "-item");
        object.Transform().SetLocalPosition({5, 0, 0});
        return engine::Promise<Marker*>::Resolved(&object.AddComponent<Marker>());
    }
};

class PlainComponentPoolTest : public ::testing::Test {
protected:
    PlainComponentPoolTest() {
        pool.Construct(factory, nullptr);
        root.Transform().SetLocalPosition({10, 0, 0});
        pool.SetTransformGroup(root.Transform());
    }

    engine::LogCapture quiet;
    engine::Runtime runtime;
    MarkerFactory factory;
    KeyedAsyncComponentMemoryPool<std::string, Marker*> pool;
    // Initialized after the runtime, because members are built in the order they are declared and
    // this initializer already creates a scene object.
    engine::GameObject& root = engine::GameObject::Create("Pools");
};

TEST_F(PlainComponentPoolTest, IdleItemsWaitInactiveUnderTheirKeysGroupKeepingTheirWorldPlacement) {
    Marker* item = pool.Spawn("rock").Value();
    engine::Transform* group = pool.GroupOf("rock");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GameObject().Name(), "rock");
    EXPECT_FALSE(group->GameObject().ActiveSelf());
    EXPECT_EQ(item->Transform().Parent(), group);
    EXPECT_TRUE(item->GameObject().ActiveSelf());
    // The factory placed the item at (5, 0, 0) and the root stands at (10, 0, 0). Had the local
    // position been kept when the parent changed, this would read (15, 0, 0).
    EXPECT_EQ(item->Transform().Position(), glm::vec3(5, 0, 0));

    pool.Despawn("rock", item);
    EXPECT_FALSE(item->GameObject().ActiveSelf());
    EXPECT_EQ(item->Transform().Parent(), group);
    EXPECT_EQ(item->Transform().Position(), glm::vec3(5, 0, 0));
}

TEST_F(PlainComponentPoolTest, AReturnWithoutGroupObjectIsReportedAndTheItemStaysWhereItIs) {
    Marker* item = pool.Spawn("rock").Value();
    engine::Transform& elsewhere = engine::GameObject::Create("Elsewhere").Transform();
    item->Transform().SetParent(&elsewhere);
    // Setting the group transform again, even to the same root, makes the pool forget its group
    // objects. That is what leaves the return below without one.
    pool.SetTransformGroup(root.Transform());
    engine::LogCapture log;
    pool.Despawn("rock", item);
    EXPECT_TRUE(
        log.ContainsExact(engine::LogLevel::Error, "Stack not found for despawn with key rock, item rock-item"));
    EXPECT_EQ(item->Transform().Parent(), &elsewhere);
    EXPECT_FALSE(item->GameObject().ActiveSelf());
    EXPECT_EQ(pool.GroupOf("rock"), nullptr);
    EXPECT_EQ(pool.StackInactive("rock"), 1);
}

TEST_F(PlainComponentPoolTest, WithoutTransformGroupTheGroupsAreMadeAtTheSceneRoot) {
    // A pool of its own is needed, since the fixture's constructor has already given the shared
    // one a group transform.
    KeyedAsyncComponentMemoryPool<std::string, Marker*> loose;
    loose.Construct(factory, nullptr);
    Marker* item = loose.Spawn("leaf").Value();
    ASSERT_NE(loose.GroupOf("leaf"), nullptr);
    EXPECT_EQ(loose.GroupOf("leaf")->Parent(), nullptr);
    EXPECT_EQ(item->Transform().Parent(), loose.GroupOf("leaf"));
}

} // namespace
} // namespace zem::core::assets
