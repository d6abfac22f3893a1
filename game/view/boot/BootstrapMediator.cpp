/*
 * Runs the boot sequence as a state machine driven by one value, the model's LoadingProgress. Each
 * change updates the progress bar and the logo, then StateFor picks the state to enter: popup,
 * static data, user data, record creation if no user was found, and finally the hub or gameplay.
 * To move the boot on, code sets the progress value instead of switching states directly. A reload
 * unloads the other scenes and sets the value back to Zero.
 */
#include "game/view/boot/BootstrapMediator.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/ui/Slider.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/view/boot/BootstrapStates.hpp"
#include "game/view/boot/BootstrapView.hpp"
#include "game/view/scene/Scenes.hpp"

namespace zem::quellar::view {

// The state keeps references to the mediator, its model and its view, so it must not be used after
// any of them is gone.
BootstrapMediator::BootstrapState::BootstrapState(BootstrapMediator& mediator)
    : StateBehaviour(mediator),
      Mediator(mediator),
      BootstrapModel(mediator.Model()),
      View(mediator.View()) {}

// The base class is constructed before the members, so `Signals` is ready when the scene queue
// takes it.
BootstrapMediator::BootstrapMediator(engine::di::DiContainer& container, BootstrapView& view,
                                     zem::core::MainThreadRunner& mainThreadRunner,
                                     model::scene::BootstrapModel& bootstrapModel,
                                     model::remote::RemoteDataModel& remoteDataModel,
                                     manager::NotificationsManager& notificationsManager,
                                     manager::RateTracker& rateTracker, manager::AdsMediation& adsMediation,
                                     engine::SceneManager& sceneManager)
    : StateMachineMediator(container),
      _view(view),
      _mainThreadRunner(mainThreadRunner),
      _bootstrapModel(bootstrapModel),
      _remoteDataModel(remoteDataModel),
      _notificationsManager(notificationsManager),
      _rateTracker(rateTracker),
      _adsMediation(adsMediation),
      _sceneQueue(Signals, sceneManager) {}

void BootstrapMediator::Initialize() {
    StateMachineMediator::Initialize();
    // All six states are added before the subscription below, so any progress change that arrives
    // finds its target state registered.
    AddState<BootstrapStateLoadPopup>(*this);
    AddState<BootstrapStateLoadStaticData>(*this);
    AddState<BootstrapStateLoadUserData>(*this);
    AddState<BootstrapStateCreateUserData>(*this);
    AddState<BootstrapStateMainHub>(*this);
    AddState<BootstrapStateGamePlay>(*this);
    _notificationsManager.ResetNotificationsSchedule();
    // The callback captures `this`, so the subscription goes into Disposables and must not outlive
    // the mediator.
    Disposables.Add(_bootstrapModel.LoadingProgress.Subscribe(
        [this](ELoadingProgress loadingProgress) { OnLoadingProgressChanged(loadingProgress); }));
}

void BootstrapMediator::Dispose() {
    // Raised before the base class tears down, so code that runs during the teardown can already
    // see it.
    _closing = true;
    StateMachineMediator::Dispose();
}

// Maps progress to a state type without side effects. For example, UserNotFound leads to
// BootstrapStateCreateUserData, while NotLoaded has no state and gives nullopt. A new progress
// value needs a case here and an AddState call in Initialize.
std::optional<std::type_index> BootstrapMediator::StateFor(ELoadingProgress loadingProgress) {
    switch (loadingProgress) {
    case ELoadingProgress::Zero: return std::type_index(typeid(BootstrapStateLoadPopup));
    case ELoadingProgress::PopupLoaded: return std::type_index(typeid(BootstrapStateLoadStaticData));
    case ELoadingProgress::StaticDataLoaded: return std::type_index(typeid(BootstrapStateLoadUserData));
    case ELoadingProgress::UserNotFound: return std::type_index(typeid(BootstrapStateCreateUserData));
    case ELoadingProgress::MainHub: return std::type_index(typeid(BootstrapStateMainHub));
    case ELoadingProgress::GamePlay: return std::type_index(typeid(BootstrapStateGamePlay));
    case ELoadingProgress::NotLoaded: break;
    }
    return std::nullopt;
}

void BootstrapMediator::OnLoadingProgressChanged(ELoadingProgress loadingProgress) {
    // The value doubles as a percentage; GamePlay (110) shows as a full bar.
    if (_view.ProgressBar != nullptr) _view.ProgressBar->SetValue(static_cast<float>(loadingProgress) / 100.0f);
    // The logo is hidden only for the two destinations, MainHub and GamePlay; it shows for every
    // other progress value.
    if (_view.LogoImage != nullptr)
        _view.LogoImage->SetActive(loadingProgress != ELoadingProgress::MainHub &&
                                   loadingProgress != ELoadingProgress::GamePlay);
    const std::optional<std::type_index> state = StateFor(loadingProgress);
    // NotLoaded ends here: the bar and the logo have already changed, but the current state stays.
    if (!state) {
        engine::Log::Error("State Missing in Mediator.");
        return;
    }
    // A value that maps to the state already running does not enter it again.
    GoToStateIfNotCurrent(*state);
}

// Starts the boot over in a fixed order: cover the screen, outdate earlier view requests, unload
// the other scenes, and only then set Zero, which leads back to the popup state. If the unload
// fails, the progress is left alone and the error is logged, with no retry from here.
void BootstrapMediator::OnReload() {
    _view.Show();
    // A scene load still under way must not hide the view: the boot starts over.
    NextViewRequest();
    // The callback captures the model's address and not `this`, so it does not touch the mediator
    // when the unload finishes; the model itself must still be alive then.
    model::scene::BootstrapModel* model = &_bootstrapModel;
    // Queued behind the scene requests already asked, so no scene still loading is left behind.
    _sceneQueue.UnloadAllExcept(scene::Scenes::Bootstrap)
        .Done(
            [model] { model->LoadingProgress.SetValue(ELoadingProgress::Zero); },
            [](const engine::ErrorPtr& error) { engine::Log::Error("Error While Reloading: {0}", error->FullText()); });
}

void BootstrapMediator::OnLoadingStart() {
    _view.Show();
}

} // namespace zem::quellar::view
