/*
 * Binds small local types in a dependency injection container, resolves them, and compares
 * addresses, counters and destruction logs to check sharing, ownership and error reports. A type
 * names its dependencies in an Inject alias for its constructor or in the parameters of a
 * Construct method; a reference is required, while a pointer may come back null. Singles are made
 * on first use, so a binding may name a type that is bound only later, as long as it is there when
 * something resolves it. A lookup starts in the container that was asked and moves up through its
 * parents. Factories and installers are checked at the end on top of the same bindings.
 */
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/Factory.hpp"
#include "engine/di/Installer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::di {
namespace {

struct Counter {
    int Value = 0;
};

struct Service {
    // One count for the whole process, raised by other tests too, so a test that reads it must set
    // it to zero first.
    static inline int Made = 0;
    Service() { ++Made; }
};

// Deps repeats the constructor's parameter list in order: Service arrives as a reference and must
// be bound, Counter* is null when nothing is bound.
struct Consumer {
    using Inject = Deps<Service, Counter*>;
    Consumer(Service& service, Counter* counter) : Svc(&service), Count(counter) {}
    Service* Svc;
    Counter* Count;
};

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual std::string Name() const = 0;
};

class AsyncSceneLoader : public ISceneLoader {
public:
    using Inject = Deps<Counter>;
    // Leaves a trace in the shared Counter, so a test can tell how many loaders were built.
    explicit AsyncSceneLoader(Counter& counter) { ++counter.Value; }
    std::string Name() const override { return "async"; }
};

// Records its destruction into a shared list, to check the order of teardown.
struct Tracer {
    // The log is borrowed and written to by the destructor, so the vector must outlive the Tracer.
    Tracer(std::vector<std::string>* log, std::string name) : Log(log), Name(std::move(name)) {}
    ~Tracer() { Log->push_back(Name); }
    std::vector<std::string>* Log;
    std::string Name;
};

struct TracerA : Tracer {
    using Inject = Deps<std::vector<std::string>>;
    explicit TracerA(std::vector<std::string>& log) : Tracer(&log, "A") {}
};
struct TracerB : Tracer {
    using Inject = Deps<std::vector<std::string>, TracerA>;
    // The TracerA parameter is not used; it is there to force A to exist before B.
    TracerB(std::vector<std::string>& log, TracerA&) : Tracer(&log, "B") {}
};

TEST(DiContainer, SingleSharesOneObjectTransientMakesNewOnes) {
    DiContainer container;
    container.Bind<Counter>().AsSingle();
    container.Bind<Service>().AsTransient();
    EXPECT_EQ(&container.Resolve<Counter>(), &container.Resolve<Counter>());
    Service::Made = 0;
    // The container keeps transients alive as well, so both objects exist at once and their
    // addresses must differ.
    EXPECT_NE(&container.Resolve<Service>(), &container.Resolve<Service>());
    EXPECT_EQ(Service::Made, 2);
}

TEST(DiContainer, SingleIsLazy) {
    DiContainer container;
    Service::Made = 0;
    container.Bind<Service>().AsSingle();
    EXPECT_EQ(Service::Made, 0);
    container.Resolve<Service>();
    EXPECT_EQ(Service::Made, 1);
}

