#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/detail/ShapeFactory.hpp"

#include "engine/base/Log.hpp"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace engine::physics;

namespace {

constexpr float kDt = 0.02f;

// A plain object the world reads and writes, standing in for a Transform.
struct Thing final : IBodyPose {
    Pose P;
    explicit Thing(glm::vec3 at = {}, glm::vec3 scale = glm::vec3(1.0f)) {
        P.Position = at;
        P.Scale = scale;
    }
    Pose ReadPose() const override { return P; }
    void WritePose(const glm::vec3& position, const glm::quat& rotation) override {
        P.Position = position;
        P.Rotation = rotation;
    }
};

ColliderShape Sphere(float radius, glm::vec3 center = {}) {
    ColliderShape s;
    s.Kind = ShapeKind::Sphere;
    s.Radius = radius;
    s.Center = center;
    return s;
}

ColliderShape Box(glm::vec3 size) {
    ColliderShape s;
    s.Kind = ShapeKind::Box;
    s.Size = size;
    return s;
}

struct PhysicsWorldTest : ::testing::Test {
    PhysicsWorld World;
    std::deque<Thing> Things; // stable addresses
    std::vector<ContactEvent> Log;

    Thing& Make(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) { return Things.emplace_back(at, scale); }

    ColliderId AddStatic(Thing& t, const ColliderShape& shape, bool trigger, int layer = 0) {
        ColliderDesc d;
        d.Shape = shape;
        d.IsTrigger = trigger;
        d.Layer = layer;
        d.Source = &t;
        return World.AddCollider(d);
    }

    // A dynamic body with one collider on its own object.
    std::pair<BodyId, ColliderId> AddBody(Thing& t, const ColliderShape& shape, BodySettings s = {},
                                          bool trigger = false, int layer = 0) {
        const BodyId body = World.AddBody(t, s);
        ColliderDesc d;
        d.Shape = shape;
        d.IsTrigger = trigger;
        d.Layer = layer;
        d.Source = &t;
        d.Body = body;
        return {body, World.AddCollider(d)};
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            World.Step(kDt);
            Log.insert(Log.end(), World.Events().begin(), World.Events().end());
        }
    }

    int Count(ContactEventKind kind, ColliderId a, ColliderId b) const {
        int n = 0;
        for (const ContactEvent& e : Log)
            if (e.Kind == kind && ((e.A == a && e.B == b) || (e.A == b && e.B == a))) ++n;
        return n;
    }
};

} // namespace

// Every force mode takes effect in the next step; continuous ones act over exactly one step.
TEST_F(PhysicsWorldTest, ForceModesChangeTheVelocityByTheirAmountInOneStep) {
    struct Case {
        ForceMode Mode;
        float Mass;
        float Expected; // velocity change from a push of 10 along x
    } cases[] = {
        {ForceMode::Force, 2.0f, 10.0f / 2.0f * kDt},
        {ForceMode::Acceleration, 2.0f, 10.0f * kDt},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        BodySettings s;
        s.Mass = c.Mass;
        s.UseGravity = false;
        auto [body, col] = AddBody(Make({0, 0, 0}), Sphere(0.5f), s);
        World.AddForce(body, {10, 0, 0}, c.Mode);
        EXPECT_EQ(World.Velocity(body).x, 0.0f) << "applied before the step";
        Steps(1);
        EXPECT_NEAR(World.Velocity(body).x, c.Expected, 1e-5f) << static_cast<int>(c.Mode);
        Steps(1); // consumed by one step: no further change
        EXPECT_NEAR(World.Velocity(body).x, c.Expected, 1e-5f) << static_cast<int>(c.Mode);
        World.RemoveBody(body);
        World.RemoveCollider(col);
    }
}

