#pragma once
// A headless runtime with one canvas on a 1080 x 1920 screen (canvas units = pixels), and
// helpers to lay out elements and drive pointers through the runtime's Input.
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScriptedPointer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui::testing {

// Sets the screen to the reference size before the canvas is made, and back afterwards.
struct ReferenceScreen {
    ReferenceScreen() { render::Screen::SetSize(1080, 1920); }
    ~ReferenceScreen() { render::Screen::SetSize(render::Screen::DefaultWidth, render::Screen::DefaultHeight); }
};

class UiTest : public ::testing::Test {
protected:
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = GameObject::CreateUI(name);
        Canvas& made = object.AddComponent<Canvas>();
        made.SetSortingOrder(sortingOrder);
        return made;
    }

    // Box (engine/ui/Box.hpp) with a component of T on it.
    template <typename T = Image>
    static T& BoxWith(const std::string& name, Transform& parent, float x, float y, float w, float h) {
        return Box(name, parent, x, y, w, h).GameObject().template AddComponent<T>();
    }

    void Frame(int count = 1) { runtime.RunFrames(count, 1.0 / 60.0); }

    ReferenceScreen referenceScreen;
    Runtime runtime;
    Canvas& canvas = MakeCanvas("Canvas");
    ScriptedPointer touch{Input::For(runtime), PointerKind::Touch};
    ScriptedPointer mouse{Input::For(runtime), PointerKind::Mouse};
};

} // namespace engine::ui::testing
