/*
 * Builds a playable level in code, in two stages. Constructing the fixture installs the project,
 * whose settings callback makes the templates, then seeds user data, metadata and the current
 * level and registers a builder for the "gameplay" scene. Loading that scene runs the builder,
 * which creates the objects, wires them to the installer and fills the fixture's pointers. Before
 * that the scene pointers are null, so the accessors that go through the scene's container can be
 * used only after a load. Time moves only through RunFrame, in fixed steps, which keeps the waits
 * in the tests countable in frames.
 */
#pragma once
// A small gameplay scene for the rules' tests: the real GamePlayInstaller, mediator, model, pool
// and bubble over the game's project context, with small templates made here (a sphere volume
// per ally, a box volume per hurdle, bare effects), a bare HUD view and a synthetic level. The
// bubble is a real physics body, so contacts come from the physics layer.
//
//     GamePlaySceneFixture scene;            // level 1 of 40 allies and 12 hurdles, Pusher mode
//     scene.Load();                          // loads "gameplay" and runs until the level is set up
//     scene.RunSeconds(1.6f);                // the load state's 1.5 s: now Playing
#include "tests/game/GameTestSupport.hpp"

#include "core/assets/TemplatePool.hpp"
#include "core/installer/CoreSceneInstaller.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/signal/DeSpawnLoopingEffectSignal.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayInstaller.hpp"
#include "game/view/gameplay/GamePlayStates.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HealthEffectView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"
#include "game/view/gameplay/world/AllyMovingView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/BubbleViewReference.hpp"
#include "game/view/gameplay/world/DistanceBasedHurdleView.hpp"
#include "game/view/gameplay/world/EffectController.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/gameplay/world/IndestructibleAllyView.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zem::quellar::gametest {

using model::data::EAllyType;
using model::data::EElementalType;
using model::data::EHurdleType;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

// Allies every 10 units from 0 (the starting bubble, indestructible and white), Water allies,
// every fourth one moving; hurdles at 5, 15, ... between the first allies.
inline std::shared_ptr<model::data::LevelData> MakeLevel(const std::string& id, int allies = 40, int hurdles = 12) {
    auto level = std::make_shared<model::data::LevelData>();
    level->Id = id;
    level->BubblesLifetime = 7.0f;
    level->DarkTouchDamage = 20.0f;
    level->DarkStayDamage = 10.0f;
    level->InAirJumpDamage = 5.0f;
    level->DarkSpeed = 1.0f;
    level->ElementStayDamage = 10.0f;
    level->StartingElementalType = EElementalType::Water;
    level->CameraSize = 11.0f;
    // One spacing past the last ally: 40 allies end at y = 390 and the stage is 400 long.
    level->StageLength = static_cast<float>(allies * 10);
    level->WallDistance = 5.0f;
    level->TimeStep = 1.0f;
    level->VerticalRangeMin = 6;
    level->VerticalRangeMax = 10;
    level->ForceLimit = 600.0f;
    level->InAirForceLimit = 300.0f;
    for (int i = 0; i < allies; ++i) {
        model::data::AllyObjectData ally;
        ally.Position = {0.0f, static_cast<float>(i * 10), 0.0f};
        // Index 0 is tested first, so the start is Indestructible at any level size. After it 3,
        // 7, 11 and so on are Moving: ten of 40 allies, none of 3.
        ally.AllyType = i == 0 ? EAllyType::Indestructible : (i % 4 == 3 ? EAllyType::Moving : EAllyType::Bubble);
        ally.ElementalType = i == 0 ? EElementalType::Combined : EElementalType::Water;
        level->Allies.push_back(ally);
    }
    for (int i = 0; i < hurdles; ++i) {
        model::data::HurdleObjectData hurdle;
        hurdle.Position = {0.0f, static_cast<float>(i * 10 + 5), 0.0f};
        // Cycles through the values 0, 1 and 2, the same order in which hurdleTemplates is filled,
        // so 12 hurdles use each template four times.
        hurdle.HurdleType = static_cast<EHurdleType>(i % 3);
        level->Hurdles.push_back(hurdle);
    }
    return level;
}

