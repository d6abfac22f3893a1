#pragma once
// BootstrapMediator: the boot state machine of the "bootstrap" scene, which stays loaded for the
// whole run. BootstrapModel.LoadingProgress drives it: each value names a state, every change
// moves the machine to that state, and the states set the next value when their work is done:
//   Zero (load "popup") -> PopupLoaded (static level data) -> StaticDataLoaded (read the player
//   record; on failure -> UserNotFound: create it from the authored start record, then read it
//   again) -> MainHub (banner, "mainhub"); afterwards MainHub <-> GamePlay swaps the two scenes.
// Every scene request of the boot goes through one BootstrapSceneQueue, in the order asked, so a
// swap asked while the previous scene still loads (or a reload) leaves exactly one of "mainhub"
// and "gameplay" loaded, and the loading view hides only when the scene wanted last is up.
#include "core/Fwd.hpp"
#include "core/StateMachineMediator.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/manager/Fwd.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/Fwd.hpp"
#include "game/view/boot/BootstrapSceneQueue.hpp"

#include <cstdint>
#include <optional>
#include <typeindex>

namespace zem::quellar::view {

class BootstrapMediator : public zem::core::StateMachineMediator {
public:
    using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
    using Inject =
        engine::di::Deps<engine::di::DiContainer, BootstrapView, zem::core::MainThreadRunner,
                         model::scene::BootstrapModel, model::remote::RemoteDataModel, manager::NotificationsManager,
                         manager::RateTracker, manager::AdsMediation, engine::SceneManager>;

    BootstrapMediator(engine::di::DiContainer& container, BootstrapView& view,
                      zem::core::MainThreadRunner& mainThreadRunner, model::scene::BootstrapModel& bootstrapModel,
                      model::remote::RemoteDataModel& remoteDataModel,
                      manager::NotificationsManager& notificationsManager, manager::RateTracker& rateTracker,
                      manager::AdsMediation& adsMediation, engine::SceneManager& sceneManager);

    // The base state of the boot: the mediator, the model and the view, copied from the mediator.
    class BootstrapState : public zem::core::StateMachineMediator::StateBehaviour {
    public:
        explicit BootstrapState(BootstrapMediator& mediator);
        BootstrapMediator& Mediator;
        model::scene::BootstrapModel& BootstrapModel;
        BootstrapView& View;
    };
    class BootstrapStateLoadPopup;
    class BootstrapStateLoadStaticData;
    class BootstrapStateLoadUserData;
    class BootstrapStateCreateUserData;
    class BootstrapStateMainHub;
    class BootstrapStateGamePlay;

    // Registers the six states, rebuilds the reminder schedule and follows LoadingProgress (the
    // subscription's first call enters the state of the current value).
    void Initialize() override;
    // The run is ending: the scene states' exits leave the closing of scenes to the runtime.
    void Dispose() override;
    void OnLoadingProgressChanged(ELoadingProgress loadingProgress);
    // Unloads every scene but "bootstrap" and boots again from the popup scene.
    void OnReload();
    void OnLoadingStart();

    // The state class a value selects; none for NotLoaded (and for a value outside the enumeration).
    static std::optional<std::type_index> StateFor(ELoadingProgress loadingProgress);

    // For the states.
    model::remote::RemoteDataModel& RemoteData() const noexcept { return _remoteDataModel; }
    manager::RateTracker& Rating() const noexcept { return _rateTracker; }
    manager::AdsMediation& Ads() const noexcept { return _adsMediation; }
    BootstrapView& View() const noexcept { return _view; }
    model::scene::BootstrapModel& Model() const noexcept { return _bootstrapModel; }
    BootstrapSceneQueue& SceneQueue() noexcept { return _sceneQueue; }
    // Scene loads that end with the loading view hidden: only the one asked last may hide it.
    uint64_t NextViewRequest() noexcept { return ++_viewRequest; }
    bool IsLatestViewRequest(uint64_t request) const noexcept { return request == _viewRequest; }
    // True once Dispose has begun (the boot scene closes with the run).
    bool IsClosing() const noexcept { return _closing; }

private:
    BootstrapView& _view;
    zem::core::MainThreadRunner& _mainThreadRunner;
    model::scene::BootstrapModel& _bootstrapModel;
    model::remote::RemoteDataModel& _remoteDataModel;
    manager::NotificationsManager& _notificationsManager;
    manager::RateTracker& _rateTracker;
    manager::AdsMediation& _adsMediation;
    BootstrapSceneQueue _sceneQueue;
    uint64_t _viewRequest = 0;
    bool _closing = false;
};

} // namespace zem::quellar::view
