// GamePlayMediator: spawning and advancing. Every ally and hurdle of a level comes from the
// scene's TemplatePool (keyed by its template from the settings' lookup maps) and is registered
// by the height of its record; removals return views to the pool under the same key.
#include "game/view/gameplay/GamePlayMediator.hpp"

#include "core/assets/TemplatePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/DeSpawnLoopingEffectSignal.hpp"
#include "game/signal/SpawnEffectSignal.hpp"
#include "game/signal/SpawnPlayerEffectSignal.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HealthEffectView.hpp"
#include "game/view/gameplay/world/AllyBubbleFactoryParams.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/EffectController.hpp"
#include "game/view/gameplay/world/EffectFactoryParams.hpp"
#include "game/view/gameplay/world/HurdleFactoryParams.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zem::quellar::view {

namespace {

using Settings = model::data::ProjectSettingsRecord;
using zem::core::assets::FactoryObject;

// Shared Catch handler for the pool's promises: a failed spawn is logged and goes no further, so
// one failure does not keep the rest of a level from spawning.
void LogSpawnError(const engine::ErrorPtr& error) {
    engine::Log::Error("Error: {0}", error->FullText());
}

// Gives null for a key the map lacks, which KeyOf turns into an error line.
template <typename TMap, typename TKey>
const engine::GameObject* Lookup(const TMap& map, TKey key) {
    auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

} // namespace

// The key is the FactoryObject component on the template itself, so spawning and despawning agree
// as long as both start from the same type's template. Both failures are logged here; callers only
// test for null and skip the object.
FactoryObject* GamePlayMediator::KeyOf(const engine::GameObject* templateObject, const char* what) const {
    if (templateObject == nullptr) {
        engine::Log::Error("Error: the settings have no template for {0}", what);
        return nullptr;
    }
    FactoryObject* key = templateObject->GetComponent<FactoryObject>();
    if (key == nullptr)
        engine::Log::Error("Error: the template {0} for {1} has no pooled view", templateObject->Name(), what);
    return key;
}

// The names serve only the error text and are indexed by the enumerator's value, so their order
// has to follow EAllyType: value 1 reads "ally Moving", while 3 or more gets the unknown text
// instead of reading past the table.
FactoryObject* GamePlayMediator::AllyKey(model::data::EAllyType allyType) const {
    const auto& settings = Settings.As<model::data::ProjectSettingsRecord>();
    static constexpr const char* names[] = {"ally Bubble", "ally Moving", "ally Indestructible"};
    const auto index = static_cast<std::size_t>(allyType);
    return KeyOf(Lookup(settings.Bubbles, allyType), index < 3 ? names[index] : "an unknown ally type");
}

// Same scheme as AllyKey. A new type without a name here still resolves if the settings map has
// it; only its error text is the unknown one.
FactoryObject* GamePlayMediator::HurdleKey(model::data::EHurdleType hurdleType) const {
    const auto& settings = Settings.As<model::data::ProjectSettingsRecord>();
    static constexpr const char* names[] = {"hurdle ZigZag", "hurdle ArrowLR", "hurdle ArrowRL"};
    const auto index = static_cast<std::size_t>(hurdleType);
    return KeyOf(Lookup(settings.Hurdles, hurdleType), index < 3 ? names[index] : "an unknown hurdle type");
}

// KeyOf takes a C string, so ToString must yield null-terminated text that lives until the call
// returns.
FactoryObject* GamePlayMediator::EffectKey(installer::EEffectType effectType) const {
    const auto& settings = Settings.As<model::data::ProjectSettingsRecord>();
    return KeyOf(Lookup(settings.Effects, effectType), installer::ToString(effectType).data());
}

// The records come from the remote model, while SpawnAlly takes the lifetime from _levelData; the
// subscription in Initialize keeps both on the same level. Without a level nothing is spawned.
// Failures are handled per ally and do not reach the returned promise.
engine::Promise<void> GamePlayMediator::SpawnAllies() {
    if (const model::data::LevelData* level = _remoteDataModel.CurrentLevel.Value().get())
        for (const model::data::AllyObjectData& ally : level->Allies) SpawnAlly(ally);
    return engine::Promise<void>::Resolved();
}

void GamePlayMediator::SpawnAlly(const model::data::AllyObjectData& allyObjectData) {
    FactoryObject* key = AllyKey(allyObjectData.AllyType);
    if (key == nullptr) return;
    const float health = _levelData != nullptr ? _levelData->BubblesLifetime : 0.0f;
    auto params = std::make_shared<const AllyBubbleFactoryParams>(allyObjectData, health);
    // The spawn may finish later, so the callback holds _alive weakly and stops before touching a
    // member once the mediator is destroyed. The height is copied because the record may be gone
    // by then.
    std::weak_ptr<bool> alive = _alive;
    const float y = allyObjectData.Position.y;
    _templatePool.Spawn<AllyBubbleView>(key, params)
        .Then([this, alive, y](AllyBubbleView* view) {
            if (alive.expired() || view == nullptr) return;
            view->Transform().SetParent(_view.EnvironmentRoot, true);
            // emplace leaves an existing entry alone, so one height holds one ally, and a view
            // enters the list only after it got its place in the map. Keep the two in step:
            // MoveToNext finds a view by height and then searches for it in the list.
            if (!_allyBubbleViewsWithY.emplace(y, view).second) {
                engine::Log::Error("Error: an ally is already registered at height {0}", y);
                return;
            }
            _allyBubbleViews.push_back(view);
        })
        .Catch(LogSpawnError);
}

// Unlike SpawnAllies this reads _levelData, so it spawns nothing until the subscription has
// delivered a level.
engine::Promise<void> GamePlayMediator::SpawnHurdles() {
    if (_levelData != nullptr)
        for (const model::data::HurdleObjectData& hurdle : _levelData->Hurdles) SpawnHurdle(hurdle);
    return engine::Promise<void>::Resolved();
}

// Follows SpawnAlly step by step, but hurdles carry no lifetime and have registers of their own,
// so an ally and a hurdle may share a height.
void GamePlayMediator::SpawnHurdle(const model::data::HurdleObjectData& hurdleObjectData) {
    FactoryObject* key = HurdleKey(hurdleObjectData.HurdleType);
    if (key == nullptr) return;
    auto params = std::make_shared<const HurdleFactoryParams>(hurdleObjectData);
    std::weak_ptr<bool> alive = _alive;
    const float y = hurdleObjectData.Position.y;
    _templatePool.Spawn<HurdleView>(key, params)
        .Then([this, alive, y](HurdleView* view) {
            if (alive.expired() || view == nullptr) return;
            view->Transform().SetParent(_view.EnvironmentRoot, true);
            if (!_hurdleViewsWithY.emplace(y, view).second) {
                engine::Log::Error("Error: a hurdle is already registered at height {0}", y);
                return;
            }
            _hurdlesViews.push_back(view);
        })
        .Catch(LogSpawnError);
}

// The height is looked up as an exact float, so the caller must pass the value the ally was
// spawned with: 12.5 does not find an ally recorded at 12.4.
void GamePlayMediator::DeSpawnAllyOnCommand(const model::data::AllyObjectData& allyObjectData) {
    auto found = _allyBubbleViewsWithY.find(allyObjectData.Position.y);
    if (found == _allyBubbleViewsWithY.end()) {
        engine::Log::Error("[Error] Ally Object doesn't Exist.");
        return;
    }
    AllyBubbleView* view = found->second;
    _allyBubbleViewsWithY.erase(found);
    // The pool key must match the one the view was spawned under, so the view's own record
    // decides; the caller's record serves when the view has none.
    const model::data::AllyObjectData* data = view->Data();
    if (FactoryObject* key = AllyKey(data != nullptr ? data->AllyType : allyObjectData.AllyType))
        _templatePool.Despawn(key, view);
    // The pointer is only compared here, not followed, so it does not matter that the view is
    // already back in the pool.
    _allyBubbleViews.erase(std::remove(_allyBubbleViews.begin(), _allyBubbleViews.end(), view), _allyBubbleViews.end());
}

engine::Promise<void> GamePlayMediator::DeSpawnAllAllies() {
    _bubbleFacade.ResetAllyHealthUI();
    for (AllyBubbleView* view : _allyBubbleViews) {
        const model::data::AllyObjectData* data = view->Data();
        if (data == nullptr) continue;
        if (FactoryObject* key = AllyKey(data->AllyType)) _templatePool.Despawn(key, view);
    }
    // Both registers are emptied together and only after the loop, which walks one of them. The
    // same heights are then free for the next spawn.
    _allyBubbleViews.clear();
    _allyBubbleViewsWithY.clear();
    return engine::Promise<void>::Resolved();
}

// Counterpart of DeSpawnAllyOnCommand: an unknown height is logged and changes nothing, otherwise
// the view leaves the map, goes back to the pool and is dropped from the list.
void GamePlayMediator::DeSpawnHurdleOnCommand(const model::data::HurdleObjectData& hurdleObjectData) {
    auto found = _hurdleViewsWithY.find(hurdleObjectData.Position.y);
    if (found == _hurdleViewsWithY.end()) {
        engine::Log::Error("[Error] Hurdle Object doesn't Exist.");
        return;
    }
    HurdleView* view = found->second;
    _hurdleViewsWithY.erase(found);
    const model::data::HurdleObjectData* data = view->HurdleData();
    if (FactoryObject* key = HurdleKey(data != nullptr ? data->HurdleType : hurdleObjectData.HurdleType))
        _templatePool.Despawn(key, view);
    _hurdlesViews.erase(std::remove(_hurdlesViews.begin(), _hurdlesViews.end(), view), _hurdlesViews.end());
}

engine::Promise<void> GamePlayMediator::DeSpawnAllHurdles() {
    for (HurdleView* view : _hurdlesViews) {
        const model::data::HurdleObjectData* data = view->HurdleData();
        if (data == nullptr) continue;
        if (FactoryObject* key = HurdleKey(data->HurdleType)) _templatePool.Despawn(key, view);
    }
    _hurdlesViews.clear();
    _hurdleViewsWithY.clear();
    return engine::Promise<void>::Resolved();
}

// Answers a record added to AllyObjectsToDespawn. The dust is placed from the record, so it does
// not depend on the view. The record is removed last, and also when no ally stood at its height,
// so a request does not linger in the list.
void GamePlayMediator::OnAllyToDespawn(const model::data::AllyObjectData& data) {
    _bubbleFacade.ResetAllyHealthUI();
    AudioManager.As<manager::AudioManager>().PlaySound(manager::ESoundName::BubbleDespawn);
    SpawnEffect(installer::EEffectType::DustExplosion, data.Position, 3);
    DeSpawnAllyOnCommand(data);
    _gamePlayModel.AllyObjectsToDespawn.Remove(data);
}

// Resets the bubble, its health and the darkness for a run. With y = 20 and a VerticalRangeMax of
// 15 the bubble stands at height 20 and the darkness at 5; without a level the range is 0 and both
// share one height.
void GamePlayMediator::ResetPlayer(float x, float y) {
    _gamePlayModel.MoveDark = false;
    _bubbleFacade.ResetAllyHealthUI();
    _bubbleFacade.Transform().SetPosition(glm::vec3(x, y, 0.1f));
    // A placed bubble starts at rest: the velocity it had when it died would fling it off the
    // starting bubble when it becomes physical again.
    if (engine::physics::Rigidbody* body = _bubbleFacade.BubbleBody) {
        // The velocity is written while the body is non-kinematic, then the previous mode is put
        // back, because the current state decides whether the bubble is physical, not this method.
        const bool kinematic = body->IsKinematic();
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetIsKinematic(kinematic);
    }
    _gamePlayModel.CurrentHealth.SetValue(100.0f);
    if (_view.Dark != nullptr) {
        const float range = _levelData != nullptr ? static_cast<float>(_levelData->VerticalRangeMax) : 0.0f;
        _view.Dark->SetPosition(glm::vec3(0.0f, y - range, 0.0f));
    }
}

// The promise may carry null, so callers test the controller. Failures are logged here, yet a
// caller that chains Then gets a new promise and needs its own Catch, as OnSpawnPlayerEffect has.
engine::Promise<EffectController*> GamePlayMediator::SpawnEffect(installer::EEffectType effect, const glm::vec3& pos,
                                                                 int32_t disposeTime) {
    FactoryObject* key = EffectKey(effect);
    if (key == nullptr) {
        // Already logged by KeyOf; the rejection is marked handled so that callers which only
        // fire and forget do not report it a second time.
        auto missing = engine::Promise<EffectController*>::Rejected(std::make_shared<const engine::Error>(
            fmt::format("the settings have no pooled template for effect {0}", installer::ToString(effect))));
        missing.Catch([](const engine::ErrorPtr&) {});
        return missing;
    }
    auto params = std::make_shared<const EffectFactoryParams>(pos);
    std::weak_ptr<bool> alive = _alive;
    auto placed =
        _templatePool.Spawn<EffectController>(key, params)
            .Then([this, alive, effect, disposeTime, key](EffectController* controller) {
                if (alive.expired() || controller == nullptr) return controller;
                controller->Transform().SetParent(_view.EnvironmentRoot, true);
                if (disposeTime <= 0) {
                    // One looping effect is tracked per type, because OnDeSpawnLoopingEffect has
                    // only the type to find it by.
                    if (_loopingEffects.find(effect) == _loopingEffects.end())
                        _loopingEffects.emplace(effect, engine::Ref<EffectController>(controller));
                    else
                        engine::Log::Error("[Error] Can't spawn the 2nd looping effect of Type: {0}",
                                           installer::ToString(effect));
                } else {
                    // The timer holds the pooled effect by Ref: its pool may have destroyed it first.
                    engine::Ref<EffectController> spawned(controller);
                    // The callback uses the mediator without testing _alive, so the timer has to
                    // stay in Disposables, which ties it to the mediator's other subscriptions.
                    Disposables.Add(engine::Timers::After(static_cast<float>(disposeTime), [this, key, spawned] {
                        if (EffectController* live = spawned.Get()) _templatePool.Despawn(key, live);
                    }));
                }
                return controller;
            });
    placed.Catch(LogSpawnError);
    return placed;
}

// Spawns each effect type once at the origin before any signal is served, so a missing template
// shows in the log at scene start. The loop casts 0 to EffectTypeCount - 1, so the enumerators
// must be contiguous from 0.
void GamePlayMediator::HandleEffects() {
    for (int32_t i = 0; i < installer::EffectTypeCount; ++i)
        SpawnEffect(static_cast<installer::EEffectType>(i), glm::vec3(0.0f), 3);
    Disposables.Add(Signals.Subscribe<installer::SpawnEffectSignal>([this](const installer::SpawnEffectSignal& signal) {
        // The flag becomes a duration: true gives 3 seconds, false gives 0, which SpawnEffect
        // treats as looping.
        SpawnEffect(signal.EffectType, signal.Position, signal.AutoDespawn ? 3 : 0);
    }));
    Disposables.Add(
        Signals.Subscribe<installer::SpawnPlayerEffectSignal>([this](const installer::SpawnPlayerEffectSignal& signal) {
            OnSpawnPlayerEffect(signal.EffectType, signal.FollowPlayer, signal.AutoDespawn);
        }));
    Disposables.Add(Signals.Subscribe<installer::DeSpawnLoopingEffectSignal>(
        [this](const installer::DeSpawnLoopingEffectSignal& signal) { OnDeSpawnLoopingEffect(signal.EffectType); }));
}

// The effect starts at the bubble's current position. With followPlayer it is then moved under the
// bubble's transform; this runs after SpawnEffect's own callback, so the new parent replaces
// EnvironmentRoot. The local offset is set after that, as it is measured from the parent.
void GamePlayMediator::OnSpawnPlayerEffect(installer::EEffectType effectType, bool followPlayer, bool autoDespawn) {
    std::weak_ptr<bool> alive = _alive;
    SpawnEffect(effectType, _bubbleFacade.Transform().Position(), autoDespawn ? 3 : 0)
        .Then([this, alive, followPlayer](EffectController* controller) {
            if (alive.expired() || controller == nullptr || !followPlayer) return;
            controller->Transform().SetParent(&_bubbleFacade.Transform(), false);
            controller->Transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -0.2f));
        })
        .Catch([](const engine::ErrorPtr&) {}); // already logged by SpawnEffect
}

