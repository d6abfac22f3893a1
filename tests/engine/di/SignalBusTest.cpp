/*
 * Checks a bus that queues typed signals when they are fired and hands them to subscribers and
 * commands at the next tick. A signal type has to be declared on the bus or on a parent's bus
 * before it can be fired strictly, subscribed to or bound; the nearest declaring bus holds the
 * queue and delivers. The tests therefore declare, subscribe, fire, check that nothing has run
 * yet, and only then tick. Later ones use a project and a scene context, where LateTick drives the
 * bus and disposing the scene ends what was registered through it.
 */
#include "engine/di/SignalBus.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"
#include "engine/promise/Promise.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::di {
namespace {

struct ScoreSignal {
    int Value = 0;
};
struct SaveSignal {};
// Stays undeclared in the tests of a lone bus; one scene test declares it to show that the
// declaration goes away with the scene.
struct UndeclaredSignal {};

// A bus in its own container, for tests that need no context.
struct BusFixture : ::testing::Test {
    // Declared before the bus that is built on it, so it is destroyed after that bus.
    DiContainer container;
    SignalBus bus{container};
};

using SignalBusTest = BusFixture;

TEST_F(SignalBusTest, DeliversAtTheNextTickInFiringOrder) {
    bus.DeclareSignal<ScoreSignal>();
    std::vector<int> seen;
    auto sub = bus.Subscribe<ScoreSignal>([&](const ScoreSignal& s) { seen.push_back(s.Value); });
    bus.Fire(ScoreSignal{1});
    bus.Fire(ScoreSignal{2});
    bus.Fire(ScoreSignal{3});
    EXPECT_TRUE(seen.empty()) << "firing must only queue";
    EXPECT_EQ(bus.PendingCount(), 3u);
    bus.Tick();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // A second tick with nothing new fired shows that the first one emptied the queue.
    bus.Tick();
    EXPECT_EQ(seen.size(), 3u) << "each signal is delivered once";
}

TEST_F(SignalBusTest, SignalFiredDuringDeliveryWaitsForTheNextTick) {
    bus.DeclareSignal<ScoreSignal>();
    std::vector<int> seen;
    auto sub = bus.Subscribe<ScoreSignal>([&](ScoreSignal& s) {
        seen.push_back(s.Value);
        if (s.Value < 3) {
            // A tick delivers only what was queued before it began: the first sees 1 and queues 2,
            // the second sees 2 and queues 3, the third sees 3. Without that limit, a handler that
            // keeps firing its own signal could hold Tick in an endless loop.
            bus.Fire(ScoreSignal{s.Value + 1});
        }
    });
    bus.Fire(ScoreSignal{1});
    bus.Tick();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    bus.Tick();
    bus.Tick();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(SignalBusTest, StrictFiringOfAnUndeclaredSignalThrowsLenientDoesNothing) {
    bus.DeclareSignal<SaveSignal>();
    try {
        bus.Fire(UndeclaredSignal{});
        FAIL() << "expected a DiError";
    } catch (const engine::Error& error) {
        EXPECT_NE(error.Message().find("engine::di::(anonymous namespace)::UndeclaredSignal"), std::string::npos)
            << error.Message();
    }
    // TryFire answers false where Fire throws, for callers that can do without a listener.
    EXPECT_FALSE(bus.TryFire(UndeclaredSignal{}));
    EXPECT_TRUE(bus.TryFire<SaveSignal>());
    // Only the declared signal was queued; the refused ones left nothing behind.
    EXPECT_EQ(bus.PendingCount(), 1u);
    EXPECT_THROW(auto s = bus.Subscribe<UndeclaredSignal>([] {}), DiError);
    EXPECT_THROW(bus.BindSignal<UndeclaredSignal>(), DiError);
    EXPECT_THROW(bus.DeclareSignal<SaveSignal>(), DiError);
}

TEST_F(SignalBusTest, UnsubscribingEndsDeliveryEvenInsideTheSameBatch) {
    bus.DeclareSignal<ScoreSignal>();
    int first = 0;
    int second = 0;
    // Declared before the first handler, which captures it by reference, and filled in only after
    // the second subscription is made.
    engine::Subscription secondSub;
    auto firstSub = bus.Subscribe<ScoreSignal>([&] {
        ++first;
        // Runs before the second handler gets the first signal, so that handler is never called.
        // It runs again for the second signal, where disposing an ended subscription must do
        // nothing.
        secondSub.Dispose();
    });
    secondSub = bus.Subscribe<ScoreSignal>([&] { ++second; });
    bus.Fire<ScoreSignal>();
    bus.Fire<ScoreSignal>();
    bus.Tick();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    firstSub.Dispose();
    bus.Fire<ScoreSignal>();
    bus.Tick();
    EXPECT_EQ(first, 2);
}

TEST_F(SignalBusTest, SubscriberAddedDuringDeliveryStartsWithTheNextBatch) {
    bus.DeclareSignal<ScoreSignal>();
    std::vector<int> late;
    engine::Subscription lateSub;
    auto first = bus.Subscribe<ScoreSignal>([&] {
        // An empty handle counts as inactive, so the first signal subscribes and the second one
        // does not replace that subscription.
        if (!lateSub.IsActive()) {
            lateSub = bus.Subscribe<ScoreSignal>([&](const ScoreSignal& s) { late.push_back(s.Value); });
        }
    });
    bus.Fire(ScoreSignal{1});
    bus.Fire(ScoreSignal{2});
    bus.Tick();
    EXPECT_TRUE(late.empty()) << "both signals were fired before it subscribed";
    bus.Fire(ScoreSignal{3});
    bus.Tick();
    EXPECT_EQ(late, (std::vector<int>{3}));
}

TEST_F(SignalBusTest, HandlerExceptionsAreLoggedAndDeliveryGoesOn) {
    bus.DeclareSignal<ScoreSignal>();
    std::vector<int> seen;
    // Subscribed first on purpose: the next subscriber still receiving signal 1 shows that a throw
    // skips neither the remaining handlers nor the remaining signals.
    auto throwing = bus.Subscribe<ScoreSignal>([](const ScoreSignal& s) {
        if (s.Value == 1) {
            throw std::runtime_error("boom");
        }
    });
    auto after = bus.Subscribe<ScoreSignal>([&](const ScoreSignal& s) { seen.push_back(s.Value); });
    // Has to exist before Tick, which is where the handler throws and the message is logged.
    engine::LogCapture capture;
    bus.Fire(ScoreSignal{1});
    bus.Fire(ScoreSignal{2});
    EXPECT_NO_THROW(bus.Tick());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Exception, "boom"), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "ScoreSignal"));
}

