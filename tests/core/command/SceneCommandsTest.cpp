// Scene management end to end: the scene signals' firing operations, the commands bound to
// them, the asynchronous scene loader on the routine runner and the engine's scene manager.
#include "core/ISceneLoader.hpp"
#include "core/StateMachineMediator.hpp"
#include "core/command/BaseCommand.hpp"
#include "core/installer/LoadSceneSignal.hpp"
#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "core/installer/UnloadSceneSignal.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "tests/core/CoreTestSupport.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/rx/IDisposable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zem::core::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using installer::LoadSceneSignal;
using installer::LoadUnloadScenesSignal;
using installer::UnloadAllScenesExceptSignal;
using installer::UnloadSceneSignal;
using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

// Loads and unloads small registered scenes by firing signals, then runs frames until the returned
// promise settles. The scenes write to one shared journal: a line when a scene starts building and
// a line when its context ends, both naming the scenes loaded at that moment, so the order of
// operations can be read from the lines. Firing does no work by itself; the commands act while
// frames run, which is why tests step the runtime before they look at results. Other tests check
// progress, log lines, rejection, firing from a scene's own bus and a state machine's life with
// its scene.
struct SceneJournal {
    Lines lines;
};

// Journals the end of its scene's context, with the scenes still listed at that moment.
class SceneWatcher : public engine::IDisposable {
public:
    using Inject = engine::di::Deps<SceneJournal, engine::SceneManager>;
    SceneWatcher(SceneJournal& journal, engine::SceneManager& scenes) : _journal(journal), _scenes(scenes) {}
    void Dispose() override {
        std::string line = "dispose, listed:";
        // The manager also lists scenes that are not loaded, hence the filter.
        for (int i = 0; i < _scenes.SceneCount(); ++i)
            if (_scenes.GetSceneAt(i).IsLoaded()) line += " " + _scenes.GetSceneAt(i).Name();
        _journal.lines.push_back(line);
    }

private:
    SceneJournal& _journal;
    engine::SceneManager& _scenes;
};

class WatcherInstaller : public engine::di::Installer {
public:
    // Bound under the disposable interface, so the context disposes it when the scene ends
    // although no test resolves it. Each scene container gets its own single watcher.
    void InstallBindings() override { Container().BindInterfacesTo<SceneWatcher, engine::IDisposable>().AsSingle(); }
};

class SceneCommandsTest : public ::testing::Test {
protected:
    // Declared before the project so that it is destroyed after it: watchers hold a reference to
    // it and may still write while the project is torn down.
    SceneJournal journal;
    CoreProject project;
    engine::SceneManager& scenes = project.runtime.Scenes();

    void SetUp() override {
        // Bound in the project's container, from which the watchers in the scene containers
        // receive it.
        project.runtime.ProjectContext().Container().Bind<SceneJournal>().FromInstance(journal);
        for (const char* name : {"bootstrap", "a", "b", "c"}) {
            // Registering only stores this builder; it runs when the scene is loaded, so its line
            // marks the start of that load.
            scenes.RegisterScene(name, [this, name](engine::Scene& scene) {
                // Which scenes are fully loaded when this one starts building.
                std::string line = std::string("build ") + name + ", loaded:";
                for (int i = 0; i < scenes.SceneCount(); ++i)
                    if (scenes.GetSceneAt(i).IsLoaded()) line += " " + scenes.GetSceneAt(i).Name();
                journal.lines.push_back(line);
                scene.Context().AddInstaller(std::make_unique<WatcherInstaller>());
            });
        }
    }

    engine::di::SignalBus& Bus() { return project.ProjectSignals(); }

    // Steps frames while the promise is pending, up to 60 frames of 0.02 s, or 1.2 s of game time.
    // A failed assert leaves this helper but not the calling test, so callers check the outcome
    // themselves.
    void RunUntilSettled(const engine::PromiseBase& promise, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && promise.IsPending(); ++i) project.runtime.RunFrame(0.02);
        ASSERT_FALSE(promise.IsPending()) << "still pending after " << maxFrames << " frames";
    }

    void Load(Names names) {
        engine::Promise<void> done = LoadUnloadScenesSignal::Load(Bus(), std::move(names));
        RunUntilSettled(done);
        ASSERT_TRUE(done.IsResolved());
        // Drops the lines of the preparation, so a test's expectations cover only what it does
        // afterwards.
        journal.lines.clear();
    }

    std::string ActiveName() { return scenes.ActiveScene().Name(); }
};

