// Scenes: additive asynchronous loading with progress, the scene context as a child of the
// project context, injection, the active scene, and unloading.
#include "tests/engine/runtime/RuntimeTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/rx/IDisposable.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using testing::Journal;
using testing::LifecycleRecorder;
using Lines = std::vector<std::string>;

// Steps a real Runtime by hand and checks, frame by frame, what load and unload requests have
// done. The fixture registers two scene builders. A request returns an operation, and later frames
// carry it out. The injected component, the lifecycle recorder and the scene's disposable all
// write to one Journal, so the order of its lines is the order of events. That Journal has to be
// bound in the project context before "level" loads, because the scene's own context gets it from
// there.
struct Ping {};

// Writes to the journal only from Dispose, so a "Dispose" line shows that the owning scene context
// was torn down.
class Disposer : public IDisposable {
public:
    using Inject = di::Deps<Journal>;
    explicit Disposer(Journal& journal) : _journal(journal) {}
    void Dispose() override { _journal.Add("Dispose"); }

private:
    // Owned by the test; it has to outlive the context that disposes this object.
    Journal& _journal;
};

class SceneInstaller : public di::Installer {
public:
    // No test resolves this binding, yet "Dispose" is expected after an unload, so the context
    // itself has to create the single instance.
    void InstallBindings() override { Container().BindInterfacesTo<Disposer, IDisposable>().AsSingle(); }
};

// Gets the project's journal through injection before it wakes.
class Injected : public Component {
public:
    // AddComponent makes the component without arguments, so the dependency arrives here
    // afterwards and is kept as a pointer, not a reference.
    void Construct(Journal& journal) {
        _journal = &journal;
        _journal->Add("Construct");
    }
    void Awake() override { _journal->Add(_journal != nullptr ? "Awake(injected)" : "Awake"); }

private:
    Journal* _journal = nullptr;
};

class SceneManagerTest : public ::testing::Test {
protected:
    Journal journal; // outlives the runtime, whose teardown still reports to it
    Runtime runtime;
    // Initialised from runtime, so it has to stay declared after it.
    SceneManager& scenes = runtime.Scenes();

    void SetUp() override {
        runtime.ProjectContext().Container().Bind<Journal>().FromInstance(journal);
        runtime.ProjectContext().Signals().DeclareSignal<Ping>();
        // Registering only stores the builder; "build" is not logged until a frame serves a load
        // request.
        scenes.RegisterScene("level", [this](Scene& scene) {
            journal.Add("build");
            scene.Context().AddInstaller(std::make_unique<SceneInstaller>());
            // Create names no scene: during a build, new objects land in the scene being built.
            // This one becomes root 0 and the recorder root 1, and the tests below rely on those
            // indices.
            GameObject::Create("injected").AddComponent<Injected>();
            GameObject::Create("recorder").AddComponent<LifecycleRecorder>(journal, "r");
        });
        scenes.RegisterScene("menu", [](Scene&) { GameObject::Create("menu-object"); });
    }

    // Runs frames until the load completes. The name has to be registered and its builder must
    // succeed, because the lookup result is dereferenced unchecked. The reference is good until
    // that scene unloads.
    Scene& Load(const std::string& name) {
        AsyncOperationPtr op = scenes.LoadSceneAsync(name);
        while (!op->IsDone()) runtime.RunFrame(0.02);
        return *scenes.GetSceneByName(name);
    }
};

