#include "app/ProcessHeap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void ProcessHeap::Configure() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, MappedBytes);
    // Fixing the mapping threshold also stops the trim threshold from growing with it; left at
    // its 128 KB the heap's top would be given back and taken again every frame (the driver
    // frees and allocates a few MB of scene data a frame: 40 brk calls and their page faults).
    mallopt(M_TRIM_THRESHOLD, KeptTopBytes);
#endif
}

} // namespace app
