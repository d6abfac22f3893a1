#pragma once
// PopupInstaller: the popup scene's installer. Binds the scene's PopupView, one
// PopupDialogRegistry, PopupDialogFacade::Factory backed by a PopupDialogFacadePool of initial
// size 1 (each dialog a copy of the settings' PopupDialogTemplate with its own sub-context, under
// PopupView.PopupDialogsContainer), and PopupMediator under all its roles.
#include "engine/di/Installer.hpp"
#include "engine/runtime/Component.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/view/popup/Fwd.hpp"

namespace zem::quellar::view::popup {

class PopupInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Authored: the scene's view.
    void SetView(PopupView& view) noexcept { _popupView = &view; }

    void Construct(model::data::ProjectSettingsRecord& settings) { _settings = &settings; }
    // Throws engine::Error when the view, its container or the dialog template is missing.
    void InstallBindings() override;

private:
    PopupView* _popupView = nullptr;
    model::data::ProjectSettingsRecord* _settings = nullptr;
};

} // namespace zem::quellar::view::popup
