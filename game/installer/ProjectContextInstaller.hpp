#pragma once
// ProjectContextInstaller: the game's bindings in the project context, after the framework's own
// (CoreContextInstaller): the level tuning, the three project models, the analytics and sound
// signals, the level generator, the rating tracker, the four service managers (each a component
// on its own object of the project's holder scene) and the settings record's lookup maps.
//
// The settings record (Settings) is bound first by ProjectSettingsInstaller, so the project
// context lists that installer before this one; this installer receives it through Construct.
//
// The context must also bind the platform pieces the managers and commands use:
// engine::device::IPreferenceStore, engine::device::Device and the three services of
// engine/services (IAnalyticsService, IAdsService, INotificationService); the app binds the real
// ones.
#include "core/IProjectSettings.hpp"
#include "core/installer/CoreContextInstaller.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/installer/EEffectType.hpp"
#include "game/installer/Tutorials.hpp"
#include "game/manager/EAudioBus.hpp"
#include "game/manager/ESoundName.hpp"
#include "game/manager/LevelCreatorValues.hpp"
#include "game/model/data/DefaultGameState.hpp"
#include "game/model/data/DefaultMetaData.hpp"
#include "game/model/data/EAllyShapeType.hpp"
#include "game/model/data/EAllyType.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/EHurdleType.hpp"
#include "game/view/gameplay/world/EColliderType.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace zem::quellar::installer {

class ProjectContextInstaller : public zem::core::installer::CoreContextInstaller {
public:
    // Authored list entries. Templates are authored, inactive scene objects (GameObject::CreateTemplate).
    struct EffectTemplate {
        EEffectType Type = EEffectType::DustExplosion;
        const engine::GameObject* Template = nullptr;
    };
    struct BubbleTemplate {
        model::data::EAllyType Type = model::data::EAllyType::Bubble;
        const engine::GameObject* Template = nullptr;
    };
    struct HurdleTemplate {
        model::data::EHurdleType Type = model::data::EHurdleType::ZigZag;
        const engine::GameObject* Template = nullptr;
    };
    struct ElementsMaterialsPath {
        model::data::EElementalType Type = model::data::EElementalType::None;
        std::vector<engine::render::MaterialPtr> ElementMaterials;
    };
    struct AllyShapePath {
        model::data::EAllyShapeType Type = model::data::EAllyShapeType::Sphere;
        engine::render::MeshPtr Mesh;
        view::EColliderType ColliderType = view::EColliderType::Sphere;
    };
    struct AudioTuple {
        manager::ESoundName SoundName = manager::ESoundName::BackgroundGamePlay;
        manager::EAudioBus AudioBus = manager::EAudioBus::Background;
        engine::audio::AudioClipPtr Audio;
        bool Loop = false;
    };

    // The project settings record: every authored default the game needs, and lookup maps by type
    // that PopulateLookupCollections builds from the authored lists. One object for the run.
    class Settings : public zem::core::IProjectSettings {
    public:
        // Authored.
        view::DefaultMetaData MetaData;
        view::DefaultGameState UserData;
        manager::LevelCreatorValues LevelCreatorValues;
        const engine::GameObject* PopupDialogTemplate = nullptr;
        const engine::GameObject* PopupButtonTemplate = nullptr;
        std::vector<EffectTemplate> EffectTemplates;
        std::vector<BubbleTemplate> BubblesTemplates;
        std::vector<HurdleTemplate> HurdlesTemplates;
        std::vector<ElementsMaterialsPath> ElementsMaterialsPaths;
        std::vector<AllyShapePath> AllyShapePaths;
        float MusicVolumeDefault = 1.0f; // authored in [0.1, 1]
        float SoundVolumeDefault = 1.0f; // authored in [0.1, 1]
        std::vector<AudioTuple> AudioTuples;
        installer::Tutorials Tutorials;
        // Services (authored). Ad unit identifiers: 32 lower-case hexadecimal digits each, one
        // per format (only the first entry is used). The support address receives the feedback
        // mail; the store page is an http(s) link in which "{0}" stands for the Android app id.
        std::vector<std::string> BannerAdUnits;
        std::vector<std::string> InterstitialAdUnits;
        std::vector<std::string> RewardedVideoAdUnits;
        std::string SupportEmail;
        std::string StorePageUrl;
        // The maker's web site, without a trailing slash; the settings open "/termsofuse" and "/policy" on it.
        std::string WebHost = "https://www.zemworks.com";

        // Filled by PopulateLookupCollections.
        std::unordered_map<EEffectType, const engine::GameObject*> Effects;
        std::unordered_map<model::data::EAllyType, const engine::GameObject*> Bubbles;
        std::unordered_map<model::data::EHurdleType, const engine::GameObject*> Hurdles;
        std::unordered_map<model::data::EElementalType, std::vector<engine::render::MaterialPtr>> ElementsMaterials;
        std::unordered_map<model::data::EAllyShapeType, AllyShapePath> AllyShapes;
        std::unordered_map<manager::ESoundName, AudioTuple> AudioClips;
        std::unordered_map<ETutorialType, TutorialTuple> TutorialSteps;
    };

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
