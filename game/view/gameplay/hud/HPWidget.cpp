/*
 * Pushes health, tint and visibility into UI parts that may each be missing, in which case that
 * part is skipped. The float SetHealth reduces its input to a whole number and a ratio and hands
 * both to the integer one, which rewrites the text only when the number changes.
 */
#include "game/view/gameplay/hud/HPWidget.hpp"

#include "engine/render/Color.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zem::quellar::view {

using model::data::EElementalType;

void HPWidget::SetHealth(int32_t cur, float fill) {
    // _shownHealth starts at 0, so a first health of 0 looks unchanged; the empty-text test still
    // gets it written.
    if (HealthLabel != nullptr && (cur != _shownHealth || HealthLabel->GetText().empty())) {
        // Formatted into a stack buffer: the bars change every frame health drains.
        std::array<char, 16> digits{};
        auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), cur);
        (void)ec;
        HealthLabel->SetText(std::string_view(digits.data(), static_cast<size_t>(end - digits.data())));
    }
    _shownHealth = cur;
    if (HealthFill != nullptr) HealthFill->SetFillAmount(fill);
}

void HPWidget::SetHealth(float cur, float total) {
    const float fill = total != 0.0f ? cur / total : 0.0f;
    // The fill keeps the fraction that the label drops: 37.5 of 50 shows 37 with the bar at 0.75.
    SetHealth(static_cast<int32_t>(std::trunc(cur)), fill);
}

void HPWidget::SetVisible(bool visible) {
    _visible = visible;
    if (FadeGroup != nullptr) FadeGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void HPWidget::SetCollor(EElementalType elementalType) {
    if (Background == nullptr) return;
    switch (elementalType) {
    case EElementalType::Water: Background->SetColor({0.0f, 0.0f, 1.0f, 1.0f}); break;
    case EElementalType::Fire: Background->SetColor({1.0f, 0.0f, 0.0f, 1.0f}); break;
    case EElementalType::Earth: Background->SetColor({0.0f, 1.0f, 0.0f, 1.0f}); break;
    case EElementalType::Air: Background->SetColor({1.0f, 0.9215686f, 0.0156863f, 1.0f}); break;
    case EElementalType::Combined: Background->SetColor({0.5f, 0.5f, 0.5f, 1.0f}); break;
    case EElementalType::None:
    case EElementalType::Dark: break;
    }
}

} // namespace zem::quellar::view
