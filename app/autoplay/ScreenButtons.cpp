/*
 * Taps through the screens that interrupt play: ads, tutorial cards and the death screen. Each
 * handler counts its own calls and taps only on every so many, which gives a pause before the
 * first tap and a retry if the screen stays up. The ad and tutorial handlers return true for as
 * long as their screen shows, not just when they tap. The counts are in frames, so each handler is
 * meant to run once a frame.
 */
#include "app/autoplay/ScreenButtons.hpp"

#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"

namespace app::autoplay {

namespace {

namespace view = zem::quellar::view;

// The same pointer id as PanelSwipe's finger, so a swipe should be lifted before a tap is sent.
constexpr std::int32_t Finger = 0;
// A player reads a screen before tapping (frames).
constexpr int ReadingFrames = 45;
constexpr int AdCloseFrames = 30;

// Sends down and up together at the middle of the button's screen rectangle. A button without a
// RectTransform is left alone.
void Tap(engine::Runtime& runtime, const engine::Component& button) {
    const auto* rect = button.GameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const glm::vec2 at = engine::ui::RectTransformUtility::ScreenRect(*rect).Center();
    engine::Input& input = engine::Input::For(runtime);
    input.PushPointer({Finger, engine::PointerPhase::Down, engine::PointerKind::Touch, at, {}});
    input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, at, {}});
}

} // namespace

bool ScreenButtons::HandleAd() {
    engine::Scene& holder = _runtime.Scenes().ProjectScene();
    for (std::size_t i = 0; i < holder.RootCount(); ++i) {
        auto* overlay = holder.GetRoot(i).GetComponent<engine::services::AdOverlay>();
        if (overlay == nullptr || !overlay->GameObject().ActiveInHierarchy()) continue;
        // The order matters: the count rises only once the ad can be closed and, for a rewarded
        // one, its countdown is done. The first tap thus comes on the 30th closable frame, the
        // next on the 60th.
        if (overlay->CanClose() &&
            (overlay->Format() != engine::services::AdFormat::Rewarded || overlay->CountdownDone()) &&
            ++_adFrames % AdCloseFrames == 0)
            Tap(_runtime, overlay->CloseButton());
        return true;
    }
    // No ad is showing, so the next one gets its full wait again.
    _adFrames = 0;
    return false;
}

bool ScreenButtons::HandleTutorialPause(engine::Scene& scene) {
    auto* gamePlayView = scene.Context().Container().TryResolve<view::GamePlayView>();
    const view::TutorialScreenView* tutorial = gamePlayView != nullptr ? gamePlayView->TutorialScreen : nullptr;
    if (tutorial == nullptr) return false;
    // The first card found active is handled and the rest are not looked at in that call.
    for (engine::GameObject* panel : {tutorial->DamagePanel, tutorial->DeathPanel, tutorial->InAirJumpPanel}) {
        if (panel == nullptr || !panel->ActiveInHierarchy()) continue;
        // Taps on frames 45, 90 and so on, while the card stays up.
        if (++_tutorialFrames % ReadingFrames == 0) {
            // The card's one button is its Resume (looked up only while a card is up).
            const auto buttons = panel->GetComponentsInChildren<engine::ui::Button>();
            if (!buttons.empty()) Tap(_runtime, *buttons.front());
        }
        return true;
    }
    _tutorialFrames = 0;
    return false;
}

void ScreenButtons::HandleDeathScreen(engine::Scene& scene) {
    // The other calls return before the view is even resolved.
    if (++_deathFrames % ReadingFrames != 0) return;
    auto* gamePlayView = scene.Context().Container().TryResolve<view::GamePlayView>();
    if (gamePlayView == nullptr || gamePlayView->DeathScreen == nullptr) return;
    view::DeathScreenView& death = *gamePlayView->DeathScreen;
    // The rewarded way back is preferred, and the level is restarted only when that panel or its
    // button is not showing.
    if (death.RewardedPanel != nullptr && death.RewardedPanel->ActiveInHierarchy() &&
        death.ShowRewardedButton != nullptr && death.ShowRewardedButton->GameObject().ActiveInHierarchy()) {
        // Counts taps on the button: if the panel is still up 45 calls later, it is tapped and
        // counted again.
        ++_respawns;
        Tap(_runtime, *death.ShowRewardedButton);
    } else if (death.RestartPanel != nullptr && death.RestartPanel->ActiveInHierarchy() &&
               death.RestartLevel != nullptr) {
        ++_restarts;
        Tap(_runtime, *death.RestartLevel);
    }
}

} // namespace app::autoplay
