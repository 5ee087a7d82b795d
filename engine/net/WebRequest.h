#pragma once
// Plain GET requests of text, polled once per frame on the main thread (no thread of our own).
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

// The bounds every request runs within.
struct WebOptions {
    std::chrono::milliseconds timeout{15'000};   // the whole request, redirects included
    size_t maxBody = 1 << 20;                    // a longer body fails the request
    int maxRedirects = 3;                        // each to https only
    std::string caFile;                          // certificates to trust besides none: empty uses the system's
};

// What a request came to. `ok` only for a finished transfer with a 2xx status.
struct WebResult {
    bool done = false;
    bool ok = false;
    long status = 0;       // the HTTP status, 0 when none came
    std::string text;      // the body, when ok
    std::string error;     // why it failed, when done and not ok
};

// A request in flight or finished; copies share it.
class WebRequest {
public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<WebResult> result) : result(std::move(result)) {}

    bool Valid() const { return static_cast<bool>(result); }
    bool isDone() const { return result && result->done; }
    const WebResult& Result() const;

private:
    std::shared_ptr<WebResult> result;
};

// True for an address this client may fetch: "https://" followed by a host.
bool IsHttpsAddress(const std::string& address);
// "host:port" of a well-formed https address (the port given or 443), else empty: two addresses
// with the same origin reach the same server.
std::string HttpsOrigin(const std::string& address);
// The error of a request for any other address.
inline constexpr const char kNotHttps[] = "only https addresses are fetched";

// The HTTP client. The game reaches it through Current(): the installed client, else the
// runtime's libcurl client.
class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts a GET; an address that is not https fails at once, without a request.
    virtual WebRequest Get(const std::string& address, const WebOptions& options) = 0;

    static WebClient& Current();
    // Installs `client` (none puts the runtime's back); the caller keeps it alive while installed.
    static void Install(WebClient* client);
};

// Answers from a table of scripted results, for tests; records every address asked for. An
// address without an answer fails. Installs itself while it lives.
class RecordingWebClient : public WebClient {
public:
    RecordingWebClient() { Install(this); }
    ~RecordingWebClient() override;
    RecordingWebClient(const RecordingWebClient&) = delete;
    RecordingWebClient& operator=(const RecordingWebClient&) = delete;

    WebRequest Get(const std::string& address, const WebOptions& options) override;

    void Answer(const std::string& address, std::string text, long status = 200);

    std::map<std::string, WebResult> answers;
    std::vector<std::string> requested;
};

}  // namespace engine::net
