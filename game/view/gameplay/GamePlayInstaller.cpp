/*
 * Wires the gameplay scene into its dependency container: it checks the scene objects handed over
 * by the setters, then binds them together with the play model, a template pool and the effect
 * signals. The mediator comes last and receives what was bound before it through its constructor,
 * so a setter called after InstallBindings does not reach the container. Required objects stop the
 * installation with an error when absent; optional ones are left unbound.
 */
#include "game/view/gameplay/GamePlayInstaller.hpp"

#include "core/assets/TemplateFactory.hpp"
#include "core/assets/TemplatePool.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "engine/base/Error.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/MemoryPoolSettings.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/Camera.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/signal/DeSpawnLoopingEffectSignal.hpp"
#include "game/signal/SpawnEffectSignal.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/PauseOnFocusLoss.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <memory>

namespace zem::quellar::view {

void GamePlayInstaller::InstallBindings() {
    // All four checks run before the first binding, so a missing object leaves the container
    // untouched.
    if (_templateContainer == nullptr) throw engine::Error("GamePlayInstaller: the template container is not set");
    if (_bubbleFacade == nullptr) throw engine::Error("GamePlayInstaller: the scene's BubbleFacade is not set");
    if (_view == nullptr) throw engine::Error("GamePlayInstaller: the scene's GamePlayView is not set");
    if (_cameraController == nullptr) throw engine::Error("GamePlayInstaller: the scene's CameraController is not set");

    engine::di::DiContainer& container = Container();
    container.Bind<model::scene::GamePlayModel>().AsSingle();

    // The container takes ownership of the factory, which therefore outlives this method.
    auto& factory = container.Own(std::make_unique<zem::core::assets::TemplateFactory>(container));
    engine::di::MemoryPoolSettings settings{3, 50, engine::di::PoolExpandMethods::OneAtATime};
    auto pool = std::make_unique<zem::core::assets::TemplatePool>();
    pool->Construct(factory, container, &settings);
    // The group is set while this method still holds the pool; the move in the binding below
    // leaves the local pointer empty.
    pool->SetTransformGroup(*_templateContainer);
    container.Bind<zem::core::assets::TemplatePool>().FromInstance(std::move(pool));

    engine::di::SignalBus& signals = Signals();
    signals.DeclareSignal<installer::SpawnEffectSignal>();
    signals.DeclareSignal<installer::SpawnPlayerEffectSignal>();
    signals.DeclareSignal<installer::DeSpawnLoopingEffectSignal>();

    container.Bind<BubbleFacade>().FromInstance(*_bubbleFacade);
    container.Bind<GamePlayView>().FromInstance(*_view);
    container.Bind<CameraController>().FromInstance(*_cameraController);
    // Both of these may be absent, which is why the mediator lists them as pointers in its Inject
    // and the required ones by plain type.
    if (_inputFacade != nullptr) container.Bind<InputFacade>().FromInstance(*_inputFacade);
    if (_gamePlayRenderers != nullptr) container.Bind<GamePlayRenderers>().FromInstance(*_gamePlayRenderers);
    // With neither camera present the type stays unbound; the mediator does not depend on it, as
    // it reads the rig's camera.
    engine::render::Camera* camera = _camera != nullptr ? _camera : _cameraController->Camera;
    if (camera != nullptr) container.Bind<engine::render::Camera>().FromInstance(*camera);

    container.BindInterfacesAndSelfTo<PauseOnFocusLoss>().AsSingle();
    container.BindInterfacesAndSelfTo<GamePlayMediator>().AsSingle();
}

} // namespace zem::quellar::view
