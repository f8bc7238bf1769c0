/*
 * Fills the table of libcurl entry points from the shared library while the program runs, and
 * initialises libcurl before the table is handed out. Get passes the work to LoadOnce as a
 * function that binds each name to its member and returns an error text, empty on success.
 * HttpTransfers makes its libcurl calls through this table.
 */
#include "game/net/curl_library.h"

#include "engine/core/library_on_demand.h"

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    return engine::LoadOnce<CurlLibrary>(error, [](CurlLibrary& c) {
        // The name programs built against libcurl 7 and 8 are linked with.
        engine::LibraryOnDemand library("libcurl.so.4", "libcurl");
        // The binds go unchecked one by one; the error text is looked at once, after the last of
        // them. A member added to the struct needs its own line here or stays null.
        library.Bind("curl_global_init", c.global_init);
        library.Bind("curl_multi_init", c.multi_init);
        library.Bind("curl_multi_cleanup", c.multi_cleanup);
        library.Bind("curl_multi_add_handle", c.multi_add_handle);
        library.Bind("curl_multi_remove_handle", c.multi_remove_handle);
        library.Bind("curl_multi_perform", c.multi_perform);
        library.Bind("curl_multi_info_read", c.multi_info_read);
        library.Bind("curl_easy_init", c.easy_init);
        library.Bind("curl_easy_cleanup", c.easy_cleanup);
        library.Bind("curl_easy_setopt", c.easy_setopt);
        library.Bind("curl_easy_getinfo", c.easy_getinfo);
        library.Bind("curl_easy_strerror", c.easy_strerror);
        library.Bind("curl_slist_append", c.slist_append);
        library.Bind("curl_slist_free_all", c.slist_free_all);
        library.Bind("curl_mime_init", c.mime_init);
        library.Bind("curl_mime_free", c.mime_free);
        library.Bind("curl_mime_addpart", c.mime_addpart);
        library.Bind("curl_mime_name", c.mime_name);
        library.Bind("curl_mime_data", c.mime_data);
        library.Bind("curl_mime_filename", c.mime_filename);
        library.Bind("curl_mime_type", c.mime_type);
        // Once per process, before any other call, as libcurl asks; the library then stays for the process.
        if (library.error().empty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            library.Fail("libcurl could not be initialised");
        return library.error();
    });
}
