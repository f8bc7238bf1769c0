#include "engine/backend/window_heap.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBuffersMapped() {
#ifdef __GLIBC__
    // Setting them also stops glibc from moving them on its own; the trim threshold back at its default,
    // where a block freed before the window opened may have raised it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
#endif
}

}  // namespace engine
