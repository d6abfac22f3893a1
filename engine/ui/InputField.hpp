#pragma once
// A one- or multi-line text entry. A press on it selects it, as any control, and selecting it
// starts editing (SDL text input is switched on when a window exists); while editing, the
// frame's typed text (Input::TextInput) is inserted at the caret and the keys Backspace, Delete,
// Left, Right, Home and End edit and move. Return submits a single-line field (OnSubmit, then
// OnEndEdit, and editing stops) and starts a new line in a MultiLineNewline field; Escape and
// selecting something else end editing (OnEndEdit). CharacterLimit caps the number of
// characters (code points; 0: no limit); typed control characters are dropped.
//
// TextComponent shows the text, Placeholder (any Graphic) is enabled while the text is empty,
// and a caret (a thin Image made as a child of the text) blinks while editing.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui {

class Image;
class Text;

enum class LineType : std::uint8_t { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float CaretBlinkRate = 0.85f; // blinks per second
    static constexpr float CaretWidth = 3.0f; // canvas units

    InputField() = default;

    void Update() override;
    void OnDisable() override;

    const std::string& GetText() const noexcept { return _text; }
    // Cut to CharacterLimit; notifies OnValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    std::int32_t CharacterLimit() const noexcept { return _characterLimit; }
    // Negative values count as 0 (no limit); a shorter limit cuts the text.
    void SetCharacterLimit(std::int32_t limit);
    LineType GetLineType() const noexcept { return _lineType; }
    void SetLineType(LineType type) noexcept { _lineType = type; }

    Text* TextComponent() const noexcept { return _textComponent; }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const noexcept { return _placeholder; }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const noexcept { return _focused; }
    // Byte offset of the caret in the text.
    std::size_t CaretPosition() const noexcept { return _caret; }
    void SetCaretPosition(std::size_t position);
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& OnValueChanged() noexcept { return _onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() noexcept { return _onEndEdit; }
    UiEvent<const std::string&>& OnSubmit() noexcept { return _onSubmit; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Edits as typing would (tests and scripted players use Input instead).
    void InsertText(std::string_view utf8);

private:
    void Apply(std::string_view text, bool notify);
    void Backspace();
    void DeleteForward();
    void UpdateShownText();
    void UpdateCaret();
    void EnsureCaret();
    void EndEdit();
    std::size_t CodePointCount() const noexcept;

    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
    UiEvent<const std::string&> _onSubmit;
    std::string _text;
    Text* _textComponent = nullptr;
    Graphic* _placeholder = nullptr;
    Image* _caretImage = nullptr;
    std::size_t _caret = 0;
    std::int32_t _characterLimit = 0;
    float _blinkTime = 0.0f;
    LineType _lineType = LineType::SingleLine;
    bool _focused = false;
    std::int64_t _activationFrame = -1;
};

} // namespace engine::ui
