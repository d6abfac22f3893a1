// The pooled world views spawned through the scene's pool: an ally's element, shape and
// colliders on reuse; the start of hurdles' and moving allies' animations; drifting scenery.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "engine/base/Random.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/AnimatorController.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "game/view/gameplay/world/AllyBubbleFactoryParams.hpp"
#include "game/view/gameplay/world/HurdleFactoryParams.hpp"
#include "game/view/gameplay/world/MoveDown.hpp"

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;
using model::data::EAllyShapeType;

// A controller with parameters and no states: enough for the tests to read back what the views
// write. Names and types must match the GetBool, GetInteger and GetFloat calls below.
std::shared_ptr<const engine::render::AnimatorController> Parameters() {
    auto controller = std::make_shared<engine::render::AnimatorController>();
    controller->AddParameter("On", engine::render::AnimatorParameterType::Bool);
    controller->AddParameter("Level", engine::render::AnimatorParameterType::Int);
    controller->AddParameter("Distance", engine::render::AnimatorParameterType::Float);
    return controller;
}

class WorldViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start delays are random, so a fixed seed makes each run repeatable. It is set before
        // Load so that random draws made during loading are covered too. The level is loaded but
        // not started.
        engine::Random::InitState(7);
        s.Load();
    }

    template <typename T>
    T* Spawn(engine::GameObject& templateObject, std::shared_ptr<const zem::core::assets::FactoryObjectParams> params) {
        // The template's FactoryObject component is the pool's key. Despawn must be given the same
        // one, or the copy would not go back to where the next Spawn looks for it.
        return s.Pool().Spawn<T>(templateObject.GetComponent<zem::core::assets::FactoryObject>(), params).Value();
    }
    // Runs frames until `done` holds; the game time it took.
    template <typename F>
    float SecondsUntil(F done, float limit) {
        // Time is counted in whole frames, so a result can be off by one frame, and a condition
        // that already holds gives 0. One that does not come true gives at least `limit`, so
        // callers choose a limit above their upper bound and the test fails instead of hanging.
        float t = 0.0f;
        while (!done() && t < limit) {
            s.RunFrame();
            t += GamePlaySceneFixture::FrameSeconds;
        }
        return t;
    }

    GamePlaySceneFixture s;
    engine::LogCapture quiet;
};

