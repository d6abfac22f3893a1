#pragma once
// The container's pool interface: counts and pool-wide resizing. Pools of the framework
// implement it; a pool that cannot honour an operation reports that with an error.
#include <typeinfo>

namespace engine::di {

class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;

    virtual int NumTotal() const = 0;
    virtual int NumActive() const = 0;
    virtual int NumInactive() const = 0;
    // The type of the pooled items.
    virtual const std::type_info& ItemType() const = 0;

    virtual void Resize(int desiredPoolSize) = 0;
    virtual void Clear() = 0;
    virtual void ExpandBy(int numToAdd) = 0;
    virtual void ShrinkBy(int numToRemove) = 0;
    // Returns an item (of ItemType) to the pool.
    virtual void Despawn(void* item) = 0;
};

} // namespace engine::di
