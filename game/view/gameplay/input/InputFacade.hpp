#pragma once
// InputFacade: the gameplay screen's control layer. It switches between the two swipe
// controllers by game mode, places the element buttons and the force meter on the side the
// player chose, and turns presses of the element buttons (and of the keys 1 to 4: Water, Fire,
// Earth, Air) into element changes of the gameplay model. Gameplay shows it when play starts and
// hides it while a level loads, on death and at the level's end.
//
// The scene builder makes it with the input panel (content/scenes/GamePlayInputLayout.cpp); the
// scene's InputInstaller injects it and its controllers. It subscribes when it first becomes
// active and ends its subscriptions and the side buttons' listeners when destroyed.
//
// The types Construct takes are included whole: a file that binds or adds this component needs
// them complete.
#include "engine/render/Camera.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Rect.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/Fwd.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/Fwd.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"

#include <array>

namespace zem::quellar::view {

class InputFacade final : public engine::Component {
public:
    // With the gameplay view bound, the controls end where the HUD ends: above a bottom banner.
    void Construct(engine::render::Camera& camera, PusherHandler& pusherHandler, TapperHandler& tapperHandler,
                   ElementHandler& elementHandler, model::scene::GamePlayModel& gamePlayModel,
                   model::remote::RemoteDataModel& remoteDataModel, GamePlayView* gamePlayView);

    // Set by the scene builder: the drag area (for the run report and the autoplay player) and
    // the element pictures.
    engine::RectTransform* InputPanel = nullptr;
    GamePlayRenderers* Renderers = nullptr;
    // The middle of the panel's free part (beside the element buttons), kept there with the drag
    // hints when the buttons change sides: where the lessons that ask for a drag or a tap stand.
    engine::RectTransform* LessonSpot = nullptr;

    // PusherHandler.Reset(), then the facade's object active.
    void Show();
    // The facade's object inactive.
    void Hide();

    bool IsShown() const;
    PusherHandler* Pusher() const noexcept { return _pusherHandler; }
    TapperHandler* Tapper() const noexcept { return _tapperHandler; }
    ElementHandler* Elements() const noexcept { return _elementHandler; }

    // Screen rectangles in window points (top-left origin): the input panel, and the selected
    // element button followed by the first, second and third button.
    engine::Rect InputPanelRect() const;
    std::array<engine::Rect, 4> ElementButtonRects() const;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void SelectElement(int32_t element);
    void FollowHudBottom();

    engine::render::Camera* _camera = nullptr;
    PusherHandler* _pusherHandler = nullptr;
    TapperHandler* _tapperHandler = nullptr;
    ElementHandler* _elementHandler = nullptr;
    model::scene::GamePlayModel* _gamePlayModel = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    GamePlayView* _gamePlayView = nullptr;
    engine::CompositeDisposable _disposables;
    bool _subscribed = false;
};

} // namespace zem::quellar::view