TEST_F(SignalBusTest, HandleOutlivingItsBusEndsNothing) {
    engine::Subscription sub;
    {
        DiContainer local;
        SignalBus shortLived(local);
        shortLived.DeclareSignal<SaveSignal>();
        sub = shortLived.Subscribe<SaveSignal>([] {});
        EXPECT_TRUE(sub.IsActive());
    }
    // The handle outlives its bus, so it must learn that the bus is gone without touching it.
    // Dispose afterwards has nothing to end.
    EXPECT_FALSE(sub.IsActive());
    sub.Dispose();
}

// A command with a dependency, counting how often it is built and run.
struct Scores {
    std::vector<int> Saved;
    int CommandsBuilt = 0;
};

class SaveScoreCommand {
public:
    using Inject = Deps<Scores>;
    // Keeps a reference, so Scores must outlive the command.
    explicit SaveScoreCommand(Scores& scores) : _scores(scores) { ++_scores.CommandsBuilt; }
    void Execute(const ScoreSignal& signal) { _scores.Saved.push_back(signal.Value); }

private:
    Scores& _scores;
};

TEST_F(SignalBusTest, CommandBindingRunsACommandBuiltWithItsDependencies) {
    Scores scores;
    container.Bind<Scores>().FromInstance(scores);
    bus.DeclareSignal<ScoreSignal>();
    // SaveScoreCommand itself is never bound in the container; only its dependency, Scores, has to
    // be.
    bus.BindSignal<ScoreSignal>().ToMethod<SaveScoreCommand>(&SaveScoreCommand::Execute);
    bus.Fire(ScoreSignal{4});
    EXPECT_EQ(scores.CommandsBuilt, 0) << "nothing runs inside Fire";
    bus.Fire(ScoreSignal{5});
    bus.Tick();
    EXPECT_EQ(scores.Saved, (std::vector<int>{4, 5}));
    bus.Fire(ScoreSignal{6});
    bus.Tick();
    EXPECT_EQ(scores.Saved, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(scores.CommandsBuilt, 1) << "one command object serves every delivery";
}

TEST_F(SignalBusTest, CommandThatCannotBeBuiltIsLoggedNotThrown) {
    bus.DeclareSignal<ScoreSignal>();
    // Binding succeeds although Scores is not bound, because the command is built only on
    // delivery. The failure thus first appears inside Tick, which logs it so that the caller's
    // loop goes on.
    bus.BindSignal<ScoreSignal>().ToMethod<SaveScoreCommand>(&SaveScoreCommand::Execute);
    engine::LogCapture capture;
    bus.Fire(ScoreSignal{1});
    EXPECT_NO_THROW(bus.Tick());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "No binding for"));
}

