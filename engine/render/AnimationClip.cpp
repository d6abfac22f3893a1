/*
 * Builds a shared, read-only clip whose events are sorted once here; events at equal times keep
 * the caller's order.
 */
#include "engine/render/AnimationClip.hpp"

#include <algorithm>

namespace engine::render {

AnimationClipPtr AnimationClip::Create(std::string name, float length, bool loop, SampleFunction sample,
                                       std::vector<AnimationEvent> events) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    // A zero length would make NormalizedTime divide by zero and keep Tick's wrap loop from
    // ending.
    clip->Length = std::max(1e-3f, length);
    clip->Loop = loop;
    clip->Sample = std::move(sample);
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    clip->Events = std::move(events);
    return clip;
}

} // namespace engine::render