TEST_F(WorldViewsTest, AReusedAllyTakesTheMaterialsAndGlyphOfItsElementAndTheMeshAndColliderOfItsShape) {
    // The settings are filled before the first spawn, because an ally takes its materials, mesh
    // and collider type from them when it leaves the pool.
    Settings& settings = *s.game.settings;
    auto water = engine::render::Material::Create("water", {0, 0, 1, 1});
    auto fire = engine::render::Material::Create("fire", {1, 0, 0, 1});
    settings.ElementsMaterials[EElementalType::Water] = {water};
    settings.ElementsMaterials[EElementalType::Fire] = {fire};
    auto cube = engine::render::Meshes::CreateBox(glm::vec3(1.0f));
    auto star = engine::render::Meshes::CreateSphere(0.5f, 1);
    // The two shapes ask for different collider types, so changing from Cube to Star must switch
    // one collider off and another on.
    settings.AllyShapes[EAllyShapeType::Cube] = {EAllyShapeType::Cube, cube, view::EColliderType::Cube};
    settings.AllyShapes[EAllyShapeType::Star] = {EAllyShapeType::Star, star, view::EColliderType::Mesh};

    // A glyph for Water and one for Fire; Combined has none.
    auto waterGlyph = engine::render::Meshes::CreatePlane(1.0f, 1.0f);
    auto fireGlyph = engine::render::Meshes::CreatePlane(1.0f, 2.0f);
    // The glyph meshes are captured by copy, so the builder holds its own share of them whenever
    // it runs. The pointers it stores in the view lead to parts of the object being built.
    engine::GameObject& shaped = engine::GameObject::CreateTemplate("ShapedAlly", [=](engine::GameObject& object) {
        auto& ally = object.AddComponent<view::AllyBubbleView>();
        ally.BubbleMesh = &object.AddComponent<engine::render::MeshFilter>();
        ally.BubbleRenderer = &object.AddComponent<engine::render::MeshRenderer>();
        engine::GameObject& badge = engine::GameObject::Create("GlyphBadge", object.Transform());
        ally.GlyphBadge = &badge;
        ally.GlyphMesh = &badge.AddComponent<engine::render::MeshFilter>();
        badge.AddComponent<engine::render::MeshRenderer>();
        // The array is indexed by the element's enum value. Slots that are not filled, such as the
        // one for Combined, stay empty and mean that there is no glyph.
        ally.GlyphMeshes[static_cast<std::size_t>(EElementalType::Water)] = waterGlyph;
        ally.GlyphMeshes[static_cast<std::size_t>(EElementalType::Fire)] = fireGlyph;
        // The badge starts switched off, so finding it active later proves that spawning turned it
        // on.
        badge.SetActive(false);
        auto& sphere = object.AddComponent<engine::physics::SphereCollider>(1.0f);
        auto& box = object.AddComponent<engine::physics::BoxCollider>(glm::vec3(1.0f));
        auto& hull = object.AddComponent<engine::physics::MeshCollider>();
        // The checks below use these positions: 0 is the sphere, 1 the box, 2 the mesh collider.
        ally.Colliders = {{view::EColliderType::Sphere, &sphere},
                          {view::EColliderType::Cube, &box},
                          {view::EColliderType::Mesh, &hull}};
    });
    model::data::AllyObjectData data;
    data.Position = {1.0f, 500.0f, 0.0f};
    data.ElementalType = EElementalType::Water;
    data.ShapeType = EAllyShapeType::Cube;
    auto* ally = Spawn<view::AllyBubbleView>(shaped, std::make_shared<view::AllyBubbleFactoryParams>(data, 7.0f));
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->Transform().Position(), data.Position);
    EXPECT_EQ(ally->BubbleRenderer->SharedMaterials(), std::vector<engine::render::MaterialPtr>{water});
    EXPECT_EQ(ally->BubbleMesh->SharedMesh(), cube);
    EXPECT_TRUE(ally->GlyphBadge->ActiveSelf());
    EXPECT_EQ(ally->GlyphMesh->SharedMesh(), waterGlyph);
    // Exactly one collider may be on. The sphere belongs to neither shape used here, so it must be
    // off even on the first spawn.
    EXPECT_FALSE(ally->Colliders[0].Collider->Enabled());
    EXPECT_TRUE(ally->Colliders[1].Collider->Enabled());
    EXPECT_FALSE(ally->Colliders[2].Collider->Enabled());

    // The same `data` goes out again with a new element and shape, so anything left over from the
    // Water cube would show.
    s.Pool().Despawn(shaped.GetComponent<zem::core::assets::FactoryObject>(), ally);
    data.ElementalType = EElementalType::Fire;
    data.ShapeType = EAllyShapeType::Star;
    auto* again = Spawn<view::AllyBubbleView>(shaped, std::make_shared<view::AllyBubbleFactoryParams>(data, 7.0f));
    // The test stops here if the pool built a second copy, since a fresh object could not show
    // whether old state is replaced.
    ASSERT_EQ(again, ally) << "the pool hands the same copy out again";
    EXPECT_EQ(again->ElementalType(), EElementalType::Fire);
    EXPECT_EQ(again->BubbleRenderer->SharedMaterials(), std::vector<engine::render::MaterialPtr>{fire});
    EXPECT_EQ(again->BubbleMesh->SharedMesh(), star);
    EXPECT_FALSE(again->Colliders[1].Collider->Enabled()) << "the previous shape's collider is off";
    EXPECT_TRUE(again->Colliders[2].Collider->Enabled());
    // The cast is valid because entry 2 was filled with the MeshCollider. That collider was added
    // without a mesh, so its vertices can only have come from the star's settings.
    EXPECT_EQ(static_cast<engine::physics::MeshCollider*>(again->Colliders[2].Collider)->Vertices().size(),
              star->Vertices().size());
    EXPECT_TRUE(again->GlyphBadge->ActiveSelf());
    EXPECT_EQ(again->GlyphMesh->SharedMesh(), fireGlyph) << "the new element's glyph";

    // An element without a glyph: the badge goes.
    s.Pool().Despawn(shaped.GetComponent<zem::core::assets::FactoryObject>(), again);
    data.ElementalType = EElementalType::Combined;
    auto* white = Spawn<view::AllyBubbleView>(shaped, std::make_shared<view::AllyBubbleFactoryParams>(data, 7.0f));
    ASSERT_EQ(white, ally);
    // The badge was on for Fire a moment ago, so the missing glyph must actively switch it off.
    EXPECT_FALSE(white->GlyphBadge->ActiveSelf());
}

TEST_F(WorldViewsTest, AnAllysHealthIsMirroredInTheModelAndQueuedOnceBelowZero) {
    view::AllyBubbleView& ally = *s.Mediator().AllyViewsWithY().at(20.0f);
    ally.SetHealth(3.5f);
    EXPECT_FLOAT_EQ(s.Model().AllyBubbleHealth.Value(), 3.5f);
    std::vector<model::data::AllyObjectData> queued;
    engine::Subscription watch = s.Model().AllyObjectsToDespawn.ObserveAdd(
        [&](const engine::CollectionAddEvent<model::data::AllyObjectData>& added) { queued.push_back(added.Value); });
    // The mediator would remove it at once; hold the entry to see that a second drop adds nothing.
    watch.Dispose();
    // Disposing the mediator ends its handling of the queue, so an added entry stays there to be
    // counted. This must come before the first negative value.
    s.Mediator().Dispose();
    ally.SetHealth(-0.1f);
    ally.SetHealth(-0.2f);
    EXPECT_EQ(s.Model().AllyObjectsToDespawn.Count(), 1u);
    // The queue carries the ally's data, not its view, so the entry is compared with Data().
    EXPECT_EQ(s.Model().AllyObjectsToDespawn[0], *ally.Data());
    EXPECT_FLOAT_EQ(s.Model().AllyBubbleHealth.Value(), 3.5f) << "negative values are not mirrored";
}