TEST(DiContainer, GivenInstanceIsNotOwnedOwnedInstanceIsDestroyedWithContainer) {
    std::vector<std::string> log;
    // Declared outside the block, so it outlives the container that borrows it. Its own "kept"
    // entry is written only when the test ends, after the log has been compared.
    Tracer kept(&log, "kept");
    {
        DiContainer container;
        container.Bind<Tracer>().FromInstance(kept);
        container.Bind<TracerA>().FromInstance(std::make_unique<TracerA>(log));
        EXPECT_EQ(&container.Resolve<Tracer>(), &kept);
        EXPECT_EQ(container.Resolve<TracerA>().Name, "A");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST(DiContainer, FromMethodGetsTheContainerAndMayReturnOwnedOrBorrowed) {
    DiContainer container;
    Counter borrowed{7};
    // Returning a reference lends the object, and the container must not delete this local one.
    // The unique_ptr returned for Consumer below hands ownership over instead.
    container.Bind<Counter>().FromMethod([&]() -> Counter& { return borrowed; });
    container.Bind<Consumer>()
        .FromMethod(
            [](DiContainer& c) { return std::make_unique<Consumer>(c.Resolve<Service>(), &c.Resolve<Counter>()); })
        .AsSingle();
    // Bound after the Consumer whose method resolves it, which works because that method runs only
    // at the first Resolve.
    container.Bind<Service>().AsSingle();
    Consumer& consumer = container.Resolve<Consumer>();
    EXPECT_EQ(consumer.Count, &borrowed);
    EXPECT_EQ(&container.Resolve<Consumer>(), &consumer);
}

TEST(DiContainer, InterfaceBoundToConcreteClass) {
    DiContainer container;
    container.Bind<Counter>().AsSingle();
    container.Bind<ISceneLoader>().To<AsyncSceneLoader>().AsTransient();
    ISceneLoader& first = container.Resolve<ISceneLoader>();
    ISceneLoader& second = container.Resolve<ISceneLoader>();
    EXPECT_EQ(first.Name(), "async");
    EXPECT_NE(&first, &second);
    // Each transient loader raised the one shared Counter: 0 + 1 + 1 = 2.
    EXPECT_EQ(container.Resolve<Counter>().Value, 2);
    // To<> only says what to build for the interface; the concrete class does not become
    // resolvable by itself.
    EXPECT_FALSE(container.HasBinding<AsyncSceneLoader>());
}

TEST(DiContainer, ConstructorDependenciesRequiredAndOptional) {
    DiContainer container;
    container.Bind<Service>().AsSingle();
    // Consumer has no binding here. Instantiate builds it directly and takes just its dependencies
    // from the container, so the pointer is null now and filled once Counter is bound below.
    auto without = container.Instantiate<Consumer>();
    EXPECT_EQ(without->Svc, &container.Resolve<Service>());
    EXPECT_EQ(without->Count, nullptr);

    container.Bind<Counter>().AsSingle();
    auto with = container.Instantiate<Consumer>();
    EXPECT_EQ(with->Count, &container.Resolve<Counter>());
}

TEST(DiContainer, ResolvesThroughParentsAndAChildMayShadow) {
    DiContainer project;
    project.Bind<Counter>().FromInstance(std::make_unique<Counter>(Counter{1}));
    project.Bind<Service>().AsSingle();
    DiContainer scene(&project);
    DiContainer popup(&scene);
    EXPECT_EQ(&popup.Resolve<Service>(), &project.Resolve<Service>());
    EXPECT_TRUE(popup.HasBinding<Service>());
    EXPECT_FALSE(popup.HasLocalBinding<Service>());

    // Added after popup was created, yet popup finds it, since parents are searched at resolve
    // time and the nearest binding wins. The project never looks down into the scene and keeps its
    // 1.
    scene.Bind<Counter>().FromInstance(std::make_unique<Counter>(Counter{2}));
    EXPECT_EQ(popup.Resolve<Counter>().Value, 2);
    EXPECT_EQ(project.Resolve<Counter>().Value, 1);
}

// A project single can outlive the scene that first asks for it. Were it given the scene's
// Counter, its pointer would dangle once that scene was destroyed.
TEST(DiContainer, SingleOfParentIsBuiltFromParentBindingsOnly) {
    DiContainer project;
    project.Bind<Consumer>().AsSingle();
    project.Bind<Service>().AsSingle();
    DiContainer scene(&project);
    scene.Bind<Counter>().AsSingle();
    // The scene's Counter is not visible to a project object.
    EXPECT_EQ(scene.Resolve<Consumer>().Count, nullptr);
}

TEST(DiContainer, MissingBindingNamesTheTypeAndWhatNeededIt) {
    DiContainer container;
    container.Bind<Consumer>().AsSingle();
    try {
        container.Resolve<Consumer>();
        FAIL() << "expected a DiError";
    } catch (const DiError& error) {
        const std::string message = error.Message();
        EXPECT_NE(message.find("No binding for 'engine::di::(anonymous namespace)::Service'"), std::string::npos)
            << message;
        EXPECT_NE(message.find("Consumer"), std::string::npos) << message;
        EXPECT_EQ(error.TypeName(), "engine::di::DiError");
    }
    // TryResolve reports a missing binding as null where Resolve throws.
    EXPECT_EQ(container.TryResolve<Service>(), nullptr);
    // A failed build leaves nothing half-made behind: binding it later works.
    container.Bind<Service>().AsSingle();
    EXPECT_NO_THROW(container.Resolve<Consumer>());
}

// Declared ahead so that CycleA can name it; a reference to an incomplete type is enough there.
struct CycleB;
struct CycleA {
    using Inject = Deps<CycleB>;
    explicit CycleA(CycleB&) {}
};
struct CycleB {
    using Inject = Deps<CycleA>;
    explicit CycleB(CycleA&) {}
};

TEST(DiContainer, CircularDependencyIsAClearError) {
    // With either lifetime, A would ask for B and B for A until the stack ran out, so the
    // container has to notice the loop itself.
    for (bool single : {true, false}) {
        DiContainer container;
        if (single) {
            container.Bind<CycleA>().AsSingle();
            container.Bind<CycleB>().AsSingle();
        } else {
            container.Bind<CycleA>().AsTransient();
            container.Bind<CycleB>().AsTransient();
        }
        try {
            container.Resolve<CycleA>();
            FAIL() << "expected a DiError";
        } catch (const DiError& error) {
            EXPECT_NE(std::string(error.Message()).find("Circular dependency: '"), std::string::npos)
                << error.Message();
            // The message spells out the chain of types, here starting from CycleA.
            EXPECT_NE(std::string(error.Message()).find("CycleA' -> '"), std::string::npos) << error.Message();
        }
    }
}

TEST(DiContainer, WiringFaultsAreErrors) {
    DiContainer container;
    container.Bind<Counter>().AsSingle();
    // A second binding of the same type in the same container is refused instead of replacing the
    // first.
    EXPECT_THROW(container.Bind<Counter>().AsSingle(), DiError);
    // An interface with nothing to build it.
    container.Bind<ISceneLoader>();
    EXPECT_THROW(container.Resolve<ISceneLoader>(), DiError);
    Counter* none = nullptr;
    // The binding and the resolve stand together in the macro, so the check holds whichever of
    // them raises the error for the null result.
    EXPECT_THROW(container.Bind<Service>().FromMethod([] { return static_cast<Service*>(nullptr); }).AsSingle();
                 container.Resolve<Service>(), DiError);
    // A fresh container is needed: in the first one Counter is already bound, and that fault alone
    // would throw a DiError and hide the check for null.
    DiContainer other;
    EXPECT_THROW(other.Bind<Counter>().FromInstance(none), DiError);
}

struct Pool {
    struct Factory {
        int Id;
    };
    struct Settings {
        int Size;
    };
    // The parameters come from different places: factory and settings from the extra arguments,
    // container is the container doing the building, and counter comes from a binding. Only
    // settings may be left out, as it is a pointer.
    void Construct(Factory& factory, DiContainer& container, const Settings* settings, Counter& counter) {
        Fac = &factory;
        Owner = &container;
        Set = settings;
        Count = &counter;
    }
    Factory* Fac = nullptr;
    DiContainer* Owner = nullptr;
    const Settings* Set = nullptr;
    Counter* Count = nullptr;
};

TEST(DiContainer, ExtraArgumentsServeTheParametersOfTheirType) {
    DiContainer container;
    container.Bind<Counter>().AsSingle();
    Pool::Factory factory{5};
    Pool::Settings settings{3};
    // The arguments are given in the opposite order to Construct's parameters, which shows that
    // they are matched by type and not by position. They reach Construct by address, without a
    // copy.
    auto pool = container.Instantiate<Pool>(settings, factory);
    EXPECT_EQ(pool->Fac, &factory);
    EXPECT_EQ(pool->Set, &settings);
    EXPECT_EQ(pool->Owner, &container);
    EXPECT_EQ(pool->Count, &container.Resolve<Counter>());

    // Without the optional settings.
    auto plain = container.Instantiate<Pool>(factory);
    EXPECT_EQ(plain->Set, nullptr);

    // Bound with stored arguments, made on first use; a shared factory stands for its object.
    auto shared = std::make_shared<Pool::Factory>(Pool::Factory{9});
    // The Settings temporary is gone at the end of this statement, so the binding has to hold its
    // own object for the later Resolve to read 50 from.
    container.Bind<Pool>().WithArguments(shared, Pool::Settings{50}).AsSingle();
    EXPECT_EQ(container.Resolve<Pool>().Fac, shared.get());
    EXPECT_EQ(container.Resolve<Pool>().Set->Size, 50);

    std::shared_ptr<Pool::Factory> empty;
    // An empty shared pointer has no object to stand for a Factory reference, so it must fail
    // before Construct is called.
    EXPECT_THROW(container.Instantiate<Pool>(empty), DiError);
}

// Default-constructible with no Inject alias, for objects the container does not create; the
// dependencies arrive afterwards through Construct.
struct Component {
    void Construct(Service& service, Counter* counter) {
        Svc = &service;
        Count = counter;
    }
    Service* Svc = nullptr;
    Counter* Count = nullptr;
};

TEST(DiContainer, InjectCallsConstructOnObjectsBuiltElsewhere) {
    DiContainer container;
    container.Bind<Service>().AsSingle();
    Component direct;
    container.Inject(direct);
    EXPECT_EQ(direct.Svc, &container.Resolve<Service>());
    EXPECT_EQ(direct.Count, nullptr);

    // Type-erased, as the runtime stores it per component.
    Component erased;
    InjectFn inject = InjectorFor<Component>();
    ASSERT_NE(inject, nullptr);
    // The object's type is lost in this call, so the caller must pair the function with an object
    // of the type it was made for.
    inject(container, &erased);
    EXPECT_EQ(erased.Svc, &container.Resolve<Service>());
    // Counter has no Construct, so there is nothing to call and the result is null. Callers have
    // to test for that before using it.
    EXPECT_EQ(InjectorFor<Counter>(), nullptr);
}

TEST(DiContainer, OwnedObjectsDieInReverseOrderOfCreation) {
    std::vector<std::string> log;
    {
        DiContainer container;
        container.Bind<std::vector<std::string>>().FromInstance(log);
        container.Bind<TracerA>().AsSingle();
        container.Bind<TracerB>().AsSingle();
        container.Resolve<TracerB>(); // makes A first, as B's dependency
    }
    // B was built with a reference to A, so A has to stay alive until B's destructor has finished.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST(DiContainer, TransientBelongsToTheContainerThatAskedForIt) {
    std::vector<std::string> log;
    DiContainer project;
    project.Bind<std::vector<std::string>>().FromInstance(log);
    project.Bind<TracerA>().AsTransient();
    {
        DiContainer scene(&project);
        // The binding lives in the project, but the object goes to the scene that asked, so it
        // dies with this block while the project lives on. Otherwise a long-lived parent would
        // collect the transients of its children.
        scene.Resolve<TracerA>();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

class IFoo {
public:
    virtual ~IFoo() = default;
    virtual int Foo() = 0;
};
class IBar {
public:
    virtual ~IBar() = default;
    virtual int Bar() = 0;
};
// The Implements alias gives the binding calls below their list of interfaces.
class FooBar : public IFoo, public IBar {
public:
    using Implements = engine::di::Implements<IFoo, IBar>;
    int Foo() override { return 1; }
    int Bar() override { return 2; }
};

TEST(DiContainer, InterfaceBindingsShareOneObject) {
    DiContainer container;
    container.BindInterfacesTo<FooBar>().AsSingle();
    IFoo& foo = container.Resolve<IFoo>();
    IBar& bar = container.Resolve<IBar>();
    EXPECT_EQ(foo.Foo() + bar.Bar(), 3);
    // The two interfaces lie at different addresses inside one FooBar, so both are cast back to
    // the full object before they are compared.
    EXPECT_EQ(dynamic_cast<FooBar*>(&foo), dynamic_cast<FooBar*>(&bar));
    EXPECT_FALSE(container.HasBinding<FooBar>());

    DiContainer withSelf;
    withSelf.BindInterfacesAndSelfTo<FooBar>().AsSingle();
    EXPECT_EQ(static_cast<IBar*>(&withSelf.Resolve<FooBar>()), &withSelf.Resolve<IBar>());
}

TEST(DiContainer, ValidatingFlagIsInherited) {
    DiContainer project;
    DiContainer scene(&project);
    EXPECT_FALSE(scene.IsValidating());
    // Set on the parent after the child was created, so the child must ask its parent each time; a
    // copy taken at construction would still say false.
    project.SetValidating(true);
    EXPECT_TRUE(scene.IsValidating());
}

} // namespace
} // namespace engine::di

namespace engine::di {
namespace {

struct Dialog {
    std::string Title;
};
// The inherited constructor takes the function that Create calls. A factory made without one can
// exist, but its Create throws a DiError that names the factory class.
class DialogFactory : public Factory<std::unique_ptr<Dialog>, std::string> {
public:
    using Base::Base;
};

TEST(DiFactory, CreatesThroughTheProviderGivenAtBindingAndFailsClearlyWithout) {
    DiContainer container;
    container.Bind<DialogFactory>().FromInstance(std::make_unique<DialogFactory>(
        [](std::string title) { return std::make_unique<Dialog>(Dialog{std::move(title)}); }));
    EXPECT_EQ(container.Resolve<DialogFactory>().Create("Rate me")->Title, "Rate me");

    DialogFactory empty;
    try {
        empty.Create("x");
        FAIL() << "expected a DiError";
    } catch (const DiError& error) {
        EXPECT_NE(error.Message().find("DialogFactory"), std::string::npos) << error.Message();
    }
}

// An installer that installs another one through the container.
class InnerInstaller : public Installer {
public:
    void InstallBindings() override { Container().Bind<Counter>().FromInstance(std::make_unique<Counter>(Counter{3})); }
};
class OuterInstaller : public Installer {
public:
    // Container() is the one Install was called on, and the inner installer receives it too, so
    // the Counter lands in the test's own container.
    void InstallBindings() override { Container().Install<InnerInstaller>(); }
};

TEST(DiContainer, InstallRunsAnInstallerAgainstTheContainer) {
    DiContainer container;
    container.Install<OuterInstaller>();
    EXPECT_EQ(container.Resolve<Counter>().Value, 3);
}

} // namespace
} // namespace engine::di
