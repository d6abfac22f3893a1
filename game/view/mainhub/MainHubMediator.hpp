#pragma once
// MainHubMediator: the logic of the "mainhub" scene, a state machine driven by
// MainHubModel.MainHubState: the menu (MainHubStateMain: the two play buttons and the settings
// button) and its settings panel (MainHubStateSettings). A play button chooses the game mode and
// the level (the tutorial while the record asks for it) and asks the boot for gameplay; the panel
// applies its switches at once and saves the record when it closes. On Android, holding the back
// key asks whether to quit (one question per frame it is held).
#include "core/StateMachineMediator.hpp"
#include "core/util/PlatformUtil.hpp"
#include "engine/device/Fwd.hpp"
#include "engine/di/Deps.hpp"
#include "game/model/Fwd.hpp"
#include "game/model/remote/EGameMode.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/scene/Fwd.hpp"
#include "game/model/scene/MainHubModel.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class MainHubMediator : public zem::core::StateMachineMediator {
public:
    using EMainHubState = model::scene::MainHubModel::EMainHubState;
    using Inject =
        engine::di::Deps<engine::di::DiContainer, MainHubView, model::scene::MainHubModel, model::scene::BootstrapModel,
                         model::remote::RemoteDataModel, model::StaticDataModel, engine::device::Device>;

    MainHubMediator(engine::di::DiContainer& container, MainHubView& view, model::scene::MainHubModel& mainHubModel,
                    model::scene::BootstrapModel& bootstrapModel, model::remote::RemoteDataModel& remoteDataModel,
                    model::StaticDataModel& staticDataModel, engine::device::Device& device);

    // The base of both states: the mediator, its model, view and the two project models.
    class MainHubState : public zem::core::StateMachineMediator::StateBehaviour {
    public:
        explicit MainHubState(MainHubMediator& mediator);
        // Reports the screen to analytics ("MainHub", then "Main" or "Settings").
        void OnStateEnter() override;

        MainHubMediator& Mediator;
        model::scene::MainHubModel& MainHubModel;
        MainHubView& View;
        model::scene::BootstrapModel& BootstrapModel;
        model::remote::RemoteDataModel& RemoteDataModel;

    protected:
        void PlayButtonClick();
    };
    class MainHubStateMain;
    class MainHubStateSettings;

    // Registers the two states, follows the banner, shows the progress of both modes, watches the
    // back key, follows MainHubState (entering the menu) and starts the menu's music.
    void Initialize() override;
    // The menu scene closes (a level starts, the boot reloads, or the run ends).
    void Dispose() override;
    // Asks "Exit" / "Are you sure?": Yes quits the app, No closes the question.
    void ShowApplicationExitPopup();
    void OnMainHubStateChanged(EMainHubState mainHubState);

    // The platform whose rules apply (this build's by default); the back key asks to quit only on
    // Android. Tools and tests may play another platform's rules.
    zem::core::util::ERuntimePlatform RuntimePlatform = zem::core::util::PlatformUtil::GetRuntimePlatform();

    // For the states.
    engine::device::Device& Device() const noexcept { return _device; }
    MainHubView& View() const noexcept { return _view; }
    model::scene::MainHubModel& Model() const noexcept { return _mainHubModel; }
    model::scene::BootstrapModel& Bootstrap() const noexcept { return _bootstrapModel; }
    model::remote::RemoteDataModel& RemoteData() const noexcept { return _remoteDataModel; }
    // True once Dispose has begun.
    bool IsClosing() const noexcept { return _closing; }
    // Writes the live record to the store at once, as SaveUserDataSignal's command does a frame
    // later; for the settings closed by the scene's end, after which no frame may come.
    void SaveRecordNow();

private:
    void OnEveryFrame();

    engine::di::DiContainer& _container;
    bool _closing = false;

    MainHubView& _view;
    model::scene::MainHubModel& _mainHubModel;
    model::scene::BootstrapModel& _bootstrapModel;
    model::remote::RemoteDataModel& _remoteDataModel;
    model::StaticDataModel& _staticDataModel;
    engine::device::Device& _device;
};

// The menu: the play buttons start a level, the settings button opens the panel.
class MainHubMediator::MainHubStateMain final : public MainHubMediator::MainHubState {
public:
    using MainHubState::MainHubState;
    void OnStateEnter() override;
    void OnStateExit() override;
    void OnSettingsClicked();
    void OnPlayClicked(model::remote::EGameMode gameMode);
};

// The settings panel: its switches apply at once; closing it (button or shade) saves the record.
class MainHubMediator::MainHubStateSettings final : public MainHubMediator::MainHubState {
public:
    explicit MainHubStateSettings(MainHubMediator& mediator);
    void OnStateEnter() override;
    void OnStateExit() override;
    void OnCloseClicked();
    void OnTermsOfUseClicked();
    void OnPrivatePolicyClicked();

private:
    SettingsView& _settingsView;
};

} // namespace zem::quellar::view
