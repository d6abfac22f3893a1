/*
 * Show builds the whole overlay and hands it the caller's callbacks; from then on Update counts
 * the time down and Refresh turns what is left into texts and visible buttons. The remaining time
 * is the one state behind both the countdown's end and, for an interstitial, the right to close.
 * The closed flag stops the countdown, further closes and clicks, so Closed runs once at most.
 */
#include "engine/services/AdOverlay.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/services/AdPainting.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace engine::services {

using render::Color;
using namespace detail;

AdOverlay& AdOverlay::Show(Scene& scene, AdFormat format, const std::string& adUnitId, float seconds,
                           Callbacks callbacks) {
    engine::GameObject& root =
        engine::GameObject::Create(format == AdFormat::Rewarded ? "Rewarded Ad" : "Interstitial Ad", scene);
    root.AddComponent<RectTransform>();
    ui::Canvas& canvas = root.AddComponent<ui::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    // The whole portrait layout stays on the screen: a landscape window scales it by its height
    // (matched by the width, the card's top and the buttons above it were cut off).
    canvas.SetScreenMatchMode(ui::CanvasScreenMatchMode::Expand);

    // The backdrop takes every pointer event, so nothing of the game below can be touched.
    engine::GameObject& backdrop = engine::GameObject::CreateUI("Backdrop", &root.Transform());
    Stretch(backdrop);
    backdrop.AddComponent<ui::Image>().SetColor(Color(0.02f, 0.02f, 0.05f, 0.96f));

    // The card: the test pattern, the format and the unit.
    engine::GameObject& cardObject = engine::GameObject::CreateUI("Card", &root.Transform());
    Place(cardObject, {0.5f, 0.47f}, {920.0f, 1100.0f});
    PaintTestCard(cardObject, format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial", adUnitId,
                  {920.0f, 1100.0f});
    ui::Button& card = cardObject.AddComponent<ui::Button>();

    // The countdown ring and its caption above the card.
    engine::GameObject& ring = engine::GameObject::CreateUI("Countdown", &root.Transform());
    Place(ring, {0.0f, 1.0f}, {150.0f, 150.0f}, {125.0f, -130.0f});
    AddImage(ring, ui::ProceduralSprites::Ring(128, 12.0f), Color(1.0f, 0.85f, 0.25f), false);
    // The number sits on a child of the ring, which is why Refresh reaches the ring through the
    // label's parent.
    ui::Text& countdown = AddLabel(ring, "", 64.0f, Color::White(), true);
    engine::GameObject& caption = engine::GameObject::CreateUI("Caption", &root.Transform());
    Place(caption, {0.5f, 1.0f}, {640.0f, 100.0f}, {0.0f, -130.0f});
    ui::Text& captionText = AddLabel(caption, "", 46.0f, Color(0.92f, 0.92f, 1.0f), false);

    // The close button at the top right.
    engine::GameObject& close = engine::GameObject::CreateUI("Close", &root.Transform());
    Place(close, {1.0f, 1.0f}, {150.0f, 150.0f}, {-125.0f, -130.0f});
    AddImage(close, ui::ProceduralSprites::Circle(128), Color(0.95f, 0.95f, 1.0f), true);
    engine::GameObject& cross = engine::GameObject::CreateUI("Cross", &close.Transform());
    Place(cross, {0.5f, 0.5f}, {80.0f, 80.0f});
    AddImage(cross, ui::ProceduralSprites::Icon(ui::IconKind::Cross, 96), Color(0.1f, 0.1f, 0.16f), false);
    ui::Button& closeButton = close.AddComponent<ui::Button>();

    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay._format = format;
    // A negative length becomes 0, which already counts as run out, so an interstitial of that
    // length can be closed at once.
    overlay._remaining = std::max(0.0f, seconds);
    overlay._callbacks = std::move(callbacks);
    overlay._closeButton = &closeButton;
    overlay._card = &card;
    overlay._countdown = &countdown;
    overlay._caption = &captionText;
    // Both listeners hold a plain reference to the overlay. The buttons are in the tree under the
    // overlay's own object, so they go when it goes.
    card.OnClick().AddListener([&overlay] { overlay.Click(); }).Detach();
    closeButton.OnClick().AddListener([&overlay] { overlay.Close(); }).Detach();
    // The shown second starts at -1, which no countdown value equals, so this first call sets
    // every text and hides an interstitial's close button before it is seen.
    overlay.Refresh();
    return overlay;
}

bool AdOverlay::CanClose() const noexcept {
    return _format == AdFormat::Rewarded || CountdownDone();
}

// Once the countdown is done the first line returns, so CountdownEnded is called from one frame
// only.
void AdOverlay::Update() {
    if (_closed || CountdownDone()) return;
    // Real time: the game's own clock stands still while the ad is up.
    _remaining -= Time::UnscaledDeltaTime();
    if (CountdownDone()) {
        // A long frame can overshoot: 0.3 s left minus a 1.5 s frame is -1.2, which would round up
        // to -1. Setting it to 0 gives Refresh its final state, shown before the callback runs.
        _remaining = 0.0f;
        Refresh();
        if (_callbacks.CountdownEnded) _callbacks.CountdownEnded();
        return;
    }
    Refresh();
}

void AdOverlay::Refresh() {
    // Rounded up, so 4.2 s left reads 5 and 0 appears only when the time has really run out.
    const int seconds = static_cast<int>(std::ceil(_remaining));
    // Texts and visibility change only when the whole second does, not every frame.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    _countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
    _countdown->GameObject().Transform().Parent()->GameObject().SetActive(seconds > 0);
    _closeButton->GameObject().SetActive(CanClose());
    if (_format == AdFormat::Rewarded)
        _caption->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
    else
        _caption->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "");
}

const std::string& AdOverlay::CountdownText() const {
    return _caption->GetText();
}

// The flag is set before anything else, so a second call, even one made from the Closed callback,
// does nothing. That callback is moved to a local first because the others are dropped here, and
// it runs last, after the overlay's object has been given up for destruction.
void AdOverlay::Close() {
    if (_closed || !CanClose()) return;
    _closed = true;
    auto closed = std::move(_callbacks.Closed);
    _callbacks = {};
    Object::Destroy(GameObject());
    if (closed) closed();
}

void AdOverlay::Click() {
    if (!_closed && _callbacks.Clicked) _callbacks.Clicked();
}

} // namespace engine::services
