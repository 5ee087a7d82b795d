/*
 * Decides which client answers requests, the installed one or the runtime's libcurl client, and
 * provides the scripted client that settles each request before Get returns.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/CurlWebClient.h"

namespace engine::net {
namespace {

WebClient* installed = nullptr;
// Reads as a finished failure, so Result() can return a reference even for a default-made request.
const WebResult kNoRequest{true, false, 0, {}, "no request was made"};
constexpr const char kNoAnswer[] = "no answer scripted";

}  // namespace

const WebResult& WebRequest::Result() const { return result ? *result : kNoRequest; }

bool IsHttpsAddress(const std::string& address) {
    constexpr std::string_view scheme = "https://";
    // The size test guarantees a character after the scheme for the next check to read. The match
    // is case-sensitive.
    return address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0 &&
           address[scheme.size()] != '/';
}

WebClient& WebClient::Current() { return installed ? *installed : CurlWebClient::ForRuntime(); }

void WebClient::Install(WebClient* client) { installed = client; }

RecordingWebClient::~RecordingWebClient() {
    // A client installed later stays in place.
    if (installed == this) Install(nullptr);
}

WebRequest RecordingWebClient::Get(const std::string& address, const WebOptions&) {
    requested.push_back(address);
    auto result = std::make_shared<WebResult>();
    result->done = true;
    // Checked before the table, so a scripted answer cannot make a non-https address succeed.
    if (!IsHttpsAddress(address)) {
        result->error = kNotHttps;
    } else if (auto it = answers.find(address); it != answers.end()) {
        *result = it->second;
    } else {
        result->error = kNoAnswer;
    }
    return WebRequest(result);
}

// A repeated address replaces its earlier answer. Status 404 drops the text and gives the error
// "HTTP 404".
void RecordingWebClient::Answer(const std::string& address, std::string text, long status) {
    WebResult r;
    r.done = true;
    r.status = status;
    r.ok = status >= 200 && status < 300;
    if (r.ok) r.text = std::move(text);
    else r.error = "HTTP " + std::to_string(status);
    answers[address] = std::move(r);
}

}  // namespace engine::net
