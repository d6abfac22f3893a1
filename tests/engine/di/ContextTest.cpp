/*
 * Tests the life cycle of a dependency-injection context through objects that write the calls they
 * get into a shared journal, which is compared whole so that the order counts too. Installers or
 * the tests themselves bind these objects; Start then builds and initialises them, Tick and
 * LateTick run over them, and Dispose followed by destruction takes them down in reverse. Child
 * contexts resolve through their parent and join in its passes. The journal is declared before the
 * contexts in these tests, because recorders write into it up to their own deletion.
 */
#include "engine/di/Context.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/di/ILateTickable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/di/Installer.hpp"
#include "engine/rx/IDisposable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::di {
namespace {

using Journal = std::vector<std::string>;

// Writes every life-cycle call, and its destruction, into the journal as "<name>.<call>".
class Recorder : public IInitializable, public ITickable, public ILateTickable, public engine::IDisposable {
public:
    // Write needs both members, so the entry is made in the body, after they are set.
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) { Write("new"); }
    ~Recorder() override { Write("delete"); }
    void Initialize() override { Write("init"); }
    void Tick() override { Write("tick"); }
    void LateTick() override { Write("late"); }
    void Dispose() override { Write("dispose"); }

protected:
    void Write(const std::string& what) { _journal.push_back(_name + "." + what); }

private:
    Journal& _journal;
    std::string _name;
};

// Deps lists what the container resolves for the constructor, here the bound Journal, which
// arrives by reference.
struct First : Recorder {
    using Inject = Deps<Journal>;
    explicit First(Journal& j) : Recorder(j, "first") {}
};
struct Second : Recorder {
    using Inject = Deps<Journal>;
    explicit Second(Journal& j) : Recorder(j, "second") {}
};
// Implements nothing but Tick, so it shows up in the tick pass and nowhere else, neither in the
// late pass nor at disposal.
struct TickOnly : ITickable {
    using Inject = Deps<Journal>;
    explicit TickOnly(Journal& j) : _journal(j) {}
    void Tick() override { _journal.push_back("tickOnly.tick"); }
    Journal& _journal;
};

struct Ping {};

// Binds the journal and the two recorders, in that order, and a signal that writes into it.
class RecordersInstaller : public Installer {
public:
    explicit RecordersInstaller(Journal& journal) : _journal(journal) {}
    void InstallBindings() override {
        // Bound as a borrowed instance: the objects write into the test's own journal, not into a
        // copy.
        Container().Bind<Journal>().FromInstance(_journal);
        Container().BindInterfacesTo<First>().AsSingle();
        Container().BindInterfacesTo<Second>().AsSingle();
        Container().BindInterfacesTo<TickOnly>().AsSingle();
        Signals().DeclareSignal<Ping>();
        // The handler captures `this`, so it may run only while the installer lives; the
        // subscription is kept as a member beside the journal reference it uses.
        _subscription = Signals().Subscribe<Ping>([this] { _journal.push_back("ping"); });
    }

private:
    Journal& _journal;
    engine::Subscription _subscription;
};

TEST(Context, LifeCycleRunsInBindingOrderAndTearsDownInReverse) {
    Journal journal;
    auto project = Context::CreateProject();
    project->AddInstaller(std::make_unique<RecordersInstaller>(journal));
    project->Start();
    // Both objects are built before the first one is initialised, so an Initialize can count on
    // the others being there.
    EXPECT_EQ(journal, (Journal{"first.new", "second.new", "first.init", "second.init"}));

    journal.clear();
    // Fired before Tick, yet "ping" stands after the three ticks in the journal: the signal is
    // queued and delivered behind the tickables, ahead of the late pass.
    project->Signals().Fire<Ping>();
    project->Tick();
    project->LateTick();
    EXPECT_EQ(journal, (Journal{"first.tick", "second.tick", "tickOnly.tick", "ping", "first.late", "second.late"}));

    journal.clear();
    project->Dispose();
    // Disposal runs against the binding order and deletes nothing yet; the objects stay alive
    // until the context itself is destroyed below.
    EXPECT_EQ(journal, (Journal{"second.dispose", "first.dispose"}));
    project->Tick();
    project->Dispose();
    EXPECT_EQ(journal.size(), 2u) << "a disposed context neither ticks nor disposes again";

    journal.clear();
    project.reset();
    EXPECT_EQ(journal, (Journal{"second.delete", "first.delete"}));
}

