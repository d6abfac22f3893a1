/*
 * Builds the banner as an object tree in one pass: a root with its own canvas, a strip tied to one
 * screen edge, a row of colour bars, two labels and a button that covers the strip. The AdBanner
 * component goes on the root last, once everything below it is in place. It gets no state from
 * here: a tap goes from the button straight to the caller's function.
 */
#include "engine/services/AdBanner.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/services/AdPainting.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

#include <array>

namespace engine::services {

using render::Color;
using namespace detail;

AdBanner& AdBanner::Create(Scene& scene, const std::string& adUnitId, bool atTop, std::function<void()> clicked) {
    engine::GameObject& root = engine::GameObject::Create("Banner Ad", scene);
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    // Its Height in reference units is what the screens keep clear of; fitting the whole
    // reference (as the menus do) keeps the strip a thin band in a landscape window too.
    canvas.SetScreenMatchMode(ui::CanvasScreenMatchMode::Expand);

    engine::GameObject& strip = engine::GameObject::CreateUI("Strip", &root.Transform());
    auto& rect = *strip.GetComponent<RectTransform>();
    // Both anchors and the pivot share one y, so the strip hangs down from the top edge (y = 1) or
    // stands on the bottom edge (y = 0). The anchors span the full width, so the size delta adds 0
    // in x and gives only the height.
    rect.SetAnchorMin({0.0f, atTop ? 1.0f : 0.0f});
    rect.SetAnchorMax({1.0f, atTop ? 1.0f : 0.0f});
    rect.SetPivot({0.5f, atTop ? 1.0f : 0.0f});
    rect.SetSizeDelta({0.0f, Height});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    AddImage(strip, nullptr, Color(0.93f, 0.93f, 0.96f), true);

    // A thin row of the test colours along the top edge, then the label.
    static constexpr std::array<Color, 7> Bars{
        Color(0.75f, 0.75f, 0.75f), Color(0.75f, 0.75f, 0.0f), Color(0.0f, 0.75f, 0.75f), Color(0.0f, 0.75f, 0.0f),
        Color(0.75f, 0.0f, 0.75f),  Color(0.75f, 0.0f, 0.0f),  Color(0.0f, 0.0f, 0.75f)};
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        engine::GameObject& bar = engine::GameObject::CreateUI("Bar", &strip.Transform());
        auto& barRect = *bar.GetComponent<RectTransform>();
        // Bar i covers i/7 to (i + 1)/7 of the strip: bar 2 runs from about 0.286 to 0.429.
        // Neighbours compute their common edge the same way, so no gap opens between them.
        const float from = static_cast<float>(i) / Bars.size(), to = static_cast<float>(i + 1) / Bars.size();
        barRect.SetAnchorMin({from, 1.0f});
        barRect.SetAnchorMax({to, 1.0f});
        barRect.SetPivot({0.5f, 1.0f});
        barRect.SetSizeDelta({0.0f, 12.0f});
        barRect.SetAnchoredPosition({0.0f, 0.0f});
        AddImage(bar, nullptr, Bars[i], false);
    }
    engine::GameObject& title = engine::GameObject::CreateUI("Title", &strip.Transform());
    Place(title, {0.5f, 0.5f}, {1000.0f, 70.0f}, {0.0f, 12.0f});
    AddLabel(title, "TEST AD  \xC2\xB7  Banner", 48.0f, Color(0.12f, 0.12f, 0.2f), true);
    engine::GameObject& unit = engine::GameObject::CreateUI("Unit", &strip.Transform());
    Place(unit, {0.5f, 0.5f}, {1000.0f, 40.0f}, {0.0f, -42.0f});
    AddLabel(unit, "Ad unit " + adUnitId, 26.0f, Color(0.35f, 0.35f, 0.45f), false);

    ui::Button& button = strip.AddComponent<ui::Button>();
    // An empty function adds no listener. Detach lets the listener outlive the handle that
    // AddListener returns.
    if (clicked) button.OnClick().AddListener(std::move(clicked)).Detach();
    return root.AddComponent<AdBanner>();
}

} // namespace engine::services
