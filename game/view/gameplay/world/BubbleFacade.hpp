#pragma once
// BubbleFacade: the player bubble. It turns contacts into game rules: a trigger volume tagged
// "Bubble" (an ally's or a hurdle's) catches the bubble (gravity off, heavy drag, a pull towards
// the volume's centre every frame); staying in a foreign ally or a hurdle drains health; an
// ally's lifetime runs down while the bubble sits in it; a hurdle, a dark arrow ("DarkArrow") or
// the darkness ("Dark") hurts; the end line ("End") finishes the level. Jump(force) applies a
// swipe's force, capped by the level's limits, with the in-air rules. It shows the bubble's
// element and carries the small ally health widget next to the ally it sits in.
//
// The bubble exists in the world (active, physical) only while playing; the gameplay states show
// and hide it.
#include "engine/di/Fwd.hpp"
#include "engine/physics/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "game/manager/Fwd.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/scene/Fwd.hpp"
#include "game/view/Fwd.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zem::quellar::view {

class BubbleFacade : public engine::Component {
public:
    void Construct(model::scene::GamePlayModel& gamePlayModel, model::remote::RemoteDataModel& remoteDataModel,
                   CameraController& cameraController, engine::di::SignalBus& signalBus,
                   model::data::ProjectSettingsRecord& settings, manager::AudioManager& audioManager);

    // Authored in the scene.
    engine::physics::Rigidbody* BubbleBody = nullptr;
    engine::Transform* DirectionalArrow = nullptr; // aiming arrow, driven by the swipe controllers
    engine::Transform* AllyHealthRoot = nullptr; // root of the ally health widget
    HPWidget* AllyBubbleHealth = nullptr; // the ally health widget
    engine::GameObject* WaterGO = nullptr;
    engine::GameObject* FireGO = nullptr;
    engine::GameObject* AirGO = nullptr;
    engine::GameObject* EarthGO = nullptr;
    engine::GameObject* WhiteGO = nullptr; // the look for Combined
    // The bubble's own transform, cached when the bubble is injected (and again at creation).
    engine::Transform* ThisTransform = nullptr;

    // A swipe's force (z 0): capped at ForceLimit + EscapeForce from a volume; in the air refused
    // while rising fast upwards, else capped at InAirForceLimit and charged InAirJumpDamage.
    void Jump(const glm::vec3& force);
    // True exactly when the bubble is in no volume.
    bool IsInAir() const noexcept { return _colliderBubble == nullptr; }
    // Selects the look: one of the five element objects, none for None and Dark.
    void SetElementType(model::data::EElementalType elementalType);
    void Show();
    void Hide();
    // Puts the ally health widget back onto the bubble and hides it.
    void ResetAllyHealthUI();

    // The volume the bubble is inside (null in the air) and the view reference found on it.
    engine::physics::Collider* CurrentVolume() const noexcept { return _colliderBubble.Get(); }
    BubbleViewReference* CurrentViewReference() const noexcept { return _bubbleViewReference.Get(); }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
    void OnCollisionEnter(engine::physics::Collision& collision) override;
    void OnDestroy() override;

private:
    // The rule of entering a "Bubble" volume (also used to move on to an ally directly).
    void EnterVolume(engine::physics::Collider& volume);
    // The rule of leaving the current volume.
    void LeaveVolume();
    void AddPull(float scale);

    model::scene::GamePlayModel* _gamePlayModel = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    CameraController* _cameraController = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    model::data::ProjectSettingsRecord* _settings = nullptr;
    manager::AudioManager* _audioManager = nullptr;

    engine::CompositeDisposable _compositeDisposable;
    glm::vec2 _force{0.0f};
    // The volume that holds the bubble is a pooled ally or hurdle, which its pool may destroy
    // while the bubble sits in it (a trim, the scene's end): held by Ref, read as gone then.
    engine::Ref<engine::physics::Collider> _colliderBubble;
    engine::Ref<engine::Transform> _transformBubble;
    engine::Ref<BubbleViewReference> _bubbleViewReference;
    // What the held reference names, found once at entry so the frame rule casts nothing.
    engine::Ref<AllyBubbleView> _allyView;
    engine::Ref<HurdleView> _hurdleView;
    bool _allyIsIndestructible = false;
    // Entered a volume and not yet left it: the body is weightless and dragged until LeaveVolume.
    bool _held = false;
};

} // namespace zem::quellar::view
