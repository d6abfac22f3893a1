#pragma once
// Forward declarations of the classes of core/model/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::core::model {

class PopupSystemDataModel;

} // namespace zem::core::model
