// UIButton's listener bookkeeping: one engine click handler however many listeners, removed with
// the last one; handles that outlive RemoveAllListeners end nothing; a click reaches every listener
// with the button; the label and the visible and interactable switches.
#include "game/view/ui/common/UIButton.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AudioManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zem::quellar::view::ui::common::UIButton;

class UIButtonTest : public ::testing::Test {
protected:
    // Builds a canvas, a button under it and a label under the button. `Label` of the UIButton is
    // left unset on purpose: the last test first needs the button without one.
    UIButtonTest() {
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& object = engine::GameObject::CreateUI("Button", &canvas.Transform());
        object.AddComponent<engine::ui::Image>();
        engine = &object.AddComponent<engine::ui::Button>();
        engine::GameObject& label = engine::GameObject::CreateUI("Label", &object.Transform());
        text = &label.AddComponent<engine::ui::Text>();
        button = &object.AddComponent<UIButton>();
        // The link to the engine button must exist before a listener is added, because UIButton
        // puts its click handler there.
        button->Button = engine;
    }

    // Counts the handlers on the engine's button, whereas ClickListenerCount counts those
    // registered with UIButton. The tests compare the two.
    std::size_t EngineListeners() const { return engine->OnClick().ListenerCount(); }

    // As a member, the runtime exists before the constructor body creates the first object. The
    // pointers below own nothing.
    engine::Runtime runtime;
    engine::ui::Button* engine = nullptr;
    engine::ui::Text* text = nullptr;
    UIButton* button = nullptr;
};

TEST_F(UIButtonTest, OneEngineHandlerServesEveryListenerAndLeavesWithTheLast) {
    int first = 0, second = 0;
    UIButton* clicked = nullptr;
    auto a = button->AddListener([&](UIButton& b) {
        ++first;
        clicked = &b;
    });
    auto b = button->AddListener([&](UIButton&) { ++second; });
    EXPECT_EQ(EngineListeners(), 1u);
    EXPECT_EQ(button->ClickListenerCount(), 2);
    engine->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clicked, button);

    a.Dispose();
    // The shared handler must survive the first Dispose, or the second listener would miss the
    // next press.
    EXPECT_EQ(EngineListeners(), 1u) << "one listener is left";
    engine->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    b.Dispose();
    EXPECT_EQ(EngineListeners(), 0u);
    EXPECT_EQ(button->ClickListenerCount(), 0);
    // Disposing the same handle again must change nothing; a second subtraction would take the
    // count to -1.
    b.Dispose();
    EXPECT_EQ(button->ClickListenerCount(), 0) << "a handle ends its listener once";
}

TEST_F(UIButtonTest, RemoveAllListenersLeavesOlderHandlesEndingNothing) {
    int calls = 0;
    auto old = button->AddListener([&](UIButton&) { ++calls; });
    button->RemoveAllListeners();
    EXPECT_EQ(EngineListeners(), 0u);
    // Adding 10 instead of 1 tells the listeners apart: 10 means that only the new one ran, 11
    // that the old one ran as well.
    auto fresh = button->AddListener([&](UIButton&) { calls += 10; });
    // The old handle's listener is already gone. If Dispose merely lowered the count, it would
    // reach 0 and take the engine handler away from the new listener.
    old.Dispose();
    EXPECT_EQ(button->ClickListenerCount(), 1);
    EXPECT_EQ(EngineListeners(), 1u);
    engine->Press();
    EXPECT_EQ(calls, 10);
    // An empty function is refused when it is added, not when the button is clicked.
    EXPECT_THROW((void)button->AddListener({}), std::invalid_argument);
}

TEST_F(UIButtonTest, LabelVisibleAndInteractable) {
    // This check makes sure that SetLabel throws at all. The try block after it only compares the
    // message and would pass silently if nothing were thrown.
    EXPECT_THROW(button->SetLabel("Play"), std::invalid_argument) << "no label set yet";
    try {
        button->SetLabel("Play");
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Label Reference is null.");
    }
    button->Label = text;
    button->SetLabel("Play");
    EXPECT_EQ(text->GetText(), "Play");
    button->SetInteractable(false);
    // The switch must reach the engine's button as well as UIButton's own answer.
    EXPECT_FALSE(engine->Interactable());
    EXPECT_FALSE(button->Interactable());
    button->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    // Visibility is the active state of the whole object, so hiding the button also takes its
    // label with it.
    EXPECT_FALSE(button->GameObject().ActiveSelf());
    button->SetData(std::make_shared<int>(7));
    // Data is stored without its type, so the reader must cast back to exactly the type that was
    // put in, here int.
    EXPECT_EQ(*std::static_pointer_cast<int>(button->Data()), 7);
}

} // namespace
