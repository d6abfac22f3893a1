#pragma once
#include <cstdint>

namespace bench {

// Counts heap allocations made through the global operator new in this process. Benchmarks
// read it before and after a measured loop and report allocations per operation.
class AllocationCounter {
public:
    static std::uint64_t Count();
};

// Reports "allocs/op" on a benchmark state from a count taken before the loop.
#define ZEM_REPORT_ALLOCS(state, before)                                                                               \
    (state).counters["allocs/op"] = ::benchmark::Counter(                                                              \
        static_cast<double>(::bench::AllocationCounter::Count() - (before)), ::benchmark::Counter::kAvgIterations)

} // namespace bench