void GamePlayMediator::OnDeSpawnLoopingEffect(installer::EEffectType effectType) {
    auto found = _loopingEffects.find(effectType);
    if (found == _loopingEffects.end()) {
        engine::Log::Error("{0} doesn't exist in the spawned Effect.", installer::ToString(effectType));
        return;
    }
    EffectController* effect = found->second.Get();
    if (FactoryObject* key = EffectKey(effectType); key != nullptr && effect != nullptr)
        _templatePool.Despawn(key, effect);
    // The entry goes even when the effect was already destroyed, so that a new looping effect of
    // this type can be tracked.
    _loopingEffects.erase(found);
}

// Takes the bubble from world to screen to panel coordinates. Without a camera or a container that
// step is skipped and the member keeps its last value. The label is moved only after
// ShowHealthChange, since the correction measures the label's width.
void GamePlayMediator::ShowHealthEffect(float health, bool isDamage) {
    if (_cameraController.Camera != nullptr)
        _bubblePos = _cameraController.Camera->WorldToScreenPoint(_bubbleFacade.Transform().Position());
    if (_view.Container != nullptr)
        _posInPanel = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *_view.Container, glm::vec2(_bubblePos.x, _bubblePos.y));
    if (_view.HealthEffect == nullptr) return;
    _view.HealthEffect->ShowHealthChange(health, isDamage);
    if (_view.HealthEffect->HealthLabelBase == nullptr) return;
    KeepHealthLabelInTheShaft();
    _view.HealthEffect->HealthLabelBase->SetAnchoredPosition(_posInPanel);
}

