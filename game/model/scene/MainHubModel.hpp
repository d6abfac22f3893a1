#pragma once
#include "engine/rx/ReactiveProperty.hpp"

#include <cstdint>

namespace zem::quellar::model::scene {

// The value that drives the main hub's state machine: the menu itself or its settings panel.
class MainHubModel {
public:
    enum class EMainHubState : int32_t {
        Main = 0,
        Settings = 1,
    };

    engine::ReactiveProperty<EMainHubState> MainHubState{EMainHubState::Main};
};

} // namespace zem::quellar::model::scene
