/*
 * Queues pointer, key, text and window events on a runtime's Input and runs frames to see when
 * they become readable. A pushed event waits for the next RunFrame, which publishes it in time for
 * the platform-events hooks. The event list, the text and "key down" last for that one frame,
 * while held keys and pressed pointers carry over until another event ends them.
 */
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(InputTest, EventsPushedBetweenFramesBelongToTheNextFrameOnly) {
    Runtime runtime;
    Input& input = Input::For(runtime);
    EXPECT_EQ(&Input::Current(), &input);
    input.PushPointer({0, PointerPhase::Down, PointerKind::Touch, {10, 20}, {}});
    input.PushKey(KeyCode::Escape, true);
    input.PushText("h\xC3\xA9");

    std::vector<std::size_t> seen;
    // Records 1, 1 and 0 events over the three frames. The Up pushed from inside frame 1 must not
    // join the list being read; it is the single event of frame 2.
    Subscription probe = runtime.AddHook(FramePhase::PlatformEvents, [&] {
        seen.push_back(input.PointerEvents().size());
        // Pushed while a frame runs: for the next frame.
        if (seen.size() == 1) input.PushPointer({0, PointerPhase::Up, PointerKind::Touch, {12, 20}, {2, 0}});
    });
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(seen.back(), 1u);
    EXPECT_TRUE(input.IsPointerPressed(0));
    EXPECT_EQ(input.PointerPosition(0), glm::vec2(10, 20));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    // Escape also counts as the back button.
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(input.TextInput(), "h\xC3\xA9");

    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(seen.back(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].Phase, PointerPhase::Up);
    EXPECT_FALSE(input.IsPointerPressed(0));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape)); // still held, no longer "down this frame"
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.TextInput().empty());

    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(seen.back(), 0u);
}

TEST(InputTest, EachPointerKeepsItsOwnStateAndFocusLossReleasesKeys) {
    Runtime runtime;
    Input& input = Input::For(runtime);
    input.PushPointer({0, PointerPhase::Down, PointerKind::Touch, {1, 1}, {}});
    input.PushPointer({1, PointerPhase::Down, PointerKind::Touch, {5, 5}, {}});
    input.PushPointer({0, PointerPhase::Move, PointerKind::Touch, {3, 1}, {2, 0}});
    input.PushKey(KeyCode::A, true);
    // The repeat must not disturb the held state of the key.
    input.PushKey(KeyCode::A, true, true); // auto-repeat
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(input.PressedPointerCount(), 2u);
    EXPECT_EQ(input.PointerPosition(0), glm::vec2(3, 1));
    EXPECT_EQ(input.PointerPosition(1), glm::vec2(5, 5));

    input.PushPointer({1, PointerPhase::Up, PointerKind::Touch, {5, 5}, {}});
    // Losing focus releases A without a key-up event having been pushed, and the release is still
    // reported by GetKeyUp. Pointer 0 stays pressed.
    input.PushWindow({WindowEventKind::FocusLost});
    // A hovering mouse moves MousePosition without pressing anything.
    input.PushPointer({-1, PointerPhase::Hover, PointerKind::Mouse, {7, 8}, {}});
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(input.IsPointerPressed(0));
    EXPECT_FALSE(input.IsPointerPressed(1));
    EXPECT_FALSE(input.HasFocus());
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_EQ(input.MousePosition(), glm::vec2(7, 8));
}
