// The menus as a player sees them, rendered by the app without a display (SDL's offscreen
// driver): the main hub, its settings panel opened by a tap on the gear, and a yes/no question
// over the menu. Each picture must show what the screen is for: the two mode cards with their
// progress, the panel with a green "on" switch over the darkened menu, the dialog's panel and its
// two blue buttons, the rating dialog's feedback panel over the rating panel. The pictures stay in the temporary folder (docs/pictures holds copies).
// Skipped with a message when no GL context can be made on this machine.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/signal/AppReviewSignal.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/mainhub/SettingsView.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/RateMeDialogView.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "tests/integration/MainHubPoints.hpp"
#include "tests/support/PictureTest.hpp"
#include "tests/support/PngPicture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;
using tests::Rgb;
using Png = tests::PngPicture;

using zem::quellar::hubtest::Centre;
using zem::quellar::hubtest::Hub;

// Runs the app to frame 45 and writes that frame; `act` runs at every frame from 30 on (the menu
// is up by then) with the number of frames since 30.
// With `record`, the player comes back with that record stored.
fs::path Picture(const std::string& name, std::function<void(engine::Runtime&, int)> act,
                 const std::optional<model::data::UserData>& record = std::nullopt) {
    const fs::path dir = zem::testsupport::KeptOutputFolder("menu-pictures");
    fs::create_directories(dir);
    // The game's data folder is the run's own: the data-folder lock refuses a second game on one.
    const zem::testsupport::TempFolder data("quellar3d-menu-picture");
    if (record) {
        engine::device::PreferenceStore store(data.path);
        store.SetString("GameState.json", model::data::UserDataJson::ToJson(*record));
        EXPECT_TRUE(store.Save());
    }
    const fs::path png = dir / (name + ".png");
    static std::optional<engine::Subscription> watch;
    const auto compose = [act](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        watch.emplace(engine::Timers::EveryFrame([&runtime, act, frame = 0]() mutable {
            if (++frame >= 30 && act) act(runtime, frame - 30);
        }));
    };
    const int code = app::App::Main({"quellar3d", "--window", "540x960", "--screenshot", png.string(), "--at-frame",
                                     "45", "--frames", "46", "--data-dir", data.path.string()},
                                    compose);
    watch.reset();
    EXPECT_EQ(code, 0);
    return png;
}

// Whether a square around (x, y) holds a pixel of this colour family.
bool Near(const Png& picture, glm::vec2 point, const std::function<bool(const Rgb&)>& test, int radius = 6) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(picture.At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy))) return true;
    return false;
}

class MenuPictureTest : public tests::PictureTest {};

TEST_F(MenuPictureTest, TheMainHubShowsTheBubbleTheTitleAndBothModesWithTheirProgress) {
    glm::vec2 campaign{}, endless{}, badge{};
    Png picture(Picture(
                    "mainhub",
                    [&](engine::Runtime& runtime, int frame) {
                        if (frame != 0) return;
                        view::MainHubView* hub = Hub(runtime);
                        ASSERT_NE(hub, nullptr);
                        campaign = Centre(hub->PusherButton->Transform());
                        endless = Centre(hub->PusherInfiniteButton->Transform());
                        badge = Centre(hub->LevelPusher->Transform());
                        EXPECT_EQ(hub->LevelPusher->GetText(), "7/30");
                    },
                    [] {
                        model::data::UserData record;
                        record.PusherLevel = 7;
                        record.MusicVolume = 0.8f;
                        return record;
                    }())
                    .string());
    ASSERT_TRUE(picture.Loaded());
    // The campaign card is blue, the endless card violet, each with a dark progress badge.
    const Rgb blue = picture.At(static_cast<int>(campaign.x) - 60, static_cast<int>(campaign.y) - 30);
    EXPECT_GT(blue.B, 200);
    EXPECT_GT(blue.B, blue.R + 100) << "campaign card";
    const Rgb violet = picture.At(static_cast<int>(endless.x) - 60, static_cast<int>(endless.y) - 30);
    EXPECT_GT(violet.R, 100);
    EXPECT_GT(violet.B, violet.G + 100) << "endless card";
    EXPECT_TRUE(Near(picture, badge, [](const Rgb& p) { return p.Sum() > 650; })) << "the badge's white progress text";
    // The bubble above them, bright blue.
    const Rgb bubble = picture.Brightest(270, 705, 6);
    EXPECT_GT(bubble.B, 200);
}

