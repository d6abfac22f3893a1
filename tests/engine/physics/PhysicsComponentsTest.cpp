// The physics components inside a running frame loop: bodies moving objects, colliders of every
// shape, and contact callbacks reaching the components of both objects.
#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::physics;

constexpr double kFrame = 0.02; // one fixed step per frame

// Writes "<own object> <event> <other object> <other tag>" for every contact callback.
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : _log(log) {}
    std::function<void(Collider&)> OnEnter;
    std::function<void(Collision&)> OnHit;

    void OnTriggerEnter(Collider& other) override {
        Write("trigger-enter", other.GameObject().Name(), other.Tag());
        if (OnEnter) OnEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Write("trigger-exit", other.GameObject().Name(), other.Tag()); }
    void OnCollisionEnter(Collision& c) override {
        Write("collision-enter", c.GameObject().Name(), c.Tag());
        if (OnHit) OnHit(c);
    }
    void OnCollisionExit(Collision& c) override { Write("collision-exit", c.GameObject().Name(), c.Tag()); }

private:
    void Write(const char* what, const std::string& other, const std::string& tag) {
        _log.push_back(GameObject().Name() + " " + what + " " + other + " " + tag);
    }
    std::vector<std::string>& _log;
};

// Runs a function every frame (game code moving things, pulling bodies).
class EveryFrame : public Component {
public:
    explicit EveryFrame(std::function<void()> f) : _f(std::move(f)) {}
    void Update() override { _f(); }

private:
    std::function<void()> _f;
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    Runtime runtime;
    std::vector<std::string> log;

    GameObject& Ball(const std::string& name, glm::vec3 at, float radius = 0.25f, bool gravity = true) {
        GameObject& o = GameObject::Create(name);
        o.Transform().SetPosition(at);
        o.AddComponent<Rigidbody>().SetUseGravity(gravity);
        o.AddComponent<SphereCollider>(radius);
        o.AddComponent<ContactRecorder>(log);
        return o;
    }

    GameObject& Volume(const std::string& name, glm::vec3 at, float radius, const std::string& tag) {
        GameObject& o = GameObject::Create(name);
        o.SetTag(tag);
        o.Transform().SetPosition(at);
        o.AddComponent<SphereCollider>(radius).SetIsTrigger(true);
        o.AddComponent<ContactRecorder>(log);
        return o;
    }

    std::size_t CountOf(const std::string& line) const {
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
    }
};

} // namespace

TEST_F(PhysicsComponentsTest, ASphereFallingThroughATriggerEntersAndLeavesItOnce) {
    GameObject& ball = Ball("ball", {0, 5, 0});
    Volume("ally", {0, 0, 0}, 1.0f, "Bubble");
    runtime.RunFrames(100, kFrame);
    EXPECT_LT(ball.Transform().Position().y, -5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"ball trigger-enter ally Bubble", "ally trigger-enter ball Untagged",
                                             "ball trigger-exit ally Bubble", "ally trigger-exit ball Untagged"}));
}

// Deactivating or destroying a volume the ball sits in drops it silently; the ball has to notice.
TEST_F(PhysicsComponentsTest, AVolumeDeactivatedOrDestroyedAroundABodyGivesNoExit) {
    Ball("ball", {0, 0, 0}, 0.25f, false);
    GameObject& ally = Volume("ally", {0, 0, 0}, 1.0f, "Bubble");
    runtime.RunFrames(2, kFrame);
    ASSERT_EQ(CountOf("ball trigger-enter ally Bubble"), 1u);
    ally.SetActive(false);
    runtime.RunFrames(5, kFrame);
    EXPECT_EQ(log.size(), 2u) << "no exit on either side";
    ally.SetActive(true); // a respawned ally is entered afresh
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter ally Bubble"), 2u);
    Object::Destroy(ally);
    runtime.RunFrames(5, kFrame);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsComponentsTest, ASolidCollisionWithATaggedBoxIsReportedOnceWithTheTag) {
    GameObject& ball = Ball("ball", {0, 3, 0}, 0.5f);
    GameObject& end = GameObject::Create("end");
    end.SetTag("End");
    end.AddComponent<BoxCollider>(glm::vec3(10, 1, 1));
    end.AddComponent<ContactRecorder>(log);
    int ballSawStaticBox = 0;
    Rigidbody* otherBodySeenByEnd = nullptr;
    ball.GetComponent<ContactRecorder>()->OnHit = [&](Collision& c) {
        ballSawStaticBox += c.Rigidbody() == nullptr && &c.Collider() == end.GetComponent<BoxCollider>();
    };
    end.GetComponent<ContactRecorder>()->OnHit = [&](Collision& c) {
        otherBodySeenByEnd = c.Rigidbody();
        EXPECT_LT(c.RelativeVelocity().y, -1.0f) << "the ball comes down onto the box";
    };
    runtime.RunFrames(150, kFrame);
    EXPECT_NEAR(ball.Transform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"ball collision-enter end End", "end collision-enter ball Untagged"}));
    EXPECT_EQ(ballSawStaticBox, 1) << "the box is static";
    EXPECT_EQ(otherBodySeenByEnd, ball.GetComponent<Rigidbody>());
}