struct SceneRecorder : Recorder {
    using Inject = Deps<Journal>;
    explicit SceneRecorder(Journal& j) : Recorder(j, "scene") {}
};
struct PopupRecorder : Recorder {
    using Inject = Deps<Journal>;
    explicit PopupRecorder(Journal& j) : Recorder(j, "popup") {}
};

// Three levels are built: project, scene and popup. The test owns each child through the pointer
// it gets back, while the parent still reaches it for ticks and disposal. The pointers are
// declared from parent to child, so the children are destroyed first.
TEST(Context, ChildrenFollowTheirParentAndAreTornDownFirst) {
    Journal journal;
    auto project = Context::CreateProject();
    project->AddInstaller(std::make_unique<RecordersInstaller>(journal));
    project->Start();
    auto scene = project->CreateScene("mainhub");
    // Bindings can go straight into the container without an installer, as long as that happens
    // before Start.
    scene->Container().BindInterfacesTo<SceneRecorder>().AsSingle();
    scene->Start();
    auto popup = scene->CreateSubContext("dialog");
    popup->Container().BindInterfacesTo<PopupRecorder>().AsSingle();
    popup->Start();
    EXPECT_EQ(popup->Container().TryResolve<Journal>(), &journal) << "resolution reaches the project";

    journal.clear();
    project->Tick();
    // A parent's own tickables run before those of its children, level by level.
    EXPECT_EQ(journal, (Journal{"first.tick", "second.tick", "tickOnly.tick", "scene.tick", "popup.tick"}));

    journal.clear();
    // Only the project is told to dispose, and the call reaches down to the popup first, so no
    // child outlives the services it resolved from above.
    project->Dispose();
    EXPECT_EQ(journal, (Journal{"popup.dispose", "scene.dispose", "second.dispose", "first.dispose"}));
}

// Has no life-cycle interface, so nothing but NonLazy makes the context build it.
struct Eager {
    using Inject = Deps<Journal>;
    explicit Eager(Journal& j) { j.push_back("eager.new"); }
};

TEST(Context, NonLazySingleIsMadeAtInitialisationInBindingOrder) {
    Journal journal;
    auto project = Context::CreateProject();
    project->Container().Bind<Journal>().FromInstance(journal);
    project->Container().Bind<Eager>().AsSingle().NonLazy();
    project->Container().BindInterfacesTo<First>().AsSingle();
    project->Install();
    // Installing only records bindings; the objects are built in Initialize, where eager.new comes
    // before first.new because it was bound first.
    EXPECT_TRUE(journal.empty());
    project->Initialize();
    EXPECT_EQ(journal, (Journal{"eager.new", "first.new", "first.init"}));
}

TEST(Context, NoChildUnderADisposedContext) {
    auto project = Context::CreateProject();
    project->Dispose();
    EXPECT_THROW(project->CreateScene("late"), DiError);
}

// Dispose and destruction are two steps here: the first writes only scene.dispose, and
// scene.delete follows when the pointer is reset. By then the project must have dropped the scene
// from its children, or the Tick at the end would reach a dead context.
TEST(Context, UnloadingASceneDisposesItThenDestroysItsObjects) {
    Journal journal;
    auto project = Context::CreateProject();
    project->Container().Bind<Journal>().FromInstance(journal);
    project->Start();
    auto scene = project->CreateScene("gameplay");
    scene->Container().BindInterfacesTo<SceneRecorder>().AsSingle();
    scene->Start();
    journal.clear();
    scene->Dispose();
    EXPECT_EQ(journal, (Journal{"scene.dispose"}));
    scene.reset();
    EXPECT_EQ(journal, (Journal{"scene.dispose", "scene.delete"}));
    EXPECT_TRUE(project->Children().empty());
    journal.clear();
    project->Tick();
    EXPECT_TRUE(journal.empty());
}

