/*
 * Runs the menu as a loop through the model: a button handler writes MainHubState, the
 * subscription made in Initialize maps the value to a state class, and entering that state wires
 * its own buttons. Starting a level leaves this loop by writing LoadingProgress on the boot model.
 * The closing flag is shared with the settings state, which picks its way of saving by it.
 */
#include "game/view/mainhub/MainHubMediator.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/command/SaveUserDataCommand.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/mainhub/SettingsView.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"

#include <fmt/format.h>

namespace zem::quellar::view {

namespace {
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
using EMainHubState = model::scene::MainHubModel::EMainHubState;

// The name sent to analytics; every value other than Settings counts as "Main".
const char* StateName(EMainHubState state) {
    return state == EMainHubState::Settings ? "Settings" : "Main";
}
} // namespace

MainHubMediator::MainHubMediator(engine::di::DiContainer& container, MainHubView& view,
                                 model::scene::MainHubModel& mainHubModel, model::scene::BootstrapModel& bootstrapModel,
                                 model::remote::RemoteDataModel& remoteDataModel,
                                 model::StaticDataModel& staticDataModel, engine::device::Device& device)
    : StateMachineMediator(container),
      _container(container),
      _view(view),
      _mainHubModel(mainHubModel),
      _bootstrapModel(bootstrapModel),
      _remoteDataModel(remoteDataModel),
      _staticDataModel(staticDataModel),
      _device(device) {}

void MainHubMediator::Dispose() {
    // Set before the base tears down, so a settings state that exits during the teardown sees
    // IsClosing true and saves directly.
    _closing = true;
    StateMachineMediator::Dispose();
}

void MainHubMediator::SaveRecordNow() {
    installer::SaveUserDataSignal signal;
    // The container builds the command, so it gets its dependencies as usual; Execute is called
    // here directly, without the signal bus and its delay.
    _container.Instantiate<command::SaveUserDataCommand>()->Execute(signal);
}

void MainHubMediator::Initialize() {
    StateMachineMediator::Initialize();
    // Both states must be registered before the subscription to MainHubState below, because that
    // subscription enters the first one.
    AddState<MainHubStateMain>(*this);
    AddState<MainHubStateSettings>(*this);
    Disposables.Add(AdsMediation.As<manager::AdsMediation>().BannerHeight.Subscribe(
        [this](float height) { _view.SetBottom(height); }));

    const int32_t pusherLevel = _remoteDataModel.UserData->PusherLevel;
    // Without MetaData the count is 0, so the label reads "7/0" for level 7. With 30 levels, a
    // PusherLevel of 7 shows "7/30" with the button on, and 30 shows "30/30" with it off.
    const std::size_t levels = _staticDataModel.MetaData ? _staticDataModel.MetaData->Levels.size() : 0;
    // Every authored level done: the campaign has nothing left to start.
    if (_view.PusherButton != nullptr)
        _view.PusherButton->SetInteractable(static_cast<std::size_t>(pusherLevel) != levels);
    if (_view.LevelPusher != nullptr)
        _view.LevelPusher->SetText(fmt::format("{0}/", pusherLevel) + fmt::format("{0}", levels));
    if (_view.LevelInfinite != nullptr)
        _view.LevelInfinite->SetText(fmt::format("{0}/?", _remoteDataModel.UserData->EndlessLevel));

    // Runs in both states, so the back key is watched while the settings panel is open too.
    Disposables.Add(engine::Timers::EveryFrame([this] { OnEveryFrame(); }));
    Disposables.Add(
        _mainHubModel.MainHubState.Subscribe([this](EMainHubState state) { OnMainHubStateChanged(state); }));
    AudioManager.As<manager::AudioManager>().PlaySound(manager::ESoundName::BackgroundMainHub);
}

void MainHubMediator::OnEveryFrame() {
    // Read every frame and not once in Initialize, so a RuntimePlatform changed later takes
    // effect.
    if (RuntimePlatform != zem::core::util::ERuntimePlatform::Android) return;
    // Held, not pressed: a press that lasts several frames asks once per frame.
    const engine::Input& input = engine::Input::Current();
    if (input.GetKey(engine::KeyCode::Escape) || input.GetKey(engine::KeyCode::Back)) ShowApplicationExitPopup();
}

void MainHubMediator::ShowApplicationExitPopup() {
    // The callback captures the device and not this mediator, so an answer that arrives late does
    // not reach into a mediator that is gone.
    engine::device::Device* device = &_device;
    ShowPopup(popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false))
        .Then([device](const zem::core::view::PopupResultPtr& result) {
            auto answer = popup::popupresult::YesNoPopupResult::From(result);
            // A result that is empty, or neither Yes nor No, is ignored and the app goes on.
            if (answer && answer->Yes()) {
                engine::Log::Info("Yes Button Clicked.");
                device->Quit();
            } else if (answer && answer->No()) {
                engine::Log::Info("No Button Clicked.");
            }
        })
        .Catch([](const engine::ErrorPtr& error) { engine::Log::Error(error->FullText()); });
}

