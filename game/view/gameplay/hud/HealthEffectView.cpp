#include "game/view/gameplay/hud/HealthEffectView.hpp"

#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace zem::quellar::view {

const int32_t HealthEffectView::Play = engine::render::Animator::StringToHash("Play");

void HealthEffectView::Start() {
    if (_hooked || Animator == nullptr) return;
    _hooked = true;
    _endEvent = Animator->OnEvent([this](const engine::render::AnimationEvent& event) {
        if (event.Name == "End") OnAnimationEnd();
    });
}

void HealthEffectView::ShowHealthChange(float health, bool isDamage) {
    const float v = std::max(health, 1.0f);
    if (HealthLabel != nullptr) {
        if (isDamage) {
            HealthLabel->SetText(fmt::format("{0}", -static_cast<int32_t>(std::trunc(v))));
            HealthLabel->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        } else {
            HealthLabel->SetText(fmt::format("+{0}", v));
            HealthLabel->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
        }
    }
    if (Animator == nullptr) return;
    if (Animator->GetBool(Play)) Animator->SetBool(Play, false);
    Animator->SetBool(Play, true);
    // A bool set false and true within one frame is never seen false: a label already playing
    // is started over here, so each change gets its whole animation.
    if (Animator->IsInState(ShowState)) Animator->Play(ShowState, 0.0f);
}

void HealthEffectView::OnAnimationEnd() {
    if (Animator != nullptr) Animator->SetBool(Play, false);
}

} // namespace zem::quellar::view
