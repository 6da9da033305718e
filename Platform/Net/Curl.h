#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace platform {

// The functions of the transfer library. It is loaded with the first request, so that a start, which sends
// none before its first frame, does not wait for it and for the many libraries that it needs.
struct CurlFunctions {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_pause) easyPause;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_free) free;
    decltype(&curl_getdate) getdate;
};

// Loads the library, and initialises it, on the first call. Without it the program cannot go on, as it
// could not start without it before: it says so and ends.
const CurlFunctions& curl();

struct CurlSlistFree {
    void operator()(curl_slist* list) const { curl().slistFreeAll(list); }
};
struct CurlEasyCleanup {
    void operator()(CURL* easy) const { curl().easyCleanup(easy); }
};
struct CurlUrlCleanup {
    void operator()(CURLU* url) const { curl().urlCleanup(url); }
};

}  // namespace platform
