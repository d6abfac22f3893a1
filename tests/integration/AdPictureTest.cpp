// The local services as a player sees them, rendered by the app without a display (SDL's
// offscreen driver): the test banner under the main hub, an interstitial over the menu with its
// countdown, a rewarded video with its reward countdown, and the rating dialog with four stars
// chosen. Each picture must show what it is for. The pictures stay in the temporary folder
// (docs/pictures holds copies). Skipped with a message when no GL context can be made here.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/IAdsService.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/signal/AppReviewSignal.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/RateMeDialogView.hpp"
#include "tests/support/PictureTest.hpp"
#include "tests/support/PngPicture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;
using tests::Rgb;
using Png = tests::PngPicture;

engine::services::LocalAdsService& Service(engine::Runtime& runtime) {
    return dynamic_cast<engine::services::LocalAdsService&>(
        runtime.ProjectContext().Container().Resolve<engine::services::IAdsService>());
}
manager::AdsMediation& Mediation(engine::Runtime& runtime) {
    return runtime.ProjectContext().Container().Resolve<manager::AdsMediation>();
}

// Runs the app (60 frames a second) and writes frame `atFrame`; `act` runs at every frame with
// its number (from 1).
fs::path Picture(const std::string& name, int atFrame, std::function<void(engine::Runtime&, int)> act) {
    const fs::path dir = zem::testsupport::KeptOutputFolder("ad-pictures");
    fs::create_directories(dir);
    // The game's data folder is the run's own: the data-folder lock refuses a second game on one.
    const zem::testsupport::TempFolder data("quellar3d-ad-picture");
    // Quick services, so the ads are up a few frames after the boot.
    std::ofstream(data.path / "services.json") << R"({"ads": {"initSeconds": 0.1, "loadSeconds": 0.2}})";
    const fs::path png = dir / (name + ".png");
    static std::optional<engine::Subscription> watch;
    const auto compose = [act](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        watch.emplace(engine::Timers::EveryFrame([&runtime, act, frame = 0]() mutable {
            if (act) act(runtime, ++frame);
        }));
    };
    const int code = app::App::Main({"quellar3d", "--window", "540x960", "--screenshot", png.string(), "--at-frame",
                                     std::to_string(atFrame), "--frames", std::to_string(atFrame + 1), "--data-dir",
                                     data.path.string()},
                                    compose);
    watch.reset();
    EXPECT_EQ(code, 0);
    return png;
}

// How many pixels of a band of rows pass `test`.
int Count(const Png& picture, int x0, int x1, int y0, int y1, const std::function<bool(const Rgb&)>& test) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += test(picture.At(x, y));
    return count;
}

bool Yellow(const Rgb& p) {
    return p.R > 150 && p.G > 150 && p.B < 80;
}
bool Cyan(const Rgb& p) {
    return p.G > 150 && p.B > 150 && p.R < 80;
}
bool Magenta(const Rgb& p) {
    return p.R > 150 && p.B > 150 && p.G < 80;
}

class AdPictureTest : public tests::PictureTest {};

TEST_F(AdPictureTest, TheBannerTakesTheBottomOfTheMainHub) {
    Png picture(Picture("banner-mainhub", 60, {}).string());
    ASSERT_TRUE(picture.Loaded());
    // 150 of 1920 canvas units: the bottom 75 rows of a 960-row screen, pale, with a row of
    // test colours along its top edge.
    EXPECT_GT(Count(picture, 0, 540, 5, 60, [](const Rgb& p) { return p.Sum() > 650; }), 540 * 55 / 2) << "pale strip";
    EXPECT_GT(Count(picture, 0, 540, 66, 74, Yellow), 100) << "test colours along its top";
    EXPECT_LT(Count(picture, 0, 540, 80, 90, [](const Rgb& p) { return p.Sum() > 650; }), 540 * 10 / 4)
        << "the main hub above it";
}

TEST_F(AdPictureTest, AnInterstitialCoversTheScreenWithItsTestCardAndCountdown) {
    std::string caption;
    Png picture(Picture("ad-interstitial", 110, [&caption](engine::Runtime& runtime, int frame) {
                    if (frame == 40) {
                        ASSERT_TRUE(Mediation(runtime).IsInterstitialAvailable());
                        Mediation(runtime).FirstTime = false;
                        Mediation(runtime).ShowInterstitial();
                        ASSERT_NE(Service(runtime).Overlay(), nullptr);
                    }
                    if (frame == 110) caption = Service(runtime).Overlay()->CountdownText(); // 70 frames in
                }).string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(caption, "Close in 4 s");
    // The test card's colour bars in its upper half, the dark backdrop at the corners.
    EXPECT_GT(Count(picture, 40, 500, 520, 700, Yellow), 1500);
    EXPECT_GT(Count(picture, 40, 500, 520, 700, Cyan), 1500);
    EXPECT_GT(Count(picture, 40, 500, 520, 700, Magenta), 1500);
    EXPECT_LT(picture.At(5, 5).Sum(), 60) << "the backdrop";
    EXPECT_GT(Count(picture, 20, 110, 850, 940, Yellow), 100) << "the countdown ring at the top left";
}

TEST_F(AdPictureTest, ARewardedVideoCountsDownToItsRewardWithItsCloseButtonAlwaysThere) {
    std::string caption;
    Png picture(Picture("ad-rewarded", 165, [&caption](engine::Runtime& runtime, int frame) {
                    if (frame == 40) {
                        ASSERT_TRUE(Mediation(runtime).IsRewardedReady());
                        Mediation(runtime).ShowRewarded([] {});
                    }
                    if (frame == 165) caption = Service(runtime).Overlay()->CountdownText(); // 125 frames in
                }).string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(caption, "Reward in 13 s");
    EXPECT_GT(Count(picture, 40, 500, 520, 700, Yellow), 1500) << "the test card";
    EXPECT_GT(Count(picture, 430, 520, 850, 940, [](const Rgb& p) { return p.Sum() > 650; }), 1500)
        << "the white close button at the top right";
}

TEST_F(AdPictureTest, TheRatingDialogShowsFourGoldStarsAndItsButtons) {
    int stars = 0;
    Png picture(
        Picture("rate-me", 80, [&stars](engine::Runtime& runtime, int frame) {
            if (frame == 60) runtime.ProjectContext().Signals().Fire(installer::AppReviewSignal{});
            engine::Scene* popup = runtime.Scenes().GetSceneByName("popup");
            if (frame < 64 || popup == nullptr) return;
            auto* dialog = popup->Context().Container().Resolve<view::popup::PopupView>().RateMeDialogView;
            ASSERT_NE(dialog, nullptr);
            if (frame == 64) {
                ASSERT_TRUE(dialog->IsShown());
                glm::vec3 corners[4];
                static_cast<const engine::RectTransform&>(dialog->Toggles[3]->Transform()).GetWorldCorners(corners);
                engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
                touch.Tap(0, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
            }
            if (frame == 80) stars = dialog->StarsSelected();
        }).string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(stars, 4);
    // Four gold stars in a row across the middle of the panel, the fifth still dark.
    const auto gold = [](const Rgb& p) { return p.R > 200 && p.G > 150 && p.B < 120; };
    EXPECT_GT(Count(picture, 90, 370, 480, 560, gold), 2000);
    EXPECT_LT(Count(picture, 400, 460, 480, 560, gold), 50) << "the fifth star";
}

} // namespace
