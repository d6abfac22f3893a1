#pragma once
// PopupDialogInstaller: the installer of one dialog's own context, on the dialog template. Binds
// the dialog's view and facade, its PopupButtonRegistry, and PopupButtonFacade::Factory backed by
// a PopupButtonFacadePool of initial size 2 whose buttons stand in the view's ButtonsPanel.
#include "engine/di/Installer.hpp"
#include "engine/runtime/Component.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/view/popup/Fwd.hpp"

namespace zem::quellar::view::popup {

class PopupDialogInstaller final : public engine::Component, public engine::di::Installer {
public:
    // Authored: the dialog's view.
    void SetView(PopupDialogView& view) noexcept { _view = &view; }

    void Construct(model::data::ProjectSettingsRecord& settings) { _settings = &settings; }
    void InstallBindings() override;

private:
    PopupDialogView* _view = nullptr;
    model::data::ProjectSettingsRecord* _settings = nullptr;
};

} // namespace zem::quellar::view::popup
