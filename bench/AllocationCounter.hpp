#pragma once
#include <cstdint>

namespace bench {

// Counts heap allocations made through the global operator new in this process. Benchmarks
// read it before and after a measured loop and report allocations per operation.
class AllocationCounter {
public:
    static std::uint64_t Count();
    // Sends Bullet's allocations (btAlignedAlloc) through the counted operator new: installs the
    // game's pooling allocator for Bullet, whose fresh memory comes from operator new. The bench's
    // main calls it first, so every benchmark, whatever ran before it, sees the physics allocate.
    static void CountBulletAllocations();
};

// Reports "allocs/op" on a benchmark state from a count taken before the loop.
#define ZEM_REPORT_ALLOCS(state, before)                                                                               \
    (state).counters["allocs/op"] = ::benchmark::Counter(                                                              \
        static_cast<double>(::bench::AllocationCounter::Count() - (before)), ::benchmark::Counter::kAvgIterations)

} // namespace bench
