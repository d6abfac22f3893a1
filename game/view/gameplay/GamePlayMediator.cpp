/*
 * Drives the gameplay scene from changes in shared models. Initialize registers four states and
 * subscribes to the level, the ally despawn list, the banner height, the dialog count and the play
 * state; a play state value is then mapped to a state class and entered. The exit button does not
 * switch states directly: it writes to a model and the subscribers react. Subscriptions go into
 * Disposables, and Dispose disarms the leave question's callbacks and restores the global time
 * scale.
 */
#include "game/view/gameplay/GamePlayMediator.hpp"

#include "core/assets/TemplatePool.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/gameplay/GamePlayStates.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

namespace zem::quellar::view {

using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

// The references must outlive the mediator. The input facade and the renderers may be null, since
// the installer binds them only when the scene has them.
GamePlayMediator::GamePlayMediator(engine::di::DiContainer& container, zem::core::assets::TemplatePool& templatePool,
                                   GamePlayView& view, model::scene::GamePlayModel& gamePlayModel,
                                   model::scene::BootstrapModel& bootstrapModel,
                                   model::remote::RemoteDataModel& remoteDataModel,
                                   model::StaticDataModel& staticDataModel, CameraController& cameraController,
                                   InputFacade* inputFacade, BubbleFacade& bubbleFacade,
                                   GamePlayRenderers* gamePlayRenderers,
                                   zem::core::model::PopupSystemDataModel& popupSystemDataModel)
    : StateMachineMediator(container),
      _templatePool(templatePool),
      _view(view),
      _gamePlayModel(gamePlayModel),
      _bootstrapModel(bootstrapModel),
      _remoteDataModel(remoteDataModel),
      _staticDataModel(staticDataModel),
      _cameraController(cameraController),
      _inputFacade(inputFacade),
      _bubbleFacade(bubbleFacade),
      _gamePlayRenderers(gamePlayRenderers),
      _popupSystemDataModel(popupSystemDataModel) {}

// The leave question's callbacks test this flag before they use the mediator, so it is cleared
// here as well, in case Dispose was not called.
GamePlayMediator::~GamePlayMediator() {
    *_alive = false;
}

manager::AdsMediation& GamePlayMediator::Ads() const {
    return AdsMediation.As<manager::AdsMediation>();
}

void GamePlayMediator::Initialize() {
    StateMachineMediator::Initialize();
    _view.Show();
    AddState<GamePlayStateLoad>(*this);
    AddState<GamePlayStatePlaying>(*this);
    AddState<GamePlayStateDeath>(*this);
    AddState<GamePlayStateLevelFinished>(*this);
    HandleEffects();
    // Mirrors the current level into _levelData. It is subscribed before the play state below,
    // because entering the first state may already need the level.
    Disposables.Add(_remoteDataModel.CurrentLevel.Subscribe(
        [this](const model::data::LevelDataPtr& level) { _levelData = level; }));
    Disposables.Add(_gamePlayModel.AllyObjectsToDespawn.ObserveAdd(
        [this](const engine::CollectionAddEvent<model::data::AllyObjectData>& added) {
            // A copy: the handler removes the entry from the list it lives in.
            const model::data::AllyObjectData data = added.Value;
            OnAllyToDespawn(data);
        }));
    Disposables.Add(Ads().BannerHeight.Subscribe([this](float height) { _view.SetBottom(height); }));
    if (_view.BackButton != nullptr)
        Disposables.Add(_view.BackButton->OnClick().AddListener([this] { OnExitClicked(); }));
    else
        engine::Log::Error("GamePlayMediator: the view has no BackButton; the level can only be left by playing");
    // Subscribing enters the state of the current value, so the states must be registered by now.
    Disposables.Add(
        _gamePlayModel.GamePlayState.Subscribe([this](EGamePlayState state) { OnGamePlayStateChanged(state); }));
    // A dialog that closed this frame took the key already (a back button the key pressed).
    Disposables.Add(_popupSystemDataModel.DialogsShown.Subscribe([this, shown = int32_t{0}](int32_t now) mutable {
        // Only a falling count marks the frame: going from 1 to 0 does, going from 0 to 1 does
        // not. WatchLeaveKey then ignores the key for the rest of that frame.
        if (now < shown) _dialogClosedFrame = engine::Time::FrameCount();
        shown = now;
    }));
    Disposables.Add(engine::Timers::EveryFrame([this] { WatchLeaveKey(); }));
    AudioManager.As<manager::AudioManager>().PlaySound(manager::ESoundName::BackgroundGamePlay);
}

std::optional<std::type_index> GamePlayMediator::StateFor(EGamePlayState gamePlayState) {
    switch (gamePlayState) {
    case EGamePlayState::Load: return std::type_index(typeid(GamePlayStateLoad));
    case EGamePlayState::Playing: return std::type_index(typeid(GamePlayStatePlaying));
    case EGamePlayState::Death: return std::type_index(typeid(GamePlayStateDeath));
    case EGamePlayState::LevelFinished: return std::type_index(typeid(GamePlayStateLevelFinished));
    case EGamePlayState::Continue: break;
    }
    // The switch has no default, so Continue and values outside the enumeration both end here, and
    // the caller decides what to do with no state.
    return std::nullopt;
}

void GamePlayMediator::OnGamePlayStateChanged(EGamePlayState gamePlayState) {
    const std::optional<std::type_index> state = StateFor(gamePlayState);
    if (!state) {
        engine::Log::Error("State[{0}] case is missing from above cases.",
                           model::scene::GamePlayModel::StateName(gamePlayState));
        return;
    }
    // Writing the value of the state already running does not enter it a second time.
    GoToStateIfNotCurrent(*state);
}

void GamePlayMediator::OnExitClicked() {
    AudioManager.As<manager::AudioManager>().PlaySound(manager::ESoundName::ButtonClick);
    // Outside the tutorial the button leaves for the main hub at once, without the question that
    // the leave key asks; in the tutorial it finishes the level instead.
    if (!_remoteDataModel.ShowTutorials()) {
        _bootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
        return;
    }
    // Skip acts once: the skip finishes the tutorial and clears the tutorial flag, after which a
    // second tap would read as the Exit of a regular level and leave for the main hub.
    if (_view.BackButton != nullptr) _view.BackButton->GameObject().SetActive(false);
    AnalyticsManager.As<manager::AnalyticsManager>().LogEvent(manager::EAnalyticEvent::TutorialSkipped);
    _gamePlayModel.GamePlayState.SetValue(EGamePlayState::LevelFinished);
}

// The time scale is global and AskToLeave may have set it to 0. Once _alive is false the
// question's answer no longer restores it, so it is set back to 1 here for whatever scene follows.
void GamePlayMediator::Dispose() {
    StateMachineMediator::Dispose();
    *_alive = false;
    // A question still open stays until a button answers it, as every dialog does; its answer
    // then does nothing.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace zem::quellar::view
