// While nothing under a dialog changes, the GL backend copies a held picture of it instead of
// drawing it again; the moment something it shows changes, the frame must be drawn whole. Each
// test plays the same input in the app's offscreen window twice, holding and drawing every frame
// whole, and compares the screens right after a change under the held picture, byte for byte.
// Skipped with a message when no GL context can be made on this machine.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/gl/GlRenderBackend.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/mainhub/SettingsView.hpp"
#include "tests/integration/MainHubPoints.hpp"
#include "tests/support/PictureTest.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;

using zem::quellar::hubtest::Centre;
using zem::quellar::hubtest::Hub;

// What a checked frame showed: drawn with the held picture where the backend had one, and the
// same frame drawn again whole.
struct Check {
    std::uint32_t HeldBatches = 0; // overlay batches the first drawing took from the held picture
    std::vector<std::uint8_t> Shown, Whole;
};

// Runs the app in a 540x960 window for `last` + 1 frames at fixed steps; `act` runs at every
// frame with its number, and each frame in `checks` is drawn a second time whole right after it
// was drawn (which leaves what the backend holds as it was).
std::map<int, Check> Play(const std::vector<std::string>& extra, const std::function<void(engine::Runtime&, int)>& act,
                          const std::set<int>& checks, int last) {
    const zem::testsupport::TempFolder data("quellar3d-held-picture");
    std::map<int, Check> checked;
    auto frame = std::make_shared<int>(0);
    static std::optional<engine::Subscription> tick, read;
    const auto compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        // Real time: a paused level stops the game's clock.
        tick.emplace(engine::Timers::EveryFrame(
            [&runtime, &act, frame](float) {
                ++*frame;
                act(runtime, *frame);
            },
            engine::TimeKind::Real));
        // After the frame was drawn.
        read.emplace(runtime.AddHook(
            engine::FramePhase::Render,
            [&runtime, &checked, &checks, frame] {
                if (checks.count(*frame) == 0) return;
                auto& system = *engine::render::RenderSystem::For(runtime);
                Check& check = checked[*frame];
                check.HeldBatches = system.Backend().LastFrameStats().HeldBatches;
                int width = 0, height = 0;
                EXPECT_TRUE(system.Backend().ReadScreen(width, height, check.Shown));
                engine::render::GlRenderBackend::HoldUnchanged(false);
                system.Render();
                engine::render::GlRenderBackend::HoldUnchanged(true);
                EXPECT_TRUE(system.Backend().ReadScreen(width, height, check.Whole));
            },
            engine::render::RenderSystem::RenderHookOrder + 10));
    };
    std::vector<std::string> args = {"quellar3d", "--window", "540x960", "--seed", "7", "--data-dir",
                                     data.path.string(), "--frames", std::to_string(last + 1),
                                     // A screenshot asked for makes the frames fixed steps.
                                     "--screenshot", (data.path / "last.png").string(), "--at-frame",
                                     std::to_string(last)};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(app::App::Main(args, compose), 0);
    tick.reset();
    read.reset();
    return checked;
}

// Every frame from just before `change` until the picture is held again (it is held once it
// stayed the same for half a second).
std::set<int> ChecksAround(int change) {
    std::set<int> checks;
    for (int f = change - 3; f <= change + 60; ++f) checks.insert(f);
    return checks;
}

// Each checked frame showed what drawing it whole shows; the picture was held just before the
// change and (when what changed then stays) again after it, over a picture the change made
// different.
void ExpectHeldPicturesTrue(const std::map<int, Check>& checked, int change, bool heldAgain) {
    ASSERT_EQ(checked.size(), ChecksAround(change).size());
    for (const auto& [frame, check] : checked) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_FALSE(check.Shown.empty());
        EXPECT_TRUE(check.Shown == check.Whole) << "the frame showed another picture than it draws whole";
    }
    const Check& before = checked.at(change - 1);
    EXPECT_GT(before.HeldBatches, 0u) << "nothing was held before the change: the test proves nothing";
    const Check& after = checked.rbegin()->second;
    if (heldAgain) {
        EXPECT_GT(after.HeldBatches, 0u) << "nothing was held again after the change";
    }
    EXPECT_FALSE(before.Shown == after.Shown) << "the change made no difference on screen";
}

class HeldPictureTest : public tests::PictureTest {};