// The label stands at the bubble, which may be at a wall (the darkness catches it there as
// anywhere): it is moved along the row as far as it takes to stand whole between the walls'
// inner faces, and inside the column on a screen whose walls are off it.
void GamePlayMediator::KeepHealthLabelInTheShaft() {
    // The caller has to make sure HealthEffect is set, as ShowHealthEffect does.
    if (_view.Container == nullptr || _view.HealthEffect->HealthLabel == nullptr) return;
    // Half the text at its largest and a little air from the wall's light seam.
    const float half =
        0.5f * _view.HealthEffect->HealthLabel->PreferredWidth() * _view.HealthEffect->LargestLabelScale + 16.0f;
    // low and high bound the label's centre, not its edges. A text 60 wide at scale 1.5 gives half
    // = 0.5 * 60 * 1.5 + 16 = 61, so a column from -200 to 200 allows -139 to 139.
    const engine::Rect column = _view.Container->GetRect();
    float low = column.X + half;
    float high = column.X + column.Width - half;
    // Gives the panel x of the wall side that faces the shaft: side 1 steps half a width right
    // from the left wall's centre, -1 steps left from the right wall's. The width is read from the
    // world scale, which fits a wall one unit wide before scaling. No wall or camera gives no
    // value, and the column's bound stands.
    const auto innerFace = [this](const engine::Transform* wall, float side) -> std::optional<float> {
        if (wall == nullptr || _cameraController.Camera == nullptr) return std::nullopt;
        glm::vec3 face = wall->Position();
        face.x += side * 0.5f * wall->LossyScale().x;
        const glm::vec3 screen = _cameraController.Camera->WorldToScreenPoint(face);
        return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_view.Container,
                                                                                    glm::vec2(screen.x, screen.y))
            .x;
    };
    // A wall can only tighten the bounds. With half = 61 and low = -139, a face at -150 raises low
    // to -89, while a face at -300 gives -239 and changes nothing.
    if (const auto left = innerFace(_view.LeftWall, 1.0f)) low = std::max(low, *left + half);
    if (const auto right = innerFace(_view.RightWall, -1.0f)) high = std::min(high, *right - half);
    // std::clamp requires low not to exceed high; when the label is wider than the space, the
    // position stays as it was.
    if (low <= high) _posInPanel.x = std::clamp(_posInPanel.x, low, high);
}