// Made as a local in each test, so every test has its own project, pool and level. The callbacks
// handed to the project and the scene manager capture this, so the object must stay in place for
// as long as the runtime can call them.
class GamePlaySceneFixture {
public:
    explicit GamePlaySceneFixture(std::shared_ptr<model::data::LevelData> played = MakeLevel("1"))
        : game([this](Settings& settings) { AuthorTemplates(settings); }),
          level(std::move(played)) {
        // The user data has to be seeded before the next line writes through remote.UserData.
        remote.SeedUserData(std::make_shared<model::data::UserData>());
        remote.UserData->ShowTutorials = false;
        remote.GameMode.SetValue(model::remote::EGameMode::Pusher);
        auto meta = std::make_shared<model::data::MetaData>();
        // The member is used from here on, because the parameter was moved from in the initialiser
        // list. The same object goes into the metadata and into CurrentLevel, so both refer to one
        // level.
        meta->Levels.push_back(this->level);
        meta->Levels.push_back(MakeLevel("2", 10, 3));
        meta->Tutorial = MakeLevel("Tutorial", 10, 3);
        game.Resolve<model::StaticDataModel>().SeedMetaData(meta);
        remote.CurrentLevel.SetValue(this->level);
        // Only registers the builder. Build runs when a test loads the scene, which leaves the
        // test time to change the level or the settings first.
        game.runtime.Scenes().RegisterScene("gameplay", [this](engine::Scene& built) { Build(built); });
    }

    // Loads the scene and runs until the level's set-up is complete (still in Load).
    void Load() {
        engine::AsyncOperationPtr op = game.runtime.Scenes().LoadSceneAsync("gameplay");
        // At most 600 frames, 12 seconds of game time, so a load that never ends fails the
        // assertion below instead of hanging the run.
        for (int i = 0; i < 600 && !op->IsDone(); ++i) RunFrame();
        // Leaves before the view is read if the scene was not built, as the pointer would still be
        // null. A fatal assertion ends only the function it stands in, so the calling test is
        // marked as failed but runs on.
        ASSERT_TRUE(op->IsDone());
        for (int i = 0; i < 600 && view->LoadProgress() < 1.0f; ++i) RunFrame();
        ASSERT_EQ(view->LoadProgress(), 1.0f);
    }
    // Loads and runs through the load state's 1.5 s into Playing.
    void LoadAndPlay() {
        Load();
        // 80 frames of 0.02 s, five more than the 1.5 seconds need.
        RunSeconds(1.6f);
        ASSERT_EQ(Model().GamePlayState.Value(), EGamePlayState::Playing);
    }
    void RunFrame() { game.runtime.RunFrame(FrameSeconds); }
    void RunSeconds(float seconds) {
        // Runs the time in whole frames: 0.2 s gives 10 and 1.4 s gives 70. The slack of 1e-4
        // keeps the rounding error of the summed steps from adding a frame at the end; zero or
        // negative seconds run none.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FrameSeconds) RunFrame();
    }

    // Reads the scene pointer that Build sets, so this and the accessors built on it need a loaded
    // scene. LoadingProgress asks the project instead and works without one.
    engine::di::DiContainer& Container() { return scene->Context().Container(); }
    model::scene::GamePlayModel& Model() { return Container().Resolve<model::scene::GamePlayModel>(); }
    view::GamePlayMediator& Mediator() { return Container().Resolve<view::GamePlayMediator>(); }
    zem::core::assets::TemplatePool& Pool() { return Container().Resolve<zem::core::assets::TemplatePool>(); }
    ELoadingProgress LoadingProgress() { return game.Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(); }
    // The idle copies of a template in the pool.
    std::size_t Idle(const engine::GameObject* templateObject) {
        // The pool files its idle copies under the FactoryObject component of the template, not
        // under the game object.
        auto* key = templateObject->GetComponent<zem::core::assets::FactoryObject>();
        auto found = Pool().InactiveItems().find(key);
        // A template with no entry counts as 0, so callers can compare counts without asking
        // whether the pool knows it.
        return found == Pool().InactiveItems().end() ? 0 : found->second.size();
    }
    // Puts the bubble at rest at `position`.
    void PlaceBubble(const glm::vec3& position) {
        bubble->Transform().SetPosition(position);
        // Without this the bubble would carry the speed of an earlier fall or jump away from the
        // new place.
        bubble->BubbleBody->SetVelocity(glm::vec3(0.0f));
    }

