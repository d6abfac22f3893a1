#include "core/assets/TemplateFactory.hpp"

#include "engine/base/Error.hpp"
#include "engine/runtime/InjectedInstantiate.hpp"

namespace zem::core::assets {

engine::Promise<FactoryObject*> TemplateFactory::Create(FactoryObject* const& key,
                                                        const RequestedType<FactoryObject*>& type) {
    if (key == nullptr) throw engine::Error("TemplateFactory: no template to copy");
    FactoryObject* item = nullptr;
    // The component is taken (or added) while the copy sleeps, so an added one is injected too.
    engine::InstantiateInjected(key->GameObject(), *_container, nullptr,
                                [&](engine::GameObject& copy) { item = type.FindOrAddOn(copy); });
    return engine::Promise<FactoryObject*>::Resolved(item);
}

} // namespace zem::core::assets
