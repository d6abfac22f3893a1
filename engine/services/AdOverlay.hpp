#pragma once
// AdOverlay: a full-screen ad of the local ads service, drawn over everything the game shows: a
// dark backdrop that takes every pointer event, a test card labelled with the format and the ad
// unit, a countdown in real time (the game's own time is paused meanwhile) and a close button.
//
// - Interstitial: the close button appears when the countdown ("Close in 5") has run out.
// - Rewarded: the close button is there from the start; the reward ("Reward in 15") is earned
//   only when the countdown runs out, so closing early earns nothing.
// A tap on the card is a click on the ad. The overlay destroys itself when closed.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"

#include <functional>
#include <string>

namespace engine::services {

enum class AdFormat { Interstitial, Rewarded };

class AdOverlay final : public Component {
public:
    struct Callbacks {
        std::function<void()> Clicked;
        std::function<void()> CountdownEnded; // the rewarded one pays out here
        std::function<void()> Closed;
    };

    // Sorting order of the overlay's canvas: above every screen, popup and the banner.
    static constexpr int SortingOrder = 32000;

    // A new overlay at the root of `scene` (the project's holder scene, so scene swaps keep it).
    static AdOverlay& Show(Scene& scene, AdFormat format, const std::string& adUnitId, float seconds,
                           Callbacks callbacks);

    void Update() override;

    AdFormat Format() const noexcept { return _format; }
    float RemainingSeconds() const noexcept { return _remaining; }
    bool CountdownDone() const noexcept { return _remaining <= 0.0f; }
    bool CanClose() const noexcept;
    // The close button's action (refused while an interstitial's countdown runs).
    void Close();
    // The card's action.
    void Click();

    ui::Button& CloseButton() const noexcept { return *_closeButton; }
    ui::Button& Card() const noexcept { return *_card; }
    const std::string& CountdownText() const;

private:
    void Refresh();

    AdFormat _format = AdFormat::Interstitial;
    float _remaining = 0.0f;
    bool _closed = false;
    Callbacks _callbacks;
    ui::Button* _closeButton = nullptr;
    ui::Button* _card = nullptr;
    ui::Text* _countdown = nullptr;
    ui::Text* _caption = nullptr;
    int _shownSeconds = -1;
};

} // namespace engine::services
