#pragma once
// Forward declarations of the classes of core/assets/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::core::assets {

class FactoryObject;
class TemplatePool;

} // namespace zem::core::assets