// Takes the ally listed after the one at the bubble's height. For a bubble at y = 12.4 on the ally
// recorded at 12, k is 12; if that ally has index 3, i becomes 4. The list is in order of
// registration, so "next" means higher only when the level lists its allies from bottom to top.
void GamePlayMediator::MoveToNext() {
    const float y = _bubbleFacade.Transform().Position().y;
    const auto k = static_cast<int32_t>(std::trunc(y));
    std::size_t i = 0;
    // At a height of exactly 0 the search is skipped and i stays 0, the first ally.
    if (y != 0.0f) {
        const float stageLength = _levelData != nullptr ? _levelData->StageLength : 0.0f;
        if (static_cast<float>(k) >= stageLength) {
            engine::Log::Error("Error finding location.");
        } else {
            // Heights are tried in whole steps against exact float keys, so only allies recorded
            // at whole-number heights are met.
            for (int32_t h = k; static_cast<float>(h) < stageLength; ++h) {
                auto found = _allyBubbleViewsWithY.find(static_cast<float>(h));
                if (found == _allyBubbleViewsWithY.end()) continue;
                auto at = std::find(_allyBubbleViews.begin(), _allyBubbleViews.end(), found->second);
                i = static_cast<std::size_t>(at - _allyBubbleViews.begin()) + 1;
                break;
            }
        }
    }
    if (i >= _allyBubbleViews.size()) {
        engine::Log::Error("End the Game.");
        return;
    }
    AllyBubbleView* next = _allyBubbleViews[i];
    for (const ColliderReference& reference : next->Colliders)
        if (reference.Collider != nullptr && reference.Collider->Enabled()) {
            // Calling the trigger handler directly makes the bubble react as if it had touched the
            // ally; the first enabled collider is enough.
            _bubbleFacade.OnTriggerEnter(*reference.Collider);
            return;
        }
    engine::Log::Error("End the Game.");
}

} // namespace zem::quellar::view
