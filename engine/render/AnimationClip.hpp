#pragma once
// An animation written in code: a function of the clip's time that sets transform or material
// values on the animated object, a length, looping, and named events at set times (an event
// at Length is the end-of-clip event).
#include "engine/runtime/Fwd.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct AnimationEvent {
    float Time = 0.0f; // seconds into the clip
    std::string Name;
};

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClip {
public:
    using SampleFunction = std::function<void(GameObject& target, float time)>;

    std::string Name = "Clip";
    float Length = 1.0f; // seconds; at least 1 ms
    bool Loop = false;
    SampleFunction Sample; // may be empty (a clip that only times events)
    std::vector<AnimationEvent> Events;

    static AnimationClipPtr Create(std::string name, float length, bool loop, SampleFunction sample,
                                   std::vector<AnimationEvent> events = {});
};

} // namespace engine::render