TEST_F(MenuPictureTest, TheSettingsPanelShowsItsSwitchesOverTheDarkenedMenu) {
    glm::vec2 music{}, vibration{}, corner{20.0f, 20.0f};
    Png picture(Picture("settings", [&](engine::Runtime& runtime, int frame) {
                    view::MainHubView* hub = Hub(runtime);
                    ASSERT_NE(hub, nullptr);
                    engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
                    // The gear, then the vibration switch once the panel is up.
                    if (frame == 0) touch.Tap(0, Centre(hub->SettingsButton->Transform()));
                    if (frame != 4) return;
                    music = Centre(hub->SettingsView->MusicToggle->Transform());
                    vibration = Centre(hub->SettingsView->VibrateToggle->Transform());
                    touch.Tap(0, vibration);
                }).string());
    ASSERT_TRUE(picture.Loaded());
    // The music switch is on (the new player's music plays): a green track with its white knob.
    EXPECT_TRUE(Near(picture, music + glm::vec2(-25.0f, 0.0f), [](const Rgb& p) {
        return p.G > 160 && p.G > p.R + 60;
    })) << "green 'on' track";
    EXPECT_TRUE(Near(picture, music + glm::vec2(27.0f, 0.0f), [](const Rgb& p) { return p.Sum() > 700; }))
        << "white knob";
    // The vibration switch, tapped off: a grey track with the knob on the left.
    EXPECT_FALSE(Near(picture, vibration + glm::vec2(-25.0f, 0.0f), [](const Rgb& p) { return p.G > p.R + 60; }))
        << "no green left on the 'off' track";
    EXPECT_TRUE(Near(picture, vibration + glm::vec2(-27.0f, 0.0f), [](const Rgb& p) { return p.Sum() > 700; }))
        << "the knob stands left";
    // The menu behind the shade is dark.
    EXPECT_LT(picture.At(static_cast<int>(corner.x), static_cast<int>(corner.y)).Sum(), 40);
}

TEST_F(MenuPictureTest, AYesNoQuestionStandsOverTheMenuWithItsTwoButtons) {
    Png picture(Picture("dialog-yes-no", [](engine::Runtime& runtime, int frame) {
                    if (frame != 0) return;
                    zem::core::view::OpenPopupSignal::ShowPopup(
                        runtime.ProjectContext().Signals(),
                        view::popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false))
                        .Done([](const zem::core::view::PopupResultPtr&) {});
                }).string());
    ASSERT_TRUE(picture.Loaded());
    // The panel's deep body in the middle of the screen, the two pill buttons in its lower part.
    const Rgb body = picture.At(270, 560);
    EXPECT_LT(body.Sum(), 140);
    EXPECT_GT(body.B, body.R);
    int bluePixels = 0;
    for (int y = 340; y < 420; ++y)
        for (int x = 60; x < 480; ++x) {
            const Rgb p = picture.At(x, y);
            bluePixels += p.B > 200 && p.B > p.R + 100;
        }
    EXPECT_GT(bluePixels, 6000) << "two blue buttons";
}

TEST_F(MenuPictureTest, TheFeedbackPanelHidesTheRatingPanelBehindItWithTheTypedWords) {
    glm::vec2 submit{}, field{};
    Png picture(Picture("rate-me-feedback", [&submit, &field](engine::Runtime& runtime, int frame) {
                    if (frame == 0) runtime.ProjectContext().Signals().Fire(installer::AppReviewSignal{});
                    engine::Scene* popup = runtime.Scenes().GetSceneByName("popup");
                    if (frame < 3 || popup == nullptr) return;
                    auto* dialog = popup->Context().Container().Resolve<view::popup::PopupView>().RateMeDialogView;
                    ASSERT_NE(dialog, nullptr);
                    engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
                    // Two stars, Submit: fewer than four ask what to improve; then a few words.
                    if (frame == 3) touch.Tap(0, Centre(dialog->Toggles[1]->Transform()));
                    if (frame == 6) {
                        submit = Centre(dialog->SubmitButton->Transform());
                        touch.Tap(0, submit);
                    }
                    if (frame == 9) {
                        field = Centre(dialog->InputField->Transform());
                        touch.Tap(0, field);
                    }
                    if (frame == 11) touch.Type("The jump on level 4 is too hard");
                }).string());
    ASSERT_TRUE(picture.Loaded());
    // Where the Submit button stands on the rating panel, the feedback panel is plain panel
    // colour (0.05, 0.07, 0.20): nothing of the panel below shows through.
    int showingThrough = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -120; dx <= 120; ++dx) {
            const Rgb p = picture.At(static_cast<int>(submit.x) + dx, static_cast<int>(submit.y) + dy);
            showingThrough += std::abs(p.R - 13) > 3 || std::abs(p.G - 18) > 3 || std::abs(p.B - 51) > 3;
        }
    EXPECT_LT(showingThrough, 20) << "the Submit button shows through the feedback panel";
    // The words typed, dark on the pale field, in its upper half.
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = -180; x < 180; ++x)
            ink += picture.At(static_cast<int>(field.x) + x, static_cast<int>(field.y) + y).Sum() < 200;
    EXPECT_GT(ink, 150) << "the typed words";
}

} // namespace
