#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace mf::test {

// Allocations made inside this scope are left out of the leak check at exit. For Mesa's OpenGL driver,
// which keeps memory it never frees and unloads the code that took it, so that the report could not even
// name it: a test that draws with OpenGL in its own process opens the renderer inside such a scope.
class UncheckedAllocations {
public:
    UncheckedAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~UncheckedAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    UncheckedAllocations(const UncheckedAllocations&) = delete;
    UncheckedAllocations& operator=(const UncheckedAllocations&) = delete;
};

}  // namespace mf::test