TEST_F(SceneCommandsTest, LoadsAndUnloadsOfOneSignalRunStrictlyOneAfterAnother) {
    Load({"c"});
    LogCapture log;
    engine::Promise<void> done = LoadUnloadScenesSignal::LoadUnload(Bus(), Names{"a", "b"}, Names{"c"});
    EXPECT_TRUE(journal.lines.empty()) << "nothing happens inside the firing call";
    RunUntilSettled(done);
    EXPECT_TRUE(done.IsResolved());
    // With c already loaded, a builds beside c, b builds beside c and a, and only then does c end,
    // when a and b are listed and c no longer counts as loaded.
    EXPECT_EQ(journal.lines, (Lines{"build a, loaded: c", "build b, loaded: c a", "dispose, listed: a b"}));
    EXPECT_TRUE(log.ContainsExact(LogLevel::Info,
                                  "zem::core::command::LoadUnloadScenesCommand , scene loading/unloading completed!"));
    EXPECT_EQ(scenes.SceneCount(), 2);
}

TEST_F(SceneCommandsTest, EveryOperationEndsWithProgressOfExactlyOneBeforeItResolves) {
    struct Case {
        const char* what;
        bool load;
    };
    for (Case c : {Case{"load", true}, Case{"unload, done within its first frame", false}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ISceneLoader& loader = project.runtime.ProjectContext().Container().Resolve<ISceneLoader>();
        std::vector<float> progress;
        bool resolvedAfterOne = false;
        engine::Promise<void> op = c.load ? loader.LoadScene("a") : loader.UnloadScene("a");
        op.Progress([&](float p) { progress.push_back(p); });
        op.Then([&] { resolvedAfterOne = !progress.empty() && progress.back() == 1.0f; });
        RunUntilSettled(op);
        EXPECT_TRUE(op.IsResolved());
        EXPECT_TRUE(resolvedAfterOne);
        for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
        EXPECT_EQ(log.Count(LogLevel::Info, "zem::core::AsyncSceneLoader , Async load complete, completing promise"),
                  1u);
        // One progress line for every frame the engine was still at work.
        EXPECT_EQ(log.Count(LogLevel::Info, "zem::core::AsyncSceneLoader , Async load progress = "),
                  progress.size() - 1);
    }
}

TEST_F(SceneCommandsTest, ALoadedSceneIsTheActiveSceneWhenItsPromiseResolves) {
    // With a loaded first, b is not active merely by being the first scene.
    Load({"a"});
    std::string activeAtResolve;
    engine::Promise<void> done = LoadSceneSignal::Load(Bus(), "b");
    done.Then([&] { activeAtResolve = ActiveName(); });
    RunUntilSettled(done);
    EXPECT_EQ(activeAtResolve, "b") << "the engine alone would have kept the first loaded scene active";

    engine::Promise<void> unloaded = UnloadSceneSignal::Unload(Bus(), "b");
    RunUntilSettled(unloaded);
    EXPECT_TRUE(unloaded.IsResolved());
    EXPECT_EQ(scenes.GetSceneByName("b"), nullptr);
}

TEST_F(SceneCommandsTest, ASignalWithNothingToDoResolvesAtTheCommand) {
    LogCapture log;
    engine::Promise<void> done = LoadUnloadScenesSignal::LoadUnload(Bus(), Names{}, Names{});
    EXPECT_TRUE(done.IsPending());
    project.runtime.RunFrame(0.02);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_TRUE(
        log.ContainsExact(LogLevel::Info, "zem::core::command::LoadUnloadScenesCommand , no scenes loaded/unloaded!"));
}

TEST_F(SceneCommandsTest, UnloadAllExceptUnloadsTheOthersOneAfterAnotherAndKeepsTheKeptSceneActive) {
    // The kept scene lies between the two others, so the command has to step over it instead of
    // sparing the first or last.
    Load({"a", "bootstrap", "b"});
    LogCapture log;
    engine::Promise<void> done = UnloadAllScenesExceptSignal::UnloadAllExcept(Bus(), "bootstrap");
    RunUntilSettled(done);
    EXPECT_TRUE(done.IsResolved());
    // While a ends, bootstrap and b are still loaded; b ends after that, with bootstrap alone
    // remaining.
    EXPECT_EQ(journal.lines, (Lines{"dispose, listed: bootstrap b", "dispose, listed: bootstrap"}));
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(ActiveName(), "bootstrap");
    EXPECT_TRUE(log.ContainsExact(
        LogLevel::Info, "zem::core::command::UnloadAllScenesExceptCommand , scene loading/unloading completed!"));

    // Without clearing, lines of the first run would stay in the capture beside those of the
    // second.
    log.Clear();
    engine::Promise<void> again = UnloadAllScenesExceptSignal::UnloadAllExcept(Bus(), "bootstrap");
    project.runtime.RunFrame(0.02);
    EXPECT_TRUE(again.IsResolved());
    EXPECT_TRUE(log.ContainsExact(LogLevel::Info,
                                  "zem::core::command::UnloadAllScenesExceptCommand , no scenes loaded/unloaded!"));
}

TEST_F(SceneCommandsTest, UnloadAllExceptLogsAndRejectsWhenAnUnloadFails) {
    Load({"bootstrap", "a", "b"});
    LogCapture log;
    engine::Promise<void> done = UnloadAllScenesExceptSignal::UnloadAllExcept(Bus(), "bootstrap");
    // Another request takes "b" away while the chain is still unloading "a".
    engine::Promise<void> other = UnloadSceneSignal::Unload(Bus(), "b");
    RunUntilSettled(done);
    EXPECT_TRUE(other.IsResolved());
    ASSERT_TRUE(done.IsRejected());
    const std::string reason = done.RejectionError()->FullText();
    EXPECT_NE(reason.find("scene 'b'"), std::string::npos) << reason;
    EXPECT_TRUE(log.ContainsExact(LogLevel::Error, "UnloadAllScenesExceptCommand.Execute: " + reason));
    EXPECT_EQ(ActiveName(), "bootstrap");
}

TEST_F(SceneCommandsTest, AnOperationTheEngineCannotDoRejectsAndSkipsTheRestOfTheChain) {
    LogCapture log;
    // SetUp registers no scene of this name, so the first step fails; a is a valid scene and would
    // load if the chain went on.
    engine::Promise<void> done = LoadUnloadScenesSignal::Load(Bus(), Names{"nowhere", "a"});
    RunUntilSettled(done);
    ASSERT_TRUE(done.IsRejected());
    EXPECT_NE(done.RejectionError()->Message().find("scene 'nowhere'"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "zem::core::AsyncSceneLoader , load of scene 'nowhere' failed"));
    // Extra frames after the rejection give a late load of a time to show up in the journal.
    project.runtime.RunFrames(5, 0.02);
    EXPECT_TRUE(journal.lines.empty()) << "'a' is never loaded";

    engine::Promise<void> single = LoadSceneSignal::Load(Bus(), "nowhere");
    RunUntilSettled(single);
    EXPECT_TRUE(single.IsRejected()) << "the single-scene command passes the rejection on";
}

TEST_F(SceneCommandsTest, AnInactiveRoutineRunnerRejectsInsteadOfHanging) {
    LogCapture log;
    project.services->routineRunner->GameObject().SetActive(false);
    ISceneLoader& loader = project.runtime.ProjectContext().Container().Resolve<ISceneLoader>();
    engine::Promise<void> op = loader.LoadScene("a");
    // No frame is run before this check: the loader has to notice at the call that its routine
    // cannot start, or the promise would stay pending.
    ASSERT_TRUE(op.IsRejected());
    EXPECT_NE(op.RejectionError()->Message().find("scene 'a'"), std::string::npos);
}

TEST_F(SceneCommandsTest, StrictFiringFromASceneReachesTheProjectAndLenientFiringOfAnUndeclaredSignalIsDropped) {
    Load({"a"});
    engine::di::SignalBus& sceneBus = scenes.GetSceneByName("a")->Context().Signals();
    // The scene's bus does not handle this signal itself; it is passed up to the project, where
    // the command is bound.
    engine::Promise<void> done = LoadSceneSignal::Load(sceneBus, "b");
    RunUntilSettled(done);
    EXPECT_TRUE(done.IsResolved());

    // A signal that neither the scene nor the project declares: the lenient form drops it, the
    // strict form raises in the firing code.
    struct NobodysSignal {};
    EXPECT_FALSE(sceneBus.TryFire(NobodysSignal{}));
    EXPECT_THROW(sceneBus.Fire(NobodysSignal{}), engine::di::DiError);
    project.runtime.RunFrame(0.02);

    // A project without installers declares no signals, so the strict load throws, while the
    // lenient popup call returns a promise that stays pending because nothing receives the signal.
    auto bare = engine::di::Context::CreateProject("bare");
    EXPECT_THROW(LoadSceneSignal::Load(bare->Signals(), "b"), engine::di::DiError);
    view::PopupResultPromise popup;
    EXPECT_NO_THROW(popup = view::OpenPopupSignal::ShowPopup(bare->Signals(), nullptr));
    EXPECT_TRUE(popup.IsPending());
    bare->Dispose();
}

// A scene whose logic is a state machine, loaded and unloaded through the signals.
class SceneMachine : public StateMachineMediator {
public:
    class Running : public StateBehaviour {
    public:
        using StateBehaviour::StateBehaviour;
    };
    using Inject = engine::di::Deps<engine::di::DiContainer>;
    explicit SceneMachine(engine::di::DiContainer& container) : StateMachineMediator(container) {}
    // The base initialization comes first, and the state is added before it is entered.
    void Initialize() override {
        StateMachineMediator::Initialize();
        AddState<Running>();
        GoToState<Running>();
    }
};

TEST_F(SceneCommandsTest, AStateMachineSceneStartsWithItsSceneAndIsDisposedWhenItUnloads) {
    scenes.RegisterScene("machine", [](engine::Scene& scene) {
        auto& sceneInstaller = engine::GameObject::Create("SceneContext").AddComponent<installer::CoreSceneInstaller>();
        // The scene's own installer is added to the context before the one for the mediator, which
        // is expected to hold it once loaded.
        scene.Context().AddInstaller(sceneInstaller);
        scene.Context().AddInstaller(std::make_unique<MediatorInstaller<SceneMachine>>());
    });
    LogCapture log;
    engine::Promise<void> loaded = LoadUnloadScenesSignal::Load(Bus(), "machine");
    RunUntilSettled(loaded);
    SceneMachine& machine = scenes.GetSceneByName("machine")->Context().Container().Resolve<SceneMachine>();
    EXPECT_TRUE(machine.SceneInstaller) << "the scene's own installer reached the mediator";
    // Being in the state right after loading shows that initialization belongs to the load and
    // needs no further call.
    EXPECT_TRUE(machine.IsCurrentState<SceneMachine::Running>());

    engine::Promise<void> unloaded = LoadUnloadScenesSignal::Unload(Bus(), "machine");
    RunUntilSettled(unloaded);
    EXPECT_TRUE(unloaded.IsResolved());
    // Exactly one exit line: the unload leaves the current state once, not again on a later
    // disposal step.
    EXPECT_EQ(log.Count(LogLevel::Info, "SceneMachine::Running , OnStateExit()"), 1u);
}

TEST(BaseCommand, ExecuteWithoutOverrideThrows) {
    auto context = engine::di::Context::CreateProject("commands");
    command::BaseCommand command(context->Signals());
    try {
        command.Execute();
        // Reached only if nothing was thrown. It returns from the test without raising an engine
        // error, so the handler below does not swallow it.
        FAIL() << "no exception";
    } catch (const engine::Error& error) {
        EXPECT_EQ(error.Message(), "BaseCommand - Execute() is not implemented.");
    }
}

} // namespace
} // namespace zem::core::testing
