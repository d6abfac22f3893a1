// Rules of play that a player meets and that no other test would catch breaking, each through the
// whole game headless: a finger's drags on the input panel and the element keys through the
// platform input and the UI event system, simulated time through the frame loop, and levels made
// by hand so that each rule shows plainly.
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/world/EffectController.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EAllyType;
using model::data::EElementalType;

// A white start, a Water ally 7 above it and a Fire ally 5 above that; no hurdles, no darkness.
void ThreeAllies(model::data::LevelData& level) {
    // The order matters: the start is entry 0, and the cap test moves entries 1 and 2 by index.
    // The heights 0, 7 and 12 return as plain numbers in the waits and lookups of the tests below,
    // so moving an ally here means changing them too.
    level.Allies = {SphereAlly(EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                    SphereAlly(EAllyType::Bubble, EElementalType::Water, 0.0f, 7.0f),
                    SphereAlly(EAllyType::Bubble, EElementalType::Fire, 0.0f, 12.0f)};
    level.Hurdles.clear();
    level.StartingElementalType = EElementalType::Fire;
    level.ElementStayDamage = 1.0f;
    // Long enough that no ally runs out during the few seconds a test simulates; the lifetime test
    // sets its own value after calling this.
    level.BubblesLifetime = 60.0f;
    level.DarkSpeed = 0.0f;
    level.StageLength = 30.0f;
}

// The names of the bubble's looks that are shown.
std::vector<std::string> Looks(view::BubbleFacade& bubble) {
    // The table's order is the order of the result, so a comparison against a list of several
    // names would have to follow it.
    const std::pair<engine::GameObject*, const char*> looks[] = {{bubble.WaterGO, "Water"},
                                                                 {bubble.FireGO, "Fire"},
                                                                 {bubble.EarthGO, "Earth"},
                                                                 {bubble.AirGO, "Air"},
                                                                 {bubble.WhiteGO, "Combined"}};
    // The full list is returned rather than the first match, so comparing it with a single name
    // fails both when no look is shown and when an old one stays on beside the new.
    std::vector<std::string> shown;
    for (const auto& [look, name] : looks)
        if (look != nullptr && look->ActiveSelf()) shown.emplace_back(name);
    return shown;
}

TEST(GamePlayRulesTest, TheBubbleWearsTheLookOfItsElementAndNoOther) {
    TempDataFolder folder;
    HandMadeLevelRun run(folder.path, ThreeAllies);
    ASSERT_TRUE(run.UntilPlaying());
    EXPECT_EQ(Looks(run.Bubble()), std::vector<std::string>{"Fire"}) << "the level's starting element";
    const struct {
        engine::KeyCode Key;
        const char* Look;
    } keys[] = {{engine::KeyCode::Num1, "Water"},
                {engine::KeyCode::Num3, "Earth"},
                {engine::KeyCode::Num4, "Air"},
                {engine::KeyCode::Num2, "Fire"}};
    // The bubble starts as Fire, so Fire's key comes last: each press then has to change the look,
    // and none can pass just because nothing happened.
    for (const auto& [key, look] : keys) {
        run.touch.Key(key);
        run.Frames(2);
        EXPECT_EQ(Looks(run.Bubble()), std::vector<std::string>{look});
    }

    TempDataFolder white;
    // None of the four keys above gives the Combined look, so it is reached through the starting
    // element, in a second run with a folder of its own.
    HandMadeLevelRun whiteRun(white.path, [](model::data::LevelData& level) {
        ThreeAllies(level);
        // Has to follow ThreeAllies, which sets Fire.
        level.StartingElementalType = EElementalType::Combined;
    });
    ASSERT_TRUE(whiteRun.UntilPlaying());
    EXPECT_EQ(Looks(whiteRun.Bubble()), std::vector<std::string>{"Combined"});
}

TEST(GamePlayRulesTest, InAnAllyTheConsumeLoopPlaysAndTheAllysBarTakesItsElementsTintBothEndWhenTheBubbleLeaves) {
    TempDataFolder folder;
    HandMadeLevelRun run(folder.path, ThreeAllies);
    const auto& consume = run.settings->AudioClips.at(manager::ESoundName::BubbleConsume);
    // The clip is compared as well as the playing flag, since a source found by its bus may be
    // playing some other sound.
    const auto consuming = [&] {
        const engine::audio::AudioSource* source = run.Resolve<manager::AudioManager>().Source(consume.AudioBus);
        return source != nullptr && source->IsPlaying() && source->Clip() == consume.Audio;
    };
    // A vector of floats lets gtest compare the four channels at once and print them on a
    // mismatch.
    const auto tint = [&] {
        const engine::render::Color c = run.Bubble().AllyBubbleHealth->Background->Color();
        return std::vector<float>{c.r, c.g, c.b, c.a};
    };
    const auto barUp = [&] { return run.Bubble().AllyBubbleHealth->IsVisible(); };
    ASSERT_TRUE(run.UntilPlaying());
    run.Frames(10);
    EXPECT_FALSE(consuming()) << "the white starting bubble gives nothing to consume";

    run.DragUp();
    // The height tells the ally at 7 from the starting bubble at 0, which the bar alone would not.
    ASSERT_TRUE(run.FramesUntil([&] { return barUp() && run.BubbleAt().y > 5.0f; }, 300)) << run.BubbleAt().y;
    EXPECT_TRUE(consuming()) << "in the Water ally";
    EXPECT_EQ(tint(), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));

    run.DragUp();
    ASSERT_TRUE(run.FramesUntil([&] { return run.Bubble().IsInAir(); }, 60));
    // One more frame for the stop to take effect. The check has to come before the bubble reaches
    // the Fire ally, where the loop plays again.
    run.Frames(1);
    EXPECT_FALSE(consuming()) << "stopped when the bubble left the ally";
    // Above 10 can only be the ally at 12; a bar still up at 7 does not end the wait.
    ASSERT_TRUE(run.FramesUntil([&] { return barUp() && run.BubbleAt().y > 10.0f; }, 300)) << run.BubbleAt().y;
    EXPECT_TRUE(consuming()) << "in the Fire ally";
    EXPECT_EQ(tint(), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(GamePlayRulesTest, AnAllyWhoseLifetimeRunsOutBurstsInDustWhereItStoodAsItGoes) {
    TempDataFolder folder;
    HandMadeLevelRun run(folder.path, [](model::data::LevelData& level) {
        ThreeAllies(level);
        level.StartingElementalType = EElementalType::Water; // no drain: the ally's time runs out first
        level.BubblesLifetime = 1.0f;
    });
    ASSERT_TRUE(run.UntilPlaying());
    run.Frames(10);
    auto& mediator = run.InScene<view::GamePlayMediator>("gameplay");
    // Without this the wait below would end at once if no ally had ever been listed at 7. The
    // exact float key works because 7 is stored without rounding.
    ASSERT_EQ(mediator.AllyViewsWithY().count(7.0f), 1u);
    run.DragUp();
    ASSERT_TRUE(run.FramesUntil([&] { return mediator.AllyViewsWithY().count(7.0f) == 0; }, 300))
        << "the ally at 7 never ran out; bubble at " << run.BubbleAt().y;
    // The frame it went: a burst stands where it stood.
    std::vector<glm::vec3> bursts;
    // No frame is run between the end of the wait and this scan, so a short burst cannot have
    // finished unseen.
    engine::Transform& root = *run.View().EnvironmentRoot;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).GameObject();
        if (child.ActiveSelf() && child.GetComponent<view::EffectController>() != nullptr)
            bursts.push_back(child.Transform().Position());
    }
    bool atTheAlly = false;
    // One match is enough, as other effects may be showing at the same moment. Depth is left out
    // of the comparison.
    for (const glm::vec3& at : bursts) atTheAlly |= std::abs(at.x) < 0.01f && std::abs(at.y - 7.0f) < 0.01f;
    EXPECT_TRUE(atTheAlly) << bursts.size() << " effects shown, none at (0, 7)";
}

