// Where things stand on screen at the start of a level, as the run report's layout gives them:
// on the phone shapes 360 x 640, 540 x 960 and 1080 x 2400 and the landscape window 960 x 540,
// on the first and the last campaign level and on two endless levels with tall gaps, the bubble,
// the ally that holds it and the next ally above stand whole in the play area and under no
// control (input panel, element buttons, side buttons, hint, back button, top bar, ally timer).
// The ally's place is its drawn look (every mesh under it), as the report and the tests below
// measure it. Then, mid-level while the built-in player climbs, the ally holding the bubble stays
// whole in the play area on every frame, and the ally timer too. The whole app runs headless for
// each, with the window size set.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/di/Context.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/rx/Timers.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/input/DrawnExtent.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    float X = 0.0f, Y = 0.0f, W = 0.0f, H = 0.0f;
};

Box ToBox(const nlohmann::json& rect) {
    return {rect.at("x").get<float>(), rect.at("y").get<float>(), rect.at("width").get<float>(),
            rect.at("height").get<float>()};
}

// Half a point of slack for the conversions between canvas, pixels and points.
constexpr float Slack = 0.5f;

bool Inside(const Box& inner, const Box& outer) {
    return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack && inner.X + inner.W <= outer.X + outer.W + Slack &&
           inner.Y + inner.H <= outer.Y + outer.H + Slack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.X < b.X + b.W - Slack && b.X < a.X + a.W - Slack && a.Y < b.Y + b.H - Slack && b.Y < a.Y + a.H - Slack;
}

std::string Text(const Box& b) {
    std::ostringstream out;
    out << "(" << b.X << ", " << b.Y << ", " << b.W << " x " << b.H << ")";
    return out.str();
}

nlohmann::json Report(const std::string& level, const std::string& window) {
    const zem::testsupport::TempFolder data("quellar3d-screen-layout");
    const std::string report = (data.path / "report.json").string();
    EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--level", level, "--window", window, "--seed", "1",
                              "--seconds", "4", "--data-dir", (data.path / "data").string(), "--report", report},
                             app::GameComposer::Compose),
              0);
    std::ifstream file(report);
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(ScreenLayoutTest, TheBubbleAndTheNextAllyStandInThePlayAreaUnderNoControl) {
    for (const char* window : {"360x640", "540x960", "1080x2400", "960x540"}) {
        for (const char* level : {"1", "30", "101", "150"}) {
            SCOPED_TRACE(std::string(window) + ", level " + level);
            const nlohmann::json report = Report(level, window);
            ASSERT_TRUE(report.is_object());
            ASSERT_EQ(report.value("gamePlayState", nlohmann::json()), "Playing");
            const nlohmann::json& layout = report.at("layout");
            for (const char* name : {"playArea", "topBar", "inputPanel", "bubble", "holdingAlly", "nextAlly"})
                ASSERT_TRUE(layout.at(name).is_object()) << name << " is on screen";
            const Box area = ToBox(layout.at("playArea"));

            std::vector<std::pair<std::string, Box>> controls = {{"top bar", ToBox(layout.at("topBar"))},
                                                                 {"input panel", ToBox(layout.at("inputPanel"))}};
            for (const auto& button : layout.at("elementButtons"))
                controls.push_back({"element button", ToBox(button)});
            ASSERT_EQ(layout.at("sideButtons").size(), 2u);
            for (const auto& button : layout.at("sideButtons")) controls.push_back({"side button", ToBox(button)});
            ASSERT_TRUE(layout.at("hint").is_object()) << "the hint shows until the first drag";
            controls.push_back({"hint", ToBox(layout.at("hint"))});
            for (const char* name : {"backButton", "allyTimer"})
                if (layout.at(name).is_object()) controls.push_back({name, ToBox(layout.at(name))});

            for (const char* name : {"bubble", "holdingAlly", "nextAlly"}) {
                const Box thing = ToBox(layout.at(name));
                EXPECT_TRUE(Inside(thing, area)) << name << " " << Text(thing) << " in the play area " << Text(area);
                for (const auto& [what, box] : controls)
                    EXPECT_FALSE(Overlap(thing, box))
                        << name << " " << Text(thing) << " under the " << what << " " << Text(box);
            }
            // The play area itself is what the controls leave free.
            for (const auto& [what, box] : controls) {
                if (what == "allyTimer") continue;
                EXPECT_FALSE(Overlap(area, box)) << "the " << what << " reaches into the play area";
            }
        }
    }
}

