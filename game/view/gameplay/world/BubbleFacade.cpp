/*
 * Tracks the one trigger volume that holds the player bubble and turns entering, staying and
 * leaving into forces, damage, sounds and tutorial steps. EnterVolume caches the volume and what
 * its view reference names, Update works from that cache each frame, and LeaveVolume restores free
 * flight. Jump reads the same state through IsInAir to choose its rules. Construct must run before
 * Awake, which subscribes to the element only when the model is set, and before contacts arrive,
 * since their handlers use the injected pointers unchecked.
 */
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"
#include "game/common/Constants.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/BubbleFlight.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleViewReference.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/gameplay/world/IndestructibleAllyView.hpp"

#include <glm/geometric.hpp>

namespace zem::quellar::view {

namespace {

using installer::ETutorialType;
using manager::ESoundName;
using model::data::EElementalType;

// `force` scaled down to `limit` when it is longer, its direction kept.
glm::vec3 Capped(const glm::vec3& force, float limit) {
    const float length = glm::length(force);
    return length > limit && length > 0.0f ? force * (limit / length) : force;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

} // namespace

void BubbleFacade::Construct(model::scene::GamePlayModel& gamePlayModel,
                             model::remote::RemoteDataModel& remoteDataModel, CameraController& cameraController,
                             engine::di::SignalBus& signalBus, model::data::ProjectSettingsRecord& settings,
                             manager::AudioManager& audioManager) {
    _gamePlayModel = &gamePlayModel;
    _remoteDataModel = &remoteDataModel;
    _cameraController = &cameraController;
    _signalBus = &signalBus;
    _settings = &settings;
    _audioManager = &audioManager;
    // Cached here too: the scene may make the bubble inactive, and its creation (Awake) then
    // waits for the first time it is shown, while others read the transform before that.
    ThisTransform = &Transform();
}

void BubbleFacade::Awake() {
    ThisTransform = &Transform();
    // The subscription captures this view, so OnDestroy has to dispose it.
    if (_gamePlayModel != nullptr)
        _compositeDisposable.Add(_gamePlayModel->CurrentBubbleElement.Subscribe(
            [this](EElementalType element) { SetElementType(element); }));
}

void BubbleFacade::OnDestroy() {
    _compositeDisposable.Dispose();
}

void BubbleFacade::SetElementType(EElementalType elementalType) {
    SetActive(WaterGO, elementalType == EElementalType::Water);
    SetActive(FireGO, elementalType == EElementalType::Fire);
    SetActive(AirGO, elementalType == EElementalType::Air);
    SetActive(EarthGO, elementalType == EElementalType::Earth);
    SetActive(WhiteGO, elementalType == EElementalType::Combined);
}

void BubbleFacade::Show() {
    GameObject().SetActive(true);
}

void BubbleFacade::Hide() {
    GameObject().SetActive(false);
}

// The widget's root may still hang on the last ally's volume, because EnterVolume moves it there.
void BubbleFacade::ResetAllyHealthUI() {
    if (AllyHealthRoot != nullptr && AllyHealthRoot->Parent() != &Transform()) AllyHealthRoot->SetParent(&Transform());
    if (AllyBubbleHealth != nullptr) AllyBubbleHealth->SetVisible(false);
}

// The offset is not normalised, so the pull grows with the distance from the centre: a volume at
// (2, 3) and a bubble at (1, 1) give (1, 2) before the gravity factor. Depth is left out, so
// nothing pushes the bubble along z. A volume must be held, as its transform is read unchecked.
void BubbleFacade::AddPull(float scale) {
    const glm::vec3 volume = _transformBubble->Position();
    const glm::vec3 bubble = Transform().Position();
    _force = glm::vec2(volume.x - bubble.x, volume.y - bubble.y);
    if (BubbleBody != nullptr) BubbleBody->AddForce(glm::vec3(_force, 0.0f) * (Constants::BUBBLE_GRAVITY * scale));
}

void BubbleFacade::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.CompareTag("Bubble")) {
        EnterVolume(other);
    } else if (other.CompareTag("DarkArrow")) {
        _audioManager->PlaySound(ESoundName::PlayerDarkArrowHit);
        _gamePlayModel->ApplyDarkTouchDamage();
    }
}

