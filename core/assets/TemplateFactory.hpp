#pragma once
// TemplateFactory: makes pool items from templates. Create<T>(template) has the container copy the
// template's object (injecting the copy's components before they wake), takes the copy's T (adding
// one when the copy has none) and answers with an already resolved promise. Copying errors (not a
// template, a failing builder or injection) are raised by the call itself.
#include "core/assets/FactoryObject.hpp"
#include "core/assets/IAsyncGenericAssetFactory.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"

namespace zem::core::assets {

class TemplateFactory : public IAsyncGenericAssetFactory<FactoryObject*, FactoryObject*> {
public:
    using Inject = engine::di::Deps<engine::di::DiContainer>;
    explicit TemplateFactory(engine::di::DiContainer& container) : _container(&container) {}

    using IAsyncGenericAssetFactory::Create;
    engine::Promise<FactoryObject*> Create(FactoryObject* const& key,
                                           const RequestedType<FactoryObject*>& type) override;

private:
    engine::di::DiContainer* _container;
};

} // namespace zem::core::assets
