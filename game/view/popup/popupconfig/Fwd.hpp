#pragma once
// Forward declarations of the classes of game/view/popup/popupconfig/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::view::popup::popupresult {

class MessagePopupResult;
class OkCancelPopupResult;

} // namespace zem::quellar::view::popup::popupresult
