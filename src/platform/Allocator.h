#pragma once
// Allocator settings made once at start-up.
#include <malloc.h>

namespace platform {

// The PDF writer allocates and frees buffers of a megabyte or more on every page. With glibc's
// default thresholds each one is a fresh mapping, zeroed by the kernel and returned at once; kept
// on the heap instead, a printout of a hundred pages costs a fraction of the time. The memory kept
// back is bounded by the thresholds.
inline void KeepLargeFreedBlocks() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace platform