TEST_F(SceneManagerTest, LoadTakesFramesReportsProgressToExactlyOneAndBuildsAChildContext) {
    AsyncOperationPtr op = scenes.LoadSceneAsync("level");
    // The request alone does no work: progress is 0 and no scene is listed until a frame runs.
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_EQ(scenes.SceneCount(), 0);

    // The first frame runs the builder. The scene is already counted, but it is not loaded yet and
    // its objects have not woken.
    runtime.RunFrame(0.02);
    EXPECT_FALSE(op->IsDone());
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_LT(op->Progress(), 1.0f);
    ASSERT_EQ(scenes.SceneCount(), 1);
    Scene& scene = scenes.GetSceneAt(0);
    EXPECT_FALSE(scene.IsLoaded());
    EXPECT_EQ(journal.Lines, (Lines{"build"})) << "objects of a scene being built stay asleep";
    EXPECT_EQ(scene.RootCount(), 2u);

    // The second frame injects and wakes the objects, then runs their first Start, Update and
    // LateUpdate.
    runtime.RunFrame(0.02);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_TRUE(scene.IsLoaded());
    EXPECT_EQ(&scenes.ActiveScene(), &scene);
    EXPECT_EQ(scenes.GetSceneByName("level"), &scene);
    EXPECT_EQ(scenes.GetSceneByHandle(scene.Handle()), &scene);
    EXPECT_EQ(scene.Context().Parent(), &runtime.ProjectContext());
    // The scene installs no Journal binding of its own, so this resolves through the parent to the
    // very instance bound in SetUp.
    EXPECT_EQ(&scene.Context().Container().Resolve<Journal>(), &journal);
    // Scenes activate before Start and Update, so their objects run in the frame they wake.
    EXPECT_EQ(journal.Lines, (Lines{"build", "Construct", "Awake(injected)", "r.Awake", "r.OnEnable", "r.Start",
                                    "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(&scene.GetRoot(0).Scene(), &scene);
}

TEST_F(SceneManagerTest, UnloadDisposesTheContextEndsItsSubscriptionsAndDestroysItsObjects) {
    Scene& scene = Load("level");
    int pings = 0;
    // Ping is declared on the project's bus only; the scene's bus accepts the subscription through
    // its parent.
    Subscription sceneSubscription = scene.Context().Signals().Subscribe<Ping>([&] { ++pings; });
    Ref<GameObject> object(scene.GetRoot(1));
    runtime.RunFrame(0.02);
    // Drops the lines from loading and the extra frame, so only the teardown is compared below.
    journal.Clear();

    AsyncOperationPtr op = scenes.UnloadSceneAsync("level");
    EXPECT_FALSE(op->IsDone());
    runtime.RunFrame(0.02);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    // The context is disposed while the objects still exist; only then are they disabled and
    // destroyed. Injected overrides neither of those hooks and adds no line.
    EXPECT_EQ(journal.Lines, (Lines{"Dispose", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(object);
    EXPECT_EQ(scenes.SceneCount(), 0);
    EXPECT_EQ(scenes.GetSceneByName("level"), nullptr);

    // The handle is still in scope, so it was the unload that ended the subscription.
    EXPECT_FALSE(sceneSubscription.IsActive());
    runtime.ProjectContext().Signals().Fire(Ping{});
    // Signals are queued, so a frame has to pass before a count of 0 proves that nobody listened.
    runtime.RunFrame(0.02);
    EXPECT_EQ(pings, 0);
}

TEST_F(SceneManagerTest, ActiveScenePassesOnWhenTheActiveOneUnloads) {
    Scene& level = Load("level");
    Scene& menu = Load("menu");
    EXPECT_EQ(&scenes.ActiveScene(), &level) << "the first loaded scene becomes active";
    EXPECT_TRUE(scenes.SetActiveScene(menu));
    // Outside a builder, a new object goes to the active scene, here the one just chosen rather
    // than the first loaded.
    GameObject& made = GameObject::Create("made");
    EXPECT_EQ(&made.Scene(), &menu);

    scenes.UnloadSceneAsync(menu);
    runtime.RunFrame(0.02);
    // With the active scene gone, the one still loaded takes over without a call to
    // SetActiveScene.
    EXPECT_EQ(&scenes.ActiveScene(), &level);
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(SceneManagerTest, ObjectsMovedToTheHolderSceneSurviveUnloading) {
    Scene& level = Load("level");
    GameObject& keeper = level.GetRoot(1);
    // Moves the recorder's object into the project scene, so unloading "level" no longer reaches
    // it.
    Object::DontDestroyOnLoad(keeper);
    EXPECT_TRUE(keeper.Scene().IsProjectScene());
    Ref<GameObject> ref(keeper);
    scenes.UnloadSceneAsync("level");
    runtime.RunFrame(0.02);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(keeper.ActiveInHierarchy());
}

TEST_F(SceneManagerTest, RequestsTheEngineCannotServeCompleteAsFailedWithAnErrorLine) {
    LogCapture log;
    AsyncOperationPtr unknown = scenes.LoadSceneAsync("nowhere");
    // "menu" is registered but was never loaded, so there is nothing to unload.
    AsyncOperationPtr notLoaded = scenes.UnloadSceneAsync("menu");
    runtime.RunFrame(0.02);
    // A failed request still reports done, so a caller that waits on IsDone does not wait forever.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
    EXPECT_TRUE(notLoaded->IsDone());
    EXPECT_TRUE(notLoaded->Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'nowhere' is not registered"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loaded scene 'menu'"));
    EXPECT_EQ(scenes.SceneCount(), 0);
}

TEST_F(SceneManagerTest, ABuilderThatThrowsLeavesNoSceneBehind) {
    scenes.RegisterScene("broken", [](Scene&) {
        // Creates an object before throwing, so the half-built scene has something to discard.
        GameObject::Create("half");
        throw std::runtime_error("builder broke");
    });
    LogCapture log;
    // Loaded first, so there is an active scene that the failed load must leave in place.
    Scene& kept = Load("menu");
    AsyncOperationPtr op = scenes.LoadSceneAsync("broken");
    runtime.RunFrames(2, 0.02);
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "builder broke"));
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(&scenes.ActiveScene(), &kept);
}

TEST_F(SceneManagerTest, AThrowingCompletionCallbackIsLoggedAndOtherOperationsGoOn) {
    LogCapture log;
    AsyncOperationPtr first = scenes.LoadSceneAsync("menu");
    AsyncOperationPtr second = scenes.LoadSceneAsync("level");
    bool laterCallbackRan = false;
    // Both callbacks sit on the same operation: the throw must stop neither the next callback nor
    // the second load.
    first->OnCompleted([](AsyncOperation&) { throw std::runtime_error("listener broke"); });
    first->OnCompleted([&](AsyncOperation&) { laterCallbackRan = true; });
    EXPECT_NO_THROW(runtime.RunFrames(3, 0.02));
    EXPECT_TRUE(laterCallbackRan);
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Failed());
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener broke"));
    // The frames after it still serve new requests.
    AsyncOperationPtr unload = scenes.UnloadSceneAsync("menu");
    runtime.RunFrame(0.02);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 1);
}

// Uses no fixture, because the runtime has to be destroyed inside the test body while the journal
// lives on.
TEST(SceneShutdown, DestroyingTheRuntimeUnloadsScenesAndDisposesTheirContexts) {
    Journal journal;
    {
        Runtime runtime;
        runtime.ProjectContext().Container().Bind<Journal>().FromInstance(journal);
        runtime.Scenes().RegisterScene(
            "s", [](Scene& scene) { scene.Context().AddInstaller(std::make_unique<SceneInstaller>()); });
        AsyncOperationPtr op = runtime.Scenes().LoadSceneAsync("s");
        runtime.RunFrames(2, 0.02);
        ASSERT_TRUE(op->IsDone());
    }
    // No unload was requested; the single line comes from the runtime's destruction.
    EXPECT_EQ(journal.Lines, (Lines{"Dispose"}));
}

} // namespace
} // namespace engine
