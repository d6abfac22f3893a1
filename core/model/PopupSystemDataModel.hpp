#pragma once
// The project-wide list of popup requests that no popup mediator has picked up yet: requests
// made before the popup scene is up wait here; a running popup mediator takes each one as it
// is added.
#include "core/view/PopupData.hpp"
#include "engine/rx/ReactiveCollection.hpp"

namespace zem::core::model {

class PopupSystemDataModel {
public:
    engine::ReactiveCollection<view::PopupDataPtr> PopupsQueue;
};

} // namespace zem::core::model
