/*
 * Serves Bullet's small allocations from per-size free lists that Refill stocks by cutting up
 * slabs. Allocate picks a list from the requested size; Release gets no size from Bullet, so it
 * finds the slab around the pointer by address and reads the size class there. One mutex guards
 * the lists and the slab table.
 */
#include "engine/physics/detail/BulletAllocator.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace engine::physics::detail {

namespace {

constexpr std::size_t Step = 16;
constexpr std::size_t ClassCount = BulletAllocator::MaxPooledBytes / Step;

// The link lives inside the free block itself, so even the smallest block, 16 bytes, must have
// room for a pointer.
struct FreeBlock {
    FreeBlock* Next;
};

struct Slab {
    char* Begin;
    char* End;
    std::size_t Class;
};

struct Pools {
    std::mutex Lock;
    std::array<FreeBlock*, ClassCount> Free{};
    std::vector<Slab> Slabs; // sorted by address
};

// Never destroyed: Bullet objects of static lifetime may free their blocks after main.
Pools& State() {
    static auto* pools = new Pools;
    return *pools;
}

// Carves a fresh slab into blocks of `classIndex` and puts them on its free list.
void Refill(Pools& pools, std::size_t classIndex) {
    // The caller holds the lock. Class 0 gives 16-byte blocks, 4096 to a slab; class 31 gives
    // 512-byte blocks, 128 to a slab.
    const std::size_t blockBytes = (classIndex + 1) * Step;
    const std::size_t count = std::max<std::size_t>(BulletAllocator::SlabBytes / blockBytes, 16);
    char* begin = static_cast<char*>(::operator new(blockBytes* count));
    const Slab slab{begin, begin + blockBytes * count, classIndex};
    pools.Slabs.insert(std::upper_bound(pools.Slabs.begin(), pools.Slabs.end(), slab,
                                        [](const Slab& a, const Slab& b) { return a.Begin < b.Begin; }),
                       slab);
    // Pushing from the last block down leaves the lowest address at the head, so a fresh slab is
    // handed out in ascending order.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(begin + i * blockBytes);
        block->Next = pools.Free[classIndex];
        pools.Free[classIndex] = block;
    }
}

void* Allocate(size_t size) {
    // Without this, size - 1 below would wrap around for an empty request.
    if (size == 0) size = 1;
    if (size > BulletAllocator::MaxPooledBytes) return ::operator new(size);
    // Sizes 1 to 16 fall in class 0, 17 to 32 in class 1, and 512 in class 31.
    const std::size_t classIndex = (size - 1) / Step;
    Pools& pools = State();
    const std::lock_guard<std::mutex> guard(pools.Lock);
    if (pools.Free[classIndex] == nullptr) Refill(pools, classIndex);
    FreeBlock* block = pools.Free[classIndex];
    pools.Free[classIndex] = block->Next;
    return block;
}

void Release(void* pointer) {
    if (pointer == nullptr) return;
    char* at = static_cast<char*>(pointer);
    Pools& pools = State();
    {
        const std::lock_guard<std::mutex> guard(pools.Lock);
        // This finds the first slab that begins after the pointer, so only its predecessor can
        // contain it. The test against begin() must come first, as there may be no predecessor to
        // step back to.
        auto slab = std::upper_bound(pools.Slabs.begin(), pools.Slabs.end(), at,
                                     [](const char* p, const Slab& s) { return p < s.Begin; });
        if (slab != pools.Slabs.begin() && at < (--slab)->End) {
            auto* block = static_cast<FreeBlock*>(pointer);
            block->Next = pools.Free[slab->Class];
            pools.Free[slab->Class] = block;
            return;
        }
    }
    ::operator delete(pointer);
}

} // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&Allocate, &Release);
        return true;
    }();
    (void)installed;
}

std::size_t BulletAllocator::SlabCount() {
    Pools& pools = State();
    const std::lock_guard<std::mutex> guard(pools.Lock);
    return pools.Slabs.size();
}

} // namespace engine::physics::detail