TEST(GamePlayRulesTest, TheCamerasRangeVolumeReachesThreeActiveVerticalRangesOnEveryLevel) {
    for (const int32_t number : {1, 30, 101, 150}) {
        TempDataFolder folder;
        HandMadeLevelRun run(folder.path, [](model::data::LevelData&) {}, {false, number});
        ASSERT_TRUE(run.UntilPlaying()) << "level " << number;
        const auto& level = *run.Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value();
        // Proves that the level asked for was loaded; otherwise the four rounds could all measure
        // the same one.
        ASSERT_EQ(level.Id, std::to_string(number));
        const engine::physics::SphereCollider* range = run.InScene<view::CameraController>("gameplay").RangeCollider();
        ASSERT_NE(range, nullptr);
        // A level with an active vertical range of 10, for instance, needs a radius of 30.
        EXPECT_FLOAT_EQ(range->Radius(), level.ActiveVerticalRange() * 3.0f) << "level " << number;
    }
}

TEST(GamePlayRulesTest, TheProgressBarFollowsTheClimbOnlyInStepsOfMoreThanAHundredthOfTheStage) {
    TempDataFolder folder;
    HandMadeLevelRun run(folder.path, [](model::data::LevelData& level) {
        ThreeAllies(level);
        level.StageLength = 100.0f; // a hundredth is 1 unit, far more than a frame's climb
    });
    ASSERT_TRUE(run.UntilPlaying());
    const engine::ui::Slider& bar = *run.View().LevelProgressSlider;
    std::vector<float> values{bar.Value()};
    // Samples after every single frame, so two steps of the bar cannot merge into one larger step
    // and hide a small one.
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            run.Frames(1);
            if (bar.Value() != values.back()) values.push_back(bar.Value());
        }
    };
    run.DragUp();
    watch(120);
    run.DragUp();
    watch(120);
    // Four values are the initial one and three steps. A bar that never moved would leave the loop
    // below nothing to check.
    ASSERT_GE(values.size(), 4u) << "the bar follows the climb to " << run.BubbleAt().y;
    // The difference is signed, so a bar that falls back fails too: 0 to 1.2 passes, while 1.2 to
    // 2.1 or 1.2 to 0 does not.
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i] - values[i - 1], 1.0f) << "step " << i << " from " << values[i - 1] << " to " << values[i];
}

