// Per-component frame dispatch through the runtime against a bare loop of virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kComponents = 1000;

class Counter : public engine::Behaviour {
    ENGINE_TYPE(Counter, engine::Behaviour)
public:
    // Kept out of line in both loops, so each pays one real call per component.
    [[gnu::noinline]] void Update() override { benchmark::DoNotOptimize(++count); }
    int count = 0;
};

// A scene of objects, half with a component that has a frame step and half with one that has none.
struct Scene {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    std::vector<Counter*> counters;
    Scene() {
        for (int i = 0; i < kComponents; ++i) {
            auto& go = engine::GameObject::Create("o");
            counters.push_back(&go.AddComponent<Counter>());
            go.AddComponent<engine::Behaviour>();
        }
        runtime.Step(0.02);   // starts run, quiet components leave the lists
    }
};

void RuntimeDispatch(benchmark::State& state) {
    Scene scene;
    auto& in = scene.runtime.internals();
    for (auto _ : state) engine::Lifecycle::Dispatch(in, engine::StepUpdate);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(RuntimeDispatch);

void BareVirtualLoop(benchmark::State& state) {
    Scene scene;
    std::vector<engine::Behaviour*> all(scene.counters.begin(), scene.counters.end());
    for (auto _ : state)
        for (auto* b : all) static_cast<Counter*>(b)->Update();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BareVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(argc, argv,
                                    {{"frame dispatch / bare virtual loop", "RuntimeDispatch", "BareVirtualLoop", 1.5}});
}
