// BubbleFacade's rules on a small real scene: the physics layer reports the contacts, the
// bubble turns them into catches, pulls, drains, hits and the level's end.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "game/common/Constants.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

#include <glm/geometric.hpp>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// A fixture in play, the bubble resting in the starting bubble.
class BubbleFacadeTest : public ::testing::Test {
protected:
    void SetUp() override { s.LoadAndPlay(); }

    // The map is keyed by an ally's exact height, so pass a height the level really uses, such as
    // 0 or 10. Once an ally has been removed its key is gone too, so take a pointer beforehand if
    // it is still needed.
    view::AllyBubbleView& AllyAt(float y) { return *s.Mediator().AllyViewsWithY().at(y); }
    // A free-standing volume or wall of the scene's level, tagged `tag`.
    engine::GameObject& Marker(const char* tag, const glm::vec3& position, bool trigger) {
        engine::GameObject& object = engine::GameObject::Create(tag, *s.scene);
        object.SetTag(tag);
        object.Transform().SetPosition(position);
        // The collider comes last, when the object already has its tag and position, so the
        // physics layer meets it complete. With `trigger` true the object is a volume the bubble
        // can enter; with false it is solid.
        object.AddComponent<engine::physics::BoxCollider>(glm::vec3(2.0f, 1.0f, 1.0f)).SetIsTrigger(trigger);
        return object;
    }

    GamePlaySceneFixture s;
    engine::LogCapture quiet;
};

TEST(BubbleFacadeLoadTest, ItsTransformIsKnownBeforeTheBubbleIsFirstShown) {
    // This test builds its own fixture and only loads it, because the shared SetUp would already
    // have started play and shown the bubble.
    GamePlaySceneFixture s;
    s.Load();
    // The premise of the test: if the bubble were active by now, the pointer check below would no
    // longer prove that the transform is known early.
    ASSERT_FALSE(s.bubble->GameObject().ActiveSelf());
    EXPECT_EQ(s.bubble->ThisTransform, &s.bubble->Transform());
}

TEST_F(BubbleFacadeTest, AnAllyCatchesTheBubbleAndPullsItToItsCentre) {
    // The ally's centre is at (0, 10), so the bubble starts sqrt(0.49 + 0.09), about 0.76, away
    // from it: inside the volume, yet well beyond the 0.1 allowed after the pull.
    s.PlaceBubble({0.7f, 10.3f, 0.0f});
    s.RunFrame();
    EXPECT_FALSE(s.bubble->IsInAir());
    EXPECT_FALSE(s.bubble->BubbleBody->UseGravity());
    EXPECT_FLOAT_EQ(s.bubble->BubbleBody->Drag(), view::Constants::FISH_LINEAR_DRAG);
    EXPECT_EQ(s.Model().TargetedElement.Value(), EElementalType::Water);
    s.RunSeconds(2.0f);
    const glm::vec3 offset = s.bubble->Transform().Position() - glm::vec3(0.0f, 10.0f, 0.0f);
    // The cast to vec2 drops z, so only the distance in the plane of play counts.
    EXPECT_LT(glm::length(glm::vec2(offset)), 0.1f);
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f) << "an ally of the bubble's own element is harmless";
}

TEST_F(BubbleFacadeTest, StayingInAForeignAllyDrainsHealthUntilTheElementIsSwitched) {
    // The element is changed before the bubble is placed, so the whole second inside the Water
    // ally counts as a mismatch.
    s.Model().CurrentBubbleElement.SetValue(EElementalType::Fire);
    s.PlaceBubble({0.0f, 10.0f, 0.0f});
    s.RunSeconds(1.0f);
    // The drain is a rate: one second costs ElementStayDamage once. The 0.5 leaves room for time
    // passing in whole frames.
    EXPECT_NEAR(s.Model().CurrentHealth.Value(), 100.0f - s.level->ElementStayDamage, 0.5f);
    s.Model().CurrentBubbleElement.SetValue(EElementalType::Water);
    // Read directly after the switch with no frame between, so the exact comparison below fails if
    // even one more frame drains health.
    const float after = s.Model().CurrentHealth.Value();
    s.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), after);
}

TEST_F(BubbleFacadeTest, TheStartingBubbleIsSafeKeepsItsHealthAndHoldsTheDarkness) {
    s.Model().CurrentBubbleElement.SetValue(EElementalType::Fire);
    // The bubble is not placed first: SetUp leaves it in the starting bubble, and a Fire bubble
    // there must lose nothing.
    s.RunSeconds(1.0f);
    EXPECT_FALSE(s.bubble->IsInAir());
    EXPECT_EQ(s.Model().TargetedElement.Value(), EElementalType::None);
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f) << "Combined never costs health";
    // An ordinary ally loses health while it holds the bubble, as the lifetime test below relies
    // on. After a full second here the value is still the whole BubblesLifetime.
    EXPECT_FLOAT_EQ(AllyAt(0.0f).Health(), s.level->BubblesLifetime);
    EXPECT_FALSE(s.Model().MoveDark);
    s.PlaceBubble({4.0f, 2.5f, 0.0f}); // out of it, in the air
    s.RunFrame();
    EXPECT_TRUE(s.bubble->IsInAir());
    EXPECT_TRUE(s.Model().MoveDark) << "leaving the starting bubble sets the darkness moving";
}

