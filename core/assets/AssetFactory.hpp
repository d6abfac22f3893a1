#pragma once
// AssetFactory: makes pool items from assets named by text keys, for a subclass that knows where
// to load them (for instance the content server at ContentServerUrl). Create(key) calls
// InternalCreate, which the subclass overrides; the base raises "InternalCreate not implemented!".
// A subclass finishes a load with OnLoadAsset (the loaded template is copied by the container and
// the copy's requested component delivered) or OnLoadAssetFail (logged as "AssetLoading", and the
// promise rejected).
//
// Not used by the game yet: every pooled object of the game is a copy of an authored template
// (TemplatePool, TemplateFactory); nothing is loaded by a text key. Kept as the framework's pool
// for content that is (downloaded bundles); tests/core/assets/AssetPoolTest.cpp covers it.
#include "core/assets/FactoryObject.hpp"
#include "core/assets/IAsyncGenericAssetFactory.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"

#include <string>

namespace zem::core::assets {

class AssetFactory : public IAsyncGenericAssetFactory<std::string, FactoryObject*> {
public:
    using Requested = RequestedType<FactoryObject*>;

    AssetFactory(engine::di::DiContainer& container, std::string contentServerUrl)
        : _container(&container),
          _contentServerUrl(std::move(contentServerUrl)) {}

    const std::string& ContentServerUrl() const noexcept { return _contentServerUrl; }

    using IAsyncGenericAssetFactory::Create;
    engine::Promise<FactoryObject*> Create(const std::string& assetDataKey, const Requested& type) override {
        return InternalCreate(assetDataKey, type);
    }

protected:
    virtual engine::Promise<FactoryObject*> InternalCreate(const std::string& assetDataKey, const Requested& type);

    // A null asset resolves `promise` with null; otherwise the container copies the loaded
    // template and `promise` resolves with the copy's component of the requested type (added
    // when missing). A failing copy rejects `promise`.
    void OnLoadAsset(const engine::GameObject* loadedAsset, const engine::Promise<FactoryObject*>& promise,
                     const Requested& type);
    template <typename T>
    void OnLoadAsset(const engine::GameObject* loadedAsset, const engine::Promise<T*>& promise) {
        engine::Promise<FactoryObject*> inner;
        OnLoadAsset(loadedAsset, inner, Requested::Of<T>());
        inner.Done([promise](FactoryObject* item) { Requested::Of<T>().Settle(promise, item); },
                   [promise](const engine::ErrorPtr& error) { promise.Reject(error); });
    }
    // Logs "AssetLoading" with the error and rejects `promise` with it.
    void OnLoadAssetFail(const engine::ErrorPtr& exception, const engine::PromiseBase& promise);

    engine::di::DiContainer& Container() const noexcept { return *_container; }

private:
    engine::di::DiContainer* _container;
    std::string _contentServerUrl;
};

} // namespace zem::core::assets