// Every collider type holds a falling ball at its top.
TEST_F(PhysicsComponentsTest, SphereBoxAndMeshCollidersAreSolid) {
    const std::vector<glm::vec3> cube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    struct Case {
        const char* Name;
        std::function<void(GameObject&)> Add;
        float Top;
    } cases[] = {
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); }, 1.0f},
        {"box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(2, 2, 2)); }, 1.0f},
        {"mesh", [&](GameObject& o) { o.AddComponent<MeshCollider>(cube); }, 1.0f},
        {"scaled box",
         [](GameObject& o) {
             o.Transform().SetLocalScale({1, 3, 1});
             o.AddComponent<BoxCollider>();
         },
         1.5f},
        {"offset sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(0.5f, glm::vec3(0, 1, 0)); }, 1.5f},
    };
    float x = 0;
    for (const Case& c : cases) {
        GameObject& ground = GameObject::Create(c.Name);
        ground.Transform().SetPosition({x, 0, 0});
        c.Add(ground);
        GameObject& ball = Ball(std::string("ball on ") + c.Name, {x, 4, 0}, 0.25f);
        runtime.RunFrames(150, kFrame);
        EXPECT_NEAR(ball.Transform().Position().y, c.Top + 0.25f, 0.05f) << c.Name;
        EXPECT_EQ(CountOf(ball.Name() + " collision-enter " + c.Name + " Untagged"), 1u) << c.Name;
        x += 10;
    }
}