// A request signal carries a promise that its command settles; the firer waits on the promise.
struct LoadSignal {
    std::string Scene;
    // The default initializer gives each new signal its own pending promise, so a firer needs to
    // fill in only the scene.
    engine::Promise<void> OnComplete = engine::Promise<void>::Create();
};
struct LoadedScenes {
    std::vector<std::string> Names;
};
class LoadCommand {
public:
    using Inject = Deps<LoadedScenes>;
    explicit LoadCommand(LoadedScenes& loaded) : _loaded(loaded) {}
    // Each path has to settle the promise, or whoever fired the signal would wait for ever. The
    // early return keeps a rejected signal from being resolved as well.
    void Execute(LoadSignal& signal) {
        if (signal.Scene.empty()) {
            signal.OnComplete.Reject(engine::MakeError("no scene named"));
            return;
        }
        _loaded.Names.push_back(signal.Scene);
        signal.OnComplete.Resolve();
    }

private:
    LoadedScenes& _loaded;
};

TEST_F(SignalBusTest, CommandSettlesThePromiseTheSignalCarries) {
    LoadedScenes loaded;
    container.Bind<LoadedScenes>().FromInstance(loaded);
    bus.DeclareSignal<LoadSignal>();
    bus.BindSignal<LoadSignal>().ToMethod<LoadCommand>(&LoadCommand::Execute);
    // The member pointer says which promise to hand back. The returned handle shares its state
    // with the one in the queued signal, so settling that one during Tick changes goodDone.
    engine::Promise<void> goodDone = bus.FireForPromise(LoadSignal{"gameplay"}, &LoadSignal::OnComplete);
    engine::Promise<void> badDone = bus.FireForPromise(LoadSignal{""}, &LoadSignal::OnComplete);
    EXPECT_EQ(goodDone.State(), engine::PromiseState::Pending);
    bus.Tick();
    EXPECT_EQ(goodDone.State(), engine::PromiseState::Resolved);
    EXPECT_EQ(badDone.State(), engine::PromiseState::Rejected);
    EXPECT_EQ(loaded.Names, (std::vector<std::string>{"gameplay"}));
}

// The project declares; a scene reaches the declaration and its subscriptions end with it.
struct ProjectAndScene : ::testing::Test {
    std::unique_ptr<Context> project = Context::CreateProject();
    // Declared after the project it is created from, so it is destroyed first.
    std::unique_ptr<Context> scene;
    void SetUp() override {
        project->Signals().DeclareSignal<SaveSignal>();
        project->Start();
        scene = project->CreateScene("gameplay");
        scene->Start();
    }
};