void MainHubMediator::OnMainHubStateChanged(EMainHubState mainHubState) {
    // std::type_index has no default constructor, so it needs a starting value; the switch then
    // sets it or returns.
    std::type_index state = typeid(MainHubStateMain);
    switch (mainHubState) {
    case EMainHubState::Main: state = typeid(MainHubStateMain); break;
    case EMainHubState::Settings: state = typeid(MainHubStateSettings); break;
    // An unknown value is logged and the current state stays as it is.
    default: engine::Log::Error("Add State here."); return;
    }
    GoToStateIfNotCurrent(state);
}

// ------------------------------------------------------------------ states

MainHubMediator::MainHubState::MainHubState(MainHubMediator& mediator)
    : StateBehaviour(mediator),
      Mediator(mediator),
      MainHubModel(mediator.Model()),
      View(mediator.View()),
      BootstrapModel(mediator.Bootstrap()),
      RemoteDataModel(mediator.RemoteData()) {}

// The screen name comes from the model, which already holds the new value, since its change is
// what brings the state in.
void MainHubMediator::MainHubState::OnStateEnter() {
    StateBehaviour::OnStateEnter();
    AnalyticsManager.As<manager::AnalyticsManager>().SetCurrentScreen("MainHub",
                                                                      StateName(MainHubModel.MainHubState.Value()));
}

void MainHubMediator::MainHubState::PlayButtonClick() {
    AudioManager.As<manager::AudioManager>().PlaySound(manager::ESoundName::ButtonClick);
}

void MainHubMediator::MainHubStateMain::OnStateEnter() {
    MainHubState::OnStateEnter();
    if (View.Slider != nullptr) View.Slider->SetActive(false);
    // The settings state does not hide its panel when it exits; coming back to the menu does it
    // here.
    if (View.SettingsView != nullptr) View.SettingsView->Hide();
    // Each authored button may be absent; it is then skipped and the others still work.
    if (View.PusherButton != nullptr)
        Disposables.Add(
            View.PusherButton->OnClick().AddListener([this] { OnPlayClicked(model::remote::EGameMode::Pusher); }));
    if (View.PusherInfiniteButton != nullptr)
        Disposables.Add(View.PusherInfiniteButton->OnClick().AddListener(
            [this] { OnPlayClicked(model::remote::EGameMode::PusherInfinite); }));
    if (View.SettingsButton != nullptr)
        Disposables.Add(View.SettingsButton->OnClick().AddListener([this] { OnSettingsClicked(); }));
}

void MainHubMediator::MainHubStateMain::OnStateExit() {
    MainHubState::OnStateExit();
}

void MainHubMediator::MainHubStateMain::OnSettingsClicked() {
    PlayButtonClick();
    // Only the model is written; the mediator's subscription makes the actual change of state.
    MainHubModel.MainHubState.SetValue(EMainHubState::Settings);
}

// Everything the run needs (mode, side, level) is written before LoadingProgress, because that
// last write is the request for gameplay. Moving it up would let its listeners see the previous
// run's values.
void MainHubMediator::MainHubStateMain::OnPlayClicked(model::remote::EGameMode gameMode) {
    PlayButtonClick();
    RemoteDataModel.EndChoicesForRun();
    RemoteDataModel.GameMode.SetValue(gameMode);
    // The run starts with the side stored in the record, whatever the property held before.
    RemoteDataModel.ElementsSide.SetValue(RemoteDataModel.UserData->ElementsSide);
    // Both play buttons pass this check, so either of them can lead to the tutorial level.
    if (RemoteDataModel.ShowTutorials())
        RemoteDataModel.SetLevelToTutorial();
    else
        RemoteDataModel.SetToCurrentLevel();
    BootstrapModel.LoadingProgress.SetValue(ELoadingProgress::GamePlay);
}

