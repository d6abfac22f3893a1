#pragma once
// ProjectContextInstaller: the game's bindings in the project context, after the framework's own
// (CoreContextInstaller): the level tuning, the three project models, the analytics and sound
// signals, the level generator, the rating tracker, the four service managers (each a component
// on its own object of the project's holder scene) and the settings record's lookup maps.
//
// The settings record (Settings, model/data/ProjectSettingsRecord.hpp) is bound first by ProjectSettingsInstaller, so the project
// context lists that installer before this one; this installer receives it through Construct.
//
// The context must also bind the platform pieces the managers and commands use:
// engine::device::IPreferenceStore, engine::device::Device and the three services of
// engine/services (IAnalyticsService, IAdsService, INotificationService); the app binds the real
// ones.
#include "core/installer/CoreContextInstaller.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"

namespace zem::quellar::installer {

class ProjectContextInstaller : public zem::core::installer::CoreContextInstaller {
public:
    // The authored list entries and the settings record, under the names the installer gives them.
    using EffectTemplate = model::data::EffectTemplate;
    using BubbleTemplate = model::data::BubbleTemplate;
    using HurdleTemplate = model::data::HurdleTemplate;
    using ElementsMaterialsPath = model::data::ElementsMaterialsPath;
    using AllyShapePath = model::data::AllyShapePath;
    using AudioTuple = model::data::AudioTuple;
    using Settings = model::data::ProjectSettingsRecord;

    // The settings record bound by ProjectSettingsInstaller.
    void Construct(Settings& settings);

    void InstallBindings() override;

    // Walks the authored lists in order and fills the maps of `settings`. A sound name met a second
    // time is logged as an exception ("{0} already Exists in the List.") and skipped, so the first
    // entry wins; a repeated type in any other list throws engine::Error, which stops installation.
    static void PopulateLookupCollections(Settings& settings);
    // An error line for each template list, material or mesh table, or popup template that is
    // missing (filled lookups would be empty maps, found only when something fails to show).
    static void ReportMissingContent(const Settings& settings);

private:
    Settings* _settings = nullptr;
};

} // namespace zem::quellar::installer
