#pragma once
// ProjectSettingsRecord: the project settings record, every authored default the game needs (the
// level metadata and start record, the level tuning, the templates, materials, meshes and sounds,
// the tutorial steps, the service identifiers) with the lookup maps built from the authored lists.
// One object for the run, bound in the project context by ProjectSettingsInstaller and known there
// by its fixed name ProjectContextInstaller::Settings. It has a header of its own because the
// models, managers and views all read it: in the installer's header it pulled the installers into
// every layer below them.
#include "core/IProjectSettings.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/model/data/DefaultGameState.hpp"
#include "game/model/data/DefaultMetaData.hpp"
#include "game/model/data/EAllyShapeType.hpp"
#include "game/model/data/EAllyType.hpp"
#include "game/model/data/EAudioBus.hpp"
#include "game/model/data/EColliderType.hpp"
#include "game/model/data/EEffectType.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/EHurdleType.hpp"
#include "game/model/data/ESoundName.hpp"
#include "game/model/data/LevelCreatorValues.hpp"
#include "game/model/data/Tutorials.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace zem::quellar::model::data {

// Authored list entries. Templates are authored, inactive scene objects (GameObject::CreateTemplate).
struct EffectTemplate {
    installer::EEffectType Type = installer::EEffectType::DustExplosion;
    const engine::GameObject* Template = nullptr;
};
struct BubbleTemplate {
    EAllyType Type = EAllyType::Bubble;
    const engine::GameObject* Template = nullptr;
};
struct HurdleTemplate {
    EHurdleType Type = EHurdleType::ZigZag;
    const engine::GameObject* Template = nullptr;
};
struct ElementsMaterialsPath {
    EElementalType Type = EElementalType::None;
    std::vector<engine::render::MaterialPtr> ElementMaterials;
};
struct AllyShapePath {
    EAllyShapeType Type = EAllyShapeType::Sphere;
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
class ProjectSettingsRecord : public zem::core::IProjectSettings {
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
    std::unordered_map<installer::EEffectType, const engine::GameObject*> Effects;
    std::unordered_map<EAllyType, const engine::GameObject*> Bubbles;
    std::unordered_map<EHurdleType, const engine::GameObject*> Hurdles;
    std::unordered_map<EElementalType, std::vector<engine::render::MaterialPtr>> ElementsMaterials;
    std::unordered_map<EAllyShapeType, AllyShapePath> AllyShapes;
    std::unordered_map<manager::ESoundName, AudioTuple> AudioClips;
    std::unordered_map<installer::ETutorialType, installer::TutorialTuple> TutorialSteps;
};

} // namespace zem::quellar::model::data
