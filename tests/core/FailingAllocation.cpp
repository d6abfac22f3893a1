/*
 * Swaps the global operator new for one that checks a per-thread flag, which FailNextAllocation
 * sets. Preprocessor checks for a sanitizer decide whether the swap is compiled at all.
 */
#include "tests/core/FailingAllocation.hpp"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUELLAR_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUELLAR_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifdef QUELLAR_SANITIZED_ALLOCATOR

bool zem::core::testing::FailNextAllocation() {
    return false;
}

#else

namespace {
thread_local bool failNext = false;
} // namespace

bool zem::core::testing::FailNextAllocation() {
    failNext = true;
    return true;
}

// The replaceable forms that the others (arrays, nothrow) fall back on.
void* operator new(std::size_t size) {
    if (failNext) {
        // Cleared before the throw, so allocations made while the failure is handled succeed.
        failNext = false;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be taken for exhausted memory, so a size of zero asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

#endif