TEST_F(PhysicsWorldTest, GravityIsASettingAndCanBeSwitchedOffPerBody) {
    Thing& falling = Make({0, 0, 0});
    Thing& floating = Make({5, 0, 0});
    auto [a, ca] = AddBody(falling, Sphere(0.5f));
    BodySettings off;
    off.UseGravity = false;
    auto [b, cb] = AddBody(floating, Sphere(0.5f), off);
    EXPECT_EQ(World.Gravity(), glm::vec3(0, -9.81f, 0));
    Steps(50); // one second
    EXPECT_NEAR(World.Velocity(a).y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling.P.Position.y, -9.81f * 0.5f * (1.0f + 1.0f / 50.0f), 1e-2f); // semi-implicit Euler
    EXPECT_EQ(floating.P.Position, glm::vec3(5, 0, 0));
    World.SetGravity({0, 0, 0});
    World.SetUseGravity(b, true);
    Steps(10);
    EXPECT_NEAR(World.Velocity(a).y, -9.81f, 1e-3f);
    EXPECT_EQ(World.Velocity(b), glm::vec3(0.0f));
}

// The game's "caught" rule: gravity off, drag 6, a pull towards the centre every frame.
TEST_F(PhysicsWorldTest, ABodyPulledToAPointWithDragSixSettlesThere) {
    Thing& t = Make({3, -2, 0});
    BodySettings s;
    s.UseGravity = false;
    s.Drag = 6.0f;
    auto [body, col] = AddBody(t, Sphere(0.5f), s);
    World.SetVelocity(body, {4, 7, 0});
    const glm::vec3 target{10, 20, 0};
    for (int i = 0; i < 500; ++i) {
        World.AddForce(body, 50.0f * (target - t.P.Position) * kDt * 60.0f);
        Steps(1);
    }
    EXPECT_NEAR(t.P.Position.x, target.x, 1e-3f);
    EXPECT_NEAR(t.P.Position.y, target.y, 1e-3f);
    EXPECT_NEAR(glm::length(World.Velocity(body)), 0.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, BodiesStayInTheirPlaneWithoutRotationUnlessFreed) {
    Thing& locked = Make({0, 0, 0});
    Thing& free = Make({0, 10, 0});
    auto [a, ca] = AddBody(locked, Box({1, 1, 1}));
    BodySettings s;
    s.Constraints = RigidbodyConstraints::None;
    auto [b, cb] = AddBody(free, Box({1, 1, 1}), s);
    World.AddForce(a, {0, 0, 100}, ForceMode::Impulse);
    World.AddForce(b, {0, 0, 100}, ForceMode::Impulse);
    World.SetVelocity(a, {1, 0, 5});
    Steps(20);
    EXPECT_EQ(locked.P.Position.z, 0.0f);
    EXPECT_EQ(locked.P.Rotation, glm::quat(1, 0, 0, 0));
    EXPECT_GT(free.P.Position.z, 1.0f);
}

// A sphere falling through a trigger volume enters it once and leaves it once.
TEST_F(PhysicsWorldTest, FallingThroughATriggerGivesOneEnterAndOneExit) {
    Thing& volume = Make({0, 0, 0});
    const ColliderId trigger = AddStatic(volume, Sphere(1.0f), true);
    Thing& ball = Make({0, 5, 0});
    auto [body, col] = AddBody(ball, Sphere(0.25f));
    Steps(100);
    EXPECT_LT(ball.P.Position.y, -5.0f) << "a trigger does not stop the ball";
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, col, trigger), 1);
    EXPECT_EQ(Count(ContactEventKind::TriggerExit, col, trigger), 1);
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[0].Kind, ContactEventKind::TriggerEnter);
}

// Removing (deactivating) a volume the body is inside drops the contact silently; adding it
// back makes a fresh entry.
TEST_F(PhysicsWorldTest, RemovingAVolumeTheBodyIsInsideGivesNoExit) {
    Thing& volume = Make({0, 0, 0});
    ColliderId trigger = AddStatic(volume, Sphere(2.0f), true);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.25f), s);
    Steps(2);
    ASSERT_EQ(Count(ContactEventKind::TriggerEnter, col, trigger), 1);
    World.RemoveCollider(trigger);
    EXPECT_FALSE(World.IsAlive(trigger));
    EXPECT_EQ(World.UserOf(trigger), nullptr);
    Steps(5);
    EXPECT_EQ(Log.size(), 1u);
    trigger = AddStatic(volume, Sphere(2.0f), true);
    Steps(1);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, col, trigger), 1);
    // The body's own collider removed: likewise silent.
    World.RemoveCollider(col);
    Steps(3);
    EXPECT_EQ(Log.size(), 2u);
}

