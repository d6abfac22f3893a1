#pragma once
// Forward declarations of the classes of core/view/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::core::view {

class OpenPopupSignal;

} // namespace zem::core::view