// The ally timer, while the built-in player climbs: whenever it shows, it stands whole in the play
// area (on screen, clear of the top bar and of the input panel with its element buttons).
TEST(ScreenLayoutTest, TheAllyTimerStaysInThePlayAreaWhileTheBubbleClimbs) {
    using EGamePlayState = zem::quellar::model::scene::GamePlayModel::EGamePlayState;
    for (const char* window : {"360x640", "960x540"}) {
        for (const char* level : {"1", "101"}) {
            SCOPED_TRACE(std::string(window) + ", level " + level);
            const zem::testsupport::TempFolder data("quellar3d-ally-timer");
            static std::optional<engine::Subscription> watch;
            static int shown = 0, outside = 0;
            shown = outside = 0;
            const auto compose = [](engine::Runtime& runtime, const app::AppOptions& options) {
                app::GameComposer::Compose(runtime, options);
                watch.emplace(engine::Timers::EveryFrame([&runtime] {
                    engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
                    if (scene == nullptr || !scene->IsLoaded()) return;
                    auto& container = scene->Context().Container();
                    auto* model = container.TryResolve<zem::quellar::model::scene::GamePlayModel>();
                    auto* view = container.TryResolve<zem::quellar::view::GamePlayView>();
                    if (model == nullptr || view == nullptr || view->AllyHealthWidget == nullptr ||
                        model->GamePlayState.Value() != EGamePlayState::Playing || !view->AllyHealthWidget->IsVisible())
                        return;
                    ++shown;
                    const auto* rect = view->AllyHealthWidget->GameObject().GetComponent<engine::RectTransform>();
                    const engine::Rect timer = zem::quellar::view::WindowPoints::RectOf(*rect);
                    const engine::Rect area = zem::quellar::view::WindowPoints::RectOf(*view->PlayArea);
                    if (!Inside({timer.X, timer.Y, timer.Width, timer.Height},
                                {area.X, area.Y, area.Width, area.Height}))
                        ++outside;
                }));
            };
            EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--autoplay", "--level", level, "--window", window,
                                      "--seed", "1", "--seconds", "40", "--data-dir", data.path.string()},
                                     compose),
                      0);
            watch.reset();
            EXPECT_GT(shown, 60) << "the timer was seen";
            EXPECT_EQ(outside, 0) << "frames with the timer outside the play area, of " << shown;
        }
    }
}

// Mid-level, while the built-in player climbs: on every frame the bubble sits in an ally, that
// ally as drawn (its shell, body and marks, a moving ally's too) and the bubble stand whole in the
// play area, also while the bubble swings in the ally just after a catch or just before it leaves.
TEST(ScreenLayoutTest, TheHoldingAllyStaysWholeInThePlayAreaWhileTheBubbleClimbs) {
    using EGamePlayState = zem::quellar::model::scene::GamePlayModel::EGamePlayState;
    for (const char* window : {"540x960", "360x640", "1080x2400", "960x540"}) {
        for (const char* level : {"4", "101"}) {
            SCOPED_TRACE(std::string(window) + ", level " + level);
            const zem::testsupport::TempFolder data("quellar3d-holding-ally");
            static std::optional<engine::Subscription> watch;
            static int held = 0, outside = 0;
            static float worst = 0.0f; // points beyond the play area (below 0: to spare)
            held = outside = 0;
            worst = std::numeric_limits<float>::lowest();
            const auto compose = [](engine::Runtime& runtime, const app::AppOptions& options) {
                app::GameComposer::Compose(runtime, options);
                watch.emplace(engine::Timers::EveryFrame([&runtime] {
                    engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
                    if (scene == nullptr || !scene->IsLoaded()) return;
                    auto& container = scene->Context().Container();
                    auto* model = container.TryResolve<zem::quellar::model::scene::GamePlayModel>();
                    auto* view = container.TryResolve<zem::quellar::view::GamePlayView>();
                    auto* bubble = container.TryResolve<zem::quellar::view::BubbleFacade>();
                    auto* rig = container.TryResolve<zem::quellar::view::CameraController>();
                    if (model == nullptr || view == nullptr || bubble == nullptr || rig == nullptr ||
                        rig->Camera == nullptr || model->GamePlayState.Value() != EGamePlayState::Playing ||
                        bubble->CurrentVolume() == nullptr)
                        return;
                    const auto* ally =
                        bubble->CurrentVolume()->GameObject().GetComponent<zem::quellar::view::AllyBubbleView>();
                    if (ally == nullptr) return;
                    const auto drawn = zem::quellar::view::DrawnExtent::WindowRect(*rig->Camera, ally->GameObject());
                    const auto ball = zem::quellar::view::DrawnExtent::WindowRect(*rig->Camera, bubble->GameObject());
                    if (!drawn || !ball) return;
                    ++held;
                    const engine::Rect area = zem::quellar::view::WindowPoints::RectOf(*view->PlayArea);
                    bool out = false;
                    for (const engine::Rect& r : {*drawn, *ball}) {
                        const float beyond = std::max({area.X - r.X, area.Y - r.Y, r.X + r.Width - area.X - area.Width,
                                                       r.Y + r.Height - area.Y - area.Height});
                        worst = std::max(worst, beyond);
                        out = out || beyond > Slack;
                    }
                    if (out) ++outside;
                }));
            };
            EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--autoplay", "--level", level, "--window", window,
                                      "--seed", "3", "--seconds", "30", "--data-dir", data.path.string()},
                                     compose),
                      0);
            watch.reset();
            EXPECT_GT(held, 600) << "the bubble was seen held";
            ::testing::Test::RecordProperty(std::string("MostBeyond_") + window + "_" + level, std::to_string(worst));
            EXPECT_EQ(outside, 0) << "frames with the holding ally or the bubble beyond the play area, of " << held
                                  << "; at most " << worst << " points beyond";
        }
    }
}

} // namespace
