#pragma once
// UIButton: the game's wrapper over an engine push button. Every click plays the button-click
// sound first, then calls the listeners added here with the clicked UIButton. However many
// listeners are added, the engine button carries one click handler of this wrapper, registered
// with the first listener and removed with the last.
//
//     Disposables.Add(button.AddListener([this](UIButton&) { OnPressed(); }));
//
// Data is an untyped reference its owner may attach (a popup button keeps its button record).
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/ui/Fwd.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/UiEvent.hpp"
#include "game/manager/Fwd.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace zem::quellar::view::ui::common {

class UIButton final : public engine::Component {
public:
    using OnClickedDelegate = std::function<void(UIButton&)>;

    // Authored.
    engine::ui::Button* Button = nullptr;
    engine::ui::Text* Label = nullptr;

    void Construct(manager::AudioManager& audioManager);
    void OnDestroy() override;

    // Adds a listener; disposing the handle removes it again (once; a handle outlived by
    // RemoveAllListeners or by the button ends nothing). Throws std::invalid_argument naming
    // "onClickedDelegate" for an empty function.
    [[nodiscard]] engine::Subscription AddListener(OnClickedDelegate onClickedDelegate);
    // Drops every listener of the engine button and of this wrapper.
    void RemoveAllListeners();
    int32_t ClickListenerCount() const noexcept { return _clickListenerCount; }

    // Throws std::invalid_argument("Label Reference is null.") when no label is set.
    void SetLabel(std::string_view text);
    // The picture of the engine button's image.
    void SetSprite(engine::ui::SpritePtr sprite);

    // Whether the button's object is active.
    bool Visible() const;
    void SetVisible(bool visible);
    bool Interactable() const;
    void SetInteractable(bool interactable);

    const std::shared_ptr<void>& Data() const noexcept { return _data; }
    void SetData(std::shared_ptr<void> data) { _data = std::move(data); }

private:
    void RemoveListener(uint64_t generation, engine::Subscription& listener);
    void OnEngineClick();

    manager::AudioManager* _audioManager = nullptr;
    engine::ui::UiEvent<UIButton&> _onClickedEvent;
    int32_t _clickListenerCount = 0;
    engine::Subscription _engineClick;
    // Bumped by RemoveAllListeners, so handles made before it end nothing.
    uint64_t _generation = 0;
    std::shared_ptr<void> _data;
};

} // namespace zem::quellar::view::ui::common
