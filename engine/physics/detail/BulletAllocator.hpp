#pragma once
// Bullet's memory. The library allocates and frees small blocks on its way through a step: the
// broadphase tree makes and drops two nodes whenever a moving body's box is re-inserted (it keeps
// only one spare), and a pair of bodies that meet gets its algorithm's arrays. Routed here
// (btAlignedAllocSetCustom), blocks of up to MaxPooledBytes come from slabs and go back to a free
// list of their size class when Bullet frees them, so a steady game allocates nothing per step
// once the lists hold what it uses. Slabs and larger blocks come from operator new (so an
// allocation counter on it sees them); a block that does not lie in a slab (made before the
// allocator was installed) goes back through operator delete. Slabs are kept for the process's
// life. Thread-safe.
#include <cstddef>

namespace engine::physics::detail {

class BulletAllocator {
public:
    static constexpr std::size_t MaxPooledBytes = 512;
    static constexpr std::size_t SlabBytes = 64 * 1024;

    // Routes Bullet's allocations here; once is enough, more calls do nothing. The physics world
    // calls it before it makes any Bullet object.
    static void Install();

    // Slabs made so far (for tests and diagnostics).
    static std::size_t SlabCount();
};

} // namespace engine::physics::detail
