#include "bench/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

// Bullet's allocator is routed through the counted operator new before any benchmark runs, so
// every benchmark's allocs/op counts the physics library's allocations too, whatever ran first.
int main(int argc, char** argv) {
    bench::AllocationCounter::CountBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
