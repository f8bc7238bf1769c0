/*
 * Opens a shared library at run time and looks up its symbols, keeping a failure as text.
 */
#include "engine/core/library_on_demand.h"

#include <dlfcn.h>

namespace engine {

LibraryOnDemand::LibraryOnDemand(const char* soname, std::string what) : what_(std::move(what)) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : what_ + " could not be loaded";
    }
}

void* LibraryOnDemand::Find(const char* symbol) {
    // The constructor has already recorded why the library did not open.
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, symbol);
    if (!found) Fail(what_ + " lacks " + symbol + ", which the game uses");
    return found;
}

}  // namespace engine