TEST_F(BubbleFacadeTest, AnAllyWhoseLifetimeRunsOutIsRemovedOnceAndReleasesTheBubble) {
    s.PlaceBubble({0.0f, 10.0f, 0.0f});
    s.RunFrame();
    // The pointer is taken now because the lookup by height stops working once the ally is
    // removed. It stays readable afterwards, since the object is switched off and pooled, not
    // destroyed.
    view::AllyBubbleView* ally = &AllyAt(10.0f);
    int queued = 0;
    // The mediator empties this queue again, so its final size says nothing about how often the
    // ally was added. Counting the add events shows that it happened exactly once.
    engine::Subscription watch = s.Model().AllyObjectsToDespawn.ObserveAdd([&](const auto&) { ++queued; });
    // Health counts down in seconds, so this stops about 0.2 s short of the end. The 0.4 s further
    // down crosses zero and leaves time for the removal and the release.
    s.RunSeconds(s.level->BubblesLifetime - 0.2f);
    EXPECT_EQ(queued, 0);
    EXPECT_GT(ally->Health(), 0.0f);
    s.RunSeconds(0.4f);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(s.Mediator().AllyViewsWithY().count(10.0f), 0u);
    // One ally of the level's forty has gone, and no other was taken with it.
    EXPECT_EQ(s.Mediator().AllyViews().size(), 39u);
    EXPECT_TRUE(s.Model().AllyObjectsToDespawn.Empty());
    EXPECT_FALSE(ally->GameObject().ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(s.bubble->IsInAir()) << "released the frame after";
    EXPECT_TRUE(s.bubble->BubbleBody->UseGravity());
}

// The volume that holds the bubble can be destroyed under it (its pool trimmed, its scene gone):
// no exit event comes, and the bubble must neither touch the freed volume nor stay weightless.
TEST_F(BubbleFacadeTest, AVolumeDestroyedWhileItHoldsTheBubbleReleasesIt) {
    engine::GameObject& volume = Marker("Bubble", {3.0f, 30.0f, 0.0f}, true);
    s.PlaceBubble({3.0f, 30.0f, 0.0f});
    s.RunFrame();
    // Both assertions secure the premise: this very volume holds the bubble and has made it
    // weightless. Otherwise the release below could pass without anything having been released.
    ASSERT_EQ(s.bubble->CurrentVolume(), volume.GetComponent<engine::physics::Collider>());
    ASSERT_FALSE(s.bubble->BubbleBody->UseGravity());
    // `volume` must not be used after this call. Two frames follow, so the destruction and the
    // bubble's reaction to it need not fall in the same one.
    engine::Object::Destroy(volume);
    s.RunFrame();
    s.RunFrame();
    EXPECT_TRUE(s.bubble->IsInAir());
    EXPECT_EQ(s.bubble->CurrentViewReference(), nullptr);
    EXPECT_TRUE(s.bubble->BubbleBody->UseGravity());
    EXPECT_FLOAT_EQ(s.bubble->BubbleBody->Drag(), 0.0f);
}

TEST_F(BubbleFacadeTest, AHurdleCatchesHurtsAtOnceAndWhileInside) {
    s.PlaceBubble({0.0f, 5.0f, 0.0f});
    s.RunFrame();
    EXPECT_FALSE(s.bubble->IsInAir());
    EXPECT_EQ(s.Model().TargetedElement.Value(), EElementalType::Dark);
    const float touched = s.Model().CurrentHealth.Value();
    // The first frame costs the touch damage and perhaps a little of the stay damage. The
    // tolerance is a twentieth of a second of that drain.
    EXPECT_NEAR(touched, 100.0f - s.level->DarkTouchDamage, s.level->DarkStayDamage * 0.05f);
    s.RunSeconds(1.0f);
    // Measured from `touched`, not from 100, so this second holds stay damage alone; a touch
    // charged again would show up here.
    EXPECT_NEAR(s.Model().CurrentHealth.Value(), touched - s.level->DarkStayDamage, 0.5f);
}

TEST_F(BubbleFacadeTest, ADarkArrowHitsOnceWithoutCatching) {
    Marker("DarkArrow", {4.0f, 27.5f, 0.0f}, true);
    s.PlaceBubble({4.0f, 27.5f, 0.0f});
    s.RunFrame();
    EXPECT_TRUE(s.bubble->IsInAir());
    EXPECT_EQ(s.Model().TargetedElement.Value(), EElementalType::None);
    // The comparison is exact: the hit costs the touch damage and nothing for staying inside,
    // unlike the hurdle above.
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f - s.level->DarkTouchDamage);
}