    static constexpr float FrameSeconds = 1.0f / 50.0f;

    // Templates, by kind (declared before the project, whose installation makes them).
    engine::GameObject* allyTemplate = nullptr;
    engine::GameObject* movingTemplate = nullptr;
    engine::GameObject* indestructibleTemplate = nullptr;
    engine::GameObject* hurdleTemplates[3] = {};
    engine::GameObject* effectTemplates[installer::EffectTypeCount] = {};

    // Members are initialised in the order they are declared. Were the template pointers declared
    // after the project, their null initialisers would run last and wipe what AuthorTemplates had
    // stored. The reference below is resolved from the project, so it has to follow it.
    GameProject game;
    model::remote::RemoteDataModel& remote = game.Resolve<model::remote::RemoteDataModel>();
    std::shared_ptr<model::data::LevelData> level;

    // Scene objects.
    engine::Scene* scene = nullptr;
    // Set by Build and owned by the scene, like the pointers after it. Tests that load by hand
    // wait for this one to stop being null.
    view::GamePlayView* view = nullptr;
    view::BubbleFacade* bubble = nullptr;
    view::CameraController* rig = nullptr;
    engine::ui::Button* backButton = nullptr;
    view::DeathScreenView* deathScreen = nullptr;
    engine::ui::Text* healthLabel = nullptr;
    view::TutorialScreenView* tutorialScreen = nullptr;

private:
    // Makes the parts that all ally kinds share; addView adds the concrete view and returns it as
    // the base type. The view comes first because the collider is then entered in its list.
    static engine::GameObject& AllyTemplate(const char* name, auto addView) {
        return engine::GameObject::CreateTemplate(name, [addView](engine::GameObject& object) {
            object.SetTag("Bubble");
            view::AllyBubbleView& ally = addView(object);
            auto& volume = object.AddComponent<engine::physics::SphereCollider>(1.0f);
            volume.SetIsTrigger(true);
            // The first entry, which the MoveToNext test compares with the bubble's current
            // volume.
            ally.Colliders.push_back({view::EColliderType::Sphere, &volume});
            object.AddComponent<view::BubbleViewReference>().BubbleView = &ally;
        });
    }

    void AuthorTemplates(Settings& settings) {
        allyTemplate = &AllyTemplate("Ally", [](engine::GameObject& o) -> view::AllyBubbleView& {
            return o.AddComponent<view::AllyBubbleView>();
        });
        movingTemplate = &AllyTemplate("MovingAlly", [](engine::GameObject& o) -> view::AllyBubbleView& {
            return o.AddComponent<view::AllyMovingView>();
        });
        indestructibleTemplate = &AllyTemplate("StartAlly", [](engine::GameObject& o) -> view::AllyBubbleView& {
            return o.AddComponent<view::IndestructibleAllyView>();
        });
        const char* hurdleNames[3] = {"ZigZag", "ArrowLR", "ArrowRL"};
        for (int i = 0; i < 3; ++i) {
            hurdleTemplates[i] = &engine::GameObject::CreateTemplate(hurdleNames[i], [i](engine::GameObject& object) {
                object.SetTag("Bubble");
                // The first template gets the plain view, the two arrows the distance based one.
                // Both branches are bound to the base type, so the rest of the set-up is shared.
                view::HurdleView& hurdle = i == 0 ? object.AddComponent<view::HurdleView>()
                                                  : object.AddComponent<view::DistanceBasedHurdleView>();
                // As authored it reaches from x = -3 to 3, inside walls at -5 and 5, and is a
                // trigger, so it reports the bubble without blocking it.
                auto& volume = object.AddComponent<engine::physics::BoxCollider>(glm::vec3(6.0f, 1.0f, 1.0f));
                volume.SetIsTrigger(true);
                object.AddComponent<view::BubbleViewReference>().BubbleView = &hurdle;
            });
        }
        for (int i = 0; i < installer::EffectTypeCount; ++i)
            effectTemplates[i] = &engine::GameObject::CreateTemplate(
                "Effect" + std::to_string(i), [](engine::GameObject& o) { o.AddComponent<view::EffectController>(); });

        settings.BubblesTemplates = {{EAllyType::Bubble, allyTemplate},
                                     {EAllyType::Moving, movingTemplate},
                                     {EAllyType::Indestructible, indestructibleTemplate}};
        settings.HurdlesTemplates = {{EHurdleType::ZigZag, hurdleTemplates[0]},
                                     {EHurdleType::ArrowLR, hurdleTemplates[1]},
                                     {EHurdleType::ArrowRL, hurdleTemplates[2]}};
        // Cleared first, since push_back would otherwise add to whatever entries the settings
        // already hold. After the loop each effect type has one bare template, at the index of its
        // value.
        settings.EffectTemplates.clear();
        for (int i = 0; i < installer::EffectTypeCount; ++i)
            settings.EffectTemplates.push_back({static_cast<installer::EEffectType>(i), effectTemplates[i]});
        settings.AllyShapePaths.clear();
        for (int s = 0; s < 12; ++s)
            settings.AllyShapePaths.push_back(
                {static_cast<model::data::EAllyShapeType>(s), nullptr, view::EColliderType::Sphere});
    }

