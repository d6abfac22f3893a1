/*
 * Runs a state machine over animation clips: each Tick takes at most one transition, moves the
 * clip's time forward, fires the events that were passed and then samples the clip onto the game
 * object. Parameters live in _values, where setters write them and transition conditions read
 * them. Renderers under the object report visibility, and the running count decides whether
 * sampling is skipped or the animator leaves the update lists until Wake. SetController, Play and
 * transitions all start a state through Enter, which resets the clock that Tick and NormalizedTime
 * share.
 */
#include "engine/render/Animator.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// FNV-1a over the bytes of the name. The cast to an unsigned byte keeps characters above 127 from
// being sign-extended into the hash; the result may be negative as an id.
std::int32_t Animator::StringToHash(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// Rebuilds _values in the order of the controller's parameters, which OnEnable relies on when it
// restores defaults by index. A null controller, or one without states, leaves _state at -1, and
// Tick then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    _state = -1;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters()) _values.push_back({p.Hash, p.Type, p.DefaultValue});
    if (!_controller->States().empty()) Enter(0);
}

Animator::Value* Animator::Find(std::int32_t id, AnimatorParameterType type, const char* operation) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, type, operation));
}

// The first entry with this hash decides: a type mismatch is logged and gives null just like an
// unknown id. Setters then change nothing, and getters return false or zero.
const Animator::Value* Animator::Find(std::int32_t id, AnimatorParameterType type, const char* operation) const {
    for (const Value& v : _values) {
        if (v.Hash != id) continue;
        if (v.Type == type) return &v;
        Log::Error("Animator: {0} on parameter {1} of type {2}, not {3}", operation, id, TypeName(v.Type),
                   TypeName(type));
        return nullptr;
    }
    // Only the name's hash is known here: report the parameter under the name it was declared with, if any.
    Log::Error("Animator: {0} on a parameter the controller does not have (id {1})", operation, id);
    return nullptr;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (Value* v = Find(id, AnimatorParameterType::Bool, "SetBool")) v->Number = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::int32_t id) const {
    const Value* v = Find(id, AnimatorParameterType::Bool, "GetBool");
    return v != nullptr && v->Number != 0.0f;
}
// Every parameter type shares the float Number, so an integer is exact only up to a magnitude of
// 16777216.
void Animator::SetInteger(std::int32_t id, std::int32_t value) {
    if (Value* v = Find(id, AnimatorParameterType::Int, "SetInteger")) v->Number = static_cast<float>(value);
}
std::int32_t Animator::GetInteger(std::int32_t id) const {
    const Value* v = Find(id, AnimatorParameterType::Int, "GetInteger");
    return v != nullptr ? static_cast<std::int32_t>(v->Number) : 0;
}
void Animator::SetFloat(std::int32_t id, float value) {
    if (Value* v = Find(id, AnimatorParameterType::Float, "SetFloat")) v->Number = value;
}
float Animator::GetFloat(std::int32_t id) const {
    const Value* v = Find(id, AnimatorParameterType::Float, "GetFloat");
    return v != nullptr ? v->Number : 0.0f;
}
void Animator::SetTrigger(std::int32_t id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger, "SetTrigger")) v->Number = 1.0f;
}
void Animator::ResetTrigger(std::int32_t id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger, "ResetTrigger")) v->Number = 0.0f;
}

// The view points into the controller's own string, so it must not outlive that controller.
std::string_view Animator::CurrentStateName() const noexcept {
    if (!_controller || _state < 0) return {};
    return _controller->States()[static_cast<std::size_t>(_state)].Name;
}

bool Animator::IsInState(std::string_view name) const noexcept {
    return _state >= 0 && CurrentStateName() == name;
}

// Whole loops plus the fraction of the current one: with Length 2, _loops 3 and _time 0.5 the
// result is 3.25. Without a clip the length counts as 1.
float Animator::NormalizedTime() const noexcept {
    if (!_controller || _state < 0) return 0.0f;
    const AnimationClipPtr& clip = _controller->States()[static_cast<std::size_t>(_state)].Clip;
    const float length = clip ? clip->Length : 1.0f;
    return _loops + _time / length;
}

