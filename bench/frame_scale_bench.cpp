// The cost of a frame per object, from a herd of 100 animals to one of 100,000: each animal has a
// transform, a renderer, a behaviour that steps every frame and a subscription to a herd event
// raised once a frame. Also the heap allocations of a frame that creates nothing, and the cost of
// a world-position read deep in a hierarchy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/present/Camera.h"
#include "engine/present/Renderer.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr double kGoal = 1.5;
constexpr int kRepetitions = 5;   // medians, interleaved
constexpr int kSizes[] = {100, 1'000, 10'000, 100'000};
constexpr double kFrame = 1.0 / 60.0;

engine::Event<int>& HerdCall() {
    static engine::Event<int> event("onHerdCall");
    return event;
}

// An animal that sways on its spot and answers the herd's call.
class Grazer final : public engine::Behaviour {
    ENGINE_TYPE(Grazer, engine::Behaviour)
public:
    int heard = 0;
    float phase = 0;

protected:
    void OnEnable() override { call = HerdCall().Subscribe([this](int n) { heard += n; }); }
    void OnDisable() override { call.Reset(); }
    void Update() override {
        phase += engine::Time::deltaTime();
        engine::Transform& t = transform();
        t.localPosition(t.localPosition() + engine::Vector3{std::sin(phase) * 0.01f, 0, 0});
        benchmark::DoNotOptimize(t.position());
    }

private:
    engine::Subscription call;
};

// Calls the herd once a frame.
class HerdLeader final : public engine::Behaviour {
    ENGINE_TYPE(HerdLeader, engine::Behaviour)
protected:
    void Update() override { HerdCall().Raise(1); }
};

// A hunting ground: the herd spread over a square under its spawner, a camera on a hill that
// sees part of it.
struct Ground {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};

    explicit Ground(int animals) {
        auto& eye = engine::GameObject::Create("Camera");
        eye.transform().position({0, 20, -40});
        eye.AddComponent<engine::Camera>().farClipPlane = 400;
        auto& spawner = engine::GameObject::Create("Spawner");
        spawner.AddComponent<HerdLeader>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(animals))));
        const float spacing = 600.f / static_cast<float>(side);
        for (int i = 0; i < animals; ++i) {
            auto& animal = engine::GameObject::Create("Deer", &spawner.transform());
            animal.transform().localPosition({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0,
                                              static_cast<float>(i / side) * spacing});
            auto& body = animal.AddComponent<engine::MeshRenderer>();
            body.boundsExtents = {0.5f, 0.8f, 1.f};
            animal.AddComponent<Grazer>();
        }
        runtime.StepFrames(3, kFrame);   // starts run, visibility settles, lists are compacted
    }
};

void Frame(benchmark::State& state) {
    const auto animals = static_cast<int>(state.range(0));
    Ground ground(animals);
    for (auto _ : state) ground.runtime.Step(kFrame);
    state.counters["per object"] = benchmark::Counter(static_cast<double>(state.iterations()) * animals,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Frame)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Arg(kSizes[3])->Unit(benchmark::kMicrosecond);

// Subscribing n handlers to one event and ending the subscriptions one by one, oldest first.
void SubscribeThenUnsubscribe(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    engine::Event<int> event("onCount");
    std::vector<engine::Subscription> subs(n);
    int heard = 0;
    for (auto _ : state) {
        for (auto& s : subs) s = event.Subscribe([&heard](int v) { heard += v; });
        for (auto& s : subs) s.Reset();
    }
    benchmark::DoNotOptimize(heard);
    state.counters["per handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SubscribeThenUnsubscribe)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A chain of `depth` objects; the leaf is read.
struct Chain {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    engine::Transform* leaf = nullptr;

    explicit Chain(int depth) {
        engine::Transform* parent = nullptr;
        for (int i = 0; i < depth; ++i) {
            auto& go = engine::GameObject::Create("link", parent);
            go.transform().localPosition({1, 0.5f, 0});
            go.transform().localEulerAngles({0, 15, 5});
            parent = leaf = &go.transform();
        }
    }
};

void WorldPositionRead(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(chain.leaf->position());
}
BENCHMARK(WorldPositionRead)->Arg(4)->Arg(16);

// The same read when the root has moved since the last one: the chain is worked out again once.
void WorldPositionReadAfterRootMoves(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    engine::Transform& root = chain.leaf->root();
    float x = 0;
    for (auto _ : state) {
        root.localPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(chain.leaf->position());
    }
}
BENCHMARK(WorldPositionReadAfterRootMoves)->Arg(4)->Arg(16);

// Counts the allocations of frames in which nothing is created, after a few to settle.
double AllocationsPerFrame(int animals) {
    Ground ground(animals);
    constexpr int frames = 10;
    const test::AllocationCount count;
    ground.runtime.StepFrames(frames, kFrame);
    return static_cast<double>(count.Calls()) / frames;
}

void PrintPerObjectSpread(const bench::TimesReporter& reporter) {
    double lo = 0, hi = 0;
    for (int n : kSizes) {
        auto it = reporter.realTimes.find("Frame/" + std::to_string(n));
        if (it == reporter.realTimes.end()) {
            std::printf("frame per object: not measured for %d objects (run them all)\n", n);
            return;
        }
        const double perObject = it->second / n;   // in the benchmark's unit, microseconds
        std::printf("frame per object, %6d objects: %.1f ns\n", n, perObject * 1e3);
        lo = lo == 0 ? perObject : std::min(lo, perObject);
        hi = std::max(hi, perObject);
    }
    const double ratio = hi / lo;
    std::printf("frame per object, largest / smallest: %.2fx (goal <= %.1fx)%s\n", ratio, kGoal,
                ratio <= kGoal ? "" : " MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    auto run = bench::RunBenchmarks(argc, argv, kRepetitions);
    if (!run) return 1;
    const bench::TimesReporter& reporter = *run;
    PrintPerObjectSpread(reporter);
    const auto read4 = reporter.realTimes.find("WorldPositionRead/4");
    const auto read16 = reporter.realTimes.find("WorldPositionRead/16");
    if (read4 != reporter.realTimes.end() && read16 != reporter.realTimes.end())
        std::printf("world position read: %.1f ns at depth 4, %.1f ns at depth 16\n", read4->second, read16->second);
    const auto moved4 = reporter.realTimes.find("WorldPositionReadAfterRootMoves/4");
    const auto moved16 = reporter.realTimes.find("WorldPositionReadAfterRootMoves/16");
    if (moved4 != reporter.realTimes.end() && moved16 != reporter.realTimes.end())
        std::printf("world position read after the root moved: %.1f ns at depth 4, %.1f ns at depth 16\n",
                    moved4->second, moved16->second);
    const auto few = reporter.realTimes.find("SubscribeThenUnsubscribe/1000");
    const auto many = reporter.realTimes.find("SubscribeThenUnsubscribe/100000");
    if (few != reporter.realTimes.end() && many != reporter.realTimes.end())
        std::printf("subscribe and unsubscribe, per handler: %.1f ns of 1,000, %.1f ns of 100,000 (%.2fx)\n",
                    few->second * 1e3 / 1'000, many->second * 1e3 / 100'000, many->second / few->second / 100);
    const double perFrame = AllocationsPerFrame(kSizes[2]);
    std::printf("heap allocations in a frame that creates nothing (%d objects): %.1f (goal 0)%s\n", kSizes[2],
                perFrame, perFrame == 0 ? "" : " MISSED");
    return 0;
}
