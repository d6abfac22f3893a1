#pragma once
// Forward declarations of the classes of core/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::core {

class IProjectSettings;
class ISceneLoader;
class MainThreadRunner;

} // namespace zem::core
