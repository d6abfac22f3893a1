#pragma once
// GamePlayMediator: the gameplay scene's state machine. Its state follows
// GamePlayModel.GamePlayState (whoever wants a transition writes that value):
//   Load          -> Playing        1.5 s after the level was set up
//   Load          -> main hub       the current level is null
//   Playing       -> Death          a new whole-number health <= 0
//   Playing       -> LevelFinished  the end line; the Skip button in the tutorial
//   Playing       -> main hub       the Exit button outside the tutorial
//   Death         -> Playing        the respawn (rewarded click; by itself in the tutorial)
//   Death         -> Load           the restart button
//   Death         -> main hub       the death screen's exit button
//   LevelFinished -> Load / main hub  1.5 s after entry, with / without a next level
// "main hub" means BootstrapModel.LoadingProgress <- MainHub: the boot closes this scene.
//
// The mediator also owns every object of the level besides the bubble: it spawns the allies and
// hurdles from the scene's TemplatePool, keeps them registered by height, removes allies whose
// lifetime ran out, places the player and plays effects on request (the three effect signals).
#include "core/StateMachineMediator.hpp"
#include "core/assets/Fwd.hpp"
#include "core/model/Fwd.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/Ref.hpp"
#include "game/manager/Fwd.hpp"
#include "game/model/Fwd.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/EEffectType.hpp"
#include "game/model/data/HurdleObjectData.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/scene/Fwd.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/Fwd.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zem::quellar::view {

class GamePlayMediator : public zem::core::StateMachineMediator {
public:
    using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
    using Inject =
        engine::di::Deps<engine::di::DiContainer, zem::core::assets::TemplatePool, GamePlayView,
                         model::scene::GamePlayModel, model::scene::BootstrapModel, model::remote::RemoteDataModel,
                         model::StaticDataModel, CameraController, InputFacade*, BubbleFacade, GamePlayRenderers*,
                         zem::core::model::PopupSystemDataModel>;

    GamePlayMediator(engine::di::DiContainer& container, zem::core::assets::TemplatePool& templatePool,
                     GamePlayView& view, model::scene::GamePlayModel& gamePlayModel,
                     model::scene::BootstrapModel& bootstrapModel, model::remote::RemoteDataModel& remoteDataModel,
                     model::StaticDataModel& staticDataModel, CameraController& cameraController,
                     InputFacade* inputFacade, BubbleFacade& bubbleFacade, GamePlayRenderers* gamePlayRenderers,
                     zem::core::model::PopupSystemDataModel& popupSystemDataModel);
    ~GamePlayMediator() override;

    // The base of the four states: the references every state uses, copied from the mediator.
    class GamePlayState : public zem::core::StateMachineMediator::StateBehaviour {
    public:
        explicit GamePlayState(GamePlayMediator& mediator);

        GamePlayMediator& Mediator;
        GamePlayView& View;
        zem::core::assets::TemplatePool& TemplatePool;
        model::scene::GamePlayModel& GamePlayModel;
        model::scene::BootstrapModel& BootstrapModel;
        model::remote::RemoteDataModel& RemoteDataModel;
        model::StaticDataModel& StaticDataModel;
        view::CameraController& CameraController;
        view::InputFacade* InputFacade;
        view::BubbleFacade& BubbleFacade;

        // The state base's entry, the screen name, then the bubble: physical and shown in the
        // playing state, kinematic and hidden in every other.
        void OnStateEnter() override;

    protected:
        manager::AudioManager& Audio() const;
        manager::AnalyticsManager& Analytics() const;
        void ShowInput();
        void HideInput();
    };
    class GamePlayStateLoad;
    class GamePlayStatePlaying;
    class GamePlayStateDeath;
    class GamePlayStateLevelFinished;

    // Shows the view, registers the states, starts the effects, follows the models and enters
    // the state of the current GamePlayState (Load).
    void Initialize() override;
    void Dispose() override;
    void OnGamePlayStateChanged(EGamePlayState gamePlayState);
    void OnExitClicked();
    // Escape or Back in play pauses the level and asks "Leave level?": Yes opens the main hub as
    // the death screen's Exit does, No resumes; a second Escape / Back presses No (the dialog's
    // back button). Never over the death screen or a finished level.
    void WatchLeaveKey();
    bool IsLeaveQuestionOpen() const noexcept { return _leaveAsked; }
    // The state class a value selects; none for Continue (and a value outside the enumeration).
    static std::optional<std::type_index> StateFor(EGamePlayState gamePlayState);