// A ball landing on a box begins one collision and stays in it while it rests; lifted off, the
// collision ends once.
TEST_F(PhysicsWorldTest, ASolidCollisionIsReportedOnceWhileTheBodyRests) {
    Thing& floor = Make({0, 0, 0});
    const ColliderId box = AddStatic(floor, Box({10, 1, 10}), false);
    Thing& ball = Make({0, 2, 0});
    auto [body, col] = AddBody(ball, Sphere(0.5f));
    Steps(150);
    EXPECT_NEAR(ball.P.Position.y, 1.0f, 0.05f) << "the box holds the ball";
    EXPECT_EQ(Count(ContactEventKind::CollisionEnter, col, box), 1);
    EXPECT_EQ(Count(ContactEventKind::CollisionExit, col, box), 0);
    World.SetVelocity(body, {0, 10, 0});
    Steps(10);
    EXPECT_EQ(Count(ContactEventKind::CollisionExit, col, box), 1);
    EXPECT_EQ(Log.size(), 2u);
}

// A kinematic box moved by its object every step shoves a resting body along.
TEST_F(PhysicsWorldTest, AKinematicBoxMovedEveryStepPushesABody) {
    Thing& pusher = Make({-2, 0, 0});
    BodySettings kin;
    kin.IsKinematic = true;
    auto [k, kc] = AddBody(pusher, Box({1, 1, 1}), kin);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.5f), s);
    for (int i = 0; i < 100; ++i) {
        pusher.P.Position.x += 0.05f; // 2.5 units per second
        Steps(1);
    }
    EXPECT_NEAR(pusher.P.Position.x, 3.0f, 1e-4f) << "physics never moves a kinematic body itself";
    EXPECT_GT(ball.P.Position.x, pusher.P.Position.x + 0.9f);
    EXPECT_NEAR(World.Velocity(k).x, 2.5f, 1e-2f) << "derived from its moves";
    EXPECT_EQ(Count(ContactEventKind::CollisionEnter, col, kc), 1);

    // Pushed into a static wall, a kinematic box reports no collision (triggers would).
    Thing& wall = Make({6, 0, 0});
    const ColliderId solidWall = AddStatic(wall, Box({1, 4, 1}), false);
    const ColliderId sensor = AddStatic(Make({6, 3, 0}), Sphere(0.5f), true);
    for (int i = 0; i < 60; ++i) {
        pusher.P.Position.x += 0.05f;
        Steps(1);
    }
    EXPECT_EQ(Count(ContactEventKind::CollisionEnter, kc, solidWall), 0);
    EXPECT_GE(Count(ContactEventKind::CollisionEnter, col, solidWall), 1) << "the ball squeezed against it does";
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, kc, sensor), 0) << "out of reach";

    // Teleported while kinematic, then made dynamic: it starts at rest, not at the teleport's speed.
    pusher.P.Position = {50, 0, 0};
    Steps(1);
    EXPECT_GT(World.Velocity(k).x, 100.0f);
    World.SetKinematic(k, false);
    World.SetUseGravity(k, false);
    Steps(1);
    EXPECT_EQ(World.Velocity(k), glm::vec3(0.0f));
    EXPECT_EQ(pusher.P.Position, glm::vec3(50, 0, 0));
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollideNeitherTouchNorReport) {
    World.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(World.LayersCollide(4, 3));
    EXPECT_TRUE(World.LayersCollide(3, 3));
    Thing& floor = Make({0, 0, 0});
    const ColliderId box = AddStatic(floor, Box({10, 1, 10}), false, 4);
    Thing& ball = Make({0, 2, 0});
    auto [body, col] = AddBody(ball, Sphere(0.5f), {}, false, 3);
    Steps(50);
    EXPECT_LT(ball.P.Position.y, 0.0f) << "fell through";
    EXPECT_TRUE(Log.empty());
    // Allowing the pair again applies to the pairs already present.
    ball.P.Position = {0, 0, 0};
    World.SetVelocity(body, {0, 0, 0});
    World.SetLayerCollision(3, 4, true);
    Steps(2);
    EXPECT_EQ(Count(ContactEventKind::CollisionEnter, col, box), 1);
    EXPECT_THROW(World.SetLayerCollision(32, 0, false), std::out_of_range);
    EXPECT_THROW(AddStatic(floor, Box({1, 1, 1}), false, -1), std::out_of_range);
}

