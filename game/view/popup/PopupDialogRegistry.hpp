#pragma once
// PopupDialogRegistry: the dialogs shown in the popup scene, by the request each one shows.
#include "core/view/PopupData.hpp"
#include "game/view/popup/Fwd.hpp"
#include "game/view/popup/detail/FacadeRegistry.hpp"

namespace zem::quellar::view::popup {

class PopupDialogRegistry {
public:
    using Map = detail::FacadeRegistry<zem::core::view::PopupData, PopupDialogFacade>::Map;

    const Map& PopupDialogs() const noexcept { return _popupDialogs.Items(); }

    // Throws engine::Error when `popupData` is registered already.
    void AddPopupDialog(const zem::core::view::PopupDataPtr& popupData, PopupDialogFacade& facade) {
        _popupDialogs.Add(popupData, facade);
    }
    void RemovePopupDialog(const zem::core::view::PopupDataPtr& popupData) { _popupDialogs.Remove(popupData); }
    // Throws engine::Error when `popupData` is not registered.
    PopupDialogFacade& GetPopupDialog(const zem::core::view::PopupDataPtr& popupData) const {
        return _popupDialogs.Get(popupData);
    }
    void DisposeEntry(const zem::core::view::PopupDataPtr& popupData) { _popupDialogs.DisposeEntry(popupData); }

private:
    detail::FacadeRegistry<zem::core::view::PopupData, PopupDialogFacade> _popupDialogs{"PopupDialogRegistry"};
};

} // namespace zem::quellar::view::popup
