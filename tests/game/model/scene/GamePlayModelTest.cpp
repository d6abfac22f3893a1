// GamePlayModel: the four damage rules with the current level's amounts, their side effects
// (tutorial step, player effect signal) and the values they leave, unclamped.
#include "tests/game/GameTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace zem::quellar;
using installer::EEffectType;
using installer::ETutorialType;
using model::scene::GamePlayModel;

// Gives each test a rule model on a scene of its own, with a current level of known amounts and a
// health of 100. Members are destroyed in reverse order, so the subscription and the model go
// before the scene whose signals they use.
class GamePlayModelTest : public ::testing::Test {
protected:
    gametest::GameProject game;
    model::remote::RemoteDataModel& remote = game.Resolve<model::remote::RemoteDataModel>();
    std::unique_ptr<engine::di::Context> scene = game.runtime.ProjectContext().CreateScene("gameplay");
    // Optional because the model is to be built late, in SetUp, after the scene's effect signal
    // has been declared and the level and user record are in place.
    std::optional<GamePlayModel> model;
    std::shared_ptr<model::data::LevelData> level = std::make_shared<model::data::LevelData>();
    std::vector<installer::SpawnPlayerEffectSignal> effects;
    engine::Subscription effectWatch;

    void SetUp() override {
        scene->Signals().DeclareSignal<installer::SpawnPlayerEffectSignal>();
        effectWatch = scene->Signals().Subscribe<installer::SpawnPlayerEffectSignal>(
            [this](const installer::SpawnPlayerEffectSignal& signal) { effects.push_back(signal); });
        level->Id = "3";
        // The four amounts differ, so a rule that read the wrong field would leave the wrong
        // health.
        level->DarkTouchDamage = 20.0f;
        level->DarkStayDamage = 30.0f;
        level->ElementStayDamage = 10.0f;
        level->InAirJumpDamage = 5.0f;
        remote.CurrentLevel.SetValue(level);
        remote.SeedUserData(std::make_shared<model::data::UserData>());
        remote.UserData->ShowTutorials = false;
        model.emplace(remote, scene->Signals());
        // A new model starts at health 0; 100 gives the tests room to subtract.
        model->CurrentHealth.SetValue(100.0f);
    }

    // Delivers the queued signals (the bus's tick).
    void Deliver() { game.runtime.RunFrame(0.02); }
};

// One rule call with the state it starts from and what it must leave. The damage step is expected
// only when setsDamageStep is true and tutorials are on.
struct RuleCase {
    const char* name;
    std::function<void(GamePlayModel&)> apply;
    float startHealth;
    float expectedHealth;
    std::optional<EEffectType> effect; // the burst on the player, if the rule shows one
    bool setsDamageStep;
};

TEST_F(GamePlayModelTest, EachRuleTakesItsAmountFromTheCurrentLevelAndShowsItsEffect) {
    // Touch and push take a fixed amount: 100 - 20 = 80, 5 - 20 = -15, 100 - 5 = 95. The stay
    // amounts are per second and scale with the frame time: 30 * 0.1 = 3 leaves 97, 10 * 0.5 = 5
    // leaves 95, and a full second from -2 leaves -12.
    const std::vector<RuleCase> cases = {
        {"dark touch", [](GamePlayModel& m) { m.ApplyDarkTouchDamage(); }, 100.0f, 80.0f,
         EEffectType::TinyFireExplosion, true},
        {"dark touch below zero stays unclamped", [](GamePlayModel& m) { m.ApplyDarkTouchDamage(); }, 5.0f, -15.0f,
         EEffectType::TinyFireExplosion, true},
        {"two touches in one frame",
         [](GamePlayModel& m) {
             // Touches are not merged or limited per frame: each costs its 20, so 100 becomes 60.
             m.ApplyDarkTouchDamage();
             m.ApplyDarkTouchDamage();
         },
         100.0f, 60.0f, EEffectType::TinyFireExplosion, true},
        {"dark stay, a frame of 0.1 s", [](GamePlayModel& m) { m.ApplyDarkStayDamage(0.1f); }, 100.0f, 97.0f,
         std::nullopt, false},
        {"element stay, a frame of 0.5 s", [](GamePlayModel& m) { m.ApplyElementStayDamage(0.5f); }, 100.0f, 95.0f,
         std::nullopt, false},
        {"element stay from a negative health", [](GamePlayModel& m) { m.ApplyElementStayDamage(1.0f); }, -2.0f, -12.0f,
         std::nullopt, false},
        {"push in the air", [](GamePlayModel& m) { m.ApplyInAirPushDamage(); }, 100.0f, 95.0f,
         EEffectType::EnergyExplosion, false},
    };
    for (bool tutorials : {false, true}) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tutorials ? ", tutorials on" : ", tutorials off"));
            remote.UserData->ShowTutorials = tutorials;
            // All passes share one model, so the step, the health and the collected effects are
            // reset to keep one case from showing through in the next.
            model->CurrentTutorialStep.SetValue(ETutorialType::None);
            model->CurrentHealth.SetValue(c.startHealth);
            effects.clear();

            c.apply(*model);
            EXPECT_FLOAT_EQ(model->CurrentHealth.Value(), c.expectedHealth);
            // The health changes inside the call, while the effect signal waits in the queue until
            // Deliver runs a frame.
            EXPECT_TRUE(effects.empty()) << "the effect is delivered after the health change";
            Deliver();
            if (c.effect) {
                // Checked first because the loop below would pass without testing anything on an
                // empty list. It loops because a case may apply its rule more than once.
                ASSERT_FALSE(effects.empty());
                for (const auto& effect : effects) {
                    EXPECT_EQ(effect.EffectType, *c.effect);
                    EXPECT_FALSE(effect.FollowPlayer);
                    EXPECT_TRUE(effect.AutoDespawn);
                }
            } else {
                EXPECT_TRUE(effects.empty());
            }
            EXPECT_EQ(model->CurrentTutorialStep.Value(),
                      tutorials && c.setsDamageStep ? ETutorialType::Damage : ETutorialType::None);
        }
    }
}

