#pragma once
// ProjectSettingsInstaller: the first installer of the project context. Binds the authored
// settings record (also under the framework's IProjectSettings role), declares AppReviewSignal and
// SaveUserDataSignal, and binds the save to SaveUserDataCommand, so saves work in every scene.
#include "engine/di/Installer.hpp"
#include "game/installer/ProjectContextInstaller.hpp"

#include <memory>

namespace zem::quellar::installer {

class ProjectSettingsInstaller : public engine::di::Installer {
public:
    explicit ProjectSettingsInstaller(std::shared_ptr<installer::ProjectContextInstaller::Settings> settings);

    // The authored settings record.
    std::shared_ptr<installer::ProjectContextInstaller::Settings> ProjectContextInstaller;

    void InstallBindings() override;
};

} // namespace zem::quellar::installer
