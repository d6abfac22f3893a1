#pragma once
// The project-wide list of popup requests that no popup mediator has picked up yet: requests
// made before the popup scene is up wait here; a running popup mediator takes each one as it
// is added.
//
// DialogsShown counts the dialogs the popup scene has on screen now (each pooled dialog while it
// is spawned, and the rating dialog while it is shown): scenes below read it to leave keys such as
// Escape to the dialog that stands over them.
#include "core/view/PopupData.hpp"
#include "engine/rx/ReactiveCollection.hpp"
#include "engine/rx/ReactiveProperty.hpp"

#include <cstdint>

namespace zem::core::model {

class PopupSystemDataModel {
public:
    engine::ReactiveCollection<view::PopupDataPtr> PopupsQueue;
    engine::ReactiveProperty<int32_t> DialogsShown{0};

    bool AnyDialogShown() const noexcept { return DialogsShown.Value() > 0; }
    void OnDialogShown() { DialogsShown.SetValue(DialogsShown.Value() + 1); }
    // Never below zero: a close without a matching show changes nothing.
    void OnDialogHidden() {
        if (DialogsShown.Value() > 0) DialogsShown.SetValue(DialogsShown.Value() - 1);
    }
};

} // namespace zem::core::model
