// Gameplay stands still while the window is in the background and goes on where it was.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// Checks that losing the focus and minimising each stop time, movement and sound, and that the
// matching return event restores them. Both pairs run one after the other on the same falling
// bubble, so the second starts from the state the first restored.
TEST(PauseOnFocusLossTest, LosingTheFocusOrMinimisingFreezesPlayAndSoundUntilTheWindowComesBack) {
    GamePlaySceneFixture s(MakeLevel("1"));
    // A scale other than 1 shows that the return brings back the level's value and not a default.
    s.level->TimeStep = 0.8f;
    s.LoadAndPlay();
    engine::Input& input = engine::Input::For(s.game.runtime);
    s.PlaceBubble({4.0f, 27.5f, 0.0f}); // in the air: falling
    s.RunFrame();
    for (auto [away, back] : {std::pair{engine::WindowEventKind::FocusLost, engine::WindowEventKind::FocusGained},
                              std::pair{engine::WindowEventKind::Minimized, engine::WindowEventKind::Restored}}) {
        input.PushWindow({away});
        s.RunFrame();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(s.game.audio->Paused());
        // Taken after the pausing frame, so that frame's own movement cannot spoil the comparison.
        const glm::vec3 held = s.bubble->Transform().Position();
        s.RunSeconds(2.0f);
        EXPECT_EQ(s.bubble->Transform().Position(), held) << "nothing moves in the background";
        input.PushWindow({back});
        s.RunFrame();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f) << "the level's time step again";
        EXPECT_FALSE(s.game.audio->Paused());
        s.RunSeconds(0.1f);
        EXPECT_LT(s.bubble->Transform().Position().y, held.y) << "and falls on";
    }
}

} // namespace
