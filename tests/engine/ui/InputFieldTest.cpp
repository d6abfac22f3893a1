// Text entry: focus by a press, typed text and editing keys from Input, limit, submit.
#include "UiTestSupport.hpp"

#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

// Taps, typed text and keys are queued through touch and reach the field when Frame() runs, so the
// tests queue input, run a frame and then read the field, its text component and what its
// listeners recorded. The fixture lays the content text and the placeholder over the same area of
// one box, and Focus() must come before any typing that is meant to count.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        Image& background = BoxWith("field", canvas.Transform(), 100, 100, 600, 100);
        field = &background.GameObject().AddComponent<InputField>();
        text = &BoxWith<Text>("text", background.Transform(), 10, 10, 580, 80);
        placeholder = &BoxWith<Text>("placeholder", background.Transform(), 10, 10, 580, 80);
        placeholder->SetText("Tell us more...");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        Frame();
    }

    // The tap lands inside the box, which spans 100 to 700 across and 100 to 200 up.
    void Focus() {
        touch.Tap(0, {300, 150});
        Frame();
        ASSERT_TRUE(field->IsFocused());
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
};

TEST_F(InputFieldTest, TypedTextAndEditingKeysChangeTheTextAtTheCaret) {
    std::vector<std::string> changes;
    // The listener writes to changes by reference, so changes is declared first and outlives the
    // subscription.
    Subscription onChange = field->OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    // No frame runs before Focus(), so this text and the tap arrive in the same frame, and the
    // text is still dropped.
    touch.Type("ignored"); // typed before the field has the focus
    Focus();
    EXPECT_TRUE(field->GetText().empty());

    touch.Type("Hello wörld");
    Frame();
    EXPECT_EQ(field->GetText(), "Hello wörld");
    EXPECT_EQ(text->GetText(), "Hello wörld");
    EXPECT_FALSE(placeholder->Enabled());

    // Left over "d", "l", "r": Backspace takes the two-byte "ö" whole.
    for (int i = 0; i < 3; ++i) touch.Key(KeyCode::Left);
    touch.Key(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "Hello wrld");
    // Text and keys queued in one frame apply in order: "o" completes "Hello world" at the caret,
    // then Home and Delete remove the "H". Keys first would give "oello wrld".
    touch.Type("o");
    touch.Key(KeyCode::Home);
    touch.Key(KeyCode::Delete);
    Frame();
    EXPECT_EQ(field->GetText(), "ello world");
    EXPECT_EQ(field->CaretPosition(), 0u);
    EXPECT_EQ(changes.front(), "Hello wörld");
    EXPECT_EQ(changes.back(), "ello world");
}

TEST_F(InputFieldTest, CharacterLimitAndControlCharactersAreRespected) {
    field->SetCharacterLimit(5);
    Focus();
    // The tab and \x01 are dropped and use up none of the limit: "abc" counts as three, leaving
    // room for "d" and "é".
    touch.Type("ab\tc\x01");
    touch.Type("défgh");
    Frame();
    // The limit counts characters, not bytes: these five take six bytes in UTF-8.
    EXPECT_EQ(field->GetText(), "abcdé");
    // Lowering the limit cuts the existing text at once, with no frame needed.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "abc");
    field->SetText("too long");
    EXPECT_EQ(field->GetText(), "too");
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsEditingAndAPressElsewhereEndsItToo) {
    std::vector<std::string> submitted, ended;
    Subscription onSubmit = field->OnSubmit().AddListener([&](const std::string& t) { submitted.push_back(t); });
    Subscription onEnd = field->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    Focus();
    touch.Type("fine");
    touch.Key(KeyCode::Return);
    Frame();
    EXPECT_EQ(submitted, std::vector<std::string>{"fine"});
    EXPECT_EQ(ended, std::vector<std::string>{"fine"});
    EXPECT_FALSE(field->IsFocused());
    touch.Type("more"); // nobody edits now
    Frame();
    EXPECT_EQ(field->GetText(), "fine");

    Focus();
    touch.Tap(0, {900, 1500}); // on nothing
    Frame();
    EXPECT_FALSE(field->IsFocused());
    // Losing the focus raises OnEndEdit a second time but not OnSubmit, which stays at one call.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, AMultiLineFieldTakesReturnAsANewLine) {
    field->SetLineType(LineType::MultiLineNewline);
    Focus();
    touch.Type("one");
    Frame();
    touch.Key(KeyCode::Return);
    Frame();
    touch.Type("two");
    Frame();
    EXPECT_EQ(field->GetText(), "one\ntwo");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(text->LineCount(), 2u);
}

} // namespace
} // namespace engine::ui::testing