// Colliders without a body follow their object: moved, rescaled and with an offset centre.
TEST_F(PhysicsWorldTest, StaticCollidersFollowTheirObjectAndScale) {
    Thing& volume = Make({0, 0, 0});
    const ColliderId trigger = AddStatic(volume, Sphere(0.5f, {0, 1, 0}), true);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.1f), s);
    Steps(1);
    EXPECT_EQ(Log.size(), 0u) << "centre (0, 1) with radius 0.5 misses the ball at the origin";
    volume.P.Scale = glm::vec3(3.0f); // centre (0, 3), radius 1.5: still misses
    Steps(1);
    EXPECT_EQ(Log.size(), 0u);
    volume.P.Position = {0, -2, 0}; // centre (0, 1), radius 1.5: contains the ball
    Steps(1);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, col, trigger), 1);
    const Aabb b = World.BoundsOf(trigger);
    EXPECT_NEAR(b.Min.y, -0.5f, 1e-5f);
    EXPECT_NEAR(b.Max.y, 2.5f, 1e-5f);
}

// A collider on a child of a body moves with the body and reports as itself; a trigger and a
// solid collider can sit on one body.
TEST_F(PhysicsWorldTest, ABodyCarriesSeveralCollidersThatReportSeparately) {
    Thing& root = Make({0, 5, 0});
    Thing& child = Make({2, 5, 0});
    BodySettings s;
    auto [body, solid] = AddBody(root, Sphere(0.5f), s);
    ColliderDesc d;
    d.Shape = Sphere(0.5f);
    d.IsTrigger = true;
    d.Source = &child;
    d.Body = body;
    const ColliderId sensor = World.AddCollider(d);
    Thing& floor = Make({0, 0, 0});
    const ColliderId ground = AddStatic(floor, Box({20, 1, 20}), false);
    Thing& marker = Make({2, 1.5f, 0});
    const ColliderId zone = AddStatic(marker, Sphere(0.4f), true);
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        child.P.Position = root.P.Position + glm::vec3(2, 0, 0); // the hierarchy keeps the child along
    }
    EXPECT_NEAR(root.P.Position.y, 1.0f, 0.05f);
    EXPECT_EQ(Count(ContactEventKind::CollisionEnter, solid, ground), 1);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, sensor, zone), 1);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, sensor, ground), 1) << "the sensor reaches the floor";
    EXPECT_EQ(World.BodyOf(sensor), body);
    // Without its body the sensor is static again and stays where its object is.
    World.RemoveBody(body);
    EXPECT_FALSE(World.BodyOf(sensor).IsValid());
    EXPECT_EQ(World.StaticColliderCount(), 4u);
}

