#pragma once
// TemplatePool: the pool of copies of templates, keyed by the template (its FactoryObject
// component), spawned with FactoryObjectParams. Gameplay spawns allies, hurdles and effects from
// it and returns them on despawn:
//
//     pool.Spawn<AllyBubbleView>(templ, params).Then([](AllyBubbleView* view) { ... });
//     pool.Despawn(templ, view);
//
// Its factory is usually a TemplateFactory; its group objects are named after the templates.
// An installer builds it through the container (the factory must outlive the pool):
//
//     auto& factory = Container().Own(Container().Instantiate<TemplateFactory>());
//     engine::di::MemoryPoolSettings settings{3, 50, engine::di::PoolExpandMethods::OneAtATime};
//     auto pool = Container().Instantiate<TemplatePool>(factory, settings);
//     pool->SetTransformGroup(templateContainer);
//     Container().Bind<TemplatePool>().FromInstance(std::move(pool));
#include "core/assets/FactoryObjectPool.hpp"

namespace zem::core::assets {

class TemplatePool : public FactoryObjectPool<FactoryObject*> {};

} // namespace zem::core::assets
