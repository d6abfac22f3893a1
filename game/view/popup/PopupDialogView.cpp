#include "game/view/popup/PopupDialogView.hpp"

#include "engine/ui/Text.hpp"

namespace zem::quellar::view::popup {

void PopupDialogView::SetData(const zem::core::view::PopupData& popupData) {
    if (Title != nullptr) Title->SetText(popupData.PopupConfig->Title());
    if (Message != nullptr) Message->SetText(popupData.PopupConfig->Description());
}

} // namespace zem::quellar::view::popup