TEST_F(PhysicsWorldTest, StaleHandlesAreRefusedAndBadValuesTamed) {
    Thing& t = Make({0, 0, 0});
    auto [body, col] = AddBody(t, Sphere(0.5f));
    World.RemoveCollider(col);
    World.RemoveBody(body);
    EXPECT_THROW(World.SetVelocity(body, {1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(World.SetShape(col, Sphere(1)), std::invalid_argument);
    World.RemoveCollider(col); // twice: ignored
    ColliderDesc noSource;
    EXPECT_THROW(World.AddCollider(noSource), std::invalid_argument);

    engine::LogCapture log;
    BodySettings zero;
    zero.Mass = 0.0f;
    zero.UseGravity = false;
    auto [b2, c2] = AddBody(Make({0, 0, 0}), Sphere(0.5f), zero);
    EXPECT_GT(World.SettingsOf(b2).Mass, 0.0f);
    World.SetDrag(b2, -3.0f);
    EXPECT_EQ(World.SettingsOf(b2).Drag, 0.0f);
    World.AddForce(b2, {NAN, 0, 0});
    Steps(1);
    EXPECT_EQ(World.Velocity(b2), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rigidbody mass 0 is not a positive number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rigidbody.AddForce ignored a force that is not finite"));
    World.SetVelocity(b2, {0, INFINITY, 0});
    EXPECT_EQ(World.Velocity(b2), glm::vec3(0.0f));

    // A shape or a pose with NaN in it takes part harmlessly: nothing meets it, nothing breaks.
    Thing& lost = Make({NAN, 0, 0});
    const ColliderId nanPlace = AddStatic(lost, Sphere(1.0f), true);
    ColliderShape nanBox = Box({1, NAN, 1});
    const ColliderId nanSize = AddStatic(Make({0, 0, 0}), nanBox, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Collider shape has values that are not finite numbers"));
    Steps(5);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, c2, nanPlace), 0);
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, c2, nanSize), 1) << "a flat box around the body";
}

// A body flying up a shaft of 1000 trigger volumes meets every one of them, while Bullet only
// ever holds the few statics near it. A volume moved far ahead by its object is still met.
TEST_F(PhysicsWorldTest, OnlyStaticsNearABodyAreInBulletAndNoneIsMissed) {
    std::vector<ColliderId> volumes;
    for (int i = 1; i <= 1000; ++i)
        volumes.push_back(AddStatic(Make({0, 4.0f * static_cast<float>(i), 0}), Sphere(1.0f), true));
    Thing& wanderer = Make({30, 900, 0});
    const ColliderId moved = AddStatic(wanderer, Sphere(1.0f), true);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.25f), s);
    World.SetVelocity(body, {0, 40, 0}); // 0.8 units per step
    Steps(1);
    wanderer.P.Position = {0, 2002, 0}; // between two volumes, reached after about 2.5 s
    std::size_t mostResident = 0;
    while (ball.P.Position.y < 4002.0f) {
        Steps(1);
        mostResident = std::max(mostResident, World.ResidentStaticCount());
    }
    for (const ColliderId v : volumes) {
        ASSERT_EQ(Count(ContactEventKind::TriggerEnter, col, v), 1);
        ASSERT_EQ(Count(ContactEventKind::TriggerExit, col, v), 1);
    }
    EXPECT_EQ(Count(ContactEventKind::TriggerEnter, col, moved), 1);
    EXPECT_EQ(World.StaticColliderCount(), 1001u);
    EXPECT_LE(mostResident, 6u);
    EXPECT_LE(World.BulletObjectCount(), 1u + 6u);
    EXPECT_TRUE(World.IsResident(volumes.back()));
    EXPECT_FALSE(World.IsResident(volumes.front()));
}

// With many statics each far one is re-read only now and then, those near a body more often; one
// seen moving is followed every step. So a volume 20 units away sweeping in at 25 units per
// second, or one 100 units away drifting in at 5, still meets a resting body.
TEST_F(PhysicsWorldTest, AFarStaticMovingTowardsABodyIsMet) {
    for (int i = 0; i < 1000; ++i) AddStatic(Make({0, 1000.0f + 4.0f * static_cast<float>(i), 0}), Sphere(1.0f), true);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.25f), s);
    struct Case {
        float Start, PerStep;
    } cases[] = {{20.0f, 0.5f}, {100.0f, 0.1f}};
    for (const Case& c : cases) {
        Thing& sweeper = Make({c.Start, 0, 0});
        const ColliderId volume = AddStatic(sweeper, Sphere(0.5f), true);
        Steps(200); // it stands still first: nothing follows it
        const int steps = static_cast<int>(2.0f * c.Start / c.PerStep);
        for (int i = 0; i < steps; ++i) {
            sweeper.P.Position.x -= c.PerStep;
            Steps(1);
        }
        EXPECT_EQ(Count(ContactEventKind::TriggerEnter, col, volume), 1) << c.Start;
        EXPECT_EQ(Count(ContactEventKind::TriggerExit, col, volume), 1) << c.Start;
        EXPECT_FALSE(World.IsResident(volume)) << "gone again to the left";
        World.RemoveCollider(volume);
    }
}

