#pragma once
// HealthEffectView: the floating label that shows a health change at the bubble, red for a loss
// ("-12") and green for a gain ("+100"). The label's animation restarts on every change and calls
// OnAnimationEnd when it has played out.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/ui/Fwd.hpp"

#include <cstdint>

namespace zem::quellar::view {

class HealthEffectView final : public engine::Component {
public:
    // The animation parameter id of the boolean "Play".
    static const int32_t Play;
    // The label controller's state that plays the change (entered while "Play" is set).
    static constexpr const char* ShowState = "Show";

    engine::render::Animator* Animator = nullptr;
    // Moved to the bubble's screen position by the mediator before each change.
    engine::RectTransform* HealthLabelBase = nullptr;
    engine::ui::Text* HealthLabel = nullptr;
    // The largest scale the animation gives the label (its pop as it appears): the mediator keeps
    // the label whole on screen at that size.
    float LargestLabelScale = 1.0f;
    bool isPlaying = false;

    void Start() override;
    void ShowHealthChange(float health, bool isDamage);
    void OnAnimationEnd();

private:
    // The label animation's "End" event clears "Play".
    engine::Subscription _endEvent;
    bool _hooked = false;
};

} // namespace zem::quellar::view