// An installer injected from what an earlier installer bound.
struct SettingsRecord {
    std::string Name = "settings";
};
class SettingsInstaller : public Installer {
public:
    void InstallBindings() override { Container().Bind<SettingsRecord>().AsSingle(); }
};
class NeedsSettingsInstaller : public Installer {
public:
    // Called with the resolved record before InstallBindings, which relies on the pointer being
    // set.
    void Construct(SettingsRecord& settings) { _settings = &settings; }
    void InstallBindings() override {
        ASSERT_NE(_settings, nullptr);
        // Name is bound by reference and lives inside the record, which the container owns as a
        // single.
        Container().Bind<std::string>().FromInstance(_settings->Name);
    }

private:
    SettingsRecord* _settings = nullptr;
};

// The second installer needs a binding that the first one makes, so each installer has to be
// injected just before it runs, not all of them up front.
TEST(Context, InstallersRunInOrderAndAreInjectedFromEarlierOnes) {
    auto project = Context::CreateProject();
    SettingsInstaller settings; // not owned, as a scene component installer would be
    project->AddInstaller(settings);
    project->AddInstaller(std::make_unique<NeedsSettingsInstaller>());
    project->Start();
    EXPECT_EQ(project->Container().Resolve<std::string>(), "settings");
    // A context binds itself and its signal bus, so objects can ask for either without any
    // installer.
    EXPECT_EQ(&project->Container().Resolve<Context>(), project.get());
    EXPECT_EQ(&project->Container().Resolve<SignalBus>(), &project->Signals());
    // Start has already installed the bindings, and a second run is refused rather than binding
    // everything twice.
    EXPECT_THROW(project->Install(), DiError);
}

// Counts the call before throwing, so the test can see that Tick was really reached.
struct Faulty : IInitializable, ITickable {
    int Ticks = 0;
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Tick() override {
        ++Ticks;
        throw std::runtime_error("tick failed");
    }
};

TEST(Context, ExceptionsOfBoundObjectsAreLoggedAndThePassGoesOn) {
    Journal journal;
    auto project = Context::CreateProject();
    project->Container().Bind<Journal>().FromInstance(journal);
    // The binding to itself is needed as well, because the test resolves Faulty by its own type to
    // read Ticks.
    project->Container().BindInterfacesAndSelfTo<Faulty>().AsSingle();
    project->Container().BindInterfacesTo<First>().AsSingle();
    engine::LogCapture capture;
    project->Start();
    project->Tick();
    // Faulty is still ticked although its Initialize threw, and First, bound after it, gets both
    // of its calls.
    EXPECT_EQ(project->Container().Resolve<Faulty>().Ticks, 1);
    EXPECT_EQ(journal, (Journal{"first.new", "first.init", "first.tick"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "Faulty.Initialize: std::runtime_error: init failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "Faulty.Tick: std::runtime_error: tick failed"));
}

// No Journal is bound, so First cannot be built. Unlike an exception from an object's own
// Initialize, this one leaves Start.
TEST(Context, MissingDependencyOfALifeCycleObjectFailsInitialisation) {
    auto project = Context::CreateProject();
    project->Container().BindInterfacesTo<First>().AsSingle();
    EXPECT_THROW(project->Start(), DiError);
}

// A tickable that tears down a sibling scene context while the project ticks.
struct SceneUnloader : ITickable {
    std::unique_ptr<Context>* Target = nullptr;
    void Tick() override {
        if (Target != nullptr && *Target) {
            (*Target)->Dispose();
            Target->reset();
        }
    }
};

TEST(Context, AChildDestroyedDuringTheParentsTickIsSkippedSafely) {
    Journal journal;
    auto project = Context::CreateProject();
    project->Container().Bind<Journal>().FromInstance(journal);
    SceneUnloader unloader;
    // Bound as a borrowed instance, so the test can set Target later, once the scene exists.
    project->Container().BindInterfacesTo<SceneUnloader>().FromInstance(unloader);
    project->Start();
    auto scene = project->CreateScene("gameplay");
    scene->Container().BindInterfacesTo<SceneRecorder>().AsSingle();
    scene->Start();
    unloader.Target = &scene;
    journal.clear();
    project->Tick();
    // There is no scene.tick: the project's own tickable runs before the children's turn, and by
    // then the scene has left the list.
    EXPECT_EQ(journal, (Journal{"scene.dispose", "scene.delete"}));
    EXPECT_TRUE(project->Children().empty());
}

} // namespace
} // namespace engine::di
