// Toggles, toggle groups, sliders, buttons and the colour tint, driven through pointers.
#include "UiTestSupport.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace engine::ui::testing {
namespace {

// The value and the check mark follow SetIsOnWithoutNotify at once, with no frame in between; what
// it leaves out is the call to the listeners. The toggle starts off, so handing it the check mark
// already disables that image.
TEST_F(UiTest, ToggleSetWithoutNotifyChangesTheValueAndTheCheckMarkButCallsNobody) {
    Image& background = BoxWith("toggle", canvas.Transform(), 0, 0, 100, 100);
    auto& toggle = background.GameObject().AddComponent<Toggle>();
    Image& check = BoxWith("check", background.Transform(), 10, 10, 80, 80);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> heard;
    Subscription listener = toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check.Enabled());

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    EXPECT_TRUE(heard.empty());

    // The value is already true from the quiet set above, and setting an equal value counts as no
    // change. If this called the listener, heard would hold a true before the tap.
    toggle.SetIsOn(true); // no change: no call
    EXPECT_TRUE(heard.empty());
    Frame();
    // The touch is acted on in the next Frame(), not here. The point (50, 50) lies on the check
    // mark as well as on the background, so a press that lands on the child image still has to
    // reach the toggle above it.
    touch.Tap(0, {50, 50});
    Frame();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

// The group itself switches the old toggle off when another goes on, and the old one's listeners
// hear of it before those of the new one.
TEST_F(UiTest, AToggleGroupKeepsOneOnAndNotifiesTheOneSwitchedOff) {
    auto& group = canvas.GameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    // Keeps the subscriptions beyond the loop body, as a listener lasts only as long as its
    // subscription.
    std::vector<Subscription> listeners;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x = 0, 200 and 400 and are 100 wide, so the taps at (450, 50) below
        // hit the middle of toggle 2.
        auto& toggle = BoxWith("t" + std::to_string(i), canvas.Transform(), static_cast<float>(i) * 200.0f, 0, 100, 100)
                           .GameObject()
                           .AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // The index is captured by value because the loop variable changes and ends before the
        // listeners are called.
        listeners.push_back(toggle.OnValueChanged().AddListener(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    // Toggle 0 goes on; then switching 2 on first reports 0 going off and then 2 going on. Toggle
    // 1 was off throughout and is not told anything.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));

    // Switching off is refused: one toggle must stay on.
    Frame();
    touch.Tap(0, {450, 50});
    Frame();
    EXPECT_TRUE(toggles[2]->IsOn());

    // With switching off allowed, the same tap that was refused above now clears the last toggle,
    // which leaves the group with none on.
    group.SetAllowSwitchOff(true);
    touch.Tap(0, {450, 50});
    Frame();
    EXPECT_FALSE(group.AnyTogglesOn());
}

struct ClampCase {
    float Min, Max;
    bool Whole;
    float Set;
    float Expected;
};

class SliderClampTest : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

// The limits and the rounding are set before the value, so that SetValue meets the final range and
// needs no later correction.
TEST_P(SliderClampTest, ValueStaysInsideTheRange) {
    const ClampCase& c = GetParam();
    auto& slider = GameObject::CreateUI("slider", &canvas.Transform()).AddComponent<Slider>();
    slider.SetMaxValue(c.Max);
    slider.SetMinValue(c.Min);
    slider.SetWholeNumbers(c.Whole);
    slider.SetValue(c.Set);
    EXPECT_FLOAT_EQ(slider.Value(), c.Expected);
}

// The NaN case needs care of its own: NaN compares false with everything, so a plain minimum and
// maximum test would let it through. Infinity compares normally and ends at the maximum.
INSTANTIATE_TEST_SUITE_P(Values, SliderClampTest,
                         ::testing::Values(ClampCase{0, 100, false, 150, 100}, // above the maximum
                                           ClampCase{0, 100, false, -5, 0}, // below the minimum
                                           ClampCase{0, 100, false, 42.5f, 42.5f},
                                           ClampCase{0, 10, true, 3.6f, 4}, // whole numbers round
                                           ClampCase{0.5f, 2.5f, true, 0.5f, 1}, // ... inside the range
                                           ClampCase{0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0},
                                           ClampCase{0, 1, false, std::numeric_limits<float>::infinity(), 1}));

TEST_F(UiTest, SliderLimitsReclampAndNotifyWhileWithoutNotifyStaysQuiet) {
    auto& slider = GameObject::CreateUI("slider", &canvas.Transform()).AddComponent<Slider>();
    std::vector<float> heard;
    Subscription listener = slider.OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // Raised before the value is set, so that 400 fits into the range and the later cut to 300
    // really changes it.
    slider.SetMaxValue(500);
    slider.SetValueWithoutNotify(400);
    EXPECT_TRUE(heard.empty());
    slider.SetMaxValue(300); // the value follows the new maximum
    EXPECT_FLOAT_EQ(slider.Value(), 300);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
    slider.SetValue(600); // clamped to 300 again: unchanged, nobody told
    // The only call heard comes from lowering the maximum, which moved the value from 400 to 300.
    // Neither the quiet set nor the set to 600 adds one.
    EXPECT_EQ(heard, std::vector<float>{300});
}

// The track covers x from 100 to 500, so a pointer at x gives (x - 100) / 400 of the range from 0
// to 10, rounded to a whole number.
TEST_F(UiTest, SliderFollowsThePointerAlongItsTrackAndMovesFillAndHandle) {
    RectTransform& track = Box("track", canvas.Transform(), 100, 100, 400, 40);
    auto& slider = track.GameObject().AddComponent<Slider>();
    // Box makes a bare rectangle; the image gives the pointer something to hit. Fill and handle
    // have none here, so the touches land on the track.
    track.GameObject().AddComponent<Image>();
    RectTransform& fill = Box("fill", track, 0, 0, 0, 0);
    RectTransform& handle = Box("handle", track, 0, 0, 20, 40);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    Frame();

    touch.Down(0, {200, 120}); // a quarter along the track: 2.5 rounds to 3 (ties away from 0)
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    touch.MoveTo(0, {420, 120}); // dragging follows from the first move (no threshold)
    Frame();
    // (420 - 100) / 400 is 0.8, which gives 8; fill and handle take the same share as their
    // anchors.
    EXPECT_FLOAT_EQ(slider.Value(), 8);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.8f);
    touch.MoveTo(0, {900, 120}); // beyond the end
    touch.Up(0);
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10);

    slider.SetDirection(SliderDirection::RightToLeft);
    touch.Tap(0, {200, 120});
    Frame();
    // The share now counts from the right: 1 - 0.25 is 0.75, and 7.5 rounds to 8. The fill
    // therefore starts at 1 - 0.8 = 0.2.
    EXPECT_FLOAT_EQ(slider.Value(), 8);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.2f);
}

