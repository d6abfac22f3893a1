#pragma once
// Forward declarations of the classes of engine/device/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::device {

class Device;
class IPreferenceStore;
class IReachability;

} // namespace engine::device
