/*
 * Keeps a UTF-8 string, a byte-offset caret and a focus flag in step with the text, placeholder
 * and caret image that show them. Setters go through Apply, typing through InsertText, Backspace
 * and DeleteForward; each changes the string first, then the shown text, and notifies listeners
 * last. However focus is lost, the edit ends in DeactivateInputField. While focused, Update feeds
 * the frame's input into these methods and then refreshes the caret.
 */
#include "engine/ui/InputField.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/detail/Utf8.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// The window's on-screen keyboard and IME only run while some field edits.
void SetPlatformTextInput(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
} // namespace

std::size_t InputField::CodePointCount() const noexcept {
    return detail::CountCodePoints(_text);
}

void InputField::SetText(std::string_view text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Apply(text, false);
}

// The limit counts code points but the cut is made in bytes: with a limit of 2, "éab" keeps the 3
// bytes of "éa". Comparing after the cut means that text differing only beyond the limit notifies
// nobody.
void InputField::Apply(std::string_view text, bool notify) {
    if (_characterLimit > 0)
        text = text.substr(0, detail::OffsetOfCodePoint(text, static_cast<std::size_t>(_characterLimit)));
    if (text == _text) return;
    _text.assign(text);
    // A caret left past the end of a shorter text would make the next string insert throw.
    _caret = std::min(_caret, _text.size());
    UpdateShownText();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(std::int32_t limit) {
    _characterLimit = std::max(limit, 0);
    if (_characterLimit > 0) Apply(_text, true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    // The old caret image is a child of the previous text, so it is forgotten and the next
    // activation makes one under the new text.
    _caretImage = nullptr;
    UpdateShownText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateShownText();
}

// UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them reaches a lead byte:
// in "é" (C3 A9) position 1 becomes 0. Restarting the blink shows the caret right after a move.
void InputField::SetCaretPosition(std::size_t position) {
    position = std::min(position, _text.size());
    // Never inside a code point.
    while (position > 0 && position < _text.size() && (static_cast<unsigned char>(_text[position]) & 0xC0) == 0x80)
        --position;
    _caret = position;
    _blinkTime = 0.0f;
}

void InputField::UpdateShownText() {
    if (_textComponent != nullptr) _textComponent->SetText(_text);
    if (_placeholder != nullptr) _placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Set before the selection below, because selecting this object may call OnSelect and so this
    // method again, which then returns at the guard.
    _focused = true;
    _caret = _text.size();
    _blinkTime = 0.0f;
    // Text typed in the frame of the press was meant for whatever had the focus before.
    _activationFrame = Time::FrameCount();
    EnsureCaret();
    SetPlatformTextInput(true);
    EventSystem& events = EventSystem::For(GameObject().Runtime());
    if (events.CurrentSelectedGameObject() != &GameObject()) events.SetSelectedGameObject(&GameObject());
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first, so that an OnDeselect caused by dropping the selection returns at the guard
    // and OnEndEdit fires once per edit.
    _focused = false;
    SetPlatformTextInput(false);
    UpdateCaret();
    EventSystem* events = EventSystem::Find(GameObject().Runtime());
    if (events != nullptr && events->CurrentSelectedGameObject() == &GameObject())
        events->SetSelectedGameObject(nullptr);
    _onEndEdit.Invoke(_text);
}

void InputField::EndEdit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// The argument must not be a view into _text, whose storage the inserts can move while the loop
// still reads it.
void InputField::InsertText(std::string_view utf8) {
    // Taking the smaller of count and limit keeps the unsigned subtraction from wrapping: a limit
    // of 5 leaves room for 2 after 3 characters and for 0 after 7. Without a limit the byte length
    // serves, as no text has more code points than bytes.
    std::size_t room = _characterLimit > 0
                           ? static_cast<std::size_t>(_characterLimit) -
                                 std::min<std::size_t>(CodePointCount(), static_cast<std::size_t>(_characterLimit))
                           : utf8.size();
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size() && room > 0;) {
        const detail::Decoded d = detail::DecodeUtf8(utf8, i);
        const bool newline = d.CodePoint == U'\n' || d.CodePoint == U'\r';
        const bool control = d.CodePoint < 0x20 || d.CodePoint == 0x7F;
        // A carriage return is stored as '\n' too. In the other line types both count as control
        // characters and are dropped.
        if (newline && _lineType == LineType::MultiLineNewline) {
            _text.insert(_caret, 1, '\n');
            _caret += 1;
            --room;
            changed = true;
        } else if (!control && d.CodePoint != 0xFFFD) {
            _text.insert(_caret, utf8.substr(i, d.Length));
            _caret += d.Length;
            --room;
            changed = true;
        }
        i += d.Length;
    }
    if (!changed) return;
    _blinkTime = 0.0f;
    UpdateShownText();
    _onValueChanged.Invoke(_text);
}

void InputField::Backspace() {
    if (_caret == 0) return;
    const std::size_t start = detail::PreviousCodePoint(_text, _caret);
    _text.erase(start, _caret - start);
    _caret = start;
    UpdateShownText();
    _onValueChanged.Invoke(_text);
}

void InputField::DeleteForward() {
    if (_caret >= _text.size()) return;
    const std::size_t end = detail::NextCodePoint(_text, _caret);
    _text.erase(_caret, end - _caret);
    UpdateShownText();
    _onValueChanged.Invoke(_text);
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    Input* input = Input::Find(GameObject().Runtime());
    if (input != nullptr && Time::FrameCount() != _activationFrame) {
        // Typed text first, then the editing keys (the platform hands them over apart).
        if (!input->TextInput().empty()) InsertText(input->TextInput());
        for (const KeyEvent& key : input->KeyEvents()) {
            // An earlier key or a listener may have ended the edit within this loop; the frame's
            // remaining keys are then ignored.
            if (!key.Down || !_focused) continue;
            switch (key.Key) {
            case KeyCode::Backspace: Backspace(); break;
            case KeyCode::Delete: DeleteForward(); break;
            case KeyCode::Left: SetCaretPosition(detail::PreviousCodePoint(_text, _caret)); break;
            case KeyCode::Right: SetCaretPosition(detail::NextCodePoint(_text, _caret)); break;
            case KeyCode::Home: SetCaretPosition(0); break;
            case KeyCode::End: SetCaretPosition(_text.size()); break;
            case KeyCode::Return:
                if (key.Repeat) break;
                if (_lineType == LineType::MultiLineNewline) {
                    InsertText("\n");
                } else {
                    // Listeners still see the field focused here. If one ends the edit itself,
                    // EndEdit returns early and OnEndEdit is not sent twice.
                    _onSubmit.Invoke(_text);
                    EndEdit();
                }
                break;
            case KeyCode::Escape:
            case KeyCode::Back:
                if (!key.Repeat) EndEdit();
                break;
            default: break;
            }
        }
    }
    _blinkTime += Time::UnscaledDeltaTime();
    UpdateCaret();
}

void InputField::EnsureCaret() {
    if (_caretImage != nullptr || _textComponent == nullptr) return;
    engine::GameObject& caret = engine::GameObject::CreateUI("Caret", &_textComponent->Transform());
    auto& rect = caret.AddComponent<engine::RectTransform>();
    // With anchors and pivot at the lower-left corner, the anchored position set in UpdateCaret is
    // the plain offset from the text's corner, and the size delta is the size.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    _caretImage = &caret.AddComponent<Image>();
    _caretImage->SetRaycastTarget(false);
    _caretImage->SetEnabled(false);
}

void InputField::UpdateCaret() {
    if (_caretImage == nullptr || _textComponent == nullptr) return;
    // At 0.85 blinks a second the period is about 1.18 s and the caret shows for the first 0.59 s,
    // so a _blinkTime of 0 shows it at once.
    const float period = 1.0f / CaretBlinkRate;
    const bool visible = _focused && std::fmod(_blinkTime, period) < period * 0.5f;
    if (_caretImage->Enabled() != visible) _caretImage->SetEnabled(visible);
    if (!visible) return;
    _caretImage->SetColor(_textComponent->Color());
    const Text::CaretPlace place = _textComponent->CaretAt(_caret);
    auto& rect = static_cast<engine::RectTransform&>(_caretImage->Transform());
    const glm::vec2 origin = _textComponent->Rect().GetRect().Min();
    // Subtracting the origin measures from the text's lower-left corner; half the width, 1.5
    // units, centres the bar on the place.
    const glm::vec2 position = place.Bottom - origin - glm::vec2(CaretWidth * 0.5f, 0.0f);
    const glm::vec2 size{CaretWidth, place.Height};
    if (rect.AnchoredPosition() != position) rect.SetAnchoredPosition(position);
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
}

} // namespace engine::ui