TEST_F(UiTest, ButtonTintFollowsPressAndAGroupThatIsNotInteractableDisablesIt) {
    Image& image = BoxWith("button", canvas.Transform(), 0, 0, 200, 200);
    auto& button = image.GameObject().AddComponent<Button>();
    ColorBlock colors;
    // Without a fade the tint reaches its target within one frame, so the colours below can be
    // compared exactly.
    colors.FadeDuration = 0.0f;
    button.SetColors(colors);
    int clicks = 0;
    Subscription listener = button.OnClick().AddListener([&] { ++clicks; });
    Frame();

    touch.Down(0, {100, 100});
    Frame();
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image.Tint(), colors.Pressed);
    touch.Up(0);
    Frame();
    EXPECT_EQ(clicks, 1);

    // The group sits on the canvas, above the button, and its setting reaches down to it without
    // any change to the button itself.
    auto& group = canvas.GameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Frame();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(image.Tint(), colors.Disabled);
    touch.Tap(0, {100, 100});
    // Press() clicks without a pointer, and it too must respect the disabled state; the count
    // stays at 1 after both tries.
    button.Press();
    Frame();
    EXPECT_EQ(clicks, 1);

    // A group further down that ignores its parents starts afresh.
    auto& own = image.GameObject().AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(UiTest, ColourFadeTakesTheFadeDurationOfRealTime) {
    Image& image = BoxWith("button", canvas.Transform(), 0, 0, 200, 200);
    auto& button = image.GameObject().AddComponent<Button>();
    // Lets the normal tint settle first, so that the fade starts from an alpha of 1.
    Frame();
    button.SetInteractable(false); // fade over 0.1 s towards the disabled colour
    Frame(3); // 0.05 s
    // Halfway through the fade the alpha is 0.75. One frame moves it by about 0.08, so the
    // tolerance of 0.02 also catches a fade that is a single frame early or late.
    EXPECT_NEAR(image.Tint().a, (1.0f + 0.5f) / 2.0f, 0.02f);
    // Now 0.15 s have passed, longer than the fade: the tint must stop at the disabled colour and
    // not run past it.
    Frame(6);
    EXPECT_FLOAT_EQ(image.Tint().a, button.Colors().Disabled.a);
}

TEST_F(UiTest, ListenersEndWithTheirSubscriptionAndRemoveAllDropsEveryOne) {
    auto& button = GameObject::CreateUI("b", &canvas.Transform()).AddComponent<Button>();
    int a = 0, b = 0;
    Subscription first = button.OnClick().AddListener([&] { ++a; });
    Subscription second = button.OnClick().AddListener([&] { ++b; });
    button.Press();
    first.Dispose();
    // Only the second listener is left: a stays at 1 while b goes to 2.
    button.Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button.OnClick().RemoveAllListeners();
    button.Press();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
    second.Dispose(); // harmless after RemoveAllListeners
    // An empty listener is refused when it is added, not when the event is raised. The cast
    // discards the returned subscription on purpose.
    EXPECT_THROW((void)button.OnClick().AddListener(nullptr), std::invalid_argument);
}

} // namespace
} // namespace engine::ui::testing