    // Spawning and advancing.
    // Spawns every ally of the current level; the promise is resolved on return.
    engine::Promise<void> SpawnAllies();
    void SpawnAlly(const model::data::AllyObjectData& allyObjectData);
    // Spawns every hurdle of _levelData; the promise is resolved on return.
    engine::Promise<void> SpawnHurdles();
    void SpawnHurdle(const model::data::HurdleObjectData& hurdleObjectData);
    void DeSpawnAllyOnCommand(const model::data::AllyObjectData& allyObjectData);
    engine::Promise<void> DeSpawnAllAllies();
    void DeSpawnHurdleOnCommand(const model::data::HurdleObjectData& hurdleObjectData);
    engine::Promise<void> DeSpawnAllHurdles();
    void ResetPlayer(float x, float y);
    void HandleEffects();
    // disposeTime <= 0: a looping effect (one tracked per type); > 0: back to the pool after
    // that many seconds.
    engine::Promise<EffectController*> SpawnEffect(installer::EEffectType effect, const glm::vec3& pos,
                                                   int32_t disposeTime);
    void ShowHealthEffect(float health, bool isDamage);
    void KeepHealthLabelInTheShaft();
    // A developer aid: catches the bubble in the next ally above it.
    void MoveToNext();

    // Registers (read by the states and by tests).
    const std::map<float, AllyBubbleView*>& AllyViewsWithY() const noexcept { return _allyBubbleViewsWithY; }
    const std::vector<AllyBubbleView*>& AllyViews() const noexcept { return _allyBubbleViews; }
    const std::map<float, HurdleView*>& HurdleViewsWithY() const noexcept { return _hurdleViewsWithY; }
    const std::vector<HurdleView*>& HurdleViews() const noexcept { return _hurdlesViews; }
    const std::unordered_map<installer::EEffectType, engine::Ref<EffectController>>& LoopingEffects() const noexcept {
        return _loopingEffects;
    }
    const model::data::LevelDataPtr& LevelData() const noexcept { return _levelData; }
    GamePlayView& View() const noexcept { return _view; }
    BubbleFacade& Bubble() const noexcept { return _bubbleFacade; }
    manager::AdsMediation& Ads() const;

private:
    // The pool key of a template of the settings' lookup maps; null (after an error line) when
    // the template is missing or has no FactoryObject.
    zem::core::assets::FactoryObject* KeyOf(const engine::GameObject* templateObject, const char* what) const;
    zem::core::assets::FactoryObject* AllyKey(model::data::EAllyType allyType) const;
    zem::core::assets::FactoryObject* HurdleKey(model::data::EHurdleType hurdleType) const;
    zem::core::assets::FactoryObject* EffectKey(installer::EEffectType effectType) const;
    void OnAllyToDespawn(const model::data::AllyObjectData& data);
    void OnSpawnPlayerEffect(installer::EEffectType effectType, bool followPlayer, bool autoDespawn);
    void OnDeSpawnLoopingEffect(installer::EEffectType effectType);

    zem::core::assets::TemplatePool& _templatePool;
    GamePlayView& _view;
    model::scene::GamePlayModel& _gamePlayModel;
    model::scene::BootstrapModel& _bootstrapModel;
    model::remote::RemoteDataModel& _remoteDataModel;
    model::StaticDataModel& _staticDataModel;
    CameraController& _cameraController;
    InputFacade* _inputFacade;
    BubbleFacade& _bubbleFacade;
    GamePlayRenderers* _gamePlayRenderers;
    zem::core::model::PopupSystemDataModel& _popupSystemDataModel;
    model::data::LevelDataPtr _levelData;
    std::map<float, AllyBubbleView*> _allyBubbleViewsWithY;
    std::vector<AllyBubbleView*> _allyBubbleViews;
    std::map<float, HurdleView*> _hurdleViewsWithY;
    std::vector<HurdleView*> _hurdlesViews;
    // Pooled effects kept across frames until despawned on request: held by Ref, since the pool
    // may have destroyed one by then.
    std::unordered_map<installer::EEffectType, engine::Ref<EffectController>> _loopingEffects;
    glm::vec2 _posInPanel{0.0f};
    glm::vec3 _bubblePos{0.0f};
    void AskToLeave();
    void OnLeaveAnswered(bool leave);

    bool _leaveAsked = false;
    // The frame in which the question was last answered or any dialog last closed.
    int64_t _dialogClosedFrame = -1;
    float _timeScaleBeforeLeave = 1.0f;
    // Ends with the mediator: pending effect returns and spawns that finish after disposal.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace zem::quellar::view