// A far static keeps how closely it is followed when its layer, shape or trigger flag changes:
// one seen moving is still re-read every step, one whose object reported a move is still re-read
// at the next step (among a thousand others, the occasional re-reading would take many steps).
TEST_F(PhysicsWorldTest, AFarStaticStaysFollowedThroughAChangeOfLayer) {
    for (int i = 0; i < 1000; ++i) AddStatic(Make({0, 1000.0f + 4.0f * static_cast<float>(i), 0}), Sphere(1.0f), true);
    Thing& ball = Make({0, 0, 0});
    BodySettings s;
    s.UseGravity = false;
    AddBody(ball, Sphere(0.25f), s);

    Thing& mover = Make({200, 0, 0});
    const ColliderId moving = AddStatic(mover, Sphere(0.5f), true);
    for (int i = 0; i < 400 && World.BoundsOf(moving).Min.x > 190.0f; ++i) { // until it is noticed
        mover.P.Position.x -= 0.05f;
        Steps(1);
    }
    ASSERT_LT(World.BoundsOf(moving).Min.x, 199.5f);
    World.SetLayer(moving, 1);
    mover.P.Position.x = 150.0f;
    Steps(1);
    EXPECT_NEAR(World.BoundsOf(moving).Min.x, 149.5f, 1e-4f);

    Thing& noted = Make({-200, 0, 0});
    const ColliderId still = AddStatic(noted, Sphere(0.5f), true);
    Steps(1);
    noted.P.Position.x = -150.0f;
    World.NotePoseChanged(still);
    World.SetTrigger(still, false);
    Steps(1);
    EXPECT_NEAR(World.BoundsOf(still).Min.x, -150.5f, 1e-4f);
}

// A fast ball meets a wall one unit thick wherever a step ends: at 27 units a second a ball of
// radius 0.55 moves its own radius each step, and on a wall as tall as a long level's shaft
// (1600, the ball 600 below its middle) Bullet's discrete contact alone let it through for
// about one start in four; at 400 a second one step carries it past any wall. It stops and
// reports one collision, while a trigger and a wall on a layer it does not meet let it pass.
TEST_F(PhysicsWorldTest, AFastBallStopsAtAThinWallFromEveryStartButPassesWhatItDoesNotMeet) {
    struct Case {
        float Speed;
        float WallHeight;
        bool Trigger;
        bool OtherLayer;
    };
    const Case cases[] = {{27.27f, 1626.0f, false, false}, {27.27f, 40.0f, false, false},
                          {60.0f, 1626.0f, false, false},  {400.0f, 40.0f, false, false},
                          {400.0f, 1626.0f, true, false},  {400.0f, 1626.0f, false, true}};
    for (const Case& c : cases) {
        const bool passes = c.Trigger || c.OtherLayer;
        int wrong = 0;
        for (int start = 0; start < 12; ++start) {
            PhysicsWorld world;
            world.SetLayerCollision(1, 2, false);
            std::deque<Thing> things;
            // The shaft's left wall as the level builds it: its foot below the start, scaled up.
            Thing& wall = things.emplace_back(glm::vec3(-10.99f, -50.0f, 0.0f), glm::vec3(1.0f, c.WallHeight, 1.0f));
            ColliderDesc w;
            w.Shape = Box({1, 1, 2});
            w.Shape.Center = {0.0f, 0.5f, 0.0f};
            w.IsTrigger = c.Trigger;
            w.Layer = c.OtherLayer ? 2 : 0;
            w.Source = &wall;
            const ColliderId wallId = world.AddCollider(w);
            const float y = c.WallHeight > 100.0f ? 140.0f : -40.0f + c.WallHeight * 0.5f;
            Thing& ball = things.emplace_back(glm::vec3(-5.0f - 0.05f * static_cast<float>(start), y, 0.1f));
            BodySettings s;
            s.UseGravity = false;
            const BodyId body = world.AddBody(ball, s);
            ColliderDesc b;
            b.Shape = Sphere(0.55f);
            b.Layer = c.OtherLayer ? 1 : 0;
            b.Source = &ball;
            b.Body = body;
            const ColliderId ballId = world.AddCollider(b);
            world.SetVelocity(body, glm::vec3(-c.Speed, 3.5f, 0.0f));
            int hits = 0;
            for (int i = 0; i < 50; ++i) {
                world.Step(kDt);
                for (const ContactEvent& e : world.Events())
                    hits += e.Kind == ContactEventKind::CollisionEnter &&
                            ((e.A == ballId && e.B == wallId) || (e.A == wallId && e.B == ballId));
            }
            const bool stopped = ball.P.Position.x > -10.5f;
            wrong += passes ? (stopped || hits != 0) : (!stopped || hits != 1);
        }
        EXPECT_EQ(wrong, 0) << "at " << c.Speed << " on a wall " << c.WallHeight << " tall"
                            << (c.Trigger ? ", a trigger" : "") << (c.OtherLayer ? ", on another layer" : "");
    }
}

