#pragma once
// Out of memory on demand, for the tests of what code does when an allocation fails: the next
// `operator new` of the calling thread throws std::bad_alloc, once; every other allocation is
// served as usual. The core test binary replaces the global operator new for this; a sanitizer
// build keeps its own, and there FailNextAllocation() does nothing and returns false.
namespace zem::core::testing {

bool FailNextAllocation();

} // namespace zem::core::testing
