#include "engine/physics/Physics.hpp"

#include "engine/base/Error.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine::physics {

PhysicsWorld& Physics::World() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) throw Error("Physics: no runtime exists");
    // The shared pointer from For is a temporary; the reference stays valid because the runtime's
    // hooks hold the system too.
    return PhysicsSystem::For(*runtime)->World();
}

glm::vec3 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(const glm::vec3& gravity) {
    World().SetGravity(gravity);
}
void Physics::SetLayerCollision(int a, int b, bool collide) {
    World().SetLayerCollision(a, b, collide);
}
bool Physics::LayersCollide(int a, int b) {
    return World().LayersCollide(a, b);
}

} // namespace engine::physics
