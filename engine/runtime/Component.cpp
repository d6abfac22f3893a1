#include "engine/runtime/Component.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/detail/SafeCall.hpp"

namespace engine {

Component::~Component() {
    // Null for a component that was never attached, and for a transform that a RectTransform has
    // replaced.
    if (_gameObject != nullptr) _gameObject->Runtime().ForgetComponent(*this);
}

engine::Transform& Component::Transform() const noexcept {
    return _gameObject->Transform();
}

const std::string& Component::Name() const noexcept {
    return _gameObject->Name();
}

const std::string& Component::Tag() const noexcept {
    return _gameObject->Tag();
}

bool Component::CompareTag(std::string_view tag) const noexcept {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshEnabled();
}

void Component::RefreshEnabled() {
    const bool should = _enabled && _awoken && _gameObject->_activeInHierarchy && !_removing;
    if (should == _lifecycleEnabled) return;
    _lifecycleEnabled = should;
    engine::Runtime& runtime = _gameObject->Runtime();
    if (should) {
        detail::SafeCall("OnEnable", *this, Name(), [this] { OnEnable(); });
        if (!_lifecycleEnabled) return; // disabled from inside OnEnable
        if (_started) {
            runtime.AddToUpdateLists(*this);
        } else if ((_flags & UsesStart) == 0) {
            _started = true;
            runtime.AddToUpdateLists(*this);
        } else if (!_startQueued) {
            runtime.QueueStart(*this);
        }
    } else {
        runtime.RemoveFromUpdateLists(*this);
        detail::SafeCall("OnDisable", *this, Name(), [this] { OnDisable(); });
    }
}

void Component::LeaveUpdateLists() {
    _gameObject->Runtime().RemoveFromUpdateLists(*this);
}

void Component::RejoinUpdateLists() {
    _gameObject->Runtime().AddToUpdateLists(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{0}' is inactive!", Name());
        return {};
    }
    return _gameObject->Runtime().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    _gameObject->Runtime().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    _gameObject->Runtime().Routines().StopAll(*this);
}

std::size_t Component::RoutineCount() const noexcept {
    return _gameObject->Runtime().Routines().CountFor(*this);
}

} // namespace engine
