// The window platform turns SDL's events into the runtime's input: finger ids, coordinates with
// the origin bottom-left, mouse buttons, keys and the end of the run. Events are pushed into
// SDL's queue of a real (offscreen) window; skipped when no window can be made.
#include "engine/render/Screen.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// Queues one touch event. SDL gives finger positions as fractions of the window, 0 to 1 with y
// running down, so the tests need not know the window's size to place a finger.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Queues a press or release in window units, not pixels. The last argument names the mouse;
// SDL_TOUCH_MOUSEID there marks a click that SDL made out of a touch.
void PushMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    SDL_PushEvent(&e);
}

// Fills in the key code and leaves the scan code at zero, so the key has to be recognised by its
// code.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Gives each test a hidden window of its own, driven by a runtime. Tests push events into SDL's
// queue, call Frame to have them handled, and then read the input.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.Width = 200;
        options.Height = 400;
        options.Hidden = true;
        options.VSync = false;
        std::string error;
        auto platform = SdlWindowPlatform::Create(options, error);
        // Skipping in SetUp keeps the test's body from running, so the bodies can use the window
        // and input without checking them.
        if (!platform) GTEST_SKIP() << "no window can be made here: " << error;
        _window = platform.get();
        _runtime = std::make_unique<Runtime>(std::move(platform));
        _window->Install(*_runtime);
        _input = &Input::For(*_runtime);
        // Making a window queues events of its own; dropping them leaves just what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Runs one frame, which takes in the queued events, and returns a copy of its pointer events.
    // The copy stays valid when a later frame replaces the input's own list.
    std::vector<PointerEvent> Frame() {
        _runtime->RunFrame(1.0 / 60.0);
        const auto events = _input->PointerEvents();
        return {events.begin(), events.end()};
    }

    // Owns the platform handed over in SetUp. The two pointers below are borrowed and are of use
    // only while this runtime exists.
    std::unique_ptr<Runtime> _runtime;
    SdlWindowPlatform* _window = nullptr;
    Input* _input = nullptr;
};

} // namespace

TEST_F(WindowInputTest, FingersGetSmallIdsThatTheyKeepUntilTheyLift) {
    const float w = static_cast<float>(_window->DrawableWidth()), h = static_cast<float>(_window->DrawableHeight());
    PushFinger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].PointerId, 0);
    EXPECT_EQ(events[0].Kind, PointerKind::Touch);
    EXPECT_FLOAT_EQ(events[0].Position.x, 0.25f * w);
    EXPECT_FLOAT_EQ(events[0].Position.y, 0.75f * h); // SDL's y runs down, ours up
    EXPECT_EQ(events[1].PointerId, 1);

    // Order matters: the finger lifts before the new one lands, so id 0 is already free when
    // finger 3003 needs one. Finger 9002 keeps id 1 throughout.
    PushFinger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 9002, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f); // takes the id the first finger left
    events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Phase, PointerPhase::Up);
    EXPECT_EQ(events[0].PointerId, 0);
    EXPECT_EQ(events[1].PointerId, 1);
    EXPECT_EQ(events[1].Phase, PointerPhase::Move);
    // The finger goes from 0.5 to 0.25 in SDL's downward y, which is a quarter of the height
    // upwards, so the delta is positive.
    EXPECT_FLOAT_EQ(events[1].Delta.y, 0.25f * h);
    EXPECT_EQ(events[2].PointerId, 0);
    EXPECT_TRUE(_input->IsPointerPressed(1));

    PushFinger(SDL_FINGERMOTION, 4444, 0.3f, 0.3f); // a finger that never touched down here
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowInputTest, MouseButtonsKeysAndQuitReachTheRuntime) {
    // Pixels per window unit, since the window is 200 units wide. It is 1 on an ordinary screen
    // and more where the drawable is denser.
    const float ratio = static_cast<float>(_window->DrawableWidth()) / 200.0f;
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 100);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 100);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID); // made from a touch: dropped
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    auto events = Frame();
    // Three presses were pushed, and the one made from a touch is gone; otherwise a tap would
    // count as both a finger and a mouse click.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].PointerId, MouseLeftPointerId);
    EXPECT_EQ(events[1].PointerId, MouseRightPointerId);
    EXPECT_FLOAT_EQ(events[0].Position.x, 20.0f * ratio);
    // With a ratio of 1 and a height of 400, SDL's y of 100 becomes 300 measured from the bottom.
    EXPECT_FLOAT_EQ(events[0].Position.y, static_cast<float>(_window->DrawableHeight()) - 100.0f * ratio);
    EXPECT_TRUE(_input->BackPressed());
    EXPECT_TRUE(_input->GetKey(KeyCode::Back));

    PushKey(SDL_KEYUP, SDLK_AC_BACK);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The key release and the quit are handled in the same frame: the quit is noted as a request
    // and does not cut off the input that came with it.
    Frame();
    EXPECT_TRUE(_input->GetKeyUp(KeyCode::Back));
    EXPECT_TRUE(_runtime->QuitRequested());
}

