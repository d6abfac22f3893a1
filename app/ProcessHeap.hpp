#pragma once
// How the game's process asks the C library to keep its heap: set once, first thing in main(),
// before any thread starts. The test and bench programs keep the library's defaults.
namespace app {

struct ProcessHeap {
    // Blocks of MappedBytes or more are mapped on their own, and so go back to the system when
    // freed. With glibc's default, after the first large block is freed the mapping threshold
    // rises to that block's size (up to 32 MB), so later large blocks (the music's synthesis
    // buffers on the sound worker, a texture's pixels, a decoded file) come from the heaps and
    // stay resident after they go: about 7 MB in a level. (One arena for all threads,
    // M_ARENA_MAX 1, saves the same memory, not more, and costs the frame more.) The driver's
    // per-frame blocks (64 KB) stay below the threshold. Elsewhere (no glibc) nothing changes.
    static void Configure();

    static constexpr int MappedBytes = 256 * 1024;
    // Free memory at the heap's top kept for the next allocations instead of given back.
    static constexpr int KeptTopBytes = 32 * 1024 * 1024;
};

} // namespace app