// The guard against tunnelling leaves a ball that slides fast down a wall it leans on, or bounces
// back from a floor, as fast as it was.
TEST_F(PhysicsWorldTest, ABallSlidingFastAlongAWallKeepsItsSpeed) {
    Thing& wall = Make({-11.0f, -500.0f, 0.0f}, {1.0f, 1000.0f, 1.0f});
    AddStatic(wall, Box({1, 1, 2}), false);
    Thing& ball = Make({-9.95f, 0.0f, 0.0f});
    BodySettings s;
    s.UseGravity = false;
    auto [body, col] = AddBody(ball, Sphere(0.55f), s);
    World.SetVelocity(body, {-0.5f, -30.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(ball.P.Position.y, -30.0f * 10.0f * kDt, 0.2f) << "slides at its own speed";
    EXPECT_NEAR(World.Velocity(body).y, -30.0f, 0.5f);
    EXPECT_GT(ball.P.Position.x, -10.0f);
}

// A long box goes into Bullet in pieces, never more than a few thousand whatever its size: the
// darkness of a far endless level (1.4e6 by 2e6) once asked for more pieces than an int holds,
// and the world spent minutes allocating them. Such a box still holds a ball that lands on it.
TEST_F(PhysicsWorldTest, AHugeBoxIsBuiltInBoundedPiecesAndStillHoldsABall) {
    for (const glm::vec3 scale :
         {glm::vec3(1.41e6f, 2.0e6f, 1.0f), glm::vec3(3.0e9f, 3.0e9f, 3.0e9f), glm::vec3(1.0f, 1.0e30f, 1.0f)}) {
        std::vector<std::unique_ptr<btConvexShape>> pieces;
        const auto compound = detail::MakePieces(Box({1, 1, 2}), scale, pieces);
        EXPECT_NE(compound, nullptr);
        EXPECT_LE(pieces.size(), 4096u) << scale.x << " x " << scale.y << " x " << scale.z;
        EXPECT_GT(pieces.size(), 1u);
    }
    Thing& floor = Make({0.0f, -1.0e6f, 0.0f}, {1.41e6f, 2.0e6f, 1.0f}); // its top at y = 0
    const ColliderId floorId = AddStatic(floor, Box({1, 1, 2}), false);
    Thing& ball = Make({3.0f, 2.0f, 0.0f});
    auto [body, ballId] = AddBody(ball, Sphere(0.5f));
    Steps(100);
    // Pieces some 30 000 long hold a ball of radius 0.5 less tightly than small boxes do (it
    // jitters a little on them), but it never sinks through.
    EXPECT_NEAR(ball.P.Position.y, 0.5f, 0.4f) << "rests on the box's top";
    EXPECT_GE(Count(ContactEventKind::CollisionEnter, ballId, floorId), 1);
    (void)body;
}