Subscription Animator::OnEvent(std::function<void(const AnimationEvent&)> callback) {
    return _events.Subscribe(std::move(callback));
}

Animator::~Animator() {
    UnwatchAll();
}

// Links run both ways as raw pointers, so both sides are cleared together; a renderer left with
// this pointer would call a destroyed animator.
void Animator::UnwatchAll() noexcept {
    for (MeshRenderer* renderer : _watched) std::erase(renderer->_watchers, this);
    _watched.clear();
    _visibleCount = 0;
}

// Starts from an empty list so that no renderer is watched twice, and recounts _visibleCount from
// each renderer's current flag.
void Animator::RefreshRenderers() {
    UnwatchAll();
    for (MeshRenderer* renderer : GameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->_watchers.push_back(this);
        _watched.push_back(renderer);
        if (renderer->_wasVisible) ++_visibleCount;
    }
    _renderersFound = true;
    if (_sleeping && !IsCulled()) Wake();
}

void Animator::ForgetRenderer(MeshRenderer& renderer) {
    std::erase(_watched, &renderer);
    if (renderer._wasVisible) --_visibleCount;
    // With no renderer left it is never culled: back to animating.
    if (_sleeping && !IsCulled()) Wake();
}

// Must be called only when visibility really changes: each call moves the count by one, and a
// repeated report would make it drift from the watched renderers.
void Animator::OnRendererVisibility(bool visible) {
    _visibleCount += visible ? 1 : -1;
    if (visible && _sleeping) Wake();
}

bool Animator::IsCulled() const {
    return _cullingMode != AnimatorCullingMode::AlwaysAnimate && !_watched.empty() && _visibleCount <= 0;
}

void Animator::SetCullingMode(AnimatorCullingMode mode) {
    _cullingMode = mode;
    if (_sleeping && mode != AnimatorCullingMode::CullCompletely) Wake();
}

void Animator::Sleep() {
    if (_sleeping) return;
    _sleeping = true;
    LeaveUpdateLists();
}

// The flag is cleared even while disabled, but the lists are rejoined only when active; otherwise
// enabling does that.
void Animator::Wake() {
    if (!_sleeping) return;
    _sleeping = false;
    if (IsActiveAndEnabled()) RejoinUpdateLists();
}

void Animator::OnEnable() {
    _sleeping = false;
    if (_resetOnEnable) {
        _resetOnEnable = false;
        // Back to the entry state and the defaults, reusing the parameter storage.
        if (_controller) {
            const auto& parameters = _controller->Parameters();
            for (std::size_t i = 0; i < parameters.size() && i < _values.size(); ++i)
                _values[i].Number = parameters[i].DefaultValue;
            if (!_controller->States().empty()) Enter(0);
        }
    }
}

void Animator::OnDisable() {
    _resetOnEnable = !KeepStateOnDisable;
    _sleeping = false; // the runtime took it out of the lists and puts it back on enable
}

void Animator::Start() {
    if (!_renderersFound) RefreshRenderers();
}

void Animator::Update() {
    Tick(engine::Time::DeltaTime());
}

bool Animator::Holds(const AnimatorCondition& c) const {
    for (const Value& v : _values) {
        if (v.Hash != c.Parameter) continue;
        switch (c.Mode) {
        case AnimatorConditionMode::If: return v.Number != 0.0f;
        case AnimatorConditionMode::IfNot: return v.Number == 0.0f;
        case AnimatorConditionMode::Greater: return v.Number > c.Threshold;
        case AnimatorConditionMode::Less: return v.Number < c.Threshold;
        case AnimatorConditionMode::Equals: return v.Number == c.Threshold;
        case AnimatorConditionMode::NotEqual: return v.Number != c.Threshold;
        }
    }
    return false; // a condition on a parameter the controller lacks never holds
}

