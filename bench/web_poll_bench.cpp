// What one frame's poll of the web client costs the main thread with 8 requests in flight
// (each waiting on a loopback HTTPS server that holds its answer). Goal: under 50 µs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/CurlWebClient.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace {

constexpr int kInFlight = 8;
constexpr double kGoalMicroseconds = 50;

void PollEightInFlight(benchmark::State& state) {
    test::LoopbackHttpsServer server;
    if (!server.Running()) {
        state.SkipWithError("no loopback server");
        return;
    }
    server.Stall("/stall");
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    auto& client = engine::net::CurlWebClient::ForRuntime();
    engine::net::WebOptions options;
    options.caFile = server.CaFile();
    options.timeout = std::chrono::seconds(50);
    std::vector<engine::net::WebRequest> requests;
    for (int i = 0; i < kInFlight; ++i) requests.push_back(client.Get(server.Url("/stall"), options));
    // Connected, shaken hands and sent: from here on each poll finds nothing to do but look.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Requests() < kInFlight && std::chrono::steady_clock::now() < settle) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.Requests() < kInFlight) {
        state.SkipWithError("the requests did not reach the server");
        return;
    }
    for (auto _ : state) client.Poll();
    state.counters["in flight"] = static_cast<double>(client.InFlight());
    for (auto& r : requests)
        if (r.isDone()) state.SkipWithError("a request ended while polled");
}
BENCHMARK(PollEightInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("goal: one poll with %d requests in flight under %.0f us\n", kInFlight, kGoalMicroseconds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
