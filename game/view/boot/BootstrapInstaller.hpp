#pragma once
// BootstrapInstaller: the boot scene's installer. Declares and binds the three player-data
// signals to their commands, binds the scene's loading view and the boot mediator (under all its
// roles, so the scene's context initialises, ticks and disposes it).
#include "engine/di/Installer.hpp"
#include "engine/runtime/Component.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class BootstrapInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Authored: the scene's loading view.
    void SetView(BootstrapView& view) noexcept { _view = &view; }

    void InstallBindings() override;

private:
    BootstrapView* _view = nullptr;
};

} // namespace zem::quellar::view