TEST_F(ProjectAndScene, SceneBusReachesTheProjectDeclaration) {
    int projectSide = 0;
    int sceneSide = 0;
    auto projectSub = project->Signals().Subscribe<SaveSignal>([&] { ++projectSide; });
    auto sceneSub = scene->Signals().Subscribe<SaveSignal>([&] { ++sceneSide; });
    scene->Signals().Fire<SaveSignal>(); // strict firing from the scene
    // The scene's bus has nothing to deliver, since the signal went into the queue of the project,
    // where it was declared.
    scene->Signals().Tick();
    EXPECT_EQ(projectSide + sceneSide, 0) << "the declaring (project) bus delivers";
    project->LateTick();
    EXPECT_EQ(projectSide, 1);
    EXPECT_EQ(sceneSide, 1);
}

TEST_F(ProjectAndScene, SceneSubscriptionsAndCommandsEndWithTheSceneContext) {
    Scores scores;
    scene->Container().Bind<Scores>().FromInstance(scores);
    // Declared after the scene was created; the scene's bus still finds it below, as the parent is
    // asked at the time of the call.
    project->Signals().DeclareSignal<ScoreSignal>();
    int sceneSide = 0;
    auto sceneSub = scene->Signals().Subscribe<SaveSignal>([&] { ++sceneSide; });
    scene->Signals().BindSignal<ScoreSignal>().ToMethod<SaveScoreCommand>(&SaveScoreCommand::Execute);
    scene->Signals().DeclareSignal<UndeclaredSignal>();
    EXPECT_TRUE(scene->Signals().TryFire<UndeclaredSignal>());

    // One scene signal is still queued at this point, and the command and the subscription are
    // still registered. Disposing must end them all, so that the project can go on firing without
    // reaching into a dead scene.
    scene->Dispose();
    EXPECT_FALSE(sceneSub.IsActive());
    project->Signals().Fire<SaveSignal>();
    // Strict firing still succeeds with no listener left, because the declaration belongs to the
    // project.
    project->Signals().Fire(ScoreSignal{1});
    project->LateTick();
    EXPECT_EQ(sceneSide, 0);
    EXPECT_TRUE(scores.Saved.empty());
    EXPECT_FALSE(project->Signals().TryFire<UndeclaredSignal>()) << "a scene declaration dies with the scene";
    scene.reset();
    EXPECT_TRUE(project->Signals().IsDeclared<SaveSignal>());
}

TEST_F(ProjectAndScene, ChildMayDeclareItsOwnQueueOfAParentSignal) {
    int delivered = 0;
    scene->Signals().DeclareSignal<SaveSignal>();
    auto sub = scene->Signals().Subscribe<SaveSignal>([&] { ++delivered; });
    // Adding 100 keeps the two handlers apart: a total of 1 means that only the scene's ran. Had
    // the project's queue taken the signal, the scene's tick would have left the total at 0.
    auto projectSub = project->Signals().Subscribe<SaveSignal>([&] { delivered += 100; });
    scene->Signals().Fire<SaveSignal>();
    scene->LateTick();
    EXPECT_EQ(delivered, 1);
}

TEST(SignalBusDispose, DisposingTheBusFromInsideItsDeliveryStopsIt) {
    DiContainer container;
    SignalBus bus(container);
    bus.DeclareSignal<ScoreSignal>();
    int seen = 0;
    auto sub = bus.Subscribe<ScoreSignal>([&] {
        ++seen;
        // Tick is still running when the handler returns, so it must notice the disposal and drop
        // the second queued signal; seen stays at 1.
        bus.Dispose();
    });
    bus.Fire<ScoreSignal>();
    bus.Fire<ScoreSignal>();
    bus.Tick();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(bus.IsDisposed());
    // A disposed bus refuses the signal with false, although the type had been declared.
    EXPECT_FALSE(bus.TryFire<ScoreSignal>());
}

} // namespace
} // namespace engine::di
