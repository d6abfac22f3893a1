#pragma once
// Forward declarations of the classes of game/view/ui/common/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::view::ui::common {

class UIButton;

} // namespace zem::quellar::view::ui::common
