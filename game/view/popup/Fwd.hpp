#pragma once
// Forward declarations of the classes of game/view/popup/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::view::popup {

class PopupButtonFacade;
class PopupButtonFacadePool;
class PopupButtonRegistry;
class PopupDialogFacade;
class PopupDialogFacadePool;
class PopupDialogRegistry;
class PopupDialogView;
class PopupView;
class RateMeDialogView;

} // namespace zem::quellar::view::popup