void BubbleFacade::EnterVolume(engine::physics::Collider& volume) {
    // Entering a second volume before leaving the first simply replaces it. The first one's exit
    // event then no longer matches in OnTriggerExit and is ignored, so the bubble stays held by
    // the new volume.
    _colliderBubble = &volume;
    _transformBubble = &volume.Transform();
    _held = true;
    if (BubbleBody != nullptr) {
        BubbleBody->SetUseGravity(false);
        BubbleBody->SetDrag(Constants::FISH_LINEAR_DRAG);
    }
    _bubbleViewReference = volume.GetComponent<BubbleViewReference>();
    // A volume that names no view still catches and pulls the bubble, but the hurdle and ally
    // rules are skipped. At most one of the hurdle and ally references is set.
    BubbleView* named = _bubbleViewReference != nullptr ? _bubbleViewReference->BubbleView : nullptr;
    _hurdleView = dynamic_cast<HurdleView*>(named);
    _allyView = _hurdleView == nullptr ? dynamic_cast<AllyBubbleView*>(named) : nullptr;
    _allyIsIndestructible = dynamic_cast<IndestructibleAllyView*>(_allyView.Get()) != nullptr;
    // One pull at full scale on entry; Update continues with pulls scaled by frame time.
    AddPull(1.0f);

    if (_hurdleView != nullptr) {
        _audioManager->PlaySound(ESoundName::PlayerDamage);
        _gamePlayModel->TargetedElement.SetValue(EElementalType::Dark);
        _gamePlayModel->ApplyDarkTouchDamage();
        return;
    }
    if (_allyView == nullptr) return;
    if (AllyHealthRoot != nullptr) {
        AllyHealthRoot->SetParent(&volume.Transform());
        AllyHealthRoot->SetLocalPosition(glm::vec3(0.5f, -0.5f, 0.0f));
    }
    const EElementalType allyElement = _allyView->ElementalType();
    if (AllyBubbleHealth != nullptr) {
        if (!_allyIsIndestructible) AllyBubbleHealth->SetVisible(true);
        AllyBubbleHealth->SetCollor(allyElement);
    }
    // An indestructible ally is reported as None, whatever element it carries.
    _gamePlayModel->TargetedElement.SetValue(_allyIsIndestructible ? EElementalType::None : allyElement);
    if (_remoteDataModel->ShowTutorials()) {
        // A Water bubble in a Fire ally is told to switch; in a Water or Combined ally the hint is
        // cleared. An indestructible ally teaches the swipe regardless of its element.
        ETutorialType step = ETutorialType::SwitchElement;
        if (_allyIsIndestructible)
            step = ETutorialType::LearnToSwipe;
        else if (allyElement == _gamePlayModel->CurrentBubbleElement.Value() || allyElement == EElementalType::Combined)
            step = ETutorialType::None;
        _gamePlayModel->CurrentTutorialStep.SetValue(step);
    }
}

void BubbleFacade::OnTriggerExit(engine::physics::Collider& other) {
    if (&other != _colliderBubble.Get() || !other.CompareTag("Bubble")) return;
    LeaveVolume();
}

// The cached view references are not cleared here. Update does not reach them while no volume is
// held, and the next EnterVolume overwrites them.
void BubbleFacade::LeaveVolume() {
    _gamePlayModel->TargetedElement.SetValue(EElementalType::None);
    if (_remoteDataModel->ShowTutorials() && _bubbleViewReference != nullptr)
        _gamePlayModel->CurrentTutorialStep.SetValue(ETutorialType::None);
    _colliderBubble = nullptr;
    _held = false;
    if (BubbleBody != nullptr) {
        BubbleBody->SetUseGravity(true);
        BubbleBody->SetDrag(0.0f);
    }
    if (AllyBubbleHealth != nullptr) AllyBubbleHealth->SetVisible(false);
    if (AllyHealthRoot != nullptr) AllyHealthRoot->SetParent(&Transform());
}