TEST_F(GamePlayModelTest, ZeroAmountsCostNothingButAPushInTheAirStillShowsItsBurst) {
    // The level is edited in place; the model sees it because the current level is this same
    // shared object.
    level->ElementStayDamage = 0.0f;
    level->InAirJumpDamage = 0.0f;
    model->ApplyElementStayDamage(3.0f);
    model->ApplyInAirPushDamage();
    EXPECT_FLOAT_EQ(model->CurrentHealth.Value(), 100.0f);
    Deliver();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].EffectType, EEffectType::EnergyExplosion);
}

TEST_F(GamePlayModelTest, AmountsAreReadAtTheCallFromTheLevelCurrentThen) {
    // A copy, so raising its amount leaves the first level at 20. The calls then cost 20 and 45,
    // and 35 remains.
    auto harder = std::make_shared<model::data::LevelData>(*level);
    harder->DarkTouchDamage = 45.0f;
    model->ApplyDarkTouchDamage();
    remote.CurrentLevel.SetValue(harder);
    model->ApplyDarkTouchDamage();
    EXPECT_FLOAT_EQ(model->CurrentHealth.Value(), 100.0f - 20.0f - 45.0f);
}

TEST_F(GamePlayModelTest, ARepeatedDamageStepNotifiesTheTutorialOnlyOnce) {
    remote.UserData->ShowTutorials = true;
    std::vector<ETutorialType> shown;
    engine::Subscription watch =
        model->CurrentTutorialStep.Subscribe([&](ETutorialType step) { shown.push_back(step); });
    model->ApplyDarkTouchDamage();
    model->ApplyDarkTouchDamage();
    // None comes from subscribing and Damage from the first touch. The second touch sets the same
    // step again, and an unchanged value does not notify.
    EXPECT_EQ(shown, (std::vector<ETutorialType>{ETutorialType::None, ETutorialType::Damage}));
}

TEST_F(GamePlayModelTest, WithoutACurrentLevelARuleIsLoggedAndCostsNothing) {
    remote.CurrentLevel.SetValue(nullptr);
    engine::LogCapture log;
    // The call must return normally without a level; the error line carries the name of the rule,
    // so the log tells which one was skipped.
    model->ApplyDarkStayDamage(1.0f);
    EXPECT_FLOAT_EQ(model->CurrentHealth.Value(), 100.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ApplyDarkStayDamage"));
}

TEST_F(GamePlayModelTest, StartsInLoadWithNothingSetAndNamesItsStates) {
    // A separate model, because SetUp has already set the health of the fixture's. It shares the
    // remote data, so a level being current does not by itself fill in any of these values.
    GamePlayModel fresh(remote, scene->Signals());
    EXPECT_EQ(fresh.GamePlayState.Value(), GamePlayModel::EGamePlayState::Load);
    EXPECT_EQ(fresh.CurrentBubbleElement.Value(), model::data::EElementalType::None);
    EXPECT_EQ(fresh.CurrentHealth.Value(), 0.0f);
    EXPECT_EQ(fresh.CurrentTutorialStep.Value(), ETutorialType::None);
    EXPECT_FALSE(fresh.MoveDark);
    EXPECT_EQ(GamePlayModel::StateName(GamePlayModel::EGamePlayState::LevelFinished), "LevelFinished");
    EXPECT_EQ(GamePlayModel::StateName(GamePlayModel::EGamePlayState::Continue), "Continue");
}

} // namespace