namespace {
// Queues a window event by its kind alone; the window id stays zero.
void PushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}
} // namespace

TEST_F(WindowInputTest, LosingFocusCancelsHeldFingersAndMinimisingIsReported) {
    PushFinger(SDL_FINGERDOWN, 5005, 0.5f, 0.5f);
    Frame();
    ASSERT_TRUE(_input->IsPointerPressed(0));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    auto events = Frame();
    // The finger is cancelled without an Up from SDL, and minimising adds no pointer event of its
    // own.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Phase, PointerPhase::Cancel);
    EXPECT_EQ(events[0].PointerId, 0);
    EXPECT_FALSE(_input->IsPointerPressed(0));
    EXPECT_FALSE(_input->HasFocus());
    EXPECT_TRUE(_input->IsMinimized());
    // The lifted finger's later events belong to no pointer.
    PushFinger(SDL_FINGERUP, 5005, 0.5f, 0.5f);
    EXPECT_TRUE(Frame().empty());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(_input->HasFocus());
    EXPECT_FALSE(_input->IsMinimized());
}

TEST_F(WindowInputTest, AResizedWindowResizesTheScreenAndTellsTheGame) {
    // The window is found through its GL context, which is current on this thread, because SDL's
    // own handle is needed to resize it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 300, 500);
    Frame();
    const float ratio = static_cast<float>(_window->DrawableWidth()) / 300.0f;
    EXPECT_EQ(Screen::Width(), _window->DrawableWidth());
    EXPECT_EQ(Screen::Height(), _window->DrawableHeight());
    // One pixel of slack, as scaling the height may round differently from the width.
    EXPECT_NEAR(static_cast<float>(_window->DrawableHeight()), 500.0f * ratio, 1.0f);
    bool told = false;
    // Looks for a resize event carrying the new size; other window events may be in the list as
    // well.
    for (const WindowEvent& e : _input->WindowEvents())
        told =
            told || (e.Kind == WindowEventKind::Resized && e.Width == Screen::Width() && e.Height == Screen::Height());
    EXPECT_TRUE(told);
}

TEST_F(WindowInputTest, TextInputStaysOffUntilAFieldEditsAndTypedTextArrivesWhole) {
    // SDL switches text input (and the IME) on with the video system; no field edits yet.
    EXPECT_FALSE(SDL_IsTextInputActive());

    SDL_StartTextInput(); // what an input field does while it edits
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL delivers text as UTF-8. The last two bytes form one character, so the comparison also
    // shows that it is not cut apart or changed.
    SDL_strlcpy(e.text.text, "h\xC3\xA9", sizeof(e.text.text));
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(_input->TextInput(), "h\xC3\xA9");
    // Text input is a switch for the whole of SDL, so it is turned off again for the tests that
    // follow.
    SDL_StopTextInput();
}

TEST(WindowPlatformTest, AFixedFrameStepReplacesTheClock) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.Width = options.Height = 16;
    options.Hidden = true;
    options.VSync = false;
    options.FixedFrameSeconds = 0.25;
    std::string error;
    auto platform = SdlWindowPlatform::Create(options, error);
    if (!platform) GTEST_SKIP() << "no window can be made here: " << error;
    // Lets real time pass, so that a step taken from the clock would be some milliseconds and not
    // the fixed 0.25.
    SDL_Delay(5);
    EXPECT_DOUBLE_EQ(platform->BeginFrame(), 0.25);
    EXPECT_DOUBLE_EQ(platform->BeginFrame(), 0.25);
}
