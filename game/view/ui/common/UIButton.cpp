/*
 * Keeps the listeners, their count and the single engine click handler in step. AddListener
 * returns a handle whose disposal runs RemoveListener, while a click runs the other way, from the
 * engine button through OnEngineClick to _onClickedEvent. A generation number ties each handle to
 * the set of listeners it was made with, so a handle from before a RemoveAllListeners leaves the
 * newer set alone.
 */
#include "game/view/ui/common/UIButton.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AudioManager.hpp"

#include <stdexcept>

namespace zem::quellar::view::ui::common {

void UIButton::Construct(manager::AudioManager& audioManager) {
    _audioManager = &audioManager;
}

void UIButton::OnDestroy() {
    RemoveAllListeners();
}

engine::Subscription UIButton::AddListener(OnClickedDelegate onClickedDelegate) {
    if (!onClickedDelegate) throw std::invalid_argument("UIButton.AddListener: onClickedDelegate is empty");
    // Shared, so that every copy of the lambda below disposes the same subscription.
    auto listener = std::make_shared<engine::Subscription>(_onClickedEvent.AddListener(std::move(onClickedDelegate)));
    if (_clickListenerCount++ == 0 && Button != nullptr)
        _engineClick = Button->OnClick().AddListener([this] { OnEngineClick(); });
    // The handle may outlive the button, so it holds a Ref and does nothing once Get() gives null.
    engine::Ref<UIButton> self(this);
    return engine::Subscription::FromAction([self, generation = _generation, listener] {
        if (UIButton* button = self.Get()) button->RemoveListener(generation, *listener);
    });
}

void UIButton::RemoveListener(uint64_t generation, engine::Subscription& listener) {
    // Without this check, an old handle disposed after RemoveAllListeners would take the count
    // from 0 to -1, and the next AddListener, finding -1 instead of 0, would register no engine
    // handler.
    if (generation != _generation) return;
    listener.Dispose();
    if (_clickListenerCount-- == 1) _engineClick.Dispose();
}

void UIButton::RemoveAllListeners() {
    if (Button != nullptr) Button->OnClick().RemoveAllListeners();
    _engineClick.Dispose();
    _onClickedEvent.RemoveAllListeners();
    _clickListenerCount = 0;
    ++_generation;
}

void UIButton::OnEngineClick() {
    // The sound comes first, so a click sounds even when a listener fails.
    if (_audioManager != nullptr) _audioManager->PlaySound(manager::ESoundName::ButtonClick);
    if (_clickListenerCount > 0) _onClickedEvent.Invoke(*this);
}

void UIButton::SetLabel(std::string_view text) {
    if (Label == nullptr) throw std::invalid_argument("Label Reference is null.");
    Label->SetText(text);
}

void UIButton::SetSprite(engine::ui::SpritePtr sprite) {
    if (Button == nullptr) return;
    // A target graphic that is not an Image, or none at all, leaves the picture as it is.
    if (auto* image = dynamic_cast<engine::ui::Image*>(Button->TargetGraphic())) image->SetSprite(std::move(sprite));
}

bool UIButton::Visible() const {
    return GameObject().ActiveSelf();
}

void UIButton::SetVisible(bool visible) {
    GameObject().SetActive(visible);
}

bool UIButton::Interactable() const {
    return Button != nullptr && Button->Interactable();
}

void UIButton::SetInteractable(bool interactable) {
    if (Button != nullptr) Button->SetInteractable(interactable);
}

} // namespace zem::quellar::view::ui::common
