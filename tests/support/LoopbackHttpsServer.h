#pragma once
// An HTTPS server on 127.0.0.1 for the web client's tests: a certificate made for the run, paths
// answered from a table. It takes at most `kMaxRequests` requests, stops by itself after
// `kLifetime`, and always when it goes out of scope.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class LoopbackHttpsServer {
public:
    static constexpr int kMaxRequests = 256;
    static constexpr std::chrono::seconds kLifetime{60};

    LoopbackHttpsServer();
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    bool Running() const { return port > 0; }
    // "https://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const;
    // The certificate that signs the server's, for the client to trust.
    std::string CaFile() const { return caFile.string(); }

    void Text(const std::string& path, std::string body, int status = 200, std::string type = "application/json");
    void Redirect(const std::string& path, std::string location);
    // The body in chunks, with no length given ahead.
    void Chunked(const std::string& path, std::string body);
    // The path answers only when the server stops.
    void Stall(const std::string& path);

    int Requests() const;

private:
    struct Route {
        enum class Kind { Text, Redirect, Stall, Chunked } kind = Kind::Text;
        std::string body;
        int status = 200;
        std::string type;
    };
    struct Impl;

    std::unique_ptr<Impl> impl;
    std::filesystem::path dir, caFile;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Route> routes;
    int requests = 0;
    std::thread listener, watchdog;
};

}  // namespace test
