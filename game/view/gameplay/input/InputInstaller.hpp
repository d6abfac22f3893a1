#pragma once
// InputInstaller: the input part's installer in the gameplay scene. It binds the two swipe
// controllers and the element handler (the instances the scene builder made) and injects them
// and the input facade when the scene's context initialises, before any mediator starts. The
// facade itself and the element pictures are bound by the GamePlayInstaller from the instances
// the scene builder hands it, so the two installers may be added in either order.
#include "engine/di/Installer.hpp"
#include "engine/runtime/Component.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class InputInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Set by the scene builder (GamePlayInputLayout sets them all).
    InputFacade* Facade = nullptr;
    PusherHandler* Pusher = nullptr;
    TapperHandler* Tapper = nullptr;
    ElementHandler* Elements = nullptr;

    // engine::Error naming the missing piece when one of the four is not set.
    void InstallBindings() override;

    // Made (non-lazily) when the context initialises: the facade has been injected by then.
    struct Wiring {};
};

} // namespace zem::quellar::view
