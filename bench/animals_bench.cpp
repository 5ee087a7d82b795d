// Hunt frames with a field of animals idling, walking and sensing, at three head counts. The zone
// grows with the count, so each animal has as many neighbours at every count: the cost per animal
// should stay flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchRatio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "game/GameTypes.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalZone.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSquareMetresPerAnimal = 400;
constexpr double kPerAnimalGoal = 1.3;   // an animal's cost at 1000 against at 30

struct Field {
    engine::ManualClock clock;
    engine::SeededRandom random{7};
    std::unique_ptr<engine::Runtime> runtime;
    int walking = 0, idling = 0;

    Field(int count, bool behave) {
        runtime = std::make_unique<engine::Runtime>(&clock);
        engine::Random::SetSource(&random);
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        hunt::RegisterAllTypes();
        auto& zoneObject = engine::GameObject::Create("Zone");
        auto& zone = zoneObject.AddComponent<hunt::AnimalZone>();
        zone.radius = std::sqrt(kSquareMetresPerAnimal * static_cast<float>(count)) / 2;
        auto* deer = engine::Resources::Load<hunt::Animal>("Animals/Deer");
        for (int i = 0; i < count; ++i) {
            auto* a = engine::Instantiate(*deer, &zoneObject.transform());
            a->transform().position(zone.RandomPosition() * engine::Vector3{1, 0, 1});
            if (!behave) a->SetEnabled(false);
        }
        runtime->RunFor(15, kFrame);   // stage timers and scans spread out
    }
    ~Field() {
        runtime.reset();
        engine::Random::SetSource(nullptr);
    }
    void Census() {
        walking = idling = 0;
        for (auto* a : runtime->FindObjectsOfType<hunt::Animal>()) {
            walking += a->Stage() == hunt::AnimalStage::WALK;
            idling += a->Stage() == hunt::AnimalStage::IDLE;
        }
    }
};


void Frames(benchmark::State& state, bool behave) {
    const int count = static_cast<int>(state.range(0));
    Field field(count, behave);
    for (auto _ : state) field.runtime->Step(kFrame);
    field.Census();
    state.counters["animals"] = count;
    state.counters["walking"] = field.walking;
    state.counters["idling"] = field.idling;
    state.counters["us_per_animal"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The hunt as it plays.
void HuntFrames(benchmark::State& state) { Frames(state, true); }
BENCHMARK(HuntFrames)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene with the animals' behaviour switched off: what the engine costs for their bodies,
// zones and renderers alone, so the animals' own share can be read off.
void SceneOnlyFrames(benchmark::State& state) { Frames(state, false); }
BENCHMARK(SceneOnlyFrames)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Milliseconds a frame by animal count, of the runs whose name is `function` "/" count ...
std::map<int, double> ByAnimals(const bench::TimesReporter& reporter, const std::string& function) {
    std::map<int, double> out;
    const std::string prefix = function + "/";
    for (const auto& [name, ms] : reporter.realTimes)
        if (name.rfind(prefix, 0) == 0) out[std::stoi(name.substr(prefix.size()))] = ms;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    auto run = bench::RunBenchmarks(argc, argv);
    if (!run) return 1;
    std::map<int, double> perFrameMs = ByAnimals(*run, "HuntFrames"), sceneOnlyMs = ByAnimals(*run, "SceneOnlyFrames");
    const double budget30 = 16.7 * 0.01, budget1000 = 2.0;
    for (auto [count, ms] : perFrameMs) {
        std::printf("%5d animals: %.3f ms a frame, %.2f us an animal", count, ms, ms * 1000 / count);
        if (count == 30) std::printf(" (goal <= %.3f ms)%s", budget30, ms <= budget30 ? "" : " MISSED");
        if (count == 1000) std::printf(" (goal <= %.1f ms)%s", budget1000, ms <= budget1000 ? "" : " MISSED");
        if (auto still = sceneOnlyMs.find(count); still != sceneOnlyMs.end())
            std::printf("; the scene without behaviour %.3f ms, the behaviour %.2f us an animal", still->second,
                        (ms - still->second) * 1000 / count);
        std::printf("\n");
    }
    if (perFrameMs.count(30) && perFrameMs.count(1000)) {
        const double ratio = (perFrameMs[1000] / 1000) / (perFrameMs[30] / 30);
        std::printf("cost an animal at 1000 / at 30: %.2fx (goal <= %.1fx)%s\n", ratio, kPerAnimalGoal,
                    ratio <= kPerAnimalGoal ? "" : " MISSED");
    }
    return 0;
}