TEST_F(HeldPictureTest, ASwitchTappedOverTheHeldMenuShowsAtOnce) {
    constexpr int Gear = 40, Switch = 130;
    const auto act = [](engine::Runtime& runtime, int frame) {
        view::MainHubView* hub = Hub(runtime);
        if (hub == nullptr) return;
        engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
        if (frame == Gear) touch.Tap(0, Centre(hub->SettingsButton->Transform()));
        if (frame == Switch) touch.Tap(0, Centre(hub->SettingsView->VibrateToggle->Transform()));
    };
    ExpectHeldPicturesTrue(Play({}, act, ChecksAround(Switch), Switch + 61), Switch, true);
}

TEST_F(HeldPictureTest, TheLevelPlaysOnVisiblyOnceThePauseQuestionOverItCloses) {
    // Escape pauses the level and asks whether to leave it; a second Escape answers No.
    constexpr int Ask = 150, Answer = 240;
    const auto act = [](engine::Runtime& runtime, int frame) {
        engine::Input& input = engine::Input::For(runtime);
        if (frame == Ask || frame == Answer) input.PushKey(engine::KeyCode::Escape, true);
        if (frame == Ask + 1 || frame == Answer + 1) input.PushKey(engine::KeyCode::Escape, false);
    };
    const std::map<int, Check> checked = Play({"--level", "1"}, act, ChecksAround(Answer), Answer + 61);
    // The level moves on: its world is drawn every frame.
    ExpectHeldPicturesTrue(checked, Answer, false);
}

TEST_F(HeldPictureTest, APlayingLevelGivesBackItsLoadScreensHeldPictureAndHoldsAgainWhenPaused) {
    // The load screen (1.5 s, 90 frames) holds still; then the level moves every frame; Escape
    // at frame 200 pauses it under the question, which holds still again.
    constexpr int Loading = 60, Playing = 190, Ask = 200, Paused = 231;
    std::map<int, std::size_t> bytes;
    const auto act = [&bytes](engine::Runtime& runtime, int frame) {
        if (frame == Loading || frame == Playing || frame == Paused) {
            auto* gl =
                dynamic_cast<engine::render::GlRenderBackend*>(&engine::render::RenderSystem::For(runtime)->Backend());
            ASSERT_NE(gl, nullptr);
            bytes[frame] = gl->HeldPictureBytes();
        }
        engine::Input& input = engine::Input::For(runtime);
        if (frame == Ask) input.PushKey(engine::KeyCode::Escape, true);
        if (frame == Ask + 1) input.PushKey(engine::KeyCode::Escape, false);
    };
    const std::map<int, Check> checked = Play({"--level", "1"}, act, {Paused}, Paused + 1);
    EXPECT_GT(bytes[Loading], 0u) << "the load screen held no picture: the test proves nothing";
    EXPECT_EQ(bytes[Playing], 0u) << "the level in play still keeps the load screen's held picture";
    EXPECT_GT(bytes[Paused], 0u) << "nothing was held again under the pause question";
    const Check& paused = checked.at(Paused);
    EXPECT_GT(paused.HeldBatches, 0u);
    EXPECT_TRUE(paused.Shown == paused.Whole) << "the picture held again shows another frame than drawn whole";
}

TEST_F(HeldPictureTest, TheCountdownOverTheMovingLevelShowsEachSecondAsDrawnWhole) {
    // A drag to the bottom of the input panel throws the bubble into the darkness; the death
    // screen then counts down over the level, which goes on moving under it.
    const auto act = [](engine::Runtime& runtime, int frame) {
        engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
        if (frame == 150) touch.Down(0, {270.0f, 110.0f});
        if (frame == 155) touch.MoveTo(0, {270.0f, 90.0f});
        if (frame == 160) touch.MoveTo(0, {300.0f, 60.0f});
        if (frame == 162) touch.Up(0, {300.0f, 60.0f});
    };
    // Every frame over more than a second: at least one new number.
    std::set<int> checks;
    for (int f = 300; f <= 380; ++f) checks.insert(f);
    const std::map<int, Check> checked = Play({"--level", "1"}, act, checks, 381);
    ASSERT_EQ(checked.size(), checks.size());
    int layered = 0;
    for (const auto& [frame, check] : checked) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(check.Shown.size(), check.Whole.size());
        layered += check.HeldBatches > 0;
        // The dialog's batches laid over the world as one picture round differently from drawn
        // one by one: a step or two of colour (the screen's alpha is not shown).
        int worst = 0;
        for (std::size_t i = 0; i < check.Shown.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int{check.Shown[i]} - int{check.Whole[i]}));
        EXPECT_LE(worst, 2) << "the frame showed another picture than it draws whole";
    }
    EXPECT_GT(layered, 0) << "the death screen was never laid over the level as one picture: the test proves nothing";
}

} // namespace
