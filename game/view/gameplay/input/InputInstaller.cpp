/*
 * Binds the two swipe controllers and the element handler as single instances that receive their
 * own dependencies the first time they are resolved. Everything is registered as non-lazy, so the
 * container resolves it without waiting for a consumer. The facade takes the three handlers in its
 * Construct, so injecting it draws them from these bindings.
 */
#include "game/view/gameplay/input/InputInstaller.hpp"

#include "engine/base/Error.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/render/Camera.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <memory>

namespace zem::quellar::view {

namespace {

// A scene component bound as itself and injected when first resolved.
template <typename T>
void BindInjected(engine::di::DiContainer& container, T& component) {
    // The lambda keeps a reference to the scene's component, not a copy, so the component must
    // still exist when the container resolves it.
    container.Bind<T>()
        .FromMethod([&component](engine::di::DiContainer& c) -> T& {
            c.Inject(component);
            return component;
        })
        .AsSingle()
        .NonLazy();
}

} // namespace

void InputInstaller::InstallBindings() {
    // The checks come before the first binding, so a missing piece leaves nothing half registered
    // here.
    if (Facade == nullptr) throw engine::Error("InputInstaller: the input facade is not set");
    if (Pusher == nullptr) throw engine::Error("InputInstaller: the push controller is not set");
    if (Tapper == nullptr) throw engine::Error("InputInstaller: the slingshot controller is not set");
    if (Elements == nullptr) throw engine::Error("InputInstaller: the element handler is not set");

    engine::di::DiContainer& container = Container();
    BindInjected(container, *Elements);
    BindInjected(container, *Pusher);
    BindInjected(container, *Tapper);
    InputFacade& facade = *Facade;
    // Wiring carries no data: building it is the occasion on which the facade gets injected.
    container.Bind<Wiring>()
        .FromMethod([&facade](engine::di::DiContainer& c) {
            c.Inject(facade);
            return std::make_unique<Wiring>();
        })
        .AsSingle()
        .NonLazy();
}

} // namespace zem::quellar::view