    // The order matters at both ends: the core installer is added to the context first, and the
    // gameplay installer last, once every object it is given exists.
    void Build(engine::Scene& built) {
        scene = &built;
        engine::GameObject& holder = engine::GameObject::Create("SceneContext", built);
        auto& coreInstaller = holder.AddComponent<zem::core::installer::CoreSceneInstaller>();
        built.Context().AddInstaller(coreInstaller);

        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& viewObject = engine::GameObject::CreateUI("Hud", &canvas.Transform());
        view = &viewObject.AddComponent<view::GamePlayView>();
        // The cast is unchecked and holds only because the object was made with CreateUI, which
        // gives it a RectTransform.
        view->Container = static_cast<engine::RectTransform*>(&viewObject.Transform());
        view->EnvironmentRoot = &engine::GameObject::Create("Environment").Transform();
        engine::GameObject& dark = engine::GameObject::Create("Dark");
        dark.SetTag("Dark");
        dark.AddComponent<engine::physics::BoxCollider>(glm::vec3(1.0f));
        view->Dark = &dark.Transform();
        // The side walls as the game builds them: unit-wide columns whose foot is their origin.
        for (engine::Transform** wall : {&view->LeftWall, &view->RightWall}) {
            engine::GameObject& column = engine::GameObject::Create("Wall");
            // With the centre at 0.5 the unit box spans y = 0 to 1, so scaling stretches it
            // upwards only: a scale of 100 covers 0 to 100, not -50 to 50.
            column.AddComponent<engine::physics::BoxCollider>(glm::vec3(1.0f, 1.0f, 2.0f))
                .SetCenter({0.0f, 0.5f, 0.0f});
            *wall = &column.Transform();
        }
        engine::GameObject& back = engine::GameObject::CreateUI("Back", &viewObject.Transform());
        back.AddComponent<engine::ui::Image>();
        backButton = &back.AddComponent<engine::ui::Button>();
        view->BackButton = backButton;
        engine::GameObject& effect = engine::GameObject::CreateUI("HealthEffect", &viewObject.Transform());
        auto& healthEffect = effect.AddComponent<view::HealthEffectView>();
        healthEffect.HealthLabelBase = static_cast<engine::RectTransform*>(&effect.Transform());
        healthLabel = &engine::GameObject::CreateUI("Label", &effect.Transform()).AddComponent<engine::ui::Text>();
        healthEffect.HealthLabel = healthLabel;
        view->HealthEffect = &healthEffect;
        engine::GameObject& death = engine::GameObject::CreateUI("Death", &viewObject.Transform());
        deathScreen = &death.AddComponent<view::DeathScreenView>();
        deathScreen->RewardedPanel = &engine::GameObject::CreateUI("Rewarded", &death.Transform());
        deathScreen->RestartPanel = &engine::GameObject::CreateUI("Restart", &death.Transform());
        auto button = [&](const char* name, engine::GameObject& parent) {
            engine::GameObject& object = engine::GameObject::CreateUI(name, &parent.Transform());
            object.AddComponent<engine::ui::Image>();
            return &object.AddComponent<engine::ui::Button>();
        };
        deathScreen->ShowRewardedButton = button("ShowRewarded", *deathScreen->RewardedPanel);
        deathScreen->NoThanksButton = button("NoThanks", *deathScreen->RewardedPanel);
        deathScreen->RestartLevel = button("Restart", *deathScreen->RestartPanel);
        deathScreen->ExitButton = button("Exit", *deathScreen->RestartPanel);
        deathScreen->RewardedCountText =
            &engine::GameObject::CreateUI("Count", &deathScreen->RewardedPanel->Transform())
                 .AddComponent<engine::ui::Text>();
        view->DeathScreen = deathScreen;
        // Switched off only after its panels, buttons and text are in place, so the screen is
        // complete when it is first shown.
        death.SetActive(false);
        engine::GameObject& tutorial = engine::GameObject::CreateUI("Tutorial", &viewObject.Transform());
        tutorialScreen = &tutorial.AddComponent<view::TutorialScreenView>();
        // Holds the addresses of the view's fields, so that the loop below can create each panel
        // and store it in its own field. The panels start hidden while their parent stays active.
        engine::GameObject** panels[] = {&tutorialScreen->SwipePanel, &tutorialScreen->DamagePanel,
                                         &tutorialScreen->ElementSelectionPanel, &tutorialScreen->DeathPanel,
                                         &tutorialScreen->InAirJumpPanel};
        for (engine::GameObject** panel : panels) {
            *panel = &engine::GameObject::CreateUI("Panel", &tutorial.Transform());
            (*panel)->SetActive(false);
        }
        view->TutorialScreen = tutorialScreen;

        engine::GameObject& rigObject = engine::GameObject::Create("CameraRig");
        rig = &rigObject.AddComponent<view::CameraController>();
        // The camera is a child of the rig, so moving the rig up with the bubble moves the view
        // and the range trigger together, and the camera keeps its distance of 10 in z.
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera", rigObject.Transform());
        cameraObject.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        rig->Camera = &cameraObject.AddComponent<engine::render::Camera>();
        rig->Camera->SetOrthographic(true);
        auto& range = rigObject.AddComponent<engine::physics::SphereCollider>(10.0f);
        range.SetIsTrigger(true);
        rigObject.SetTag("ActiveRange");
        // Kinematic, so the rig goes where its transform is put and does not fall, while its
        // trigger still takes part in physics.
        rigObject.AddComponent<engine::physics::Rigidbody>().SetIsKinematic(true);
        rig->SetRangeCollider(&range);

        engine::GameObject& bubbleObject = engine::GameObject::Create("Bubble");
        bubble = &bubbleObject.AddComponent<view::BubbleFacade>();
        bubble->BubbleBody = &bubbleObject.AddComponent<engine::physics::Rigidbody>();
        bubbleObject.AddComponent<engine::physics::SphereCollider>(0.3f);
        // A child of the bubble, so it travels with it.
        bubble->AllyHealthRoot = &engine::GameObject::Create("AllyHealthRoot", bubbleObject.Transform()).Transform();
        bubbleObject.SetActive(false); // as in the game: shown only while playing

        // Added last because the setters below dereference the bubble, view and rig pointers,
        // which must all be set by now.
        auto& installer = holder.AddComponent<view::GamePlayInstaller>();
        installer.SetTemplateContainer(engine::GameObject::Create("Templates").Transform());
        installer.SetBubbleFacade(*bubble);
        installer.SetGamePlayView(*view);
        installer.SetCameraController(*rig);
        built.Context().AddInstaller(installer);
    }
};

} // namespace zem::quellar::gametest