void BubbleFacade::Update() {
    if (_colliderBubble == nullptr) {
        // The volume was destroyed while the bubble sat in it: no exit event comes for it.
        if (_held) LeaveVolume();
        return;
    }
    const float step = engine::Time::DeltaTime();
    // The scale is 1 for a frame of 1/60 s and 2 for one of 1/30 s, so the scales add up to 60
    // over a second at either frame rate.
    AddPull(step * 60.0f);
    if (_bubbleViewReference == nullptr) return;
    if (_hurdleView != nullptr) {
        _gamePlayModel->ApplyDarkStayDamage(step);
        return;
    }
    if (_allyView == nullptr) return;
    // The ally was despawned while the bubble sat in it: the pool deactivated the object that
    // carries the reference, and no exit event comes for a deactivated volume.
    if (!_bubbleViewReference->GameObject().ActiveSelf()) LeaveVolume();
    const EElementalType allyElement = _allyView->ElementalType();
    // A Combined ally accepts a bubble of any element; otherwise a mismatch costs health for as
    // long as it lasts.
    if (allyElement != EElementalType::Combined && allyElement != _gamePlayModel->CurrentBubbleElement.Value())
        _gamePlayModel->ApplyElementStayDamage(step);
    if (_allyIsIndestructible) return;
    // Health is counted in seconds spent inside: a value of 3 lasts about three seconds. The check
    // lets the value cross below zero once, which queues the despawn in SetHealth, and then stops
    // the countdown.
    if (_allyView->Health() >= 0.0f) _allyView->SetHealth(_allyView->Health() - step);
}

void BubbleFacade::Jump(const glm::vec3& force) {
    // Without a current level there are no limits to cap by, so the swipe is ignored.
    const model::data::LevelData* level = _remoteDataModel->CurrentLevel.Value().get();
    if (level == nullptr || BubbleBody == nullptr) return;
    if (IsInAir()) {
        if (_remoteDataModel->ShowTutorials()) _gamePlayModel->CurrentTutorialStep.SetValue(ETutorialType::JumpInAir);
        const glm::vec3 velocity = BubbleBody->Velocity();
        // With a VerticalRangeMax of 5, a bubble rising faster than 10 is refused another upward
        // push, while a sideways or downward one still goes through. A refused jump returns before
        // the push damage, so it costs no health.
        if (velocity.y > 0.0f && velocity.y > 2.0f * static_cast<float>(level->VerticalRangeMax) && force.y > 0.0f) {
            _audioManager->PlaySound(ESoundName::InAirJumpFail);
            return;
        }
        _audioManager->PlaySound(ESoundName::InAirJump);
        BubbleBody->AddForce(Capped(force, level->InAirForceLimit));
        _gamePlayModel->ApplyInAirPushDamage();
        return;
    }
    _audioManager->PlaySound(ESoundName::PlayerJump);
    BubbleBody->AddForce(Capped(force, model::BubbleFlight::JumpCap(level->ForceLimit)));
}

void BubbleFacade::OnCollisionEnter(engine::physics::Collision& collision) {
    if (collision.CompareTag("End")) {
        if (_remoteDataModel->ShowTutorials()) _gamePlayModel->CurrentTutorialStep.SetValue(ETutorialType::None);
        _gamePlayModel->GamePlayState.SetValue(model::scene::GamePlayModel::EGamePlayState::LevelFinished);
    } else if (collision.CompareTag("Dark")) {
        _audioManager->PlaySound(ESoundName::PlayerDamage);
        if (_remoteDataModel->ShowTutorials()) _gamePlayModel->CurrentTutorialStep.SetValue(ETutorialType::DarkDeath);
        installer::SpawnPlayerEffectSignal::SpawnEffect(*_signalBus, installer::EEffectType::TinyFireExplosion, false,
                                                        true);
        // The cause is written before health drops to zero, so whatever reacts to the zero already
        // finds it.
        _gamePlayModel->LastDamageCause = model::scene::GamePlayModel::EDamageCause::Darkness;
        _gamePlayModel->CurrentHealth.SetValue(0.0f);
    }
}

} // namespace zem::quellar::view
