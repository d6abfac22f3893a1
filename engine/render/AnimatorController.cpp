/*
 * Fills a controller's parameter, state and transition tables. Names are hashed with
 * Animator::StringToHash both when a parameter is added and when a condition names it, so the two
 * meet by number rather than by text. Transitions refer to states by the index AddState returns,
 * so both states must exist before they are joined.
 */
#include "engine/render/AnimatorController.hpp"

#include "engine/render/Animator.hpp"

#include <stdexcept>

namespace engine::render {

AnimatorTransition& AnimatorTransition::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
    // The name is not looked up here, so a condition can be written before its parameter is added.
    Conditions.push_back({Animator::StringToHash(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    HasExitTime = true;
    ExitTime = normalizedTime;
    return *this;
}

std::int32_t AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    const std::int32_t hash = Animator::StringToHash(name);
    _parameters.push_back({std::move(name), hash, type, defaultValue});
    return hash;
}

std::int32_t AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    const std::int32_t hash = Animator::StringToHash(name);
    _states.push_back({std::move(name), hash, std::move(clip), speed});
    return static_cast<std::int32_t>(_states.size() - 1);
}

AnimatorTransition& AnimatorController::AddTransition(std::int32_t from, std::int32_t to) {
    const auto count = static_cast<std::int32_t>(_states.size());
    // With two states, -1, 0 and 1 pass here, but only 0 and 1 pass as a target.
    if (from < -1 || from >= count)
        throw std::out_of_range("AnimatorController.AddTransition: no such state to start from");
    if (to < 0 || to >= count) throw std::out_of_range("AnimatorController.AddTransition: no such state to go to");
    AnimatorTransition transition;
    transition.From = from;
    transition.To = to;
    _transitions.push_back(std::move(transition));
    // The reference points into the vector, so finish chaining When and AfterExitTime before
    // adding another transition, which may move the elements.
    return _transitions.back();
}

std::int32_t AnimatorController::FindState(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].Name == name) return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace engine::render