// The velocity a jump gives from the centre of an ally, after one frame.
float JumpSpeed(float force) {
    // Each call builds its own scene, so one jump cannot influence the next. The second of waiting
    // lets the ally catch the bubble and pull it to the centre, which gives all the compared jumps
    // the same start.
    GamePlaySceneFixture s;
    s.LoadAndPlay();
    s.PlaceBubble({0.0f, 10.0f, 0.0f});
    s.RunSeconds(1.0f);
    s.bubble->Jump({0.0f, force, 0.0f});
    s.RunFrame();
    return s.bubble->BubbleBody->Velocity().y;
}

TEST(BubbleFacadeJumpTest, AJumpFromAnAllyIsCappedAtForceLimitPlusEscapeForceInItsDirection) {
    const float capped = JumpSpeed(3000.0f);
    // 3000 and 1500 must give the same speed, because both end at the limit of 1500. A force of
    // 1000 lies below it and must come out slower; without this check, a jump that ignored its
    // force would pass as well.
    EXPECT_GT(capped, JumpSpeed(1000.0f));
    EXPECT_NEAR(capped, JumpSpeed(1500.0f), 1e-3f) << "600 + 900";
}

TEST_F(BubbleFacadeTest, APushInTheAirCostsHealthUnlessItIsRefusedWhileRisingFast) {
    s.PlaceBubble({4.0f, 27.5f, 0.0f});
    s.RunFrame();
    ASSERT_TRUE(s.bubble->IsInAir());
    // One unit above twice VerticalRangeMax, so the bubble rises just fast enough for an upward
    // push to be refused.
    s.bubble->BubbleBody->SetVelocity({0.0f, 2.0f * static_cast<float>(s.level->VerticalRangeMax) + 1.0f, 0.0f});
    s.bubble->Jump({0.0f, 1000.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f) << "an upward push while rising fast is refused";
    // The speed is unchanged, but this push points down and is accepted. The total then holds one
    // InAirJumpDamage, which also confirms that the refused push was free. No frame runs in
    // between, so Jump itself charges the cost.
    s.bubble->Jump({300.0f, -1000.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f - s.level->InAirJumpDamage);
}

TEST_F(BubbleFacadeTest, TheDarknessSetsHealthToZeroAndDeathFollows) {
    s.PlaceBubble(s.view->Dark->Position() + glm::vec3(0.0f, 6.0f, 0.0f));
    s.bubble->BubbleBody->SetVelocity({0.0f, -20.0f, 0.0f});
    // The loop stops in the frame that leaves Playing, so the checks see the state right after the
    // change. The limit of 50 frames makes a bubble that misses the darkness fail the test instead
    // of hanging it.
    for (int i = 0; i < 50 && s.Model().GamePlayState.Value() == EGamePlayState::Playing; ++i) s.RunFrame();
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 0.0f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Death);
    EXPECT_FALSE(s.bubble->GameObject().ActiveSelf());
}

TEST_F(BubbleFacadeTest, TheEndLineRecordsTheProgressSavesAndLoadsTheNextLevel) {
    int saves = 0;
    engine::Subscription saveWatch = s.game.Signals().Subscribe<installer::SaveUserDataSignal>([&] { ++saves; });
    // The end line is a solid wall, not a trigger, so the level must end through a collision. The
    // bubble starts two units below it and flies up at 20 units per second.
    Marker("End", {0.0f, 35.0f, 0.0f}, false);
    s.PlaceBubble({0.0f, 33.0f, 0.0f});
    s.bubble->BubbleBody->SetVelocity({0.0f, 20.0f, 0.0f});
    for (int i = 0; i < 50 && s.Model().GamePlayState.Value() == EGamePlayState::Playing; ++i) s.RunFrame();
    ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::LevelFinished);
    s.RunFrame();
    EXPECT_EQ(s.remote.UserData->PusherLevel, 1) << "the campaign position moved past level 1";
    EXPECT_GE(saves, 1);
    // The finished level's allies are already gone here, before the next level is loaded.
    EXPECT_TRUE(s.Mediator().AllyViews().empty());
    // The change of level runs on timers: within 1.6 s LevelFinished becomes Load, and within
    // another 1.6 s Load becomes Playing. The ten allies at the end belong to level 2.
    s.RunSeconds(1.6f);
    ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Load);
    EXPECT_EQ(s.remote.CurrentLevel.Value()->Id, "2");
    s.RunSeconds(1.6f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
    EXPECT_EQ(s.Mediator().AllyViews().size(), 10u);
}

} // namespace
