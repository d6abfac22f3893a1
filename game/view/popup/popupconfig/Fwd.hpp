#pragma once
// Forward declarations of the classes of game/view/popup/popupconfig/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.
//
// The results live in this folder beside their configurations, in namespace popupresult: a
// configuration makes its own result and a result reads its own configuration, so the two halves of
// a dialog kind include each other and cannot stand in folders one above the other.

namespace zem::quellar::view::popup::popupresult {

class MessagePopupResult;
class OkCancelPopupResult;

} // namespace zem::quellar::view::popup::popupresult
