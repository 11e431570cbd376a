// Owners of libcurl's handles.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace qvl::net {

// These deleters let std::unique_ptr release libcurl's easy handles, multi handles and header
// lists with the matching libcurl call when the owner goes.
struct CurlEasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyCleanup>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiCleanup>;
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;

}  // namespace qvl::net
