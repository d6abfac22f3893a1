// Pools keyed by asset text keys: the factory without a loader refuses, a loader finishes with
// OnLoadAsset or OnLoadAssetFail.
#include "core/assets/AssetPool.hpp"
#include "core/assets/AssetFactory.hpp"
#include "core/assets/SimpleFactoryObject.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <map>

namespace zem::core::assets {
namespace {

// Adds nothing to its base; a distinct type is enough to check that the typed calls deliver the
// requested component.
struct CoinView : SimpleFactoryObject {};

// "Loads" assets from a table of templates; an unknown key fails, "empty" loads nothing.
class TableAssetFactory : public AssetFactory {
public:
    // The table holds plain pointers and owns nothing, so the templates must outlive the factory.
    TableAssetFactory(engine::di::DiContainer& container, std::map<std::string, engine::GameObject*> table)
        : AssetFactory(container, "https://content.invalid"),
          _table(std::move(table)) {}

    // The typed completion, as a loader holding a promise of a concrete view would use it.
    template <typename T>
    void Finish(const engine::GameObject* loaded, const engine::Promise<T*>& promise) {
        OnLoadAsset<T>(loaded, promise);
    }

protected:
    // The promise is settled before it is returned, so tests can read the result straight away.
    // The requested type is passed on because this promise is only typed as FactoryObject.
    engine::Promise<FactoryObject*> InternalCreate(const std::string& key, const Requested& type) override {
        engine::Promise<FactoryObject*> promise;
        if (key == "empty") {
            // A load that ends without an asset still goes through the success path; turning it
            // down is left to the caller.
            OnLoadAsset(nullptr, promise, type);
        } else if (auto found = _table.find(key); found != _table.end()) {
            OnLoadAsset(found->second, promise, type);
        } else {
            OnLoadAssetFail(engine::MakeError(fmt::format("no asset named {0}", key)), promise);
        }
        return promise;
    }

private:
    std::map<std::string, engine::GameObject*> _table;
};

class AssetPoolTest : public ::testing::Test {
protected:
    engine::LogCapture quiet;
    // Declared above the template, which is a game object and is created while the fixture's
    // members are being built.
    engine::Runtime runtime;
    engine::di::DiContainer container;
    engine::GameObject& coinTemplate =
        engine::GameObject::CreateTemplate("Coin", [](engine::GameObject& object) { object.AddComponent<CoinView>(); });
    FactoryObjectParamsPtr params = std::make_shared<FactoryObjectParams>("coin");
};

TEST_F(AssetPoolTest, TheBaseFactoryHasNoLoader) {
    AssetFactory factory(container, "https://content.invalid");
    EXPECT_EQ(factory.ContentServerUrl(), "https://content.invalid");
    try {
        // The missing loader shows as an exception thrown from the call, not as a rejected
        // promise.
        factory.Create<CoinView>("coin");
        FAIL() << "the base factory cannot create";
    } catch (const NotImplementedException& error) {
        EXPECT_EQ(error.Message(), "InternalCreate not implemented!");
    }

    AssetPool pool;
    engine::di::MemoryPoolSettings settings{1, 50, engine::di::PoolExpandMethods::OneAtATime};
    pool.Construct(factory, container, &settings);
    try {
        pool.Spawn<CoinView>("coin", params);
        FAIL() << "the pool wraps the factory's error";
    } catch (const engine::di::DiError& error) {
        // Asserted first because the next line dereferences the inner error, where the factory's
        // original message is kept.
        ASSERT_TRUE(error.InnerError());
        EXPECT_EQ(error.InnerError()->Message(), "InternalCreate not implemented!");
    }
}

TEST_F(AssetPoolTest, ALoaderCopiesTheLoadedTemplateOrReportsTheFailure) {
    TableAssetFactory factory(container, {{"coin", &coinTemplate}});
    AssetPool pool;
    pool.Construct(factory, container, nullptr);

    auto coin = pool.Spawn<CoinView>("coin", params);
    ASSERT_TRUE(coin.IsResolved());
    EXPECT_EQ(coin.Value()->GameObject().Name(), "Coin(Clone)");
    // The group is named after the key "coin", whereas the copy takes its name from the template
    // "Coin".
    EXPECT_EQ(pool.GroupOf("coin")->GameObject().Name(), "coin");

    engine::LogCapture log;
    auto missing = pool.Spawn<CoinView>("gem", params);
    // Unlike the missing loader, a failed load does not throw: the spawn promise is rejected with
    // the loader's message.
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_EQ(missing.RejectionError()->Message(), "no asset named gem");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetLoading"));

    auto empty = pool.Spawn<CoinView>("empty", params);
    ASSERT_TRUE(empty.IsRejected()) << "a null asset is a null item, which the pool refuses";
    // The error type shows that the pool refused the item, not the factory.
    EXPECT_EQ(empty.RejectionError()->TypeName(), "zem::core::assets::PoolAssertionException");
}

TEST_F(AssetPoolTest, TheTypedCompletionDeliversTheCopysComponentOrNull) {
    // The table can stay empty, since Finish calls the completion directly and no key is looked
    // up.
    TableAssetFactory factory(container, {});
    engine::Promise<CoinView*> loaded;
    factory.Finish<CoinView>(&coinTemplate, loaded);
    ASSERT_TRUE(loaded.IsResolved());
    ASSERT_NE(loaded.Value(), nullptr);
    EXPECT_EQ(loaded.Value()->GameObject().Name(), "Coin(Clone)");

    engine::Promise<CoinView*> nothing;
    factory.Finish<CoinView>(nullptr, nothing);
    // At this level a null asset resolves the promise with null. The rejection seen when spawning
    // "empty" is added by the pool.
    ASSERT_TRUE(nothing.IsResolved());
    EXPECT_EQ(nothing.Value(), nullptr);
}

} // namespace
} // namespace zem::core::assets
