#pragma once
// Forward declarations of the classes of engine/runtime/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine {

class GameObject;
class Input;
class IPlatform;
class RectTransform;
class Routine;
class Runtime;
class Scene;
class SceneManager;
class Transform;

} // namespace engine
