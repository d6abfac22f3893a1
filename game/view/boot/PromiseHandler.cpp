/*
 * Logs promise rejections that nobody handled, through a subscription held from Start to
 * OnDestroy.
 */
#include "game/view/boot/PromiseHandler.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/promise/Promises.hpp"

namespace zem::quellar::view {

void PromiseHandler::Start() {
    _unhandledRejections = engine::Promises::SubscribeUnhandledRejection([](const engine::ErrorPtr& error) {
        // A rejection may carry a null error, which must not be dereferenced for its text.
        if (!error) {
            engine::Log::Exception("Unhandled promise rejection without an error");
            return;
        }
        engine::Log::Exception("{0}{1}", error->FullText(), error->StackTrace());
    });
}

void PromiseHandler::OnDestroy() {
    _unhandledRejections.Dispose();
}

} // namespace zem::quellar::view
