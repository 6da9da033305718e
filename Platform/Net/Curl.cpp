/*
 * Fills a table of function pointers from the shared library at run time. The first curl() runs
 * load(), which looks up each name through need(); as that ends the process at the first one not
 * found, no entry of a returned table is null, and callers need no check.
 */
#include "Platform/Net/Curl.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/Base/SharedLibrary.h"

namespace platform {
namespace {

// Without it the program cannot go on.
template <typename Function>
Function* need(SharedLibrary& library, const char* name) {
    Function* found = library.function<Function>(name);
    if (!found) {
        std::fprintf(stderr, "poker: the transfer library libcurl.so.4 or its %s cannot be loaded\n", name);
        std::abort();
    }
    return found;
}

CurlFunctions load() {
    SharedLibrary library("libcurl.so.4");
    // The entries go by position, so they must keep the order of the fields in CurlFunctions. The
    // compiler would not notice curl_multi_add_handle and curl_multi_remove_handle changing
    // places, as they share a type, and an entry left off the end would leave a null pointer.
    const CurlFunctions functions{
        need<decltype(curl_global_init)>(library, "curl_global_init"),
        need<decltype(curl_multi_init)>(library, "curl_multi_init"),
        need<decltype(curl_multi_perform)>(library, "curl_multi_perform"),
        need<decltype(curl_multi_info_read)>(library, "curl_multi_info_read"),
        need<decltype(curl_multi_add_handle)>(library, "curl_multi_add_handle"),
        need<decltype(curl_multi_remove_handle)>(library, "curl_multi_remove_handle"),
        need<decltype(curl_easy_init)>(library, "curl_easy_init"),
        need<decltype(curl_easy_cleanup)>(library, "curl_easy_cleanup"),
        need<decltype(curl_easy_setopt)>(library, "curl_easy_setopt"),
        need<decltype(curl_easy_getinfo)>(library, "curl_easy_getinfo"),
        need<decltype(curl_easy_pause)>(library, "curl_easy_pause"),
        need<decltype(curl_easy_strerror)>(library, "curl_easy_strerror"),
        need<decltype(curl_slist_append)>(library, "curl_slist_append"),
        need<decltype(curl_slist_free_all)>(library, "curl_slist_free_all"),
        need<decltype(curl_url)>(library, "curl_url"),
        need<decltype(curl_url_set)>(library, "curl_url_set"),
        need<decltype(curl_url_get)>(library, "curl_url_get"),
        need<decltype(curl_url_cleanup)>(library, "curl_url_cleanup"),
        need<decltype(curl_free)>(library, "curl_free"),
        need<decltype(curl_getdate)>(library, "curl_getdate")};
    // Done before the table is returned, so no caller can reach another function of the library
    // ahead of it.
    functions.globalInit(CURL_GLOBAL_DEFAULT);
    return functions;
}

}  // namespace

const CurlFunctions& curl() {
    // The static runs load() once, even when several threads come here first together.
    static const CurlFunctions functions = load();
    return functions;
}

}  // namespace platform
