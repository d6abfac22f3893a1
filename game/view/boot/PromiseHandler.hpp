#pragma once
// PromiseHandler: the game's catch-all for promise failures that nobody handled. From its Start
// until it is destroyed it listens to the promise library's unhandled-rejection event and writes
// each error (its full text and the stack where it was made) to the log as an exception.
//
// It lives on an object of its own in the bootstrap scene (content/scenes/GameScenes,
// BuildBootstrap): the one game scene that stays loaded for the whole run, so no failure after
// the first frame goes to the promise library's fallback line instead.
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"

namespace zem::quellar::view {

class PromiseHandler final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _unhandledRejections;
};

} // namespace zem::quellar::view