TEST_F(WorldViewsTest, HurdlesNearTheStartBeginWithinASecondHigherOnesAfterOneToThree) {
    engine::GameObject& animated = engine::GameObject::CreateTemplate("AnimatedHurdle", [](engine::GameObject& object) {
        auto& hurdle = object.AddComponent<view::DistanceBasedHurdleView>();
        hurdle.Animator = &object.AddComponent<engine::render::Animator>(Parameters());
    });
    // The delays are random, so five rounds try several draws. From the second round on the pool
    // can hand out used hurdles, whose start must be timed anew.
    for (int round = 0; round < 5; ++round) {
        model::data::HurdleObjectData low, high;
        // Heights 5 and 25 lie on either side of the height at which the longer delay begins.
        low.Position = {0.0f, 5.0f, 0.0f};
        low.HurdleLevel = 2;
        high.Position = {0.0f, 25.0f, 0.0f};
        auto* near = Spawn<view::HurdleView>(animated, std::make_shared<view::HurdleFactoryParams>(low));
        auto* far = Spawn<view::HurdleView>(animated, std::make_shared<view::HurdleFactoryParams>(high));
        EXPECT_EQ(near->Transform().Position(), low.Position);
        const float nearStart = SecondsUntil([&] { return near->Animator->GetBool("On"); }, 5.0f);
        EXPECT_LE(nearStart, 1.0f + GamePlaySceneFixture::FrameSeconds);
        EXPECT_EQ(near->Animator->GetInteger("Level"), 2);
        EXPECT_FLOAT_EQ(near->Animator->GetFloat("Distance"), s.level->WallDistance - 1.7f);
        // Both hurdles were spawned together, so the wait for `near` counts for `far` as well. If
        // `near` starts at 0.6 s and `far` 1.4 s later, the sum is 2.0 s, inside the range of 1 to
        // 3.
        const float farStart = nearStart + SecondsUntil([&] { return far->Animator->GetBool("On"); }, 5.0f);
        // Both bounds give way by one frame, because the measured time moves in steps of
        // FrameSeconds.
        EXPECT_GE(farStart, 1.0f - GamePlaySceneFixture::FrameSeconds);
        EXPECT_LE(farStart, 3.0f + GamePlaySceneFixture::FrameSeconds);
        auto* key = animated.GetComponent<zem::core::assets::FactoryObject>();
        s.Pool().Despawn(key, near);
        s.Pool().Despawn(key, far);
        // The pointer can still be read after Despawn because the pool keeps the object. The flag
        // must be cleared here, or the next round would find it already set and measure no delay.
        EXPECT_FALSE(near->Animator->GetBool("On")) << "a despawned hurdle stops";
    }
}

TEST_F(WorldViewsTest, AMovingAllyStartsAfterOneToFourSecondsAndStopsWhenDespawned) {
    engine::GameObject& animated = engine::GameObject::CreateTemplate("AnimatedMover", [](engine::GameObject& object) {
        auto& ally = object.AddComponent<view::AllyMovingView>();
        ally.Animator = &object.AddComponent<engine::render::Animator>(Parameters());
        // The moving part is a child with its own transform. GetBubbleTransform must return this
        // one and not the ally's own, which the check below tells apart.
        ally.Bubble = &engine::GameObject::Create("Part", object.Transform()).Transform();
    });
    model::data::AllyObjectData data;
    data.Position = {0.0f, 700.0f, 0.0f};
    data.AllyType = EAllyType::Moving;
    auto* ally = Spawn<view::AllyMovingView>(animated, std::make_shared<view::AllyBubbleFactoryParams>(data, 7.0f));
    EXPECT_EQ(&ally->GetBubbleTransform(), ally->Bubble);
    // The limit of 6 s lies above the longest allowed delay, so an ally that does not start at all
    // fails the upper bound.
    const float start = SecondsUntil([&] { return ally->Animator->GetBool("On"); }, 6.0f);
    EXPECT_GE(start, 1.0f - GamePlaySceneFixture::FrameSeconds);
    EXPECT_LE(start, 4.0f + GamePlaySceneFixture::FrameSeconds);
    EXPECT_FLOAT_EQ(ally->Animator->GetFloat("Distance"), s.level->WallDistance - 1.7f);
    s.Pool().Despawn(animated.GetComponent<zem::core::assets::FactoryObject>(), ally);
    EXPECT_FALSE(ally->Animator->GetBool("On"));
}

TEST_F(WorldViewsTest, DriftingSceneryMovesDownAndRightAtItsSpeed) {
    engine::GameObject& cloud = engine::GameObject::Create("Cloud", *s.scene);
    auto& drift = cloud.AddComponent<view::MoveDown>();
    // No position is set, so the cloud starts at the origin. A speed of 2 for one second gives (2,
    // -2): the speed applies to each axis, and the path along the diagonal is about 2.83 long.
    drift.SetSpeed(2.0f);
    // The level is only loaded here, so the scenery drifts without play having started.
    s.RunSeconds(1.0f);
    EXPECT_NEAR(cloud.Transform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(cloud.Transform().Position().y, -2.0f, 1e-3f);
}

} // namespace
