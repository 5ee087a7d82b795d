/*
 * Runs web requests as libcurl transfers that share one multi handle and advance only when polled.
 * Get checks the address, sets up an easy handle and stores its transfer in a map keyed by that
 * handle. A frame task then calls Poll, which hands completed transfers to Finish, where the
 * shared result is filled in and the handle released. The caller's WebRequest holds the same
 * result, so it sees the outcome without calling back here.
 */
#include "engine/net/CurlWebClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

namespace engine::net {
namespace {

constexpr const char kTooLarge[] = "the response is longer than {} bytes";
constexpr const char kAborted[] = "the request was aborted";
constexpr const char kHttpStatus[] = "HTTP {}";

// Needed before other libcurl calls. HttpsOrigin calls it too, since it can run before a client
// exists.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

struct CurlWebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebResult> result;
    std::string body;
    size_t maxBody = 0;
    bool tooLarge = false;
    // libcurl writes here during the transfer, so the buffer must outlive the easy handle's use of
    // it.
    char error[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Subtracting cannot underflow because body never grows past maxBody. With maxBody 10 and
        // 8 bytes held, a chunk of 3 exceeds the remaining 2 and is refused whole.
        if (n > t->maxBody - t->body.size()) {
            t->tooLarge = true;
            return 0;   // stops the transfer
        }
        t->body.append(data, n);
        return n;
    }
};

std::string HttpsOrigin(const std::string& address) {
    if (!IsHttpsAddress(address)) return {};
    GlobalInit();
    CURLU* url = curl_url();
    std::string origin;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && host && *host)
        origin = std::string(host) + ":" + port;
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(url);
    return origin;
}

CurlWebClient::CurlWebClient() {
    GlobalInit();
    multi = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    // Callers may still hold these results, so each is marked done, or they would wait forever.
    // Easy handles leave the multi handle before either is cleaned up.
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(Multi(multi), t->easy);
        curl_easy_cleanup(t->easy);
        t->result->error = kAborted;
        t->result->done = true;
    }
    transfers.clear();
    if (multi) curl_multi_cleanup(Multi(multi));
}

CurlWebClient& CurlWebClient::ForRuntime() { return Runtime::Current().Service<CurlWebClient>(); }

WebRequest CurlWebClient::Get(const std::string& address, const WebOptions& options) {
    auto result = std::make_shared<WebResult>();
    WebRequest request(result);
    if (!IsHttpsAddress(address)) {
        result->error = kNotHttps;
        result->done = true;
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->result = result;
    t->maxBody = options.maxBody;
    t->easy = curl_easy_init();
    if (!multi || !t->easy) {
        if (t->easy) curl_easy_cleanup(t->easy);
        result->error = "the HTTP client could not start";
        result->done = true;
        return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // With no redirects allowed, a 3xx answer is final and Finish reports it as an HTTP error.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    // Refuses a body whose announced length is too big; Transfer::Write catches one that only
    // proves too long while arriving.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBody));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");   // straight to the host, whatever the environment says
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    // The raw pointer stays good after the move into the map, because only the unique_ptr moves,
    // not the Transfer.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(Multi(multi), e);
    transfers.emplace(e, std::move(t));

    // One task serves all transfers. It ends once the map is empty and clears the flag, so the
    // next Get registers a new one.
    if (!polled) {
        polled = true;
        Runtime::Current().AddFrameTask([this] {
            Poll();
            polled = !transfers.empty();
            return polled;
        });
    }
    return request;
}

void CurlWebClient::Poll() {
    if (transfers.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int queued = 0;
    // Finish removes the handle, which invalidates msg, so both values are read from it
    // beforehand.
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi), &queued))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

void CurlWebClient::Finish(void* easy, int code) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    WebResult& r = *t.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    // Tested first, because a refused chunk otherwise surfaces as libcurl's generic write error.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = fmt::format(kTooLarge, t.maxBody);
    } else if (code != CURLE_OK) {
        // The buffer can stay empty on failure; the code's standard text then stands in.
        r.error = t.error[0] ? t.error : curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (status < 200 || status >= 300) {
        r.error = fmt::format(kHttpStatus, status);
    } else {
        r.ok = true;
        r.text = std::move(t.body);
    }
    r.done = true;
    curl_multi_remove_handle(Multi(multi), t.easy);
    curl_easy_cleanup(t.easy);
    // Comes last: it destroys the Transfer that t refers to.
    transfers.erase(it);
}

}  // namespace engine::net
