#pragma once
// Forward declarations of the classes of engine/physics/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::physics {

class Collider;
class Collision;
class Rigidbody;
class SphereCollider;

} // namespace engine::physics
