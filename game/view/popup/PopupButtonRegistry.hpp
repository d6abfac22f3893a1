/*
 * Wraps a FacadeRegistry under button-specific names, so that a dialog can find, list and return
 * its buttons by record; each method passes straight through to it.
 */
#pragma once
// PopupButtonRegistry: the buttons one dialog shows, by the button record each one shows.
#include "core/view/IPopupButtonData.hpp"
#include "game/view/popup/Fwd.hpp"
#include "game/view/popup/detail/FacadeRegistry.hpp"

namespace zem::quellar::view::popup {

class PopupButtonRegistry {
public:
    using Key = std::shared_ptr<zem::core::view::IPopupButtonData>;
    using Map = detail::FacadeRegistry<zem::core::view::IPopupButtonData, PopupButtonFacade>::Map;

    const Map& PopupButtons() const noexcept { return _popupButtons.Items(); }
    // Returns its own vector, so a caller can dispose entries while going through it, as
    // PopupDialogFacade::OnDespawned does; a loop over PopupButtons() would have the map change
    // under it.
    std::vector<Key> Keys() const { return _popupButtons.Keys(); }

    void AddPopupButton(const Key& popupButtonData, PopupButtonFacade& facade) {
        _popupButtons.Add(popupButtonData, facade);
    }
    void RemovePopupButton(const Key& popupButtonData) { _popupButtons.Remove(popupButtonData); }
    PopupButtonFacade& GetPopupButton(const Key& popupButtonData) const { return _popupButtons.Get(popupButtonData); }
    void DisposeEntry(const Key& popupButtonData) { _popupButtons.DisposeEntry(popupButtonData); }

private:
    detail::FacadeRegistry<zem::core::view::IPopupButtonData, PopupButtonFacade> _popupButtons{"PopupButtonRegistry"};
};

} // namespace zem::quellar::view::popup
