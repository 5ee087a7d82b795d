// Applying scripted input: the cost per action of scripts of 10k, 100k and 1M actions, which must
// stay flat however long the script is, and of 1k and 100k presses of one key all on one frame
// (each press waits for the frame after the one before), which must stay flat too.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <memory>

#include "bench/BenchRatio.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kActionsPerFrame = 8;   // four keys pressed in a frame, released in the next

// A script of `count` actions: presses and releases of four keys, spread evenly over the frames.
void QueueScript(engine::ScriptedInput& input, int count) {
    static constexpr std::array<engine::KeyCode, 4> keys = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                                            engine::KeyCode::D};
    for (int i = 0; i < count; i += 2) {
        const int frame = i / kActionsPerFrame * 2;   // downs on even frames, ups on odd ones
        const auto key = keys[static_cast<size_t>(i / 2) % keys.size()];
        input.KeyDown((frame + 0.5) * kFrame, key);
        input.KeyUp((frame + 1.5) * kFrame, key);
    }
}

struct World {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
};

// Times applying the actions `queue` gives a fresh runtime's script, until none is left.
template <class Queue>
void Apply(benchmark::State& state, Queue queue) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto& input = engine::ScriptedInput::Get();
        queue(input, count);
        state.ResumeTiming();
        while (input.Pending() > 0) world->runtime.Step(kFrame);
        state.PauseTiming();   // tearing the runtime down is not part of applying
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_action"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ApplyScript(benchmark::State& state) { Apply(state, QueueScript); }
BENCHMARK(ApplyScript)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// `count` actions on one frame: presses and releases of one key, all at the same time.
void ApplyOneFrame(benchmark::State& state) {
    Apply(state, [](engine::ScriptedInput& input, int count) {
        for (int i = 0; i < count; i += 2) input.KeyPress(0.5 * kFrame, engine::KeyCode::Space);
    });
}
BENCHMARK(ApplyOneFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The time per iteration is in milliseconds; over the actions it is the cost of one.
    auto perAction = [&](const char* name, int count) {
        auto t = reporter.realTimes.find(fmt::format("{}/{}", name, count));
        return t == reporter.realTimes.end() ? 0.0 : t->second * 1e6 / count;
    };
    constexpr double kGoal = 1.5;
    const double small = perAction("ApplyScript", 10'000), medium = perAction("ApplyScript", 100'000),
                 large = perAction("ApplyScript", 1'000'000);
    if (small <= 0 || large <= 0) {
        std::printf("cost per action: not measured (run all three sizes)\n");
    } else {
        const double ratio = large / small;
        std::printf("cost per action: 10k %.1f ns, 100k %.1f ns, 1M %.1f ns; 1M / 10k: %.2fx (goal <= %.1fx)%s\n", small,
                    medium, large, ratio, kGoal, ratio <= kGoal ? "" : " MISSED");
    }
    const double few = perAction("ApplyOneFrame", 1'000), many = perAction("ApplyOneFrame", 100'000);
    if (few <= 0 || many <= 0) {
        std::printf("cost per action on one frame: not measured (run both sizes)\n");
    } else {
        const double ratio = many / few;
        std::printf("cost per action on one frame: 1k %.1f ns, 100k %.1f ns; 100k / 1k: %.2fx (goal <= %.1fx)%s\n", few,
                    many, ratio, kGoal, ratio <= kGoal ? "" : " MISSED");
    }
    return 0;
}