// The panel must be set in the view before this state is built: the reference is taken from the
// pointer here and used without further checks.
MainHubMediator::MainHubStateSettings::MainHubStateSettings(MainHubMediator& mediator)
    : MainHubState(mediator),
      _settingsView(*mediator.View().SettingsView) {}

void MainHubMediator::MainHubStateSettings::OnStateEnter() {
    MainHubState::OnStateEnter();
    // Read from the record on each entry, so a reopened panel shows the values as they are now.
    _settingsView.PopulateView(*RemoteDataModel.UserData);
    _settingsView.Show();
    model::remote::RemoteDataModel* remote = &RemoteDataModel;
    // Wired after the switches were set, so opening the panel changes nothing.
    const auto wire = [this](engine::ui::Toggle* toggle, void (model::remote::RemoteDataModel::*set)(bool),
                             model::remote::RemoteDataModel* model) {
        // The listener outlives this call, so it copies the model and setter pointers and captures
        // no local by reference. A missing switch is skipped.
        if (toggle != nullptr)
            Disposables.Add(toggle->OnValueChanged().AddListener([model, set](bool on) { (model->*set)(on); }));
    };
    wire(_settingsView.MusicToggle, &model::remote::RemoteDataModel::SetMusicMute, remote);
    wire(_settingsView.SoundToggle, &model::remote::RemoteDataModel::SetSoundMute, remote);
    wire(_settingsView.VibrateToggle, &model::remote::RemoteDataModel::SetVibrate, remote);
    wire(_settingsView.ElementSelectorSideToggle, &model::remote::RemoteDataModel::SetElementSide, remote);
    const auto button = [this](engine::ui::Button* target, void (MainHubStateSettings::*handler)()) {
        // The handler is a member pointer called on this state, so one helper serves all the
        // buttons.
        if (target != nullptr) Disposables.Add(target->OnClick().AddListener([this, handler] { (this->*handler)(); }));
    };
    button(_settingsView.TermsOfUseButton, &MainHubStateSettings::OnTermsOfUseClicked);
    button(_settingsView.PrivatePolicyButton, &MainHubStateSettings::OnPrivatePolicyClicked);
    button(_settingsView.CloseButton, &MainHubStateSettings::OnCloseClicked);
    button(_settingsView.BGShadeButton, &MainHubStateSettings::OnCloseClicked);
    // Escape (Back) closes the panel as the cross does, as it closes the other panels.
    Disposables.Add(engine::Timers::EveryFrame([this] {
        if (engine::Input::Current().BackPressed()) OnCloseClicked();
    }));
}

// The save sits in the exit and not in the close handler, so every way out of the panel passes it:
// cross, shade, back key or the end of the scene. It runs even when no switch was changed.
void MainHubMediator::MainHubStateSettings::OnStateExit() {
    MainHubState::OnStateExit();
    // The panel closed with the scene (the window closed while it was open): the queued save
    // would wait for a frame that does not come, and the switches just set would be lost.
    if (Mediator.IsClosing())
        Mediator.SaveRecordNow();
    else
        Signals.Fire(installer::SaveUserDataSignal{});
}

void MainHubMediator::MainHubStateSettings::OnCloseClicked() {
    PlayButtonClick();
    // This one write closes the panel: the state change runs this state's exit, which saves, and
    // then the menu's entry, which hides the panel.
    MainHubModel.MainHubState.SetValue(EMainHubState::Main);
}

void MainHubMediator::MainHubStateSettings::OnTermsOfUseClicked() {
    PlayButtonClick();
    // The path is appended as it is and brings its own slash, so WebHost is expected to end
    // without one.
    Mediator.Device().OpenUrl(Settings.As<model::data::ProjectSettingsRecord>().WebHost + "/termsofuse");
}

void MainHubMediator::MainHubStateSettings::OnPrivatePolicyClicked() {
    PlayButtonClick();
    Mediator.Device().OpenUrl(Settings.As<model::data::ProjectSettingsRecord>().WebHost + "/policy");
}

} // namespace zem::quellar::view
