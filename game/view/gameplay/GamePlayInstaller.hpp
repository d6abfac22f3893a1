#pragma once
// GamePlayInstaller: the gameplay scene's installer. Binds, in this order: the GamePlayModel; the
// scene's TemplatePool (initial size 3, maximum 50, one at a time, over a TemplateFactory of this
// scene's container, its group objects under the template container); the three effect signals,
// declared asynchronous; the scene objects the mediator and the components need, from the
// instances the scene builder sets here (the bubble, the HUD view, the camera rig, the input
// facade, the element pictures, the gameplay camera); the pause on focus loss; and the
// GamePlayMediator under all its roles.
#include "engine/di/Installer.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class GamePlayInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Set by the scene builder before the scene is installed. The template container, the bubble,
    // the view and the camera rig are required; the others are bound when set.
    void SetTemplateContainer(engine::Transform& templateContainer) noexcept {
        _templateContainer = &templateContainer;
    }
    void SetBubbleFacade(BubbleFacade& bubbleFacade) noexcept { _bubbleFacade = &bubbleFacade; }
    void SetGamePlayView(GamePlayView& view) noexcept { _view = &view; }
    void SetCameraController(CameraController& cameraController) noexcept { _cameraController = &cameraController; }
    void SetInputFacade(InputFacade& inputFacade) noexcept { _inputFacade = &inputFacade; }
    void SetGamePlayRenderers(GamePlayRenderers& renderers) noexcept { _gamePlayRenderers = &renderers; }
    // The gameplay camera (bound as engine::render::Camera in the scene's container); when unset,
    // the camera rig's camera is bound.
    void SetCamera(engine::render::Camera& camera) noexcept { _camera = &camera; }

    engine::Transform* TemplateContainer() const noexcept { return _templateContainer; }
    BubbleFacade* GetBubbleFacade() const noexcept { return _bubbleFacade; }

    // engine::Error naming the missing piece when a required instance is not set.
    void InstallBindings() override;

private:
    engine::Transform* _templateContainer = nullptr;
    BubbleFacade* _bubbleFacade = nullptr;
    GamePlayView* _view = nullptr;
    CameraController* _cameraController = nullptr;
    InputFacade* _inputFacade = nullptr;
    GamePlayRenderers* _gamePlayRenderers = nullptr;
    engine::render::Camera* _camera = nullptr;
};

} // namespace zem::quellar::view
