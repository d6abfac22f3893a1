#pragma once
// Forward declarations of the classes of core/installer/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::core::installer {

class CoreSceneInstaller;
class LoadSceneSignal;
class LoadUnloadScenesSignal;
class UnloadAllScenesExceptSignal;
class UnloadSceneSignal;

} // namespace zem::core::installer
