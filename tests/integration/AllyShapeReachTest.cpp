// How far a jump carries from each of the twelve ally shapes, in the whole game: the starting
// bubble of a level wears one shape after the other, the bubble rests in it, and a jump
// at the level's cap (what a swipe of any length gives) is flown by the real templates, colliders,
// triggers and drag. The drag of the volume brakes the bubble for as long as it is inside, so a
// shape whose catch volume reaches farther than the sphere's along the jump sends it off slower;
// every shape must leave the bubble at least nine tenths of the sphere's exit speed, straight up,
// at 45 degrees and sideways, and the sphere's must be the one GamePlayPhysics::ExitSpeed plans
// every level with (one catch reach, whatever shape the starting bubble or an ally wears).
// The jump is given to the bubble as the swipe handlers give it (BubbleFacade::Jump); the swipe
// itself has its own tests (GamePlayInputTest).
#include "content/scenes/AllyShapes.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/IndestructibleAllyView.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using model::data::EAllyShapeType;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

struct Exit {
    float Speed = 0.0f; // units per second, the first frame out of the volume
    float Distance = 0.0f; // from the ally's centre, then
};

class ReachRun : public GameRun {
public:
    using GameRun::GameRun;

    // A level in play (a campaign level or an endless one by its index), the bubble resting in
    // its starting bubble.
    void Play(model::remote::EGameMode mode, int32_t index) {
        Frames(30);
        auto& remote = Resolve<model::remote::RemoteDataModel>();
        remote.UserData->ShowTutorials = false;
        remote.UserData->PusherLevel = index;
        remote.UserData->EndlessLevel = index;
        remote.GameMode.SetValue(mode);
        ASSERT_TRUE(remote.SetToCurrentLevel());
        Resolve<model::scene::BootstrapModel>().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
        for (int i = 0; i < 600 && !(Loaded("gameplay") != nullptr && Playing()); ++i) Frames(1);
        ASSERT_TRUE(Loaded("gameplay") != nullptr && Playing()) << "the level never started";
        const auto& allies = InScene<view::GamePlayMediator>("gameplay").AllyViewsWithY();
        ASSERT_FALSE(allies.empty());
        start = dynamic_cast<view::IndestructibleAllyView*>(allies.begin()->second);
        ASSERT_NE(start, nullptr) << "the lowest ally is not the starting bubble";
    }
    bool Playing() {
        return InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.Value() == EGamePlayState::Playing;
    }
    view::BubbleFacade& Bubble() { return InScene<view::BubbleFacade>("gameplay"); }

    // The starting bubble wears `shape`; the bubble is put at rest in its centre and held there a
    // moment, then jumps in `direction` (x right, y up) with more than the cap, `phase` sixths of a
    // physics step before the next step: where between two steps a jump comes, and so how many
    // steps of drag and pull the bubble takes on its way out, changes the exit by a few units per
    // second.
    Exit JumpFrom(EAllyShapeType shape, glm::vec2 direction, int phase) {
        start->SetShapeType(shape);
        const glm::vec3 centre = start->Transform().Position();
        view::BubbleFacade& bubble = Bubble();
        for (int i = 0; i < 3; ++i) {
            bubble.Transform().SetPosition(centre);
            bubble.BubbleBody->SetVelocity(glm::vec3(0.0f));
            Frames(10);
        }
        // One shorter frame leaves the wanted part of a physics step to wait before the next.
        const double step = engine::Time::FixedDeltaTime();
        const double waited = engine::Time::State().FixedAccumulator;
        double frame = (phase + 0.5) / Phases * step - waited;
        if (frame < 0.002) frame += step;
        runtime.RunFrames(1, frame / engine::Time::TimeScale()); // the level's time step scales game time
        if (bubble.IsInAir() || &bubble.CurrentVolume()->GameObject() != &start->GameObject()) {
            ADD_FAILURE() << "the starting bubble in shape " << content::AllyShapes::Name(shape)
                          << " does not hold the bubble";
            return {};
        }
        bubble.Jump(glm::vec3(glm::normalize(direction) * 1.0e6f, 0.0f));
        const engine::physics::Collider* held = bubble.CurrentVolume();
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            // Out of the starting bubble: in the air, or (on a level with close neighbours) in the
            // next volume already.
            if (bubble.CurrentVolume() == held) continue;
            const glm::vec3 velocity = bubble.BubbleBody->Velocity();
            return {glm::length(glm::vec2(velocity)), glm::length(glm::vec2(bubble.Transform().Position() - centre))};
        }
        ADD_FAILURE() << "the bubble never left the starting bubble in shape " << content::AllyShapes::Name(shape);
        return {};
    }
    // The exit averaged over the phases, as a player's jumps come at any time.
    Exit AveragedJumpFrom(EAllyShapeType shape, glm::vec2 direction) {
        Exit sum;
        for (int phase = 0; phase < Phases; ++phase) {
            const Exit exit = JumpFrom(shape, direction, phase);
            sum.Speed += exit.Speed / Phases;
            sum.Distance += exit.Distance / Phases;
        }
        return sum;
    }

    static constexpr int Phases = 6;
    view::IndestructibleAllyView* start = nullptr;
};

