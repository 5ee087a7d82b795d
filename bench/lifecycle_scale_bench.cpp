// What instantiate and destroy, a scene change and the runtime's teardown cost per object with
// 100 to 100k objects present. The cost per object must stay flat: the ratio of the largest scene
// to the smallest is printed for each path, with the allocations of a frame that creates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Runtime.h"
#include "engine/data/Instantiate.h"
#include "tests/support/AllocationCount.h"

namespace {

using namespace engine;

constexpr int kSizes[] = {100, 1'000, 10'000, 100'000};
constexpr int kCopies = 100;         // instantiated and destroyed per iteration
constexpr int kTemplateObjects = 6;  // a root and five children

// A scene object of the game's kind: it waits in a routine, as spawners and timers do.
class Waiter : public Behaviour {
    ENGINE_TYPE(Waiter, Behaviour)
protected:
    void OnEnable() override { StartCoroutine(Wait()); }
    Routine Wait() {
        for (;;) co_await WaitSeconds(1e6f);
    }
};

// A copy that steps every frame and runs a routine of its own.
class Mover : public Behaviour {
    ENGINE_TYPE(Mover, Behaviour)
protected:
    void OnEnable() override { StartCoroutine(Tick()); }
    void Update() override { benchmark::DoNotOptimize(++frames); }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
    int frames = 0;
};

struct World {
    ManualClock clock;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(&clock);

    // `count` objects at the root of the active scene, one in ten in a routine.
    void Populate(int count) {
        for (int i = 0; i < count; ++i) {
            auto& go = GameObject::Create("present");
            if (i % 10 == 0) go.AddComponent<Waiter>();
        }
        runtime->Step(0.02);
    }

    GameObject& Template() {
        auto& root = GameObject::Create("deer");
        root.AddComponent<Mover>();
        for (int i = 1; i < kTemplateObjects; ++i) GameObject::Create("part", &root.transform()).AddComponent<Behaviour>();
        runtime->MoveToScene(root, runtime->TemplateScene());
        return root;
    }
};

void InstantiateAndDestroy(benchmark::State& state) {
    World world;
    world.Populate(static_cast<int>(state.range(0)));
    GameObject& deer = world.Template();
    std::vector<GameObject*> copies(kCopies);
    for (auto _ : state) {
        for (auto& c : copies) c = Instantiate(deer);
        for (auto* c : copies) Destroy(c);
        world.runtime->Step(0.02);   // the destroys run at its end
    }
    state.counters["ns/object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCopies * kTemplateObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times only `measured`, after an untimed `setup`, per iteration.
template <class Setup, class Measured>
void Timed(benchmark::State& state, Setup setup, Measured measured) {
    for (auto _ : state) {
        setup();
        auto start = std::chrono::steady_clock::now();
        measured();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void SceneChange(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    Timed(
        state, [&] { world.Populate(count); },
        [&] { world.runtime->GoLive(world.runtime->ReplaceActiveScene("next", 1)); });
}

void Teardown(benchmark::State& state) {
    World world;
    world.runtime.reset();
    const int count = static_cast<int>(state.range(0));
    Timed(
        state,
        [&] {
            world.runtime = std::make_unique<Runtime>(&world.clock);
            world.Populate(count);
        },
        [&] { world.runtime.reset(); });
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(InstantiateAndDestroy)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneChange)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Teardown)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Allocations of frames in which nothing is created or destroyed, with every size present.
void PrintIdleFrameAllocations() {
    for (int n : kSizes) {
        World world;
        world.Populate(n);
        world.runtime->StepFrames(3);   // lists settle
        const test::AllocationCount count;
        world.runtime->StepFrames(10);
        std::printf("heap allocations in 10 idle frames, %d objects: %zu\n", n, count.Calls());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Medians of repetitions, interleaved, so a busy machine weighs on every size alike.
    auto run = bench::RunBenchmarks(argc, argv, 3);
    if (!run) return 1;
    const bench::TimesReporter& reporter = *run;

    // Per object: instantiate and destroy handle a fixed number of copies; a scene change and a
    // teardown handle every object present.
    struct Path {
        const char* name;
        const char* suffix;
        bool perPresentObject;
    };
    const Path paths[] = {{"InstantiateAndDestroy", "", false},
                          {"SceneChange", "/manual_time", true},
                          {"Teardown", "/manual_time", true}};
    for (const Path& p : paths) {
        double smallest = 0, largest = 0;
        for (int n : kSizes) {
            auto it = reporter.realTimes.find(std::string(p.name) + "/" + std::to_string(n) + p.suffix);
            if (it == reporter.realTimes.end()) continue;
            // Real times are reported in the benchmark's unit, microseconds.
            const double objects = p.perPresentObject ? n : kCopies * kTemplateObjects;
            const double nsPerObject = it->second * 1000.0 / objects;
            std::printf("%s, %d objects present: %.1f ns per object\n", p.name, n, nsPerObject);
            if (smallest == 0) smallest = nsPerObject;
            largest = nsPerObject;
        }
        if (smallest > 0) std::printf("%s: largest / smallest scene per object %.2fx\n", p.name, largest / smallest);
    }
    PrintIdleFrameAllocations();
    return 0;
}
