// What a player sees before the first jump of a level, through the whole app headless at the
// game's 540 x 960: the ally to jump to stands whole on screen below the HUD's top bar, and the
// bubble above the bottom of the HUD (the banner's top), on the first level, on the campaign's
// last and on endless levels whose gaps are taller than their camera size shows on its own.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using namespace zem::quellar;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

template <typename T>
T* InGamePlay(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
    if (scene == nullptr || !scene->IsLoaded()) return nullptr;
    return scene->Context().Container().TryResolve<T>();
}

// Screen pixels (origin bottom-left) at the first frame of play.
struct FirstView {
    bool Seen = false;
    float BubbleY = 0.0f;
    float NextAllyTop = 0.0f; // the top of the lowest ally above the bubble
    float TopBarBottom = 0.0f; // the bottom edge of the HUD's top bar
    float HudBottom = 0.0f; // the bottom edge of the HUD, raised over the banner
    float ScreenTop = 0.0f;
};

FirstView Look(engine::Runtime& runtime) {
    FirstView seen;
    auto* model = InGamePlay<model::scene::GamePlayModel>(runtime);
    auto* rig = InGamePlay<view::CameraController>(runtime);
    auto* bubble = InGamePlay<view::BubbleFacade>(runtime);
    auto* hud = InGamePlay<view::GamePlayView>(runtime);
    if (model == nullptr || rig == nullptr || bubble == nullptr || hud == nullptr ||
        model->GamePlayState.Value() != EGamePlayState::Playing)
        return seen;
    const engine::render::Camera& camera = *rig->Camera;
    const glm::vec3 at = bubble->Transform().Position();
    const view::AllyBubbleView* next = nullptr;
    for (view::AllyBubbleView* ally :
         hud->EnvironmentRoot->GameObject().GetComponentsInChildren<view::AllyBubbleView>()) {
        const float y = ally->Transform().Position().y;
        if (ally->GameObject().ActiveInHierarchy() && y > at.y + 0.5f &&
            (next == nullptr || y < next->Transform().Position().y))
            next = ally;
    }
    if (next == nullptr) return seen;
    // The shape meshes are one unit across; the ally's root carries its size.
    const float half = 0.5f * next->Transform().LossyScale().y;
    seen.NextAllyTop = camera.WorldToScreenPoint(next->Transform().Position() + glm::vec3(0.0f, half, 0.0f)).y;
    seen.BubbleY = camera.WorldToScreenPoint(at).y;
    const engine::Transform* shade = hud->Container->Find("TopShade");
    if (shade == nullptr) return seen;
    seen.TopBarBottom =
        engine::ui::RectTransformUtility::ScreenRect(*shade->GameObject().GetComponent<engine::RectTransform>()).Y;
    seen.HudBottom = engine::ui::RectTransformUtility::ScreenRect(*hud->Container).Y;
    seen.ScreenTop = static_cast<float>(camera.PixelHeight());
    seen.Seen = true;
    return seen;
}

FirstView Play(const std::string& level) {
    const zem::testsupport::TempFolder data("quellar3d-level-view");
    static std::optional<engine::Subscription> watch;
    static FirstView seen;
    seen = FirstView{};
    const auto compose = [](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        watch.emplace(engine::Timers::EveryFrame([&runtime] {
            if (!seen.Seen) seen = Look(runtime);
        }));
    };
    EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--level", level, "--seed", "1", "--seconds", "12",
                              "--data-dir", data.path.string()},
                             compose),
              0);
    watch.reset();
    return seen;
}

TEST(LevelViewTest, TheNextAllyIsOnScreenBelowTheTopBarAndTheBubbleAboveTheHudsBottom) {
    for (const char* level : {"1", "30", "101", "150"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const FirstView seen = Play(level);
        ASSERT_TRUE(seen.Seen) << "the level is played and shows an ally above the bubble";
        EXPECT_LT(seen.TopBarBottom, seen.ScreenTop) << "the top bar is at the top of the screen";
        EXPECT_LE(seen.NextAllyTop, seen.TopBarBottom);
        EXPECT_GT(seen.NextAllyTop, seen.BubbleY);
        EXPECT_GT(seen.BubbleY, seen.HudBottom);
    }
}

// The hurdles' looks stay between the walls' inner faces (the walls are a unit thick about
// +-WallDistance), on campaign and endless levels: the zig-zag's sweep and the arrow walls' reach
// are held in, and the zig-zag is drawn where its volume is (it was drawn half its length aside
// and reached 2.6 units into a wall on level 20). Every drawn part of every hurdle, every frame of
// half a minute of play.
TEST(LevelViewTest, HurdlesStayInsideTheWalls) {
    for (const char* level : {"1", "5", "10", "20", "30", "101", "110", "120", "130", "140", "150"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const zem::testsupport::TempFolder data("quellar3d-hurdle-walls");
        static std::optional<engine::Subscription> watch;
        static float worst = 0.0f;
        static int seen = 0;
        worst = -1000.0f;
        seen = 0;
        const auto compose = [](engine::Runtime& runtime, const app::AppOptions& options) {
            app::GameComposer::Compose(runtime, options);
            watch.emplace(engine::Timers::EveryFrame([&runtime] {
                auto* model = InGamePlay<model::scene::GamePlayModel>(runtime);
                auto* hud = InGamePlay<view::GamePlayView>(runtime);
                if (model == nullptr || hud == nullptr || hud->RightWall == nullptr ||
                    model->GamePlayState.Value() != EGamePlayState::Playing)
                    return;
                const float inner = hud->RightWall->Position().x - 0.5f;
                for (view::HurdleView* hurdle :
                     hud->EnvironmentRoot->GameObject().GetComponentsInChildren<view::HurdleView>()) {
                    if (!hurdle->GameObject().ActiveInHierarchy()) continue;
                    // An arrow wall grows out of its own wall: only its reach towards the other counts.
                    const auto* record = hurdle->HurdleData();
                    const bool fromLeft = record != nullptr && record->HurdleType == model::data::EHurdleType::ArrowLR;
                    const bool fromRight = record != nullptr && record->HurdleType == model::data::EHurdleType::ArrowRL;
                    for (engine::render::MeshRenderer* part :
                         hurdle->GameObject().GetComponentsInChildren<engine::render::MeshRenderer>()) {
                        const engine::render::Bounds bounds = part->WorldBounds();
                        if (!fromRight) worst = std::max(worst, bounds.Max().x - inner);
                        if (!fromLeft) worst = std::max(worst, -inner - bounds.Min().x);
                        ++seen;
                    }
                }
            }));
        };
        EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--level", level, "--seed", "1", "--seconds", "30",
                                  "--data-dir", data.path.string()},
                                 compose),
                  0);
        watch.reset();
        EXPECT_GT(seen, 0) << "hurdles were drawn";
        EXPECT_LE(worst, 0.05f) << "a hurdle reached " << worst << " into a wall";
    }
}

} // namespace
