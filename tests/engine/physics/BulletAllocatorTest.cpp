// Bullet's pooling allocator: blocks Bullet frees are handed out again (a steady game makes no
// new slab), sizes beyond the pools and blocks of every class keep their contents and their
// alignment, and threads may allocate at once.
#include "engine/physics/detail/BulletAllocator.hpp"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using engine::physics::detail::BulletAllocator;

struct Block {
    void* Pointer;
    std::size_t Size;
};

std::vector<Block> AllocateMix(unsigned char fill) {
    std::vector<Block> blocks;
    for (std::size_t size : {1u, 15u, 16u, 48u, 79u, 200u, 511u, 512u, 513u, 4000u})
        for (int i = 0; i < 50; ++i) {
            void* p = btAlignedAlloc(size, 16);
            std::memset(p, fill, size);
            blocks.push_back({p, size});
        }
    return blocks;
}

TEST(BulletAllocator, FreedBlocksAreHandedOutAgainWithoutNewSlabs) {
    BulletAllocator::Install();
    std::vector<Block> first = AllocateMix(0xA5);
    for (const Block& b : first) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.Pointer) % 16, 0u);
        const auto* bytes = static_cast<const unsigned char*>(b.Pointer);
        for (std::size_t i = 0; i < b.Size; ++i) ASSERT_EQ(bytes[i], 0xA5) << "a block overlaps another";
    }
    for (const Block& b : first) btAlignedFree(b.Pointer);
    const std::size_t slabs = BulletAllocator::SlabCount();
    // The same mix again, as a steady step asks for what the last one freed.
    for (int round = 0; round < 3; ++round) {
        std::vector<Block> again = AllocateMix(static_cast<unsigned char>(round));
        for (const Block& b : again) btAlignedFree(b.Pointer);
    }
    EXPECT_EQ(BulletAllocator::SlabCount(), slabs);
}

TEST(BulletAllocator, ThreadsAllocateAndFreeAtOnce) {
    BulletAllocator::Install();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int round = 0; round < 200; ++round) {
                std::vector<Block> blocks = AllocateMix(static_cast<unsigned char>(t));
                for (const Block& b : blocks) {
                    const auto* bytes = static_cast<const unsigned char*>(b.Pointer);
                    ASSERT_EQ(bytes[0], static_cast<unsigned char>(t));
                    ASSERT_EQ(bytes[b.Size - 1], static_cast<unsigned char>(t));
                    btAlignedFree(b.Pointer);
                }
            }
        });
    for (auto& thread : threads) thread.join();
}

} // namespace
