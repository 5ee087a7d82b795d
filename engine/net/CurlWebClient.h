#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"

namespace engine::net {

// GET over libcurl's multi interface. Transfers advance when Poll() runs, which the runtime does
// once per frame while any is in flight; nothing here blocks or starts a thread. Every request is
// https only (redirects too), verifies the peer's certificate and host name, and is bounded in
// time, body size and redirects. One per runtime.
class CurlWebClient : public WebClient, public RuntimeService {
public:
    CurlWebClient();
    ~CurlWebClient() override;   // unfinished requests fail as aborted
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    static CurlWebClient& ForRuntime();   // the current runtime's

    WebRequest Get(const std::string& address, const WebOptions& options) override;

    // Moves every transfer on without waiting and settles the finished ones.
    void Poll();
    size_t InFlight() const { return transfers.size(); }

private:
    struct Transfer;
    void Finish(void* easy, int code);

    void* multi = nullptr;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers;
    bool polled = false;   // a frame task is registered with the runtime
};

}  // namespace engine::net
