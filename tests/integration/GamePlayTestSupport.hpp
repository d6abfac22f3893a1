#pragma once
// For the whole-game tests that play levels made by hand: an ally record, a finger's drag on the
// gameplay input panel through the scripted touch pointer, and a run that goes straight into a
// level shaped by the test.
#include "content/LevelStart.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <glm/geometric.hpp>

#include <functional>

namespace zem::quellar::menutest {

// A sphere-shaped ally of `element` at (x, y).
inline model::data::AllyObjectData SphereAlly(model::data::EAllyType type, model::data::EElementalType element, float x,
                                              float y) {
    model::data::AllyObjectData ally;
    ally.AllyType = type;
    ally.ElementalType = element;
    ally.ShapeType = model::data::EAllyShapeType::Sphere;
    ally.Position = {x, y, 0.0f};
    return ally;
}

// A drag of `length` pixels towards `direction` (world and screen share their axes) on the part
// of the input panel the element buttons leave free, one move a frame.
inline void DragOnPanel(GameRun& run, glm::vec2 direction, float length = 90.0f) {
    auto& input = run.InScene<view::InputFacade>("gameplay");
    const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*input.InputPanel);
    const bool buttonsLeft = input.Elements()->ElementsSide() == model::remote::EElementsSide::Left;
    const glm::vec2 from{panel.X + panel.Width * (buttonsLeft ? 0.7f : 0.3f), panel.Y + panel.Height * 0.45f};
    const glm::vec2 to = from + glm::normalize(direction) * length;
    run.touch.Down(0, from);
    run.Frames(1);
    for (int step = 1; step <= 4; ++step) {
        run.touch.MoveTo(0, from + (to - from) * (static_cast<float>(step) / 4.0f));
        run.Frames(1);
    }
    run.touch.Up(0, to);
    run.Frames(1);
}

// The whole game, headless, that goes straight into campaign level 1 (or the tutorial) made by
// `shape` from a copy of the authored one. The level starts once analytics is ready, as it does
// when a player taps play in the main hub (events before that are dropped).
class HandMadeLevelRun : public GameRun {
public:
    using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

    HandMadeLevelRun(const fs::path& folder, const std::function<void(model::data::LevelData&)>& shape,
                     content::LevelChoice choice = {false, 1}, const std::function<void(Settings&)>& adjust = {})
        : GameRun(folder, [&](Settings& project) {
              auto& meta = *project.MetaData.MetaData;
              auto& slot = choice.Tutorial ? meta.Tutorial : meta.Levels.front();
              auto level = std::make_shared<model::data::LevelData>(*slot);
              shape(*level);
              slot = level;
              if (adjust) adjust(project);
          }) {
        FramesUntil([this] { return Resolve<manager::AnalyticsManager>().IsReady(); }, 120);
        content::LevelStart::Install(runtime, choice);
    }

    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::GamePlayView& View() { return InScene<view::GamePlayView>("gameplay"); }
    view::DeathScreenView& Screen() { return *View().DeathScreen; }
    view::BubbleFacade& Bubble() { return InScene<view::BubbleFacade>("gameplay"); }
    glm::vec3 BubbleAt() { return Bubble().Transform().Position(); }
    bool InState(EGamePlayState state) {
        return Loaded("gameplay") != nullptr && Model().GamePlayState.Value() == state;
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Runs until the level is in play (false after `limit` frames).
    bool UntilPlaying(int limit = 900) {
        return FramesUntil([this] { return InState(EGamePlayState::Playing); }, limit);
    }
    static bool Shown(const engine::ui::Button* button) {
        return button != nullptr && button->GameObject().ActiveInHierarchy();
    }
    // A drag straight up on the free part of the input panel.
    void DragUp() { DragOnPanel(*this, {0.0f, 1.0f}); }
};

} // namespace zem::quellar::menutest
