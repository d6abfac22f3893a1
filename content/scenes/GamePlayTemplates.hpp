#pragma once
// GamePlayTemplates: the authored templates of the gameplay scene and the settings' lists that
// name them: the three ally kinds (plain, moving, indestructible; every one can wear any of the
// twelve shapes and catches the bubble with the same sphere in each), the three hurdle kinds
// (a zig-zag wall sweeping across the shaft; two arrow walls reaching in from the left and the
// right wall, each carrying dark arrows), the five effects as particle systems, the element
// materials and the shape table. The templates are inactive objects of the scene they are made
// in (the project's holder scene: they live for the run, like the settings record).
#include "game/installer/ProjectContextInstaller.hpp"

namespace zem::quellar::content {

class GamePlayTemplates {
public:
    // Fills the template lists, ElementsMaterialsPaths and AllyShapePaths of `settings` (lists
    // already filled are left alone). Call while the runtime exists, before the project installs.
    static void Author(installer::ProjectContextInstaller::Settings& settings);
};

} // namespace zem::quellar::content
