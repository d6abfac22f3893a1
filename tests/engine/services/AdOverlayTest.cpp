// The test ad's overlay fits any window: its card, countdown and close button lie whole on
// screens of every shape (landscape windows cut the card's top off before).
#include "engine/services/AdOverlay.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::services {
namespace {

TEST(AdOverlayTest, TheCardAndItsButtonsLieWholeOnPortraitAndLandscapeScreens) {
    const struct {
        int Width, Height;
    } screens[] = {{540, 960}, {360, 640}, {1080, 2400}, {800, 600}, {960, 540}, {1920, 1080}};
    for (const auto& size : screens) {
        for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            // The same checks run for every size, format and part, so a failure needs this label,
            // such as "800x600 rewarded", to tell which one broke.
            SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                         (format == AdFormat::Rewarded ? " rewarded" : " interstitial"));
            // Set before the runtime and the overlay are made, so that both start out with this
            // size.
            render::Screen::SetSize(size.Width, size.Height);
            Runtime runtime;
            AdOverlay& overlay = AdOverlay::Show(runtime.Scenes().ActiveScene(), format, "unit", 5.0f, {});
            // The parts are measured after two frames have run, not straight after Show.
            runtime.RunFrames(2, 1.0 / 60.0);
            for (const char* part : {"Card", "Countdown", "Caption", "Close"}) {
                SCOPED_TRACE(part);
                Transform* found = overlay.Transform().Find(part);
                // Stops the test on a missing part, because the lines below dereference the
                // pointer.
                ASSERT_NE(found, nullptr);
                const Rect rect = ui::RectTransformUtility::ScreenRect(static_cast<RectTransform&>(*found));
                // Half a pixel of slack on each side absorbs rounding: on a screen 540 wide the
                // right edge may reach 540.5.
                EXPECT_GE(rect.X, -0.5f);
                EXPECT_GE(rect.Y, -0.5f);
                EXPECT_LE(rect.X + rect.Width, static_cast<float>(size.Width) + 0.5f);
                EXPECT_LE(rect.Y + rect.Height, static_cast<float>(size.Height) + 0.5f);
            }
        }
    }
    // The size is static and outlives each runtime, so the default is put back for the tests that
    // follow.
    render::Screen::SetSize(render::Screen::DefaultWidth, render::Screen::DefaultHeight);
}

} // namespace
} // namespace engine::services
