#pragma once
// The state machine an Animator runs: named parameters (float, int, bool, trigger) with their
// defaults, states that each play a clip, and transitions between them guarded by conditions on
// the parameters and, optionally, by the clip's progress (exit time). Transitions switch at
// once (no cross-fade). The first state added is the entry state. Built in code and shared
// between animators (read-only once in use).
#include "engine/render/AnimationClip.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode : std::uint8_t {
    If, // bool or trigger set
    IfNot, // bool clear
    Greater, // float or int > threshold
    Less, // float or int < threshold
    Equals, // int == threshold
    NotEqual, // int != threshold
};

struct AnimatorCondition {
    std::int32_t Parameter = 0; // hash of the parameter's name
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

struct AnimatorTransition {
    std::int32_t From = -1; // -1: from any state (checked before the current state's own)
    std::int32_t To = 0;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f; // fraction of the clip played (0..1; above 1 for later loops)

    AnimatorTransition& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.0f);
};

struct AnimatorParameter {
    std::string Name;
    std::int32_t Hash = 0;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultValue = 0.0f; // bools and triggers: non-zero is set
};

struct AnimatorStateInfo {
    std::string Name;
    std::int32_t Hash = 0;
    AnimationClipPtr Clip;
    float Speed = 1.0f;
};

class AnimatorController {
public:
    std::int32_t AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Returns the state's index.
    std::int32_t AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    // Throws std::out_of_range for a state index that does not exist (-1 is "any state").
    AnimatorTransition& AddTransition(std::int32_t from, std::int32_t to);
    AnimatorTransition& AddAnyStateTransition(std::int32_t to) { return AddTransition(-1, to); }

    const std::vector<AnimatorParameter>& Parameters() const noexcept { return _parameters; }
    const std::vector<AnimatorStateInfo>& States() const noexcept { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const noexcept { return _transitions; }
    std::int32_t FindState(std::string_view name) const noexcept;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorStateInfo> _states;
    std::vector<AnimatorTransition> _transitions;
};

} // namespace engine::render
