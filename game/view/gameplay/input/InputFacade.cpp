/*
 * Connects the input handlers to the shared models. Button presses and number keys only write a
 * value to a model; the subscriptions made in Subscribe then carry the change to the handlers, so
 * a change from elsewhere takes the same path. Construct must supply the dependencies before
 * anything can be subscribed, and it may run before or after the component is enabled. The
 * subscriptions last until OnDestroy, so hiding the input does not remove them.
 */
#include "game/view/gameplay/input/InputFacade.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "game/common/Utils.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"

namespace zem::quellar::view {

namespace {

using model::data::EElementalType;
using model::remote::EElementsSide;
using model::remote::EGameMode;

// Anchors `rect` at the middle of its parent's right or left edge, mirrored from the side it
// stood at.
void AnchorToMiddleOfEdge(engine::RectTransform* rect, bool right) {
    if (rect != nullptr) Utils::MirrorToSide(*rect, 0.5f, right);
}

engine::RectTransform* RectOfSlider(engine::ui::Slider* slider) {
    return slider != nullptr ? slider->GameObject().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

// Keeps plain pointers to its arguments, so the objects must outlive this component's use of them.
// Only gamePlayView may be null; FollowHudBottom then does nothing.
void InputFacade::Construct(engine::render::Camera& camera, PusherHandler& pusherHandler, TapperHandler& tapperHandler,
                            ElementHandler& elementHandler, model::scene::GamePlayModel& gamePlayModel,
                            model::remote::RemoteDataModel& remoteDataModel, GamePlayView* gamePlayView) {
    _camera = &camera;
    _pusherHandler = &pusherHandler;
    _tapperHandler = &tapperHandler;
    _elementHandler = &elementHandler;
    _gamePlayModel = &gamePlayModel;
    _remoteDataModel = &remoteDataModel;
    _gamePlayView = gamePlayView;
    // Whichever of Construct and OnEnable comes second does the subscribing: here if the component
    // is already enabled, otherwise in OnEnable once the model pointer is set.
    if (IsActiveAndEnabled()) Subscribe();
}

void InputFacade::Show() {
    // The push handler is reset before the object is activated, so input reappears with the
    // handler already reset.
    if (_pusherHandler != nullptr) _pusherHandler->Reset();
    GameObject().SetActive(true);
}

void InputFacade::Hide() {
    GameObject().SetActive(false);
}

bool InputFacade::IsShown() const {
    // Asks about the whole hierarchy, so an inactive parent counts as hidden even after Show.
    return GameObject().ActiveInHierarchy();
}

engine::Rect InputFacade::InputPanelRect() const {
    return InputPanel != nullptr ? WindowPoints::RectOf(*InputPanel) : engine::Rect{};
}

std::array<engine::Rect, 4> InputFacade::ElementButtonRects() const {
    // The order is selected, first, second, third. A missing button or rect leaves a default
    // rectangle in its slot, so the other indices keep their meaning.
    std::array<engine::Rect, 4> rects{};
    if (_elementHandler == nullptr) return rects;
    const engine::ui::Button* buttons[4] = {_elementHandler->SelectedButton, _elementHandler->FirstButton,
                                            _elementHandler->SecondButton, _elementHandler->ThirdButton};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (buttons[i] == nullptr) continue;
        if (const auto* rect = buttons[i]->GameObject().GetComponent<engine::RectTransform>())
            rects[i] = WindowPoints::RectOf(*rect);
    }
    return rects;
}

void InputFacade::OnEnable() {
    if (_remoteDataModel != nullptr) Subscribe();
}

void InputFacade::Subscribe() {
    // The flag is not cleared when the component is disabled, so enabling it again does not add
    // second listeners that would handle each press twice.
    if (_subscribed) return;
    _subscribed = true;

    _disposables.Add(_remoteDataModel->GameMode.Subscribe([this](EGameMode mode) {
        // A mode that is neither kind switches both handlers off.
        const bool push = mode == EGameMode::Pusher || mode == EGameMode::PusherInfinite;
        const bool tap = mode == EGameMode::Tapper || mode == EGameMode::TapperInfinite;
        _pusherHandler->GameObject().SetActive(push);
        _tapperHandler->GameObject().SetActive(tap);
    }));
    _disposables.Add(_remoteDataModel->ElementsSide.Subscribe([this](EElementsSide side) {
        _elementHandler->SetElementsSide(side);
        // Both meters stand on the side of the buttons, so the thumb that holds the buttons
        // never covers the meter of the other.
        AnchorToMiddleOfEdge(RectOfSlider(_pusherHandler->ForceSlider), side == EElementsSide::Right);
        AnchorToMiddleOfEdge(RectOfSlider(_tapperHandler->ForceSlider), side == EElementsSide::Right);
        // The hints stand in the middle of the part the buttons leave free.
        engine::RectTransform* dial =
            _elementHandler->DirectionCanvas != nullptr
                ? _elementHandler->DirectionCanvas->GameObject().GetComponent<engine::RectTransform>()
                : nullptr;
        // The push's direction dial too: over the free part, clear of the bubble in the middle.
        for (engine::RectTransform* hint : {_pusherHandler->HintLabel, _tapperHandler->HintLabel, dial, LessonSpot}) {
            if (hint == nullptr) continue;
            // These are the centres of the free part beside the strip that SetElementsSide lays
            // out: buttons on the right leave 0 to 0.62, middle 0.31; buttons on the left leave
            // 0.38 to 1, middle 0.69. Changing the strip's width means changing these too.
            const float x = side == EElementsSide::Right ? 0.31f : 0.69f;
            // Setting both x anchors to one value pins the hint to a vertical line; the y anchors
            // are kept, so its height is unaffected.
            hint->SetAnchorMin({x, hint->AnchorMin().y});
            hint->SetAnchorMax({x, hint->AnchorMax().y});
        }
    }));
    _disposables.Add(_gamePlayModel->CurrentBubbleElement.Subscribe([this](EElementalType element) {
        // This has to come first: it updates the selected picture whose sprite is copied to the
        // slingshot below.
        _elementHandler->SetSelectedElement(element);
        // The slingshot's bubble picture is the bubble the player launches.
        if (_tapperHandler->RenderTexture != nullptr && _elementHandler->SelectedElement != nullptr)
            if (auto* picture = _tapperHandler->RenderTexture->GameObject().GetComponent<engine::ui::Image>())
                picture->SetSprite(_elementHandler->SelectedElement->GetSprite());
    }));

    ElementHandler& elements = *_elementHandler;
    if (elements.LeftAlignButton != nullptr)
        _disposables.Add(elements.LeftAlignButton->OnClick().AddListener(
            [this] { _remoteDataModel->ElementsSide.SetValue(EElementsSide::Left); }));
    if (elements.RightAlignButton != nullptr)
        _disposables.Add(elements.RightAlignButton->OnClick().AddListener(
            [this] { _remoteDataModel->ElementsSide.SetValue(EElementsSide::Right); }));
    // The next element is worked out at the moment of the press, from the element the handler
    // holds then. Storing it in the model brings it back through the subscription above, which
    // refreshes the buttons.
    if (elements.SelectedButton != nullptr)
        _disposables.Add(elements.SelectedButton->OnClick().AddListener(
            [this] { _gamePlayModel->CurrentBubbleElement.SetValue(_elementHandler->GetNextSelection()); }));
    engine::ui::Button* const numbered[3] = {elements.FirstButton, elements.SecondButton, elements.ThirdButton};
    for (int32_t n = 1; n <= 3; ++n) {
        if (numbered[n - 1] == nullptr) continue;
        // n is captured by value because the loop variable is gone by the time of a press. With
        // Fire current, button 2 selects Earth.
        _disposables.Add(numbered[n - 1]->OnClick().AddListener(
            [this, n] { _gamePlayModel->CurrentBubbleElement.SetValue(_elementHandler->GetSelectionForButton(n)); }));
    }
}

void InputFacade::FollowHudBottom() {
    if (_gamePlayView == nullptr || _gamePlayView->Container == nullptr) return;
    auto* rect = GameObject().GetComponent<engine::RectTransform>();
    // Copies the HUD container's bottom offset so the input area ends where the HUD does. The left
    // offset is preserved, and nothing is written while the two already agree.
    const float bottom = _gamePlayView->Container->OffsetMin().y;
    if (rect != nullptr && rect->OffsetMin().y != bottom) rect->SetOffsetMin({rect->OffsetMin().x, bottom});
}

void InputFacade::Update() {
    // Before Construct there is no model to write to, and SelectElement uses it without a check of
    // its own.
    if (_gamePlayModel == nullptr) return;
    FollowHudBottom();
    // Keys 1 to 4 pick Water, Fire, Earth and Air, beside the buttons (a keyboard, a test, the
    // autoplay player).
    const engine::Input& input = engine::Input::Current();
    static constexpr engine::KeyCode Keys[4] = {engine::KeyCode::Num1, engine::KeyCode::Num2, engine::KeyCode::Num3,
                                                engine::KeyCode::Num4};
    // The index runs from 0 but the elements from 1, hence i + 1: Num3 has index 2 and selects 3,
    // Earth.
    for (int32_t i = 0; i < 4; ++i)
        if (input.GetKeyDown(Keys[i])) SelectElement(i + 1);
}

void InputFacade::SelectElement(int32_t element) {
    // The number is cast without a range check, so callers must pass a valid element value. The
    // buttons follow through the model's subscription, as with a press.
    _gamePlayModel->CurrentBubbleElement.SetValue(static_cast<EElementalType>(element));
}

void InputFacade::OnDestroy() {
    // The listeners capture this, so they have to be released before the component is gone; a
    // later model change or press would otherwise call into a destroyed object.
    _disposables.Dispose();
}

} // namespace zem::quellar::view
