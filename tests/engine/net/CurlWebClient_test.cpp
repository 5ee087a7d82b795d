/*
 * Fetches pages over HTTPS from a test server and checks what the web client reports for good
 * replies, refused addresses, error statuses, long bodies, redirects and timeouts. A test
 * registers its replies on the server by path, adjusts the shared options where needed, then
 * starts a request through the current client. The request moves on as the test steps world
 * frames, and its result is read once it is done. Options have to be set before the Get they are
 * meant for.
 */
#include "engine/net/CurlWebClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/World.h"

namespace {

using engine::net::WebOptions;
using engine::net::WebRequest;
using engine::net::WebResult;

// gtest builds a new fixture for each test, so a test may change options or register paths without
// affecting the next.
class WebClientTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without a server.
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        options.caFile = server.CaFile();
        // Shorter than the 10 s limit in Wait, so a stuck request should end with its own timeout
        // error before the loop gives up.
        options.timeout = std::chrono::milliseconds(3000);
    }

    // Steps frames until the request is done, for at most a few seconds of the wall clock.
    WebResult Fetch(const std::string& path) { return Wait(client().Get(server.Url(path), options)); }
    WebResult Wait(WebRequest request) {
        // The limit is real time and not a count of frames, because a reply takes real time
        // however quickly frames are stepped.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) world.Step(0.01);
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // function that returns a WebResult.
        EXPECT_TRUE(request.isDone());
        return request.Result();
    }
    engine::net::WebClient& client() { return engine::net::WebClient::Current(); }

    test::World world;
    test::LoopbackHttpsServer server;
    WebOptions options;
};

TEST_F(WebClientTest, FetchesTextFromATrustedServerOnFramePolls) {
    server.Text("/raw/ads.json", R"({"admobAppID":"x"})");
    WebResult r = Fetch("/raw/ads.json");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, R"({"admobAppID":"x"})");
}

TEST_F(WebClientTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    server.Text("/a", "{}");
    options.caFile.clear();   // the system's authorities do not know the test's certificate
    WebResult r = Fetch("/a");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.text.empty());
}

TEST_F(WebClientTest, RefusesEveryAddressThatIsNotHttpsWithoutARequest) {
    for (std::string address : {"http://127.0.0.1:1/a", "file:///etc/passwd", "ftp://127.0.0.1/a", "https://", "https:///a", ""}) {
        WebRequest request = client().Get(address, options);
        // No frame has been stepped yet, so the refusal has to come from Get itself.
        ASSERT_TRUE(request.isDone()) << address;
        EXPECT_FALSE(request.Result().ok) << address;
        EXPECT_EQ(request.Result().error, engine::net::kNotHttps) << address;
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebClientTest, FailsOnAnErrorStatusAndKeepsNoBody) {
    server.Text("/missing", "<html>not here</html>", 404, "text/html");
    WebResult r = Fetch("/missing");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP 404");
    EXPECT_TRUE(r.text.empty());
}

TEST_F(WebClientTest, FailsABodyLongerThanTheCap) {
    // The cap is inclusive: 1024 bytes pass and 1025 fail, whether the body comes with a length or
    // in chunks.
    options.maxBody = 1024;
    server.Text("/exact", std::string(1024, 'a'));
    server.Text("/long", std::string(1025, 'a'));
    server.Chunked("/chunked-exact", std::string(1024, 'a'));
    server.Chunked("/chunked-long", std::string(1025, 'a'));   // no length to refuse it by ahead
    EXPECT_TRUE(Fetch("/exact").ok);
    EXPECT_EQ(Fetch("/chunked-exact").text.size(), 1024u);
    for (const char* path : {"/long", "/chunked-long"}) {
        WebResult r = Fetch(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, "the response is longer than 1024 bytes") << path;
        EXPECT_TRUE(r.text.empty()) << path;
    }
}

TEST_F(WebClientTest, FollowsFewRedirectsAndOnlyToHttps) {
    server.Text("/target", "ok");
    server.Redirect("/moved", server.Url("/target"));
    server.Redirect("/to-http", "http://127.0.0.1:1/target");
    // Starting at /r1 the path is r2, r3, r4, target, and starting at /r2 it is one redirect
    // shorter, so a limit of 3 is tested on both sides.
    server.Redirect("/r1", server.Url("/r2"));
    server.Redirect("/r2", server.Url("/r3"));
    server.Redirect("/r3", server.Url("/r4"));
    server.Redirect("/r4", server.Url("/target"));

    WebResult moved = Fetch("/moved");
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.text, "ok");
    WebResult toHttp = Fetch("/to-http");
    EXPECT_FALSE(toHttp.ok);
    EXPECT_NE(toHttp.error.find("not supported"), std::string::npos) << toHttp.error;   // refused, not tried
    options.maxRedirects = 3;
    EXPECT_FALSE(Fetch("/r1").ok);   // four hops
    EXPECT_TRUE(Fetch("/r2").ok);    // three
}

TEST_F(WebClientTest, AStalledRequestTimesOutWhileOthersFinish) {
    server.Stall("/stall");
    server.Text("/quick", "quick");
    options.timeout = std::chrono::milliseconds(300);
    // Started first and left pending, so the quick fetch has to finish while this one is still
    // open. Both requests carry the 300 ms timeout.
    WebRequest stalled = client().Get(server.Url("/stall"), options);
    WebResult quick = Fetch("/quick");
    EXPECT_TRUE(quick.ok) << quick.error;
    WebResult r = Wait(stalled);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

}  // namespace
