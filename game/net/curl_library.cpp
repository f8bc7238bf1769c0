#include "game/net/curl_library.h"

#include <dlfcn.h>

namespace {
struct Loaded {
    CurlLibrary functions;
    std::string error;
    bool ok = false;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

Loaded Load() {
    Loaded l;
    // The name programs built against libcurl 7 and 8 are linked with.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = why ? why : "libcurl could not be loaded";
        return l;
    }
    CurlLibrary& c = l.functions;
    l.ok =
        Bind(library, "curl_global_init", c.global_init) && Bind(library, "curl_multi_init", c.multi_init) &&
        Bind(library, "curl_multi_cleanup", c.multi_cleanup) &&
        Bind(library, "curl_multi_add_handle", c.multi_add_handle) &&
        Bind(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
        Bind(library, "curl_multi_perform", c.multi_perform) &&
        Bind(library, "curl_multi_info_read", c.multi_info_read) &&
        Bind(library, "curl_easy_init", c.easy_init) && Bind(library, "curl_easy_cleanup", c.easy_cleanup) &&
        Bind(library, "curl_easy_setopt", c.easy_setopt) &&
        Bind(library, "curl_easy_getinfo", c.easy_getinfo) &&
        Bind(library, "curl_easy_strerror", c.easy_strerror) &&
        Bind(library, "curl_slist_append", c.slist_append) &&
        Bind(library, "curl_slist_free_all", c.slist_free_all) &&
        Bind(library, "curl_mime_init", c.mime_init) && Bind(library, "curl_mime_free", c.mime_free) &&
        Bind(library, "curl_mime_addpart", c.mime_addpart) && Bind(library, "curl_mime_name", c.mime_name) &&
        Bind(library, "curl_mime_data", c.mime_data) &&
        Bind(library, "curl_mime_filename", c.mime_filename) && Bind(library, "curl_mime_type", c.mime_type);
    if (!l.ok) {
        l.error = "libcurl lacks a function the game uses";
        return l;
    }
    // Once per process, before any other call, as libcurl asks; the library then stays for the process.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.error = "libcurl could not be initialised";
    }
    return l;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}
