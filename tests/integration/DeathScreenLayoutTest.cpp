// The death as a player sees it, through the whole app headless: a drag pushes the bubble from
// the start of level 1 into the left wall, where it stays until the darkness takes it. The health
// label ("-100" and the drops before it) stands whole between the walls, though the bubble is at
// one, and the death screen's title, level and offer stand on the card of the panel shown (the
// rewarded one, then the restart one), not on the world behind the dim.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HealthEffectView.hpp"
#include "game/view/gameplay/input/DrawnExtent.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

using zem::quellar::view::WindowPoints;

constexpr float Slack = 0.5f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack &&
           inner.X + inner.Width <= outer.X + outer.Width + Slack &&
           inner.Y + inner.Height <= outer.Y + outer.Height + Slack;
}

// Tallies of one run, filled by Look. Labels, Rewarded and Restart count frames, and LabelsOnAWall
// is the part of Labels that failed. TextsOffTheCard counts texts instead, so a single frame can
// add up to three.
struct Seen {
    int Labels = 0, LabelsOnAWall = 0;
    int Rewarded = 0, Restart = 0, TextsOffTheCard = 0;
};

// At file scope because Look fills it from a frame callback inside App::Main, while the test reads
// it after Main has returned.
Seen seen;
std::optional<engine::Subscription> watch;

// Runs once a frame and only observes. Frames before the gameplay scene, its view or its camera
// exist are passed over, so the test must also demand minimum counts. The ASSERT inside leaves
// only this function: the test is marked failed, but the run goes on.
void Look(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
    if (scene == nullptr || !scene->IsLoaded()) return;
    auto& container = scene->Context().Container();
    auto* view = container.TryResolve<zem::quellar::view::GamePlayView>();
    auto* rig = container.TryResolve<zem::quellar::view::CameraController>();
    if (view == nullptr || rig == nullptr || rig->Camera == nullptr) return;

    // A non-null group implies that effect is set too, which is why the next condition tests group
    // first and then reads through effect.
    const zem::quellar::view::HealthEffectView* effect = view->HealthEffect;
    const auto* group = effect != nullptr && effect->HealthLabelBase != nullptr
                            ? effect->HealthLabelBase->GameObject().GetComponent<engine::ui::CanvasGroup>()
                            : nullptr;
    // At half opacity or less the label counts as faded out, and its position is not judged.
    if (group != nullptr && group->Alpha() > 0.5f && effect->HealthLabel != nullptr && view->LeftWall != nullptr &&
        view->RightWall != nullptr) {
        // The text's own width, in window points, about the label box's centre.
        auto* rect = effect->HealthLabel->GameObject().GetComponent<engine::RectTransform>();
        const engine::Rect box = WindowPoints::RectOf(*rect);
        // PreferredWidth is in the label's own units; box.Width over the rect's width converts it
        // to window points. A text 80 wide in a rect 200 wide that covers 100 points gives half =
        // 0.5 * 80 * 100 / 200 = 20.
        const float half = 0.5f * effect->HealthLabel->PreferredWidth() * box.Width / rect->GetRect().Width;
        const auto left = zem::quellar::view::DrawnExtent::WindowRect(*rig->Camera, view->LeftWall->GameObject());
        const auto right = zem::quellar::view::DrawnExtent::WindowRect(*rig->Camera, view->RightWall->GameObject());
        if (left && right) {
            ++seen.Labels;
            const float centre = box.X + 0.5f * box.Width;
            // Compares with the walls' inner edges. If the left wall ends at 60, a label centred
            // at 75 with half 20 begins at 55, below 59.5, and is counted.
            if (centre - half < left->X + left->Width - Slack || centre + half > right->X + Slack) ++seen.LabelsOnAWall;
        }
    }

    const zem::quellar::view::DeathScreenView* death = view->DeathScreen;
    if (death == nullptr || !death->IsShown()) return;
    const bool rewarded = death->RewardedPanel != nullptr && death->RewardedPanel->ActiveSelf();
    engine::GameObject* panel = rewarded ? death->RewardedPanel : death->RestartPanel;
    const engine::Transform* card = panel != nullptr ? panel->Transform().Find("Backdrop") : nullptr;
    ASSERT_NE(card, nullptr) << "the panel's card";
    // Counted only once the card is found, so these totals are frames in which the texts were
    // really compared.
    ++(rewarded ? seen.Rewarded : seen.Restart);
    const engine::Rect face = WindowPoints::RectOf(*card->GameObject().GetComponent<engine::RectTransform>());
    // The title and level label belong to the screen, not to a panel, so they are held against
    // whichever card is showing. The offer is looked up in the rewarded panel alone.
    std::vector<const engine::RectTransform*> texts = {
        death->Title->GameObject().GetComponent<engine::RectTransform>(),
        death->LevelLabel->GameObject().GetComponent<engine::RectTransform>()};
    if (rewarded)
        if (const engine::Transform* offer = panel->Transform().Find("Offer"))
            texts.push_back(offer->GameObject().GetComponent<engine::RectTransform>());
    for (const engine::RectTransform* text : texts)
        if (!Inside(WindowPoints::RectOf(*text), face)) ++seen.TextsOffTheCard;
}

