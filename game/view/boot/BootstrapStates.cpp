#include "game/view/boot/BootstrapStates.hpp"

#include "engine/base/Log.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/CreateUserDataSignal.hpp"
#include "game/signal/LoadStaticDataSignal.hpp"
#include "game/signal/LoadUserDataSignal.hpp"
#include "game/view/boot/BootstrapView.hpp"
#include "game/view/scene/Scenes.hpp"

#include <string>

namespace zem::quellar::view {

namespace {

using Scenes = scene::Scenes;
using ELoadingProgress = BootstrapMediator::ELoadingProgress;
using SettingsRecord = model::data::ProjectSettingsRecord;

// Loads `sceneName` after the boot's earlier scene requests and hides the loading view once it is
// loaded, unless another scene was asked for meanwhile: then the view stays up for the scene wanted
// now. The mediator and the view live as long as the boot scene, which stays loaded for the run.
void LoadAndHide(BootstrapMediator& mediator, const char* sceneName) {
    BootstrapMediator* boot = &mediator;
    const uint64_t request = mediator.NextViewRequest();
    std::string name = sceneName;
    mediator.SceneQueue().Load(name).Done(
        [boot, request] {
            if (boot->IsLatestViewRequest(request)) boot->View().Hide();
        },
        [name](const engine::ErrorPtr& error) {
            engine::Log::Error("Loading the scene '{0}' failed: {1}", name, error->FullText());
        });
}

// Unloads `sceneName` after the boot's earlier scene requests (at once dropped when it is gone).
// Not when the run ends: the runtime closes every scene then, and an unload asked of a scene it
// already closed would only log that it was dropped.
void Unload(BootstrapMediator& mediator, const char* sceneName) {
    if (mediator.IsClosing()) return;
    std::string name = sceneName;
    mediator.SceneQueue().Unload(name).Done([] {},
                                            [name](const engine::ErrorPtr& error) {
                                                engine::Log::Error("Unloading the scene '{0}' failed: {1}", name,
                                                                   error->FullText());
                                            });
}

} // namespace

void BootstrapMediator::BootstrapStateLoadPopup::OnStateEnter() {
    BootstrapState::OnStateEnter();
    model::scene::BootstrapModel* model = &BootstrapModel;
    Mediator.SceneQueue()
        .Load(Scenes::Popup)
        .Done([model] { model->LoadingProgress.SetValue(ELoadingProgress::PopupLoaded); },
              [](const engine::ErrorPtr& error) { engine::Log::Error(error->FullText()); });
}

void BootstrapMediator::BootstrapStateLoadStaticData::OnStateEnter() {
    BootstrapState::OnStateEnter();
    model::scene::BootstrapModel* model = &BootstrapModel;
    auto& settings = Settings.As<SettingsRecord>();
    installer::LoadStaticDataSignal::LoadStaticData(Signals, settings.MetaData.MetaData)
        .Done([model] { model->LoadingProgress.SetValue(ELoadingProgress::StaticDataLoaded); },
              [](const engine::ErrorPtr& error) {
                  engine::Log::Error("Exception seeding static data 2: {0}", error->FullText());
              });
}

void BootstrapMediator::BootstrapStateLoadUserData::OnStateEnter() {
    BootstrapState::OnStateEnter();
    model::scene::BootstrapModel* model = &BootstrapModel;
    model::remote::RemoteDataModel* remoteData = &Mediator.RemoteData();
    manager::AudioManager* audio = &AudioManager.As<manager::AudioManager>();
    installer::LoadUserDataSignal::LoadUserData(Signals).Done(
        [model, remoteData, audio] {
            model->LoadingProgress.SetValue(ELoadingProgress::MainHub);
            audio->SetVolumeMusic(remoteData->UserData->MusicVolume);
            audio->SetVolumeSfx(remoteData->UserData->SoundsVolume);
        },
        // No record yet, or one that cannot be read: both get a new record.
        [model] { model->LoadingProgress.SetValue(ELoadingProgress::UserNotFound); });
}

BootstrapMediator::BootstrapStateCreateUserData::BootstrapStateCreateUserData(BootstrapMediator& mediator)
    : BootstrapState(mediator),
      _remoteDataModel(mediator.RemoteData()) {}

void BootstrapMediator::BootstrapStateCreateUserData::OnStateEnter() {
    BootstrapState::OnStateEnter();
    auto& settings = Settings.As<SettingsRecord>();
    std::shared_ptr<model::data::UserData> userData = settings.UserData.User;
    if (userData) {
        // A new player starts at the project's default volumes.
        userData->MusicVolume = settings.MusicVolumeDefault;
        userData->SoundsVolume = settings.SoundVolumeDefault;
    }
    model::scene::BootstrapModel* model = &BootstrapModel;
    manager::RateTracker* rateTracker = &Mediator.Rating();
    model::remote::RemoteDataModel* remoteData = &_remoteDataModel;
    installer::CreateUserDataSignal::CreateUserData(Signals, userData)
        .Done(
            [model, rateTracker] {
                rateTracker->Init();
                model->LoadingProgress.SetValue(ELoadingProgress::StaticDataLoaded);
            },
            [model, rateTracker, remoteData](const engine::ErrorPtr& error) {
                engine::Log::Error("Exception Creating new User: {0}", error->FullText());
                // A store that refuses the write (read-only, full) still holds the record in
                // memory, and the record is live: the player plays on and saves are retried.
                // Only a creation that made no record stops the boot here.
                if (!remoteData->UserData) return;
                rateTracker->Init();
                model->LoadingProgress.SetValue(ELoadingProgress::StaticDataLoaded);
            });
}

void BootstrapMediator::BootstrapStateMainHub::OnStateEnter() {
    BootstrapState::OnStateEnter();
    View.Show();
    Mediator.Ads().ShowBanner();
    LoadAndHide(Mediator, Scenes::MainHub);
}

void BootstrapMediator::BootstrapStateMainHub::OnStateExit() {
    BootstrapState::OnStateExit();
    Unload(Mediator, Scenes::MainHub);
}

void BootstrapMediator::BootstrapStateGamePlay::OnStateEnter() {
    BootstrapState::OnStateEnter();
    View.Show();
    LoadAndHide(Mediator, Scenes::GamePlay);
}

void BootstrapMediator::BootstrapStateGamePlay::OnStateExit() {
    BootstrapState::OnStateExit();
    Unload(Mediator, Scenes::GamePlay);
}

} // namespace zem::quellar::view
