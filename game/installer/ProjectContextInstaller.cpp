/*
 * Installs the project-wide bindings: models, signals, level and rating helpers, and the manager
 * components that live on objects in the project scene. Construct must have stored the settings
 * record before InstallBindings runs. After the bindings are made, the record's authored lists are
 * turned into lookup maps inside that same record, so code holding the settings can look content
 * up by type. A type listed twice in most of these lists stops the installation, while empty
 * content is only logged.
 */
#include "game/installer/ProjectContextInstaller.hpp"

#include "core/IAdsMediation.hpp"
#include "core/IAnalyticsManager.hpp"
#include "core/IAudioManager.hpp"
#include "core/RoutineRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/services/IAdsService.hpp"
#include "engine/services/IAnalyticsService.hpp"
#include "engine/services/INotificationService.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/signal/LogEventSignal.hpp"
#include "game/signal/PlaySoundSignal.hpp"

#include <string>

namespace zem::quellar::installer {

namespace {

// A single component of type T on a new object of the project's holder scene, injected before it
// wakes (the object is made inactive, given the component, injected, then activated).
template <typename T>
void BindNewComponentOnNewObject(engine::di::DiContainer& container, const char* objectName) {
    // objectName is captured as a pointer and read when the factory runs, which may be after this
    // call returns, so pass a string literal or text that lives as long as the container.
    container.Bind<T>()
        .FromMethod([objectName](engine::di::DiContainer& c) -> T& {
            engine::SceneManager& scenes = c.Resolve<engine::SceneManager>();
            engine::GameObject& holder = engine::GameObject::Create(objectName, scenes.ProjectScene());
            holder.SetActive(false);
            T& component = holder.AddComponent<T>();
            c.Inject(component);
            holder.SetActive(true);
            // The component belongs to its holder object; the container is given a reference to
            // it.
            return component;
        })
        .AsSingle()
        .NonLazy();
}

// Adds every entry to `map` under its key; a key met twice stops the installation.
template <typename Map, typename List, typename KeyOf, typename ValueOf>
void FillUnique(Map& map, const List& list, const char* listName, KeyOf keyOf, ValueOf valueOf) {
    // The map has to start empty: filling it a second time from the same list would report the
    // first entry as a duplicate. Entries added before a duplicate is met stay in the map. Two
    // effect templates of type 3, for example, throw "EffectTemplates lists the type 3 twice".
    for (const auto& entry : list) {
        if (!map.emplace(keyOf(entry), valueOf(entry)).second)
            throw engine::Error(fmt::format("ProjectContextInstaller.Settings: {0} lists the type {1} twice", listName,
                                            static_cast<int>(keyOf(entry))));
    }
}

} // namespace

// Keeps only a pointer, so the record must outlive this installer's use of it. It is taken as
// non-const because PopulateLookupCollections writes the maps into it.
void ProjectContextInstaller::Construct(Settings& settings) {
    _settings = &settings;
}

void ProjectContextInstaller::InstallBindings() {
    // Checked before the base class installs anything, so a wrong installer order fails with this
    // message and not halfway through the bindings.
    if (_settings == nullptr)
        throw engine::Error(
            "ProjectContextInstaller: no settings record is bound; ProjectSettingsInstaller must run first");
    CoreContextInstaller::InstallBindings();
    engine::di::DiContainer& container = Container();
    engine::di::SignalBus& signals = Signals();

    container.Bind<manager::LevelCreatorValues>().FromInstance(_settings->LevelCreatorValues);

    container.Bind<model::StaticDataModel>().AsSingle();
    container.Bind<model::remote::RemoteDataModel>().AsSingle();
    container.Bind<model::scene::BootstrapModel>().AsSingle();

    signals.DeclareSignal<LogEventSignal>();
    signals.DeclareSignal<PlaySoundSignal>();

    container.Bind<manager::LevelCreator>().AsSingle();
    container.Bind<manager::RateTracker>().AsSingle();

    // The framework's scene loader runs its routines on this object, which outlives every scene.
    container.Bind<zem::core::RoutineRunner>()
        .FromMethod([](engine::di::DiContainer& c) -> zem::core::RoutineRunner& {
            // Unlike the managers below, the runner is not injected by its factory and its binding
            // is not marked NonLazy.
            engine::SceneManager& scenes = c.Resolve<engine::SceneManager>();
            return engine::GameObject::Create("RoutineRunner", scenes.ProjectScene())
                .AddComponent<zem::core::RoutineRunner>();
        })
        .AsSingle();

    // These four are bound under their concrete types as NonLazy singles; the role bindings
    // further down rely on them.
    BindNewComponentOnNewObject<manager::NotificationsManager>(container, "NotificationsManager");
    BindNewComponentOnNewObject<manager::AdsMediation>(container, "AdsMediation");
    BindNewComponentOnNewObject<manager::AnalyticsManager>(container, "AnalyticsManager");
    BindNewComponentOnNewObject<manager::AudioManager>(container, "AudioManager");
    // The framework's state machines take the managers through its own roles.
    container.Bind<zem::core::IAdsMediation>().FromMethod(
        [](engine::di::DiContainer& c) -> zem::core::IAdsMediation& { return c.Resolve<manager::AdsMediation>(); });
    // Each role forwards to the concrete binding, which is AsSingle, so asking for the interface
    // or for the class gives the same component. Binding the role to a factory of its own would
    // create a second manager.
    container.Bind<zem::core::IAnalyticsManager>().FromMethod(
        [](engine::di::DiContainer& c) -> zem::core::IAnalyticsManager& {
            return c.Resolve<manager::AnalyticsManager>();
        });
    container.Bind<zem::core::IAudioManager>().FromMethod(
        [](engine::di::DiContainer& c) -> zem::core::IAudioManager& { return c.Resolve<manager::AudioManager>(); });

    // A duplicate type throws out of InstallBindings from here, after the bindings above have been
    // registered.
    PopulateLookupCollections(*_settings);
}

// Effects, bubbles, hurdles and materials map a type to the one asset field of their entry;
// shapes, sounds and tutorial steps keep the whole entry as the value.
void ProjectContextInstaller::PopulateLookupCollections(Settings& settings) {
    FillUnique(
        settings.Effects, settings.EffectTemplates, "EffectTemplates", [](const EffectTemplate& e) { return e.Type; },
        [](const EffectTemplate& e) { return e.Template; });
    FillUnique(
        settings.Bubbles, settings.BubblesTemplates, "BubblesTemplates", [](const BubbleTemplate& e) { return e.Type; },
        [](const BubbleTemplate& e) { return e.Template; });
    FillUnique(
        settings.Hurdles, settings.HurdlesTemplates, "HurdlesTemplates", [](const HurdleTemplate& e) { return e.Type; },
        [](const HurdleTemplate& e) { return e.Template; });
    FillUnique(
        settings.ElementsMaterials, settings.ElementsMaterialsPaths, "ElementsMaterialsPaths",
        [](const ElementsMaterialsPath& e) { return e.Type; },
        [](const ElementsMaterialsPath& e) { return e.ElementMaterials; });
    FillUnique(
        settings.AllyShapes, settings.AllyShapePaths, "AllyShapePaths", [](const AllyShapePath& e) { return e.Type; },
        [](const AllyShapePath& e) { return e; });
    // Sounds do not go through FillUnique: emplace leaves the first tuple in place when a name
    // comes again, and the repeat is reported through the log.
    for (const AudioTuple& tuple : settings.AudioTuples) {
        if (!settings.AudioClips.emplace(tuple.SoundName, tuple).second)
            engine::Log::Exception("{0} already Exists in the List.", manager::ToString(tuple.SoundName));
    }
    // The list sits one level deeper than the others, in Tutorials.TutorialTuples, but an error
    // names it "Tutorials".
    FillUnique(
        settings.TutorialSteps, settings.Tutorials.TutorialTuples, "Tutorials",
        [](const TutorialTuple& e) { return e.TutorialType; }, [](const TutorialTuple& e) { return e; });
    // Runs last, so it is reached only when no list above has thrown for a duplicate.
    ReportMissingContent(settings);
}

// Changes nothing and stops nothing: each gap gets its own error line, and the installation goes
// on with the content there is.
void ProjectContextInstaller::ReportMissingContent(const Settings& settings) {
    // Said once at start, so that an empty list is found here and not as a blank screen later.
    const auto missing = [](const char* what, const char* consequence) {
        // An empty bubble list, for example, reads "BubblesTemplates is empty; no ally can be
        // spawned in gameplay".
        engine::Log::Error("ProjectContextInstaller.Settings: {0} is empty; {1}", what, consequence);
    };
    if (settings.BubblesTemplates.empty()) missing("BubblesTemplates", "no ally can be spawned in gameplay");
    if (settings.HurdlesTemplates.empty()) missing("HurdlesTemplates", "no hurdle can be spawned in gameplay");
    if (settings.EffectTemplates.empty()) missing("EffectTemplates", "no effect can be shown in gameplay");
    if (settings.ElementsMaterialsPaths.empty()) missing("ElementsMaterialsPaths", "allies have no element materials");
    if (settings.AllyShapePaths.empty()) missing("AllyShapePaths", "allies have no shape meshes");
    // The two popup templates are single pointers, not lists; a null one is reported with the same
    // "is empty" wording.
    if (settings.PopupDialogTemplate == nullptr) missing("PopupDialogTemplate", "no popup can be shown");
    if (settings.PopupButtonTemplate == nullptr) missing("PopupButtonTemplate", "popups have no buttons");
}

} // namespace zem::quellar::installer