TEST(DeathScreenLayoutTest, TheHealthLabelAndTheDeathScreensTextsStayReadable) {
    for (const int width : {540, 360}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        const zem::testsupport::TempFolder data("quellar3d-death-layout");
        // The drag below is laid out for a window 540 wide; k shrinks it with the window. At 360
        // the press at (400, 760) lands near (266.7, 506.7).
        const float k = static_cast<float>(width) / 540.0f;
        const std::string replay = (data.path / "push-left.jsonl").string();
        {
            // The inner block closes the file, flushing it before the app reads the replay. The
            // window event at frame 0 comes first, so the drag's points fall in a window already
            // resized to 540 x 960 or 360 x 640.
            std::ofstream file(replay);
            file << R"({"frame":0,"type":"window","w":)" << width << R"(,"h":)" << width * 16 / 9 << "}\n";
            const struct {
                int Frame;
                const char* Type;
                float X, Y;
            } drag[] = {
                {120, "down", 400, 760}, {122, "move", 330, 740}, {124, "move", 250, 730}, {126, "up", 200, 730}};
            for (const auto& e : drag)
                file << R"({"frame":)" << e.Frame << R"(,"type":")" << e.Type << R"(","id":0,"x":)" << e.X * k
                     << R"(,"y":)" << e.Y * k << "}\n";
        }
        seen = {};
        const auto compose = [](engine::Runtime& runtime, const app::AppOptions& options) {
            // The game is composed first, then the observer is attached to the same runtime.
            app::GameComposer::Compose(runtime, options);
            watch.emplace(engine::Timers::EveryFrame([&runtime] { Look(runtime); }));
        };
        // The countdown runs 11 s after the death's 1.5 s: the restart panel follows it.
        EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--level", "1", "--replay", replay, "--seed", "3",
                                  "--frames", "1400", "--data-dir", (data.path / "data").string()},
                                 compose),
                  0);
        // The callback holds a reference to this run's runtime, so it is dropped before the next
        // width starts another.
        watch.reset();
        // The lower bounds keep the zero checks from passing merely because no label or panel ever
        // appeared.
        EXPECT_GT(seen.Labels, 10) << "the health label was seen";
        EXPECT_EQ(seen.LabelsOnAWall, 0) << "frames with the health label over a wall, of " << seen.Labels;
        EXPECT_GT(seen.Rewarded, 60) << "the rewarded panel was seen";
        EXPECT_GT(seen.Restart, 60) << "the restart panel was seen";
        EXPECT_EQ(seen.TextsOffTheCard, 0) << "texts beside their panel's card";
    }
}

} // namespace
