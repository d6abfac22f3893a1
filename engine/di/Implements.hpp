#pragma once
// Implements<...>: the interfaces under which BindInterfacesTo<T>() makes T resolvable.
//
//     class AsyncSceneLoader : public ISceneLoader {
//     public:
//         using Implements = engine::di::Implements<ISceneLoader>;
//     };
//
// The life-cycle roles (IInitializable, ITickable, ILateTickable, engine::IDisposable) need not be
// listed: they are found from the base classes and only feed the context's life-cycle lists.

namespace engine::di {

template <typename... Is>
struct Implements {};

} // namespace engine::di
