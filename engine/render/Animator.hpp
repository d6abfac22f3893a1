#pragma once
// Runs an AnimatorController on its object: keeps the parameter values, follows transitions,
// plays the current state's clip in game time (sampling it onto the object) and reports the
// clip's events (OnEvent). Parameters are addressed by name or by StringToHash(name), computed
// once by callers that set them often.
//
// Culling: with CullCompletely an animator whose renderers (MeshRenderers on its object and
// below) no camera saw at the last culling pass does not advance at all; with
// CullUpdateTransforms it advances time, transitions and events but does not sample the clip.
// An animator with no renderer below it is never culled. A completely culled animator leaves
// the frame's update list until one of its renderers is seen again, so thousands of unseen
// ones cost nothing per frame.
//
// Setting an unknown parameter, or one of another type, logs an error and changes nothing.
#include "engine/render/AnimatorController.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subject.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::render {

class MeshRenderer;

enum class AnimatorCullingMode : std::uint8_t { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // FNV-1a of the name: the id under which parameters and states are found.
    static std::int32_t StringToHash(std::string_view name) noexcept;

    const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return _controller; }
    // Resets the parameters to their defaults and enters the entry state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(std::int32_t id) const;
    void SetInteger(std::string_view name, std::int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(std::int32_t id, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    std::int32_t GetInteger(std::int32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(std::int32_t id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(std::int32_t id) const;
    // A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t id);

    // Deactivating the object resets the animator to the entry state with default parameters
    // when it comes back (pooled objects start afresh), unless this is set.
    bool KeepStateOnDisable = false;

    AnimatorCullingMode CullingMode() const noexcept { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode);
    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }

    // Jumps to a state by name, `normalizedTime` of the way into its clip (events before that
    // point are not reported). An unknown name logs an error and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    // The current state (-1 without controller), its name and the clip's progress.
    std::int32_t CurrentState() const noexcept { return _state; }
    std::string_view CurrentStateName() const noexcept;
    bool IsInState(std::string_view name) const noexcept;
    // Seconds into the current state's clip.
    float StateTime() const noexcept { return _time; }
    // Clip loops played (fraction included): 0.5 half way through the first run.
    float NormalizedTime() const noexcept;
    // True when the culling mode applies and no camera saw the renderers.
    bool IsCulled() const;

    // Called with every clip event reached, in time order.
    [[nodiscard]] Subscription OnEvent(std::function<void(const AnimationEvent&)> callback);
    // Looks for renderers again (after children were added); done at Start otherwise.
    void RefreshRenderers();
    // Out of the update list while completely culled.
    bool IsSleeping() const noexcept { return _sleeping; }

    // Advances by `dt` seconds (Update does it with the frame's game step).
    void Tick(float dt);

    ~Animator() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    friend class MeshRenderer;

    // From the renderers it watches (their visibility changed, or they went away).
    void OnRendererVisibility(bool visible);
    void ForgetRenderer(MeshRenderer& renderer);
    void UnwatchAll() noexcept;
    void Sleep();
    void Wake();

    struct Value {
        std::int32_t Hash;
        AnimatorParameterType Type;
        float Number; // floats; ints as whole numbers; bools and triggers 0 or 1
    };
    Value* Find(std::int32_t id, AnimatorParameterType type, const char* operation);
    const Value* Find(std::int32_t id, AnimatorParameterType type, const char* operation) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool TryTransition();
    void Enter(std::int32_t state);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    std::vector<MeshRenderer*> _watched; // renderers here and below; each lists this animator
    std::int32_t _visibleCount = 0; // how many of them a camera saw at the last culling
    Subject<AnimationEvent> _events;
    std::int32_t _state = -1;
    float _time = 0.0f;
    float _loops = 0.0f; // completed loops of the current state
    float _speed = 1.0f;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool _fresh = false; // entered and not yet advanced: events at time 0 are still due
    bool _renderersFound = false;
    bool _resetOnEnable = false;
    bool _sleeping = false;
};

} // namespace engine::render