// The first transition in list order whose exit time and conditions are met wins. One with neither
// is taken at once.
bool Animator::TryTransition() {
    // Transitions from any state are checked before those of the current state.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& t : _controller->Transitions()) {
            if (fromAny ? t.From != -1 : t.From != _state) continue;
            if (fromAny && t.To == _state) continue; // "any state" does not re-enter the state it is in
            if (t.HasExitTime && NormalizedTime() < t.ExitTime) continue;
            bool holds = true;
            for (const AnimatorCondition& c : t.Conditions) holds = holds && Holds(c);
            if (!holds) continue;
            // Triggers are used up only by the transition that is taken, and only those it names;
            // a failed check leaves them set for a later Tick.
            for (const AnimatorCondition& c : t.Conditions)
                for (Value& v : _values)
                    if (v.Hash == c.Parameter && v.Type == AnimatorParameterType::Trigger) v.Number = 0.0f;
            Enter(t.To);
            return true;
        }
    }
    return false;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const std::int32_t index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) {
        Log::Error("Animator: no state named {0}", state);
        return;
    }
    Enter(index);
    const AnimationClipPtr& clip = _controller->States()[static_cast<std::size_t>(index)].Clip;
    if (!clip || normalizedTime <= 0.0f) return;
    // At 2.25 with Length 4, a looping clip gets _loops 2 and _time 1; a non-looping one stops at
    // its end, _time 4.
    _loops = clip->Loop ? std::floor(normalizedTime) : 0.0f;
    _time = clip->Length * (clip->Loop ? normalizedTime - _loops : std::min(normalizedTime, 1.0f));
    // Starting partway in, an event exactly at the start point is not fired.
    _fresh = false;
}

void Animator::Enter(std::int32_t state) {
    _state = state;
    _time = 0.0f;
    _loops = 0.0f;
    // Makes the next Tick include events at time 0, which the open start of the event window would
    // otherwise miss.
    _fresh = true;
}

// Fires events in (from, to], or [from, to] with includeFrom, so consecutive steps do not fire a
// boundary event twice. They go out in list order, not sorted by time.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const AnimationEvent& e : clip.Events) {
        const bool after = includeFrom ? e.Time >= from : e.Time > from;
        if (after && e.Time <= to) {
            _events.OnNext(e);
            // A handler may have swapped the controller or destroyed what this clip animates.
            if (!_controller) return;
        }
    }
}

void Animator::Tick(float dt) {
    if (!_controller || _state < 0) return;
    if (!_renderersFound) RefreshRenderers();
    const bool culled = IsCulled();
    if (culled && _cullingMode == AnimatorCullingMode::CullCompletely) {
        // Nothing to do until a renderer is seen: leave the update list (Wake puts it back).
        if (IsActiveAndEnabled()) Sleep();
        return;
    }

    // Runs before time advances, so exit times are compared with the time the previous Tick
    // reached.
    TryTransition();
    const AnimatorStateInfo& info = _controller->States()[static_cast<std::size_t>(_state)];
    // Holding the old controller also keeps its address from being reused, so comparing it with
    // _controller reliably detects a swap.
    const std::shared_ptr<const AnimatorController> keep = _controller; // alive through the callbacks
    const AnimationClipPtr clip = info.Clip;
    if (!clip) return;

    // A negative speed holds the clip still rather than playing it backwards.
    const float step = std::max(0.0f, dt * _speed * info.Speed);
    float from = _time;
    bool includeFrom = _fresh;
    _fresh = false;
    float to = _time + step;
    if (clip->Loop) {
        // With Length 1, _time 0.9 and step 0.3, this fires (0.9, 1], adds a loop, and leaves [0,
        // 0.2] for the call below. A long step goes round several times, so no loop's events are
        // skipped.
        while (to >= clip->Length) {
            FireEvents(*clip, from, clip->Length, includeFrom);
            if (_controller != keep) return;
            to -= clip->Length;
            _loops += 1.0f;
            from = 0.0f;
            includeFrom = true;
        }
    } else {
        to = std::min(to, clip->Length);
    }
    FireEvents(*clip, from, to, includeFrom);
    // The swap has already reset the clock for the new controller; storing the old clip's time
    // would overwrite it.
    if (_controller != keep) return;
    _time = to;
    // Culling here skips only the sampling; transitions, time and events have already run, so the
    // pose is right for the current time once a renderer is seen.
    if (!culled && clip->Sample) clip->Sample(GameObject(), _time);
}

} // namespace engine::render
