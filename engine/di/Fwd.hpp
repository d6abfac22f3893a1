#pragma once
// Forward declarations of the classes of engine/di/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::di {

class Context;
class DiContainer;
class IInitializable;
class ILateTickable;
class ITickable;
class SignalBus;

} // namespace engine::di
