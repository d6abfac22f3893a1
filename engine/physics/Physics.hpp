#pragma once
// Scene-wide physics settings of the current runtime, for game code: gravity and which layers
// meet. The calls reach the current runtime's PhysicsWorld (made on first use).
#include <glm/vec3.hpp>

namespace engine::physics {

class PhysicsWorld;

class Physics {
public:
    // The current runtime's world; throws engine::Error when no runtime exists.
    static PhysicsWorld& World();
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
};

} // namespace engine::physics