struct Level {
    const char* Name;
    model::remote::EGameMode Mode;
    int32_t Index;
};

void PrintTo(const Level& level, std::ostream* out) {
    *out << level.Name;
}

class AllyShapeReachTest : public ::testing::TestWithParam<Level> {};

// The first and the last campaign level and an endless one, whose allies are larger (LevelScale)
// and whose jumps are stronger.
INSTANTIATE_TEST_SUITE_P(Levels, AllyShapeReachTest,
                         ::testing::Values(Level{"Campaign1", model::remote::EGameMode::Pusher, 0},
                                           Level{"Campaign30", model::remote::EGameMode::Pusher, 29},
                                           Level{"Endless121", model::remote::EGameMode::PusherInfinite, 120}),
                         [](const ::testing::TestParamInfo<Level>& level) { return std::string(level.param.Name); });

TEST_P(AllyShapeReachTest, AFullJumpLeavesEveryShapeNearlyAsFastAsTheSphere) {
    TempDataFolder folder;
    engine::LogCapture quiet;
    ReachRun run(folder.path);
    run.Play(GetParam().Mode, GetParam().Index);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const std::array<std::pair<const char*, glm::vec2>, 3> directions{
        {{"up", {0.0f, 1.0f}}, {"45 degrees", {1.0f, 1.0f}}, {"sideways", {1.0f, 0.0f}}}};
    const auto& level = *run.Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value();
    const float planned = content::GamePlayPhysics::ExitSpeed(level.ForceLimit, level.CameraSize);
    float weakest = 1.0f;
    for (const auto& [name, direction] : directions) {
        const Exit sphere = run.AveragedJumpFrom(EAllyShapeType::Sphere, direction);
        // The model the levels' gravity and the autoplay player's aims are worked out with.
        EXPECT_NEAR(sphere.Speed, planned, 0.1f * planned) << name << ": the sphere lets go at " << sphere.Speed;
        for (int32_t i = 0; i < model::data::EAllyShapeTypeCount; ++i) {
            const auto shape = static_cast<EAllyShapeType>(i);
            const Exit exit = run.AveragedJumpFrom(shape, direction);
            const float share = exit.Speed / sphere.Speed;
            weakest = std::min(weakest, share);
            EXPECT_GE(share, 0.9f) << content::AllyShapes::Name(shape) << " " << name << ": leaves at " << exit.Speed
                                   << " units/s, " << exit.Distance << " from the centre; the sphere at "
                                   << sphere.Speed << ", " << sphere.Distance;
        }
    }
    ::testing::Test::RecordProperty("WeakestExitSpeedShare", std::to_string(weakest));
}

} // namespace
