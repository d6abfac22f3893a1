#pragma once
// Base of every scene object (GameObject and Component): deferred destruction and the life token
// that engine::Ref<T> watches to read as null once the object is gone.
#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
class Runtime;

namespace detail {
// Shared between an object and the Refs to it; the object clears Alive when it is freed.
struct LifeToken {
    bool Alive = true;
};
} // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Destroys the object at the end of the current frame: a GameObject with its children and
    // components, a Component alone (a Transform cannot be destroyed on its own). Repeated calls
    // and null pointers are ignored.
    static void Destroy(Object& object);
    static void Destroy(Object* object);

    // Moves a root object (or the root of the given object) into the project's holder scene,
    // which is never unloaded.
    static void DontDestroyOnLoad(GameObject& object);

    // True once Destroy was called (the object still exists until the end of the frame).
    bool IsDestroyRequested() const noexcept { return _destroyRequested; }

    // Unique for the run, never reused.
    std::uint64_t InstanceId() const noexcept { return _instanceId; }

    // The token Refs share; made on first request so objects nobody refers to pay nothing.
    const std::shared_ptr<detail::LifeToken>& LifeToken() const;

protected:
    Object();

private:
    friend class Runtime;
    friend class GameObject;

    mutable std::shared_ptr<detail::LifeToken> _life;
    std::uint64_t _instanceId;
    bool _destroyRequested = false;
};

} // namespace engine
