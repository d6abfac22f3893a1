// Cost of one fixed physics step with static trigger volumes at one density (one per 4 units of
// height, as a level's allies stand) along a shaft 10 or 1000 screens (of 20 units) high, and one
// body flying up through them: BM_PhysicsShaftFlatness. A taller level must not make a step
// dearer: the ratio of the two (tall / short) is the figure, at most 1.2. For comparison,
// BM_PhysicsStepShaft's "everything" puts every static into Bullet (what the step would cost
// without the index that keeps far statics out of Bullet's way), and "hover" keeps the body still
// inside a volume (the player caught by an ally).
// Bullet's own allocations are counted too (the bench's main routes them through operator new):
// a step allocates only when it admits a static that came near the body (Bullet makes its
// broadphase entry) and the pool of that size has no spare block left; hovering allocates nothing.
#include "bench/AllocationCounter.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>
#include <random>
#include <vector>

namespace {

using namespace engine::physics;

struct Point final : IBodyPose {
    Pose P;
    Pose ReadPose() const override { return P; }
    void WritePose(const glm::vec3& position, const glm::quat& rotation) override {
        P.Position = position;
        P.Rotation = rotation;
    }
};

constexpr float kScreenHeight = 20.0f;
constexpr float kUnitsPerStatic = 4.0f;

// `screens` screens high; mode 0: flying up, 1: flying with every static in Bullet, 2: hover.
void StepShaft(benchmark::State& state, int screens, int mode) {
    const float shaftHeight = kScreenHeight * static_cast<float>(screens);
    const int statics = static_cast<int>(shaftHeight / kUnitsPerStatic);
    const bool everything = mode == 1;
    const bool hover = mode == 2;
    PhysicsWorld::Settings settings;
    if (everything) {
        settings.ResidencyMargin = 2.0f * shaftHeight;
        settings.WatchInterval = 0;
        settings.PoseRefreshBudget = 0;
    }
    PhysicsWorld world(settings);

    std::deque<Point> points;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(0.0f, shaftHeight);
    // A level spawns its column from the bottom up: the statics come in order of height.
    std::vector<float> heights(static_cast<std::size_t>(statics));
    for (float& h : heights) h = y(rng);
    std::sort(heights.begin(), heights.end());
    for (int i = 0; i < statics; ++i) {
        Point& p = points.emplace_back();
        p.P.Position = {x(rng), heights[static_cast<std::size_t>(i)], 0.0f};
        ColliderDesc d;
        d.Shape.Kind = ShapeKind::Sphere;
        d.Shape.Radius = 1.0f;
        d.IsTrigger = true;
        d.Source = &p;
        world.AddCollider(d);
    }
    Point& player = points.emplace_back();
    BodySettings s;
    s.UseGravity = false;
    const BodyId body = world.AddBody(player, s);
    ColliderDesc d;
    d.Shape.Radius = 0.5f;
    d.Source = &player;
    d.Body = body;
    world.AddCollider(d);
    if (hover) {
        player.P.Position = points.front().P.Position;
    } else {
        world.SetVelocity(body, {0.0f, 10.0f, 0.0f});
    }
    for (int i = 0; i < 100; ++i) world.Step(0.02f); // warm up

    std::size_t events = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        world.Step(0.02f);
        events += world.Events().size();
        if (player.P.Position.y > shaftHeight) {
            player.P.Position.y = 0.0f;
            world.Teleport(body, player.P.Position, player.P.Rotation);
        }
    }
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["statics"] = statics;
    state.counters["resident"] = static_cast<double>(world.ResidentStaticCount());
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsShaftFlatness(benchmark::State& state) {
    StepShaft(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_PhysicsShaftFlatness)->ArgName("height")->Arg(10)->Arg(1000);

void BM_PhysicsStepShaft(benchmark::State& state) {
    StepShaft(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_PhysicsStepShaft)
    ->ArgNames({"height", "mode"}) // mode 1: flying with every static in Bullet, 2: hover
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Args({10, 2})
    ->Args({1000, 2});

// A step with the player thrown across a long level's shaft, wall to wall at 30 units a second:
// the walls (1 wide, 1700 tall) go into Bullet as rows of short boxes, and every step of the
// flight sweeps the body's move against them (the guard against passing a thin solid). Not free
// of allocations: each meeting of the ball with a wall's pieces costs Bullet's compound
// collision a few (about 12 a crossing, 0.6 a step here), where a single box costs none.
void BM_PhysicsFastBallBetweenLongWalls(benchmark::State& state) {
    PhysicsWorld world;
    std::deque<Point> points;
    for (float side : {-1.0f, 1.0f}) {
        Point& wall = points.emplace_back();
        wall.P.Position = {6.5f * side, -50.0f, 0.0f};
        wall.P.Scale = {1.0f, 1700.0f, 1.0f};
        ColliderDesc d;
        d.Shape.Kind = ShapeKind::Box;
        d.Shape.Size = {1.0f, 1.0f, 2.0f};
        d.Shape.Center = {0.0f, 0.5f, 0.0f};
        d.Source = &wall;
        world.AddCollider(d);
    }
    Point& player = points.emplace_back();
    player.P.Position = {0.0f, 40.0f, 0.0f};
    BodySettings s;
    s.UseGravity = false;
    const BodyId body = world.AddBody(player, s);
    ColliderDesc d;
    d.Shape.Radius = 0.55f;
    d.Source = &player;
    d.Body = body;
    world.AddCollider(d);
    float direction = 1.0f;
    const auto throwAcross = [&] {
        // Stopped at a wall: thrown back at the other one.
        if (std::abs(world.Velocity(body).x) > 1.0f) return;
        direction = player.P.Position.x > 0.0f ? -1.0f : 1.0f;
        world.SetVelocity(body, {30.0f * direction, 0.0f, 0.0f});
    };
    for (int i = 0; i < 200; ++i) {
        throwAcross();
        world.Step(0.02f); // warm up
    }
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        throwAcross();
        world.Step(0.02f);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(player.P.Position);
}
BENCHMARK(BM_PhysicsFastBallBetweenLongWalls);

// The same through the frame loop and the components: a frame of 0.02 s (one fixed step) with
// the player caught in an ally, pulled to its centre every frame as the game does, among 200 or
// 5000 ally volumes. Steady play: allocs/op must read 0.
class Pull final : public engine::Component {
public:
    Pull(engine::physics::Rigidbody& body, glm::vec3 centre) : _body(body), _centre(centre) {}
    void Update() override {
        const glm::vec3 offset = _centre - Transform().Position();
        _body.AddForce(50.0f * offset * engine::Time::DeltaTime() * 60.0f);
    }

private:
    engine::physics::Rigidbody& _body;
    glm::vec3 _centre;
};

void BM_PhysicsFrameCaughtInAlly(benchmark::State& state) {
    engine::Runtime runtime;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(0.0f, 20000.0f);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& ally = engine::GameObject::Create("ally");
        ally.SetTag("Bubble");
        ally.Transform().SetPosition({x(rng), y(rng), 0.0f});
        ally.AddComponent<engine::physics::SphereCollider>(1.0f).SetIsTrigger(true);
    }
    engine::GameObject& player = engine::GameObject::Create("player");
    player.Transform().SetPosition({0.0f, 10000.0f, 0.0f});
    auto& body = player.AddComponent<engine::physics::Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(6.0f);
    player.AddComponent<engine::physics::SphereCollider>(0.5f);
    player.AddComponent<Pull>(body, glm::vec3(0.3f, 10000.5f, 0.0f));
    engine::GameObject& caughtIn = engine::GameObject::Create("ally");
    caughtIn.Transform().SetPosition({0.3f, 10000.5f, 0.0f});
    caughtIn.AddComponent<engine::physics::SphereCollider>(1.0f).SetIsTrigger(true);
    runtime.RunFrames(200, 0.02); // settle

    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(0.02);
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_PhysicsFrameCaughtInAlly)->ArgName("allies")->Arg(200)->Arg(5000);

} // namespace
