// Per-component frame dispatch through the runtime against a bare loop of the same virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kComponents = 1000;
constexpr int kRepetitions = 15;

// The frame step made callable from the baseline loop. It has two kinds below, mixed in the scene,
// so the compiler cannot prove which one a call reaches: the loop makes the same virtual call
// through the vtable that the runtime's dispatch makes.
class Stepper : public engine::Behaviour {
public:
    void Update() override = 0;
};

class Counter final : public Stepper {
    ENGINE_TYPE(Counter, engine::Behaviour)
public:
    void Update() override { benchmark::DoNotOptimize(++count); }
    int count = 0;
};

class Tally final : public Stepper {
    ENGINE_TYPE(Tally, engine::Behaviour)
public:
    void Update() override { benchmark::DoNotOptimize(total += 2); }
    int total = 0;
};

// A scene of objects, each with a component that has a frame step (of either kind) and one that
// has none.
struct Scene {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    std::vector<Stepper*> steppers;
    Scene() {
        for (int i = 0; i < kComponents; ++i) {
            auto& go = engine::GameObject::Create("o");
            if (i % 2)
                steppers.push_back(&go.AddComponent<Counter>());
            else
                steppers.push_back(&go.AddComponent<Tally>());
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
    std::vector<Stepper*> all = scene.steppers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(all.data());   // the list could have changed: read it afresh
        for (Stepper* s : all) s->Update();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BareVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv, {{"frame dispatch / bare virtual loop", "RuntimeDispatch", "BareVirtualLoop", 1.5}}, kRepetitions);
}
