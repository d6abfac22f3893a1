/*
 * Gives an installer access to the container it is filling: RunInstall stores the pointer that
 * Container() checks and through which Signals() resolves the bus.
 */
#include "engine/di/Installer.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/SignalBus.hpp"

#include <fmt/format.h>

namespace engine::di {

DiContainer& Installer::Container() const {
    if (_container == nullptr) {
        throw DiError(fmt::format("Installer '{0}' is not installing into a container", engine::TypeNameOf(*this)));
    }
    return *_container;
}

SignalBus& Installer::Signals() const {
    return Container().Resolve<SignalBus>();
}

void Installer::RunInstall(DiContainer& container) {
    // Set before InstallBindings, whose Container() calls would throw on a null pointer.
    _container = &container;
    InstallBindings();
}

} // namespace engine::di
