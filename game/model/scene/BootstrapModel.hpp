#pragma once
#include "engine/rx/ReactiveProperty.hpp"

#include <cstdint>

namespace zem::quellar::model::scene {

// The one value that drives the boot state machine: each value names a boot state (and doubles
// as the loading percentage). The main hub sets GamePlay to start playing; gameplay sets MainHub.
class BootstrapModel {
public:
    enum class ELoadingProgress : int32_t {
        NotLoaded = -1,
        Zero = 0,
        PopupLoaded = 30,
        StaticDataLoaded = 50,
        UserNotFound = 80,
        MainHub = 100,
        GamePlay = 110,
    };

    engine::ReactiveProperty<ELoadingProgress> LoadingProgress{ELoadingProgress::Zero};
};

} // namespace zem::quellar::model::scene