TEST(GamePlayRulesTest, APushInTheAirIsCappedAtTheLevelsInAirForceLimit) {
    // The same long sideways drag in the air, on two levels that differ only in the cap: the
    // sideways speed it gives follows the cap (the drag asks for far more than either).
    std::vector<float> speeds;
    for (const float cap : {300.0f, 600.0f}) {
        TempDataFolder folder;
        HandMadeLevelRun run(folder.path, [cap](model::data::LevelData& level) {
            ThreeAllies(level);
            // The push goes towards positive x, away from both allies, so neither can catch the
            // bubble before its speed is read.
            level.Allies[1].Position.x = -4.0f; // out of the way of a jump straight up
            level.Allies[2].Position.x = -4.0f;
            level.InAirForceLimit = cap;
            level.InAirJumpDamage = 0.0f;
        });
        ASSERT_TRUE(run.UntilPlaying());
        run.Frames(10);
        run.DragUp();
        ASSERT_TRUE(run.FramesUntil([&] { return run.Bubble().IsInAir(); }, 60));
        run.Frames(3);
        ASSERT_TRUE(run.Bubble().IsInAir());
        // Subtracting this leaves only what the push added, whatever sideways drift the jump
        // already had.
        const float before = run.Bubble().BubbleBody->Velocity().x;
        DragOnPanel(run, {1.0f, 0.0f}, 300.0f);
        run.Frames(1);
        ASSERT_TRUE(run.Bubble().IsInAir()) << "the push came in the air";
        speeds.push_back(run.Bubble().BubbleBody->Velocity().x - before);
    }
    // Guards the division below, and fails if the push did nothing or went the wrong way.
    ASSERT_GT(speeds[0], 0.0f);
    // Both runs share everything but the cap, so the other factors cancel in the ratio: 600 / 300
    // = 2. If the cap were ignored, equal drags would give equal speeds and a ratio near 1.
    EXPECT_NEAR(speeds[1] / speeds[0], 2.0f, 0.1f) << speeds[0] << " and " << speeds[1];
}

} // namespace