TEST_F(PhysicsComponentsTest, AKinematicBoxMovedEveryFramePushesABody) {
    GameObject& pusher = GameObject::Create("pusher");
    pusher.Transform().SetPosition({-2, 0, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    pusher.AddComponent<EveryFrame>([&] { pusher.Transform().Translate({0.05f, 0, 0}); });
    GameObject& ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    runtime.RunFrames(100, kFrame);
    EXPECT_GT(ball.Transform().Position().x, pusher.Transform().Position().x + 0.9f);
    EXPECT_GT(ball.Transform().Position().x, 2.0f);
    EXPECT_EQ(CountOf("ball collision-enter pusher Untagged"), 1u);
}

// A force added between frames acts over the next fixed step only, also when a frame runs two.
TEST_F(PhysicsComponentsTest, AContinuousForceChangesTheVelocityByForceOverMassTimesTheStep) {
    Physics::SetGravity({0, 0, 0});
    GameObject& ball = Ball("ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetMass(4.0f);
    runtime.RunFrame(kFrame);
    body.AddForce({8, 0, 0});
    runtime.RunFrame(2 * kFrame);
    EXPECT_NEAR(body.Velocity().x, 8.0f / 4.0f * 0.02f, 1e-6f);
    EXPECT_NEAR(ball.Transform().Position().x, 2 * 0.04f * 0.02f, 1e-6f);
}

TEST_F(PhysicsComponentsTest, TimeScaleZeroStopsTheWorld) {
    GameObject& ball = Ball("ball", {0, 5, 0});
    Volume("ally", {0, 0, 0}, 1.0f, "Bubble");
    runtime.RunFrames(10, kFrame);
    const glm::vec3 at = ball.Transform().Position();
    const glm::vec3 v = ball.GetComponent<Rigidbody>()->Velocity();
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(200, kFrame);
    EXPECT_EQ(ball.Transform().Position(), at);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->Velocity(), v);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1.0f);
    runtime.RunFrames(100, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter ally Bubble"), 1u);
}

// The player bubble's rule inside an ally: gravity off, drag 6, and every frame a pull of
// 50 x offset x frame step x 60 towards the centre, with frames that do not line up with fixed steps.
TEST_F(PhysicsComponentsTest, ABodyPulledToAPointEveryFrameWithDragSixSettlesThere) {
    GameObject& ball = Ball("ball", {2, -1, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(6.0f);
    body.SetVelocity({0, 12, 0});
    const glm::vec3 centre{0, 3, 0};
    ball.AddComponent<EveryFrame>([&] {
        const glm::vec3 offset = centre - ball.Transform().Position();
        body.AddForce(50.0f * glm::vec3(offset.x, offset.y, 0) * Time::DeltaTime() * 60.0f);
    });
    runtime.RunFrames(600, 1.0 / 60.0);
    EXPECT_NEAR(glm::distance(ball.Transform().Position(), centre), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-2f);
}

// Colliders belong to the nearest body above them, whichever was enabled first, and follow
// re-parenting; contacts of a child collider reach the body's object too.
TEST_F(PhysicsComponentsTest, CollidersJoinTheNearestBodyInTheHierarchy) {
    GameObject& player = GameObject::Create("player");
    auto& sensor = GameObject::Create("sensor", player.Transform()).AddComponent<SphereCollider>(0.5f);
    sensor.SetIsTrigger(true);
    player.AddComponent<ContactRecorder>(log);
    auto& body = player.AddComponent<Rigidbody>(); // after its collider
    body.SetUseGravity(false);
    EXPECT_EQ(sensor.AttachedRigidbody(), &body);
    Volume("zone", {3, 0, 0}, 0.5f, "Zone");

    GameObject& loose = GameObject::Create("loose"); // static until re-parented under the player
    loose.Transform().SetPosition({0, 10, 0});
    auto& looseCollider = loose.AddComponent<SphereCollider>(0.2f);
    looseCollider.SetIsTrigger(true);
    EXPECT_EQ(looseCollider.AttachedRigidbody(), nullptr);

    body.SetVelocity({5, 0, 0});
    runtime.RunFrames(60, kFrame); // 6 units, through the zone
    EXPECT_NEAR(player.Transform().Position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(sensor.Transform().Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(CountOf("player trigger-enter zone Zone"), 1u) << "the child's contact reaches the body's object";
    EXPECT_EQ(CountOf("player trigger-exit zone Zone"), 1u);
    EXPECT_EQ(CountOf("zone trigger-enter sensor Untagged"), 1u);

    // Re-parented 10 units above the player, far from it: once it moves along, it is the
    // body's, and meets a zone up there (two static colliders would never meet).
    Volume("high", {3, 10, 0}, 0.5f, "Zone");
    loose.Transform().SetParent(&player.Transform(), false);
    body.SetVelocity({-5, 0, 0});
    runtime.RunFrames(60, kFrame);
    EXPECT_EQ(CountOf("high trigger-enter loose Untagged"), 1u);
    EXPECT_EQ(CountOf("player trigger-enter high Zone"), 1u);
    EXPECT_EQ(CountOf("player trigger-enter zone Zone"), 2u);

    player.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(sensor.AttachedRigidbody(), nullptr);
    const glm::vec3 parked = player.Transform().Position();
    runtime.RunFrames(10, kFrame);
    EXPECT_EQ(player.Transform().Position(), parked);
}

// Callbacks may deactivate objects, add colliders or throw: deliveries of the same step to
// removed colliders are dropped, the others still arrive, and new colliders count from the next step.
TEST_F(PhysicsComponentsTest, CallbacksMayChangeTheWorldWhileEventsAreDelivered) {
    GameObject& ball = Ball("ball", {0, 0, 0}, 0.25f, false);
    GameObject& a = Volume("a", {0, 0, 0}, 1.0f, "Bubble");
    GameObject& b = Volume("b", {0, 0, 0}, 1.0f, "Bubble");
    GameObject* spawned = nullptr;
    ball.GetComponent<ContactRecorder>()->OnEnter = [&](Collider& other) {
        (&other.GameObject() == &a ? b : a).SetActive(false);
        if (!spawned) {
            spawned = &Volume("spawned", {0, 0, 0}, 1.0f, "Bubble");
            throw std::runtime_error("game code failed");
        }
    };
    LogCapture capture;
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(log.size(), 2u) << "the ball and the volume it entered first; the other volume is gone";
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "game code failed"));
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter spawned Bubble"), 1u);
    EXPECT_EQ(CountOf("spawned trigger-enter ball Untagged"), 1u);
    runtime.RunFrames(5, kFrame);
    EXPECT_EQ(log.size(), 4u);
}

// A far volume that jumps onto a resting body, by its own move or its parent's, is in contact
// at the next step, even when hundreds of other far volumes wait for their occasional re-read.
TEST_F(PhysicsComponentsTest, AFarVolumeMovedOntoABodyIsEnteredAtTheNextStep) {
    Ball("ball", {0, 0, 0}, 0.25f, false);
    GameObject& holder = GameObject::Create("holder");
    holder.Transform().SetPosition({0, 5000, 0});
    GameObject& carried = GameObject::Create("carried", holder.Transform());
    carried.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    std::vector<GameObject*> far;
    for (int i = 0; i < 400; ++i)
        far.push_back(&Volume("far", {0, 100.0f + 10.0f * static_cast<float>(i), 0}, 1.0f, "Bubble"));
    runtime.RunFrames(5, kFrame);
    ASSERT_TRUE(log.empty());

    far[300]->Transform().SetPosition({0, 0, 0});
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter far Bubble"), 1u);

    holder.Transform().SetPosition({0, 0, 0});
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter carried Untagged"), 1u);
}

// An ally switching shape enables another collider and resizes it while everything runs; a
// collider can also stop being solid.
TEST_F(PhysicsComponentsTest, CollidersChangedWhileInUseTakeEffectAtTheNextStep) {
    Ball("ball", {0, 0, 0}, 0.25f, false);
    GameObject& ally = GameObject::Create("ally");
    ally.Transform().SetPosition({0, 3, 0});
    auto& sphere = ally.AddComponent<SphereCollider>(0.5f);
    sphere.SetIsTrigger(true);
    auto& mesh = ally.AddComponent<MeshCollider>();
    mesh.SetIsTrigger(true);
    mesh.SetEnabled(false);
    runtime.RunFrames(2, kFrame);
    EXPECT_TRUE(log.empty());

    sphere.SetRadius(3.0f); // now reaches the ball
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter ally Untagged"), 1u);

    sphere.SetEnabled(false); // the shape changes: the sphere goes silently, the mesh takes over
    mesh.SetVertices({{-1, -2, 0}, {1, -2, 0}, {0, -1, 1}, {0, -1, -1}});
    mesh.SetEnabled(true);
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter ally Untagged"), 1u) << "the hull spans y 1..2, above the ball";
    mesh.SetCenter({0, -2, 0}); // now y -1..0: the ball sits in its top edge
    runtime.RunFrames(1, kFrame);
    EXPECT_EQ(CountOf("ball trigger-enter ally Untagged"), 2u);
    EXPECT_EQ(CountOf("ball trigger-exit ally Untagged"), 0u);

    // A floor that turns into a trigger lets the ball fall through.
    GameObject& floor = GameObject::Create("floor");
    floor.Transform().SetPosition({20, 0, 0});
    auto& box = floor.AddComponent<BoxCollider>(glm::vec3(4, 1, 4));
    GameObject& falling = Ball("falling", {20, 2, 0});
    runtime.RunFrames(100, kFrame);
    EXPECT_NEAR(falling.Transform().Position().y, 0.75f, 0.05f);
    box.SetIsTrigger(true);
    runtime.RunFrames(50, kFrame);
    EXPECT_LT(falling.Transform().Position().y, -1.0f);
    EXPECT_EQ(CountOf("falling collision-enter floor Untagged"), 1u);
    EXPECT_EQ(CountOf("falling collision-exit floor Untagged"), 1u);
    EXPECT_EQ(CountOf("falling trigger-enter floor Untagged"), 1u);
}
