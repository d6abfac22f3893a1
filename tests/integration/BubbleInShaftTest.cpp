// The shaft's walls hold the bubble in the whole game, headless: on a level as long as the
// endless ones (walls some 1700 tall, the bubble near their foot), a finger's fast, long drag
// sideways from the starting bubble throws it into a wall, and it stays inside. The drags differ
// in length, so the throws meet the wall at different points of a physics step.
#include "content/LevelStart.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

TEST(BubbleInShaftTest, AFastDragIntoAWallOfALongLevelLeavesTheBubbleInside) {
    float fastest = 0.0f;
    for (int throwNumber = 0; throwNumber < 10; ++throwNumber) {
        TempDataFolder folder;
        GameRun run(folder.path, [](Settings& project) {
            // The first level with the length of an endless one: a start, no hurdles.
            auto& levels = project.MetaData.MetaData->Levels;
            auto level = std::make_shared<model::data::LevelData>(*levels.front());
            level->Allies.resize(1);
            level->Allies[0].Position = {0.0f, 0.0f, 0.0f};
            level->Hurdles.clear();
            level->StageLength = 1600.0f;
            level->DarkSpeed = 0.0f;
            levels.front() = level;
        });
        content::LevelStart::Install(run.runtime, {false, 1});
        auto playing = [&] {
            return run.Loaded("gameplay") != nullptr &&
                   run.InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.Value() ==
                       EGamePlayState::Playing;
        };
        for (int i = 0; i < 900 && !playing(); ++i) run.Frames(1);
        ASSERT_TRUE(playing()) << "the level never started";
        run.Frames(30);
        auto& bubble = run.InScene<view::BubbleFacade>("gameplay");
        const float wall = run.Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value()->WallDistance;
        // The walls are a unit thick about +-WallDistance: the bubble's centre stays within their
        // inner faces (give or take a contact's give); through one it flies on or falls away.
        const float inside = wall - 0.5f;

        // A drag to the left on the free part of the input panel (clear of the element buttons),
        // longer each throw, in two frames.
        auto& input = run.InScene<view::InputFacade>("gameplay");
        const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*input.InputPanel);
        const bool buttonsLeft = input.Elements()->ElementsSide() == model::remote::EElementsSide::Left;
        const float freeRight = panel.X + panel.Width * (buttonsLeft ? 0.98f : 0.6f);
        const float length =
            std::min(panel.Width * (0.4f + 0.025f * static_cast<float>(throwNumber)), freeRight - panel.X);
        const glm::vec2 from{freeRight, panel.Y + panel.Height * 0.4f};
        run.touch.Down(0, from);
        run.Frames(1);
        run.touch.MoveTo(0, from + glm::vec2(-length * 0.5f, 0.0f));
        run.Frames(1);
        run.touch.MoveTo(0, from + glm::vec2(-length, 0.0f));
        run.Frames(1);
        run.touch.Up(0);
        float widest = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            run.Frames(1);
            const glm::vec3 at = bubble.Transform().Position();
            widest = std::max(widest, std::fabs(at.x));
            fastest = std::max(fastest, std::fabs(bubble.BubbleBody->Velocity().x));
            ASSERT_LT(std::fabs(at.x), inside + 0.1f)
                << "throw " << throwNumber << ", frame " << frame << ": the bubble is at x " << at.x << ", y " << at.y
                << " with walls at +-" << wall;
        }
        // The bubble (radius 0.55) touched the wall.
        EXPECT_GT(widest, inside - 0.7f) << "throw " << throwNumber << " reaches the wall";
    }
    EXPECT_GT(fastest, 20.0f) << "the throws are fast";
}

} // namespace
