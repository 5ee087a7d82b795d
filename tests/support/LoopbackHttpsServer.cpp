/*
 * Runs an HTTPS server inside the test process, with a key and certificate made at construction
 * and the certificate also written out as a PEM file for clients. The path setters fill a table
 * that the request handler reads on the server's threads; one mutex guards that table, the request
 * count and the stop flag. One thread listens while another stops the server when its lifetime
 * ends or the destructor raises the flag. A setup that fails before a port is bound leaves the
 * port at 0, which is how callers can tell.
 */
#include "tests/support/LoopbackHttpsServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <random>

#include <unistd.h>

namespace test {
namespace {

// A self-signed certificate for 127.0.0.1 that may also stand as its own authority.
struct Credentials {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Owns both OpenSSL objects; their free functions accept null, so a half-filled struct is
    // released correctly too.
    ~Credentials() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// The certificate is passed as both issuer and subject because it signs itself. The context is
// what lets a value such as "hash" be worked out from the certificate's own key. X509_add_ext
// stores a copy, so the extension is freed here whether or not adding it worked.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool MakeCredentials(Credentials& c) {
    c.key = EVP_EC_gen("P-256");
    c.cert = X509_new();
    if (!c.key || !c.cert) return false;
    // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(c.cert, 2);
    // The mask clears the top bit, so the serial number stays non-negative even where long has 32
    // bits.
    ASN1_INTEGER_set(X509_get_serialNumber(c.cert), static_cast<long>(std::random_device{}() & 0x7fffffff));
    // Validity starts a minute in the past, so a client comparing whole seconds does not find the
    // certificate not yet valid; it ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(c.cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(c.cert), 3600);
    X509_set_pubkey(c.cert, c.key);
    X509_NAME* name = X509_get_subject_name(c.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("hunt loopback test"), -1, -1, 0);
    X509_set_issuer_name(c.cert, name);
    return AddExtension(c.cert, NID_basic_constraints, "critical,CA:TRUE") &&
           AddExtension(c.cert, NID_key_usage, "critical,keyCertSign,digitalSignature") &&
           AddExtension(c.cert, NID_subject_alt_name, "IP:127.0.0.1") &&
           AddExtension(c.cert, NID_subject_key_identifier, "hash") && X509_sign(c.cert, c.key, EVP_sha256()) > 0;
}

std::filesystem::path FreshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("hunt-https-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

struct LoopbackHttpsServer::Impl {
    Credentials credentials;
    // Declared after the credentials, so it is destroyed before the key and certificate it was
    // built from.
    std::unique_ptr<httplib::SSLServer> server;
};

LoopbackHttpsServer::LoopbackHttpsServer() : impl(std::make_unique<Impl>()), dir(FreshDir()) {
    if (!MakeCredentials(impl->credentials)) return;
    caFile = dir / "ca.pem";
    if (FILE* f = std::fopen(caFile.c_str(), "w")) {
        PEM_write_X509(f, impl->credentials.cert);
        std::fclose(f);
    }
    impl->server = std::make_unique<httplib::SSLServer>(impl->credentials.cert, impl->credentials.key);
    auto& server = *impl->server;
    if (!server.is_valid()) return;
    server.set_keep_alive_max_count(1);   // no idle connection holds up the stop
    // Runs on the server's worker threads, hence the lock before the count and the table are
    // touched. Refused requests are counted as well: request 257 gets a 503 and raises the count
    // to 257.
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex);
        if (++requests > kMaxRequests) {
            res.status = 503;
            return;
        }
        auto it = routes.find(req.path);
        if (it == routes.end()) {
            res.status = 404;
            return;
        }
        Route route = it->second;
        switch (route.kind) {
            case Route::Kind::Text:
                res.status = route.status;
                res.set_content(route.body, route.type.c_str());
                break;
            case Route::Kind::Redirect:
                res.set_redirect(route.body);
                break;
            case Route::Kind::Chunked: {
                // The provider is called after this handler has returned and its local route is
                // gone, so the lambda shares ownership of the body. A body of 600 bytes goes out
                // as 256, 256 and 88 bytes, and the call at offset 600 ends the stream.
                auto body = std::make_shared<std::string>(route.body);
                res.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body->size()) sink.write(body->data() + offset, std::min<size_t>(256, body->size() - offset));
                    else sink.done();
                    return true;
                });
                break;
            }
            case Route::Kind::Stall:
                // Waiting releases the mutex, so other paths are still answered and the setters
                // still work while this request hangs. The predicate covers spurious wake-ups and
                // a stop that came before the wait.
                stopping.wait_for(lock, kLifetime, [this] { return stopped; });
                res.status = 503;
                break;
        }
    });
    // The system picks a free port, so servers in parallel test runs do not collide.
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        port = 0;
        return;
    }
    listener = std::thread([&server] { server.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    watchdog = std::thread([this] {
        std::unique_lock lock(mutex);
        stopping.wait_for(lock, kLifetime, [this] { return stopped; });
        // Released before stopping, because handlers still under way need the mutex to finish.
        lock.unlock();
        impl->server->stop();
    });
}

// The order matters. The flag is raised under the mutex so that no waiting thread can miss it, and
// the notification frees both the watchdog and the stalled handlers. The threads are joined before
// any member is destroyed, since they use the server, the mutex and the table; the folder goes
// last.
LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    stopping.notify_all();
    if (watchdog.joinable()) watchdog.join();
    if (impl->server) impl->server->stop();
    if (listener.joinable()) listener.join();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
}

// May be called while the server runs: an existing entry for the path is replaced, and the next
// request sees the new one.
void LoopbackHttpsServer::Text(const std::string& path, std::string body, int status, std::string type) {
    std::lock_guard lock(mutex);
    routes[path] = Route{Route::Kind::Text, std::move(body), status, std::move(type)};
}

void LoopbackHttpsServer::Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(mutex);
    routes[path] = Route{Route::Kind::Redirect, std::move(location), 302, {}};
}

void LoopbackHttpsServer::Chunked(const std::string& path, std::string body) {
    std::lock_guard lock(mutex);
    routes[path] = Route{Route::Kind::Chunked, std::move(body), 200, {}};
}

void LoopbackHttpsServer::Stall(const std::string& path) {
    std::lock_guard lock(mutex);
    routes[path] = Route{Route::Kind::Stall, {}, 0, {}};
}

int LoopbackHttpsServer::Requests() const {
    // The count changes on server threads, so even reading it takes the lock.
    std::lock_guard lock(mutex);
    return requests;
}

}  // namespace test
