#pragma once
// MainHubInstaller: the "mainhub" scene's installer: binds one MainHubModel, the scene's
// MainHubView and MainHubMediator under all its roles.
#include "engine/di/Installer.hpp"
#include "engine/runtime/Component.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class MainHubInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Authored: the scene's menu view.
    view::MainHubView* MainHubView = nullptr;

    // Throws engine::Error when the view is not set.
    void InstallBindings() override;
};

} // namespace zem::quellar::view
