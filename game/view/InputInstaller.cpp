#include "game/view/InputInstaller.hpp"

#include "engine/base/Error.hpp"
#include "engine/di/DiContainer.hpp"
#include "game/view/ElementHandler.hpp"
#include "game/view/InputFacade.hpp"
#include "game/view/PusherHandler.hpp"
#include "game/view/TapperHandler.hpp"

namespace zem::quellar::view {

void InputInstaller::InstallBindings() {
    if (Facade == nullptr || Pusher == nullptr || Tapper == nullptr || Elements == nullptr)
        throw engine::Error("InputInstaller: the input facade, both swipe controllers and the element handler must be set");
    // The bindings and the injection follow once the bubble and the gameplay model are in.
}

} // namespace zem::quellar::view
